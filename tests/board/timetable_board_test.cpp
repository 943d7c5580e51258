// The timetable board in the frame on a copy of the small sample school with
// its reference week saved, from the processing section's page command:
// the week of a class shows, two lessons of the class whose teachers are
// free in each other's hour trade places, a move to an hour where the
// teacher is busy in another class is refused with the board's text and
// changes nothing, the saved week loads through the engine with the moved
// hour, and leaving with an unsaved move asks: stay keeps the page, discard
// puts the lesson back, save writes it. In a lab's week a click opens the
// lab booking chooser: booking the hour for a lesson of a lab group takes
// it off the summary of labs to assign, Esc changes nothing, freeing the
// hour lists it again. The list of what the week breaks matches the
// engine's check and "VERIFICA"; a stand-by hour put by hand into a closed
// hour is flagged there and by "SBIL:", and never covers a lesson.
#include <gtest/gtest.h>

#include "board_program.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "board/board_moves.h"
#include "board/board_page.h"
#include "board/courses_board.h"
#include "board/processing_menu.h"
#include "fresh_process.h"
#include "engine/engine_main.h"
#include "engine/lesson_links.h"
#include "engine/model.h"
#include "platform/test_driver.h"
#include "schooldata/model_utilities.h"
#include "schooldata/school_files.h"
#include "schooldata/structure_file.h"
#include "schooldata/ui_school_model.h"
#include "shell/app_test_support.h"
#include "shell/frame.h"
#include "structure/lab_booking_chooser.h"
#include "structure/lab_summary.h"
#include "structure/standby_summary.h"
#include "structure/structure_pages.h"
#include "structure/unsaved_changes_prompt.h"
#include "structure/trial_computation.h"
#include "engine/substitution_services.h"
#include "solver/violation_reporter.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using Q = Cquadro;

class TimetableBoard : public board_test::BoardProgram {
 protected:
  void SetUp() override {
    BoardProgram::SetUp();
    CopySample("piccola");
    StartFrame("piccola");
  }
  // Opens the board; the school's state says "not computed", so the frame
  // asks first.
  void OpenBoard() {
    ui.AnswerNextModal(kIdYes);
    alfadlg_go_to_page(kPageQuadro);
    ASSERT_EQ(g_current_page, &g_board);
    ASSERT_EQ(ui.PendingSteps(), 0u);
  }
  // The description's teaching line `from` becomes `to`, then the board
  // opens in its stand-by and support mode (the engine prepares the week).
  void OpenStandbyBoard(const std::string& from, const std::string& to) {
    std::string description = read(school_ / "scuola2.txt");
    std::size_t at = description.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    description.replace(at, from.size(), to);
    write(school_ / "scuola2.txt", description);
    // Read again as the program reads a school whose files changed: a save of
    // the school files (the timetable's state) writes this description.
    ASSERT_TRUE(og_read_school_files(0));
    ui.AnswerNextModal(kIdYes);
    alfadlg_go_to_page(kPageQuadroStandby);
    ASSERT_EQ(g_current_page, &g_board);
  }
  // BIANCHI and ESPOSITO get stand-by hours, which the engine packs into
  // one pseudo-class; `mine` is one of them whose teacher is free at the
  // hour of `theirs`, the other's in the same pseudo-class.
  void OpenWithStandbyHoursInOnePseudoClass(int& mine, int& theirs) {
    std::string description = read(school_ / "scuola2.txt");
    std::size_t at = description.find("ESPOSITO\t3B 6\t\n");
    ASSERT_NE(at, std::string::npos);
    description.replace(at, std::strlen("ESPOSITO\t3B 6\t\n"), "ESPOSITO\t3B 6\tTED:+2\t\n");
    write(school_ / "scuola2.txt", description);
    OpenStandbyBoard("BIANCHI\t3A 6\t\n", "BIANCHI\t3A 6\tTED:+2\t\n");
    for (int a = 0; a < g_eng_school.lesson_count && theirs < 0; ++a)
      for (int b = 0; b < g_eng_school.lesson_count && theirs < 0; ++b) {
        const EngineLesson& x = g_eng_lessons[a];
        const EngineLesson& y = g_eng_lessons[b];
        if (x.standby_marker != 1 || y.standby_marker != 1 || x.teacher == y.teacher || x.class_index != y.class_index)
          continue;
        WeekGridCell week[kWeekSlots];
        or_fill_week_grid(kGridTeacher, g_eng_teachers[x.teacher].name, week);
        if (week[y.day * kHoursPerDay + y.hour].class_index < 0) mine = a, theirs = b;
      }
    ASSERT_GE(theirs, 0) << "no two stand-by hours in one pseudo-class, one teacher free in the other's hour";
    ASSERT_TRUE(g_board.ShowWeek(Q::kViewTeacher, g_eng_teachers[g_eng_lessons[mine].teacher].name));
  }
  void ClickHour(int day, int hour) { ASSERT_TRUE(ui.ClickCell(g_board, Q::kGridId, hour, day + 1)); }
  std::string Shown(int day, int hour) { return g_board.Grid().GetItemText(hour, day + 1); }
  // Two lessons of 1A by different teachers, each teacher free in the
  // other's hour: they trade places. A target whose teacher is busy then
  // in another class is refused.
  void FindExchange(int& lesson, int& target, int& refused) {
    lesson = target = refused = -1;
    WeekGridCell a[kWeekSlots], b[kWeekSlots];
    for (int s = 0; s < kWeekSlots && target < 0; ++s)
      for (int t = 0; t < kWeekSlots && target < 0; ++t) {
        const WeekGridCell& x = g_board.Cell(s / kHoursPerDay, s % kHoursPerDay);
        const WeekGridCell& y = g_board.Cell(t / kHoursPerDay, t % kHoursPerDay);
        if (x.class_index < 0 || y.class_index < 0 || x.teacher == y.teacher || x.teacher < 0 || y.teacher < 0 ||
            x.second_teacher >= 0 || y.second_teacher >= 0)
          continue;
        or_fill_week_grid(kGridTeacher, g_eng_teachers[x.teacher].name, a);
        or_fill_week_grid(kGridTeacher, g_eng_teachers[y.teacher].name, b);
        if (a[t].class_index < 0 && b[s].class_index < 0)
          lesson = x.lesson, target = t;
        else if (refused < 0 && a[t].class_index >= 0)
          refused = t;
      }
    ASSERT_GE(target, 0);
    ASSERT_GE(refused, 0);
  }
  std::pair<int, int> Place(int lesson) { return {g_eng_lessons[lesson].day, g_eng_lessons[lesson].hour}; }
  // The week the engine loads from the saved file.
  void LoadSaved() {
    const char* argv[] = {"orario", "SNOD:scuola2.txt", nullptr};
    ASSERT_EQ(or_main(0, 2, argv), 0) << g_status.message;
  }
  void SaveAlwaysThenLeaveAgain() {
  OpenBoard();
  int lesson, target, refused;
  FindExchange(lesson, target, refused);
  std::pair<int, int> from = Place(lesson), to{target / kHoursPerDay, target % kHoursPerDay};
  ClickHour(from.first, from.second);
  ClickHour(to.first, to.second);
  ui.PressInNextModal(CDaticambia::kSaveAlwaysId);
  alfadlg_go_to_page(kPageProcessingMenu);
  EXPECT_EQ(g_current_page, &g_processing_menu);
  LoadSaved();
  EXPECT_EQ(Place(lesson), to);
  OpenBoard();
  ClickHour(to.first, to.second);
  ClickHour(from.first, from.second);
  alfadlg_go_to_page(kPageProcessingMenu);  // no question any more
  EXPECT_EQ(g_current_page, &g_processing_menu);
  LoadSaved();
  EXPECT_EQ(Place(lesson), from);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
  }
};

TEST_F(TimetableBoard, MovesChecksSavesAndAsksWhenLeft) {
  OpenBoard();
  EXPECT_EQ(ui.Text(g_board, Q::kTitleId), "Vedi Orario Elaborato");
  EXPECT_EQ(g_board.Mode(), 0);
  EXPECT_EQ(Shown(0, 1), "ITALIANO - ROSSI") << "1A, Monday's second hour: the subject and who teaches it";
  int lesson, target, refused;
  FindExchange(lesson, target, refused);
  int day = target / kHoursPerDay, hour = target % kHoursPerDay;
  int from_day = g_eng_lessons[lesson].day, from_hour = g_eng_lessons[lesson].hour;
  int partner = g_board.Cell(day, hour).lesson;

  // Where the teacher is busy in another class: refused, nothing moves.
  ClickHour(from_day, from_hour);
  ui.AnswerNextModal(kIdOk);
  ClickHour(refused / kHoursPerDay, refused % kHoursPerDay);
  // The refusal names the teacher who is busy then.
  EXPECT_EQ(ui.boxes().back().texts.at(0).rfind("Spostamento non possibile: ", 0), 0u);
  EXPECT_NE(ui.boxes().back().texts.at(0).find(g_eng_teachers[g_eng_lessons[lesson].teacher].name), std::string::npos)
      << ui.boxes().back().texts.at(0);
  EXPECT_EQ(Place(lesson), (std::pair{from_day, from_hour}));
  EXPECT_FALSE(g_board.Changed());

  // Into the hour of a free teacher's lesson: the two trade places.
  std::string teacher = g_eng_teachers[g_eng_lessons[lesson].teacher].name;
  std::string other = g_eng_teachers[g_eng_lessons[partner].teacher].name;
  std::string moving = Shown(from_day, from_hour), staying = Shown(day, hour);
  EXPECT_NE(moving.find(teacher), std::string::npos) << moving;
  EXPECT_NE(staying.find(other), std::string::npos) << staying;
  ClickHour(from_day, from_hour);
  ClickHour(day, hour);
  EXPECT_EQ(Place(lesson), (std::pair{day, hour}));
  EXPECT_EQ(Place(partner), (std::pair{from_day, from_hour}));
  EXPECT_EQ(Shown(day, hour), moving);
  EXPECT_EQ(Shown(from_day, from_hour), staying);
  EXPECT_TRUE(g_board.Changed());

  // Leaving: stay, then discard (the lesson goes back).
  ui.PressInNextModal(CDaticambia::kStayId);
  alfadlg_go_to_page(kPageProcessingMenu);
  EXPECT_EQ(g_current_page, &g_board);
  ui.PressInNextModal(CDaticambia::kDiscardId);
  alfadlg_go_to_page(kPageProcessingMenu);
  EXPECT_EQ(g_current_page, &g_processing_menu);
  EXPECT_EQ(Place(lesson), (std::pair{from_day, from_hour}));

  // Again, and saved by the board's own button.
  OpenBoard();
  EXPECT_EQ(g_board.Grid().RowCount(), 5) << "a page made again counts its own rows";
  EXPECT_EQ(g_board.Grid().ColumnCount(), 7);
  ClickHour(from_day, from_hour);
  ClickHour(day, hour);
  ui.Click(g_board, Q::kSaveId);
  EXPECT_FALSE(g_board.Changed());
  LoadSaved();
  EXPECT_EQ(Place(lesson), (std::pair{day, hour}));

  // Moved back and left with the prompt's save.
  OpenBoard();
  ClickHour(day, hour);
  ClickHour(from_day, from_hour);
  ui.PressInNextModal(CDaticambia::kSaveId);
  alfadlg_go_to_page(kPageProcessingMenu);
  EXPECT_EQ(g_current_page, &g_processing_menu);
  LoadSaved();
  EXPECT_EQ(Place(lesson), (std::pair{from_day, from_hour}));
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// COLOMBO's science hours in 1A form the lab group SCIENZE; those still
// held in the class's room are listed by the summary from the start.
TEST_F(TimetableBoard, LabHoursAreBookedAndFreedThroughTheChooser) {
  std::string description = read(school_ / "scuola2.txt");
  for (auto [from, to] : {std::pair{"COLOMBO\t1A 2\t\n", "COLOMBO\t1A 2 GLB:SCIENZE-\t\n"},
                          std::pair{"\nLOC:", "\nGRULLAB:\tSCIENZE\tLAB SCIENZE\t\nLOC:"}}) {
    std::size_t at = description.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    description.replace(at, std::strlen(from), to);
  }
  write(school_ / "scuola2.txt", description);
  // Read again as the program reads a school whose files changed: a save of
  // the school files (the timetable's state, after the board's save) writes
  // this description.
  ASSERT_TRUE(og_read_school_files(0));
  OpenBoard();
  ASSERT_TRUE(g_contagrullab.IsWindowVisible());
  int waiting = g_contagrullab.List().GetItemCount();
  ASSERT_GE(waiting, 1);
  EXPECT_EQ(g_contagrullab.List().GetItemText(0, 4), "SCIENZE");
  ASSERT_TRUE(ui.Select(g_board, Q::kKindId, Q::kViewLab));
  EXPECT_EQ(ui.Text(g_board, Q::kNameId), "LAB SCIENZE");
  int lesson = -1, day = -1, hour = -1;
  for (int i = 0; i < g_eng_school.lesson_count && lesson < 0; ++i) {
    const EngineLesson& l = g_eng_lessons[i];
    if (l.lab_group >= 0 && g_board.Cell(l.day, l.hour).class_index < 0) lesson = i, day = l.day, hour = l.hour;
  }
  ASSERT_GE(lesson, 0);

  // Booked for that lesson: one lesson is left waiting.
  std::string offered;
  ui.OnNextModal([&](Dialog& d) {
    ui.Advance(133);
    auto* list = static_cast<ComboBox*>(d.GetDlgItem(Cmanulab::kListId));
    for (int i = 1; i < list->GetCount(); ++i)
      if (list->GetLBText(i).rfind("COLOMBO - ", 0) == 0)
        offered = list->GetLBText(i), ui.Select(d, Cmanulab::kListId, i);
  });
  ClickHour(day, hour);
  EXPECT_EQ(offered.substr(offered.size() - 9), "- 1A [1A]") << "listed with the room it is held in";
  EXPECT_EQ(g_board.Cell(day, hour).lesson, lesson);
  EXPECT_EQ(Shown(day, hour), "1A COLOMBO");
  EXPECT_TRUE(g_board.Changed());
  EXPECT_EQ(g_contagrullab.List().GetItemCount(), waiting - 1);
  EXPECT_EQ(g_contagrullab.IsWindowVisible(), waiting > 1);

  // Saved, the courses board marks the booked hour of 1A as one held outside
  // the class's room, and none of 1A's hours without a lab. The saved week
  // was judged with the save: errors are left in it, so the frame still asks.
  ui.Click(g_board, Q::kSaveId);
  EXPECT_EQ(g_timetable_state, '2');
  ui.AnswerNextModal(kIdYes);
  alfadlg_go_to_page(kPageQcorsi);
  ASSERT_EQ(g_current_page, &g_courses_board);
  int row = g_courses_board.Row(g_eng_lessons[lesson].class_index), booked = g_courses_board.Column(day, hour);
  EXPECT_EQ(quadro_course_cell_state(row, booked) & 8, 8);
  for (int c = 2; c < g_courses_board.Grid().ColumnCount(); ++c) {
    int state = quadro_course_cell_state(row, c);
    if (state > 0 && g_eng_lessons[g_courses_board.Cell(row, c).lesson].lab_group < 0) {
      EXPECT_EQ(state & 8, 0) << c;
    }
  }
  OpenBoard();
  ASSERT_TRUE(ui.Select(g_board, Q::kKindId, Q::kViewLab));

  // An Esc leaves the booking as it is; " Nessuno" frees the hour again.
  ui.OnNextModal([&](Dialog&) { ui.Key(kVkEscape); });
  ClickHour(day, hour);
  EXPECT_EQ(g_board.Cell(day, hour).lesson, lesson);
  ui.OnNextModal([&](Dialog& d) {
    ui.Advance(133);
    ui.Select(d, Cmanulab::kListId, 0);
  });
  ClickHour(day, hour);
  EXPECT_LT(g_board.Cell(day, hour).class_index, 0);
  EXPECT_TRUE(g_contagrullab.IsWindowVisible());
  EXPECT_EQ(g_contagrullab.List().GetItemCount(), waiting);
  EXPECT_EQ(g_contagrullab.List().GetItemText(0, 0), "COLOMBO");
  ui.PressInNextModal(CDaticambia::kDiscardId);
  alfadlg_go_to_page(kPageProcessingMenu);
  EXPECT_FALSE(g_contagrullab.IsCreated()) << "the summary closes with the board";
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// ROSSI has two stand-by hours and one support hour ("TED:+2", "SOS:1"):
// the support mode prepares them through the engine and the stand-by
// summary counts them; a click on one of their hours in the summary brings
// ROSSI up on the board, and the counts follow a stand-by hour moved to a
// free hour. The support hour is given class 2A and another free hour
// becomes his reception hour; saved, the engine reads the reception hour
// back and its reports show ROSSI in 2A's "Sost." row and in "Sostegno".
TEST_F(TimetableBoard, SupportModePlacesSupportAndFollowsTheStandbySummary) {
  OpenStandbyBoard("ROSSI\t1A 6\t\n", "ROSSI\t1A 6\tTED:+2\tSOS:1\t\n");
  EXPECT_EQ(g_board.Mode(), 1);
  EXPECT_EQ(ui.Text(g_board, Q::kTitleId), "Sistema le ore di Sostegno, Disposizione e Ricevimento");
  EXPECT_EQ(ui.Text(g_board, Q::kKindId), "Professori");
  EXPECT_EQ(ui.Text(g_board, Q::kNameId), "ROSSI");
  ASSERT_TRUE(g_contadispo.IsCreated());
  EXPECT_EQ(ui.Text(g_contadispo, CContadispo::kCaptionId), "Ore a disposizione totali = 2");
  kt::ui::Rect button = g_board.GetDlgItem(Q::kStandbyId)->GetWindowRect();
  kt::ui::Rect summary = g_contadispo.GetWindowRect();
  EXPECT_EQ(summary.left, button.left);  // opened at its button's corner
  EXPECT_EQ(summary.top, button.bottom);
  int standby = -1, support = -1;
  for (int s = 0; s < kWeekSlots; ++s) {
    const WeekGridCell& c = g_board.Cell(s / kHoursPerDay, s % kHoursPerDay);
    if (c.class_index >= 0 && c.flag == 1 && standby < 0) standby = s;
    if (c.class_index >= 0 && c.flag == 2) support = s;
  }
  ASSERT_GE(standby, 0);
  ASSERT_GE(support, 0);
  EXPECT_EQ(Shown(standby / kHoursPerDay, standby % kHoursPerDay), "Disp.");
  EXPECT_EQ(Shown(support / kHoursPerDay, support % kHoursPerDay), "Sost. ?");

  // Another teacher on the board; a click on the stand-by hour's cell of the
  // summary brings ROSSI back at the board's next tick.
  ASSERT_TRUE(ui.Select(g_board, Q::kNameId, "BIANCHI"));
  EXPECT_EQ(g_board.m_selected_teacher, 1);
  ASSERT_TRUE(ui.Click(g_contadispo.Cell(standby / kHoursPerDay, standby % kHoursPerDay)));
  ui.Advance(Q::kFollowMs);
  EXPECT_EQ(ui.Text(g_board, Q::kNameId), "ROSSI");

  // The support hour supports 2A; saved, checked and reported by the engine.
  ClickHour(support / kHoursPerDay, support % kHoursPerDay);
  ASSERT_TRUE(ui.Select(g_board, Q::kSupportId, "2A"));
  EXPECT_EQ(Shown(support / kHoursPerDay, support % kHoursPerDay), "Sost. 2A");
  // A stand-by hour moved to a free hour: the summary's counts follow.
  std::vector<int> free_hours;
  for (int s = 0; s < kWeekSlots; ++s)
    if (or_slot_in_week(s / kHoursPerDay, s % kHoursPerDay) &&
        g_board.Cell(s / kHoursPerDay, s % kHoursPerDay).class_index < 0)
      free_hours.push_back(s);
  ASSERT_GE(free_hours.size(), 2u);
  int moved_to = free_hours[0];
  std::string count_before = g_contadispo.Cell(standby / kHoursPerDay, standby % kHoursPerDay).Caption();
  ClickHour(standby / kHoursPerDay, standby % kHoursPerDay);
  ClickHour(moved_to / kHoursPerDay, moved_to % kHoursPerDay);
  EXPECT_EQ(Shown(moved_to / kHoursPerDay, moved_to % kHoursPerDay), "Disp.");
  ui.Advance(CContadispo::kTimerMs);
  EXPECT_EQ(g_contadispo.Cell(moved_to / kHoursPerDay, moved_to % kHoursPerDay).Caption(), " 1");
  EXPECT_EQ(g_contadispo.Cell(standby / kHoursPerDay, standby % kHoursPerDay).Caption(),
            count_before == " 2" ? " 1" : "") << count_before;

  // ROSSI's reception hour goes to another free hour of his week.
  int free_hour = free_hours[1];
  ClickHour(free_hour / kHoursPerDay, free_hour % kHoursPerDay);
  ui.Click(g_board, Q::kReceptionId);
  ui.Click(g_board, Q::kSaveId);
  EXPECT_FALSE(g_board.Changed());
  EXPECT_EQ(g_eng_teachers[0].reset_marker, free_hour / kHoursPerDay) << "read back from the reception file";
  EXPECT_EQ(g_eng_teachers[0].reception_hour, free_hour % kHoursPerDay);
  auto report = [&](const std::string& name) {
    for (const auto& e : fs::directory_iterator(school_ / "Orario"))
      if (e.path().filename().string().find(name) != std::string::npos && e.path().extension() == ".txt")
        return read(e.path());
    return std::string();
  };
  std::string complete = report("Classi Completo");
  std::size_t sost = complete.find("Sost.|");
  ASSERT_NE(sost, std::string::npos) << complete.substr(0, 400);
  EXPECT_NE(complete.substr(sost, 200).find("ROSSI"), std::string::npos);
  std::string support_report = report("Sostegno");
  std::size_t class_2a = support_report.find("2A");
  ASSERT_NE(class_2a, std::string::npos) << support_report.substr(0, 400);
  EXPECT_NE(support_report.find("ROSSI", class_2a), std::string::npos);
  alfadlg_go_to_page(kPageProcessingMenu);
  EXPECT_FALSE(g_contadispo.IsCreated());
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// In the support mode the reception hour needs an hour of the teacher's
// week chosen, a supported class a support hour: otherwise each says so
// and nothing changes; the summary, closed, opens again from its button.
TEST_F(TimetableBoard, ReceptionAndSupportNeedTheirHourAndTheSummaryOpensAgain) {
  OpenStandbyBoard("ROSSI\t1A 6\t\n", "ROSSI\t1A 6\tTED:+2\tSOS:1\t\n");
  ui.AnswerNextModal(kIdOk);
  ui.Click(g_board, Q::kReceptionId);
  EXPECT_EQ(ui.boxes().back().texts.at(0), "Scegliere prima un'ora nella settimana di un docente.");
  EXPECT_FALSE(g_board.Changed());
  int standby = -1;
  for (int s = 0; s < kWeekSlots && standby < 0; ++s) {
    const WeekGridCell& c = g_board.Cell(s / kHoursPerDay, s % kHoursPerDay);
    if (c.class_index >= 0 && c.flag == 1) standby = s;
  }
  ASSERT_GE(standby, 0);
  ClickHour(standby / kHoursPerDay, standby % kHoursPerDay);
  ui.AnswerNextModal(kIdOk);
  ASSERT_TRUE(ui.Select(g_board, Q::kSupportId, "2A"));
  EXPECT_EQ(ui.boxes().back().texts.at(0), "Scegliere prima un'ora di sostegno del docente.");
  EXPECT_EQ(Shown(standby / kHoursPerDay, standby % kHoursPerDay), "> Disp.");  // still chosen, no class
  EXPECT_FALSE(g_board.Changed());
  // An hour chosen in a class's week is no teacher's hour.
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewClass, "1A"));
  ClickHour(0, 0);
  ui.AnswerNextModal(kIdOk);
  ui.Click(g_board, Q::kReceptionId);
  EXPECT_EQ(ui.boxes().back().texts.at(0), "Scegliere prima un'ora nella settimana di un docente.");
  EXPECT_FALSE(g_board.Changed());

  ASSERT_TRUE(g_contadispo.IsCreated());
  g_contadispo.DestroyWindow();
  ASSERT_FALSE(g_contadispo.IsWindow());
  ui.Click(g_board, Q::kStandbyId);
  ASSERT_TRUE(g_contadispo.IsWindow());
  EXPECT_EQ(ui.Text(g_contadispo, CContadispo::kCaptionId), "Ore a disposizione totali = 2");
  kt::ui::Rect button = g_board.GetDlgItem(Q::kStandbyId)->GetWindowRect();
  EXPECT_EQ(g_contadispo.GetWindowRect().left, button.left);
  EXPECT_EQ(g_contadispo.GetWindowRect().top, button.bottom);
  alfadlg_go_to_page(kPageProcessingMenu);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The courses board: the frame maximised, a row per class and a column per
// hour; a lesson chosen in 1A's row trades places with a free teacher's
// lesson of that row, the teacher's week shows beside the board, the
// legend opens, and leaving with the move unsaved asks before the frame
// returns to its normal size.
TEST_F(TimetableBoard, CoursesBoardMovesWithinAClassRow) {
  ui.AnswerNextModal(kIdYes);
  alfadlg_go_to_page(kPageQcorsi);
  ASSERT_EQ(g_current_page, &g_courses_board);
  EXPECT_TRUE(g_frame.IsZoomed());
  CXQcLix& grid = g_courses_board.Grid();
  EXPECT_EQ(grid.RowCount(), 6);
  EXPECT_EQ(grid.GetItemText(g_courses_board.Row(0), 1), "1A");
  int row = g_courses_board.Row(0);
  int column = g_courses_board.Column(0, 1);
  EXPECT_EQ(grid.GetItemText(row, column), "ROSSI");
  EXPECT_EQ(quadro_course_cell_state(row, 1), 0) << "the class column carries no state";

  // A pair of 1A's lessons whose teachers are free in each other's hour.
  int from = -1, to = -1;
  WeekGridCell a[kWeekSlots], b[kWeekSlots];
  for (int x = 2; x < grid.ColumnCount() && to < 0; ++x)
    for (int y = 2; y < grid.ColumnCount() && to < 0; ++y) {
      const WeekGridCell& p = g_courses_board.Cell(row, x);
      const WeekGridCell& q = g_courses_board.Cell(row, y);
      if (p.class_index < 0 || q.class_index < 0 || p.teacher == q.teacher || p.second_teacher >= 0 ||
          q.second_teacher >= 0)
        continue;
      or_fill_week_grid(kGridTeacher, g_eng_teachers[p.teacher].name, a);
      or_fill_week_grid(kGridTeacher, g_eng_teachers[q.teacher].name, b);
      auto [yd, yh] = std::pair{g_eng_lessons[q.lesson].day, g_eng_lessons[q.lesson].hour};
      auto [xd, xh] = std::pair{g_eng_lessons[p.lesson].day, g_eng_lessons[p.lesson].hour};
      if (a[yd * kHoursPerDay + yh].class_index < 0 && b[xd * kHoursPerDay + xh].class_index < 0) from = x, to = y;
    }
  ASSERT_GE(to, 0);
  int lesson = g_courses_board.Cell(row, from).lesson, partner = g_courses_board.Cell(row, to).lesson;
  std::string teacher = grid.GetItemText(row, from), other = grid.GetItemText(row, to);
  std::pair<int, int> before = Place(lesson);

  ASSERT_TRUE(ui.ClickCell(g_courses_board, Cqcorsi::kGridId, row, from));
  EXPECT_EQ(quadro_course_cell_state(row, from) & 1, 1) << "chosen";
  EXPECT_EQ(ui.Render(g_courses_board).CellFill(Cqcorsi::kGridId, row, from)->color, rgb(176, 172, 250));
  EXPECT_EQ(g_quadrino.Teacher(), g_eng_lessons[lesson].teacher);
  EXPECT_TRUE(g_quadrino.IsWindowVisible());
  ASSERT_TRUE(ui.ClickCell(g_courses_board, Cqcorsi::kGridId, row, to));
  EXPECT_EQ(g_courses_board.Cell(row, to).lesson, lesson);
  EXPECT_EQ(g_courses_board.Cell(row, from).lesson, partner);
  EXPECT_EQ(grid.GetItemText(row, to), teacher);
  EXPECT_EQ(grid.GetItemText(row, from), other);
  EXPECT_TRUE(g_courses_board.Changed());
  // A right click drops a choice.
  ASSERT_TRUE(ui.ClickCell(g_courses_board, Cqcorsi::kGridId, row, to));
  Rect cell;
  ASSERT_TRUE(grid.GetSubItemRect(row, to, cell));
  grid.SendMessage(kMsgRButtonDown, 0, make_point_param(cell.Center()));
  EXPECT_EQ(quadro_course_cell_state(row, to) & 1, 0);

  ui.Click(g_courses_board, Cqcorsi::kLegendId);
  ASSERT_TRUE(g_legend.IsWindowVisible());
  EXPECT_EQ(ui.Text(g_legend, Cqclegenda::kFirstLineId), "Lezione scelta da spostare");
  ui.PressInNextModal(CDaticambia::kDiscardId);
  alfadlg_go_to_page(kPageProcessingMenu);
  EXPECT_EQ(g_current_page, &g_processing_menu);
  EXPECT_FALSE(g_frame.IsZoomed());
  EXPECT_FALSE(g_legend.IsWindow());
  EXPECT_EQ(Place(lesson), before) << "the discarded move is undone";
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// "Save, and always save in this session" saves the move, and from then on
// the board saves unsaved moves by itself when it is left (a fresh process:
// the choice lasts for the program's run).
TEST_F(TimetableBoard, SaveAlwaysLeavesLaterBoardsWithoutAsking) {
  KT_IN_FRESH_PROCESS({ SaveAlwaysThenLeaveAgain(); });
}

// Without a saved week the board says there is no timetable and does not
// open: no empty board, nothing written.
TEST_F(TimetableBoard, WithoutASavedWeekNothingIsShownOrWritten) {
  fs::remove(school_ / "savego.txt");
  CResizableDialog* shown = g_current_page;
  std::size_t boxes = ui.boxes().size();
  ui.AnswerNextModal(kIdOk);
  alfadlg_go_to_page(kPageQuadro);
  EXPECT_EQ(g_current_page, shown);
  ASSERT_EQ(ui.boxes().size(), boxes + 1) << "said once, without the question on the school's state";
  EXPECT_EQ(ui.boxes().back().texts.at(0), "Nessun orario elaborato: calcolare prima l'orario.");
  EXPECT_FALSE(fs::exists(school_ / "savego.txt"));
  alfadlg_go_to_page(kPageProcessingMenu);
  EXPECT_EQ(g_current_page, &g_processing_menu);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// A saved week the engine has to take over on opening (a damaged file, or
// one written before the teaching posts changed) is told, saved again and
// loaded: both boards show that week at once, not an empty page.
TEST_F(TimetableBoard, ATakenOverSaveIsShownOnBothBoards) {
  const std::string save = read(school_ / "savego.txt");
  std::size_t after_sixty = 0, after_seventy_two = 0;
  for (int i = 0; i < 72; ++i) {
    after_seventy_two = save.find('\n', after_seventy_two) + 1;
    if (i == 59) after_sixty = after_seventy_two;
  }
  const std::string damaged = save.substr(0, 100);
  const std::string of_other_posts = save.substr(0, after_sixty) + save.substr(after_seventy_two);
  for (const std::string& taken_over : {damaged, of_other_posts}) {
    write(school_ / "savego.txt", taken_over);
    std::size_t boxes = ui.boxes().size();
    ui.AnswerNextModal(kIdYes);
    ui.AnswerNextModal(kIdOk);
    alfadlg_go_to_page(kPageQuadro);
    ASSERT_EQ(g_current_page, &g_board);
    ASSERT_EQ(ui.boxes().size(), boxes + 2) << "the question, then the engine's notice";
    EXPECT_NE(ui.boxes().back().texts.at(0).find("recuperato"), std::string::npos) << ui.boxes().back().texts.at(0);
    EXPECT_NE(read(school_ / "savego.txt"), taken_over) << "the taken-over week is saved";
    ASSERT_GT(g_board.Grid().RowCount(), 0) << "the board shows the week";
    WeekGridCell week[kWeekSlots];
    ASSERT_GE(or_fill_week_grid(kGridClass, "1A", week), 0);
    for (int s = 0; s < kWeekSlots; ++s)
      if (week[s].class_index >= 0) {
        EXPECT_FALSE(Shown(s / kHoursPerDay, s % kHoursPerDay).empty()) << "1A's lesson in slot " << s;
      }
    alfadlg_go_to_page(kPageProcessingMenu);
    ASSERT_EQ(g_current_page, &g_processing_menu);

    write(school_ / "savego.txt", taken_over);
    boxes = ui.boxes().size();
    ui.AnswerNextModal(kIdYes);
    ui.AnswerNextModal(kIdOk);
    alfadlg_go_to_page(kPageQcorsi);
    ASSERT_EQ(g_current_page, &g_courses_board);
    EXPECT_EQ(ui.boxes().size(), boxes + 2);
    EXPECT_EQ(g_courses_board.Grid().RowCount(), 6) << "a row per class";
    alfadlg_go_to_page(kPageProcessingMenu);
    ASSERT_EQ(g_current_page, &g_processing_menu);
  }
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The computation window's closing step: the school files are written only
// when the status bytes differ from the ones last read or saved.
TEST_F(TimetableBoard, StatusBytesReachTheSchoolFilesOnlyWhenChanged) {
  fs::remove(school_ / "scuola1.txt");
  og_save_if_state_changed();
  EXPECT_FALSE(fs::exists(school_ / "scuola1.txt")) << "nothing changed, nothing written";
  g_timetable_state = '5';  // what a computation that met every goal records
  og_save_if_state_changed();
  ASSERT_TRUE(fs::exists(school_ / "scuola1.txt"));
  ASSERT_EQ(og_read_structure_file(0), 0);
  EXPECT_EQ(g_timetable_state, '5') << "read back from the file";
  og_save_if_state_changed();  // saved: the same bytes are not written again
  fs::remove(school_ / "scuola1.txt");
  og_save_if_state_changed();
  EXPECT_FALSE(fs::exists(school_ / "scuola1.txt"));
}

// The board lists what the week breaks, in the words of the engine's check:
// a swap in 1A that makes the week break a constraint it did not break
// before says so on the status line; saved, the engine's check ("SNOD:")
// reports the same list, and "VERIFICA" shows it below its progress.
TEST_F(TimetableBoard, AMoveThatBreaksAConstraintSaysWhichAndTheCheckListsIt) {
  OpenBoard();
  const std::string kBreaks = "Lezione spostata: ora l'orario viola ";
  std::string status;
  for (int s = 0; s < kWeekSlots && status.empty(); ++s)
    for (int t = s + 1; t < kWeekSlots && status.empty(); ++t) {
      int sd = s / kHoursPerDay, sh = s % kHoursPerDay, td = t / kHoursPerDay, th = t % kHoursPerDay;
      if (!or_slot_in_week(sd, sh) || !or_slot_in_week(td, th) || g_board.Cell(sd, sh).class_index < 0 ||
          g_board.Cell(td, th).class_index < 0)
        continue;
      int lesson = g_board.Cell(sd, sh).lesson;
      std::size_t boxes = ui.boxes().size();
      ClickHour(sd, sh);
      ClickHour(td, th);
      if (ui.boxes().size() > boxes) {  // refused: its box was left unanswered
        EXPECT_EQ(ui.boxes().back().texts.at(0).rfind("Spostamento non possibile: ", 0), 0u);
        EXPECT_FALSE(ui.Problems().empty());  // the box abandoned unanswered
        continue;
      }
      std::string shown = ui.Text(g_board, Q::kStatusId);
      if (shown.rfind(kBreaks, 0) == 0) {
        status = shown;
        break;
      }
      EXPECT_EQ(Place(lesson), (std::pair{td, th}));
      ClickHour(td, th);  // and back
      ClickHour(sd, sh);
    }
  ASSERT_FALSE(status.empty()) << "no swap in 1A breaks anything new";
  std::string first = status.substr(kBreaks.size());
  first = first.substr(0, first.find(" (e altri"));
  std::vector<std::string> listed = g_board.Problems();
  EXPECT_NE(std::find(listed.begin(), listed.end(), first), listed.end()) << first;
  auto* box = static_cast<ListBox*>(g_board.GetDlgItem(Q::kProblemsId));
  ASSERT_EQ(box->GetCount(), int(listed.size()));
  for (int i = 0; i < box->GetCount(); ++i) EXPECT_EQ(box->GetText(i), listed[std::size_t(i)]);

  ui.Click(g_board, Q::kSaveId);
  LoadSaved();
  std::vector<std::string> checked;
  for (int i = 0; i < g_status.violation_count; ++i) checked.push_back(or_violation_text(g_status.violations[i], true));
  std::vector<std::string> sorted_list = listed;
  std::sort(sorted_list.begin(), sorted_list.end());
  std::sort(checked.begin(), checked.end());
  EXPECT_EQ(sorted_list, checked);

  alfadlg_go_to_page(kPageProcessingMenu);
  ASSERT_EQ(g_current_page, &g_processing_menu);
  std::string progress;
  ui.OnNextModal([&](Dialog& d) {
    g_engine_thread.Join();
    ui.Advance(Cmake::kTimerMs);
    progress = ui.Text(d, Cmake::kProgressId);
    ui.Click(d, Cmake::kCloseId);
  });
  ui.Click(g_processing_menu, Cmakedibi::kCheckId);
  EXPECT_NE(progress.find("Vincoli non rispettati dall'orario:\r\n"), std::string::npos) << progress;
  for (const std::string& line : listed) EXPECT_NE(progress.find("- " + line + "\r\n"), std::string::npos) << line;
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// BIANCHI has Monday's first two hours closed ("OP:LU:1-2") and two stand-by
// hours, which the engine places elsewhere. One put there by hand shows on
// the board's list and in the check of the board's week ("SBIL:"); a
// substitution on Monday never makes him cover those hours.
TEST_F(TimetableBoard, AStandbyHourPutInAForbiddenHourIsFlaggedAndCoversNothing) {
  OpenStandbyBoard("BIANCHI\t3A 6\t\n", "BIANCHI\t3A 6\tTED:+2\t\n");
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewTeacher, "BIANCHI"));
  int standby = -1;
  for (int s = 0; s < kWeekSlots; ++s) {
    const WeekGridCell& c = g_board.Cell(s / kHoursPerDay, s % kHoursPerDay);
    if (c.class_index < 0 || c.flag != 1) continue;
    EXPECT_FALSE(s == 0 || s == 1) << "placed by the engine in a forbidden hour";
    standby = s;
  }
  ASSERT_GE(standby, 0);
  ASSERT_LT(g_board.Cell(0, 0).class_index, 0);
  for (const std::string& line : g_board.Problems())
    EXPECT_EQ(line.find("ORE PROIBITE/Giorno Libero - BIANCHI"), std::string::npos) << line;
  ClickHour(standby / kHoursPerDay, standby % kHoursPerDay);
  ClickHour(0, 0);
  EXPECT_EQ(Shown(0, 0), "Disp.");
  std::string status = ui.Text(g_board, Q::kStatusId);
  EXPECT_NE(status.find("ORE PROIBITE"), std::string::npos) << status;
  bool listed = false;
  for (const std::string& line : g_board.Problems()) listed = listed || line.find("- BIANCHI: 1 (LU:1)") != std::string::npos;
  EXPECT_TRUE(listed);
  ui.Click(g_board, Q::kSaveId);
  EXPECT_FALSE(g_board.Changed());

  const char* sbil[] = {"orario", "SBIL:scuola2.txt", nullptr};
  ASSERT_EQ(or_main(0, 2, sbil), 0) << g_status.message;
  bool flagged = false;
  for (int i = 0; i < g_status.violation_count; ++i) {
    const ViolationRecord& v = g_status.violations[i];
    flagged = flagged || (v.constraint_id == 6 && std::string(g_eng_teachers[v.teacher].name) == "BIANCHI");
  }
  EXPECT_TRUE(flagged);

  write(school_ / "assenze.txt", "GIORNO:1\nASSENTE:MARINO|Malattia|111111111111\nASSENTE:ROSSI|Malattia|111111111111\n");
  const char* sost[] = {"orario", "SOST:scuola2.txt", nullptr};
  ASSERT_EQ(or_main(0, 2, sost), 0) << g_status.message;
  const SubstitutionState& s = g_substitution_state;
  ASSERT_GT(s.row_count, 0);
  for (int r = 0; r < s.row_count; ++r)
    EXPECT_FALSE(std::string(s.rows[r].substitute) == "BIANCHI" && s.rows[r].hour < 2) << s.rows[r].class_name;
  std::memset(&g_substitution_state, 0, sizeof g_substitution_state);
  alfadlg_go_to_page(kPageProcessingMenu);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// BIANCHI and ESPOSITO have stand-by hours, packed into one pseudo-class.
// One of them moved by hand to an hour where that pseudo-class holds one of
// the other's goes into another pseudo-class; the week saves, and the
// engine reads it back with the stand-by hour there.
TEST_F(TimetableBoard, AStandbyHourMovedWhereItsPseudoClassIsTakenChangesPseudoClass) {
  int mine = -1, theirs = -1;
  ASSERT_NO_FATAL_FAILURE(OpenWithStandbyHoursInOnePseudoClass(mine, theirs));
  auto teacher = [](int l) { return std::string(g_eng_teachers[g_eng_lessons[l].teacher].name); };
  int day = g_eng_lessons[theirs].day, hour = g_eng_lessons[theirs].hour;
  ClickHour(g_eng_lessons[mine].day, g_eng_lessons[mine].hour);
  ClickHour(day, hour);
  EXPECT_EQ(Place(mine), (std::pair{day, hour}));
  EXPECT_NE(+g_eng_lessons[mine].class_index, g_eng_lessons[theirs].class_index);
  EXPECT_EQ(Shown(day, hour), "Disp.");
  std::size_t boxes = ui.boxes().size();
  ui.Click(g_board, Q::kSaveId);
  EXPECT_EQ(ui.boxes().size(), boxes) << ui.boxes().back().texts.at(0);
  EXPECT_FALSE(g_board.Changed());
  std::string name = teacher(mine);
  const char* sbil[] = {"orario", "SBIL:scuola2.txt", nullptr};
  ASSERT_EQ(or_main(0, 2, sbil), 0) << g_status.message;
  bool there = false;
  for (int l = 0; l < g_eng_school.lesson_count; ++l)
    there = there || (g_eng_lessons[l].standby_marker == 1 && teacher(l) == name && g_eng_lessons[l].day == day &&
                      g_eng_lessons[l].hour == hour);
  EXPECT_TRUE(there);
  alfadlg_go_to_page(kPageProcessingMenu);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The same move left with "discard": the stand-by hour is back in its hour
// and in its pseudo-class, with that pseudo-class's room.
TEST_F(TimetableBoard, ADiscardedMovePutsAStandbyHourBackInItsPseudoClass) {
  int mine = -1, theirs = -1;
  ASSERT_NO_FATAL_FAILURE(OpenWithStandbyHoursInOnePseudoClass(mine, theirs));
  std::pair<int, int> from = Place(mine);
  int klass = g_eng_lessons[mine].class_index, room = g_eng_lessons[mine].room;
  ClickHour(from.first, from.second);
  ClickHour(g_eng_lessons[theirs].day, g_eng_lessons[theirs].hour);
  ASSERT_NE(+g_eng_lessons[mine].class_index, klass);
  EXPECT_NE(g_eng_lessons[mine].room, room) << "the other pseudo-class's room";
  ui.PressInNextModal(CDaticambia::kDiscardId);
  alfadlg_go_to_page(kPageProcessingMenu);
  EXPECT_EQ(g_current_page, &g_processing_menu);
  EXPECT_EQ(Place(mine), from);
  EXPECT_EQ(+g_eng_lessons[mine].class_index, klass);
  EXPECT_EQ(g_eng_lessons[mine].room, room);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

}  // namespace
