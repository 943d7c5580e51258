// The timetable board in the frame on a copy of the liceo with its reference
// week: a move the pair rule refuses says what stands in the way, so that
// the officer knows whose week to look at and at which of the two hours a
// swap touches:
// - in a class's week, a lesson taken to an hour when its teacher teaches
//   another class names the teacher, that class, the day and the hour;
// - a swap whose other lesson cannot go to the first lesson's hour names
//   that lesson's teacher and the lesson's own hour;
// - a co-taught lesson whose second teacher is busy names the second teacher;
// - in a teacher's week, a lesson taken to a free hour of his when its class
//   has another lesson names the class and the teacher it has then;
// - the courses board's refusal names the teacher alike.
// Nothing moves in any of them.
#include <gtest/gtest.h>

#include "board_program.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "board/board_moves.h"
#include "board/board_page.h"
#include "board/courses_board.h"
#include "engine/lesson_links.h"
#include "engine/model.h"
#include "engine/week_grid_access.h"
#include "platform/test_driver.h"
#include "shell/frame.h"

namespace {

using namespace kt::ui;
using Q = Cquadro;

int slot_of(int l) { return g_eng_lessons[l].day * kHoursPerDay + g_eng_lessons[l].hour; }
int second_of(int l) { return or_lesson_has_second(l) ? g_eng_lessons[l].second_teacher.get() : -1; }
std::string teacher(int t) { return g_eng_teachers[t].name; }
std::string klass(int c) { return std::string(g_eng_classes[c].code, strnlen(g_eng_classes[c].code, sizeof g_eng_classes[c].code)); }
bool real_teacher(int t) {
  return t >= 0 && std::strncmp(g_eng_teachers[t].name, "Calendario-", 11) != 0 &&
         std::strstr(g_eng_teachers[t].name, "_LAB") == nullptr;
}
bool plain(int l) {
  const EngineLesson& x = g_eng_lessons[l];
  return or_lesson_placed(l) && x.class_index < g_eng_school.real_class_count && real_teacher(x.teacher) &&
         x.joint_count == 0 && x.standby_marker == 0;
}

// The lesson a teacher has at the slot (in either role), -1 when he is free.
int lesson_of_teacher_at(int t, int s) {
  WeekGridCell week[kWeekSlots];
  or_fill_week_grid(kGridTeacher, g_eng_teachers[t].name, week);
  return week[s].class_index >= 0 ? week[s].lesson : -1;
}
bool teachers_free(int l, int s) {
  for (int t : {g_eng_lessons[l].teacher.get(), second_of(l)})
    if (t >= 0 && lesson_of_teacher_at(t, s) >= 0) return false;
  return true;
}
// The class's lesson at the slot, -1 for a free hour.
int class_lesson_at(int c, int s) {
  for (int l = 0; l < g_eng_school.lesson_count; ++l)
    if (or_lesson_placed(l) && g_eng_lessons[l].class_index == c && slot_of(l) == s && real_teacher(g_eng_lessons[l].teacher))
      return l;
  return -1;
}

std::string expected(const MlText& form, int s, const std::string& who, const std::string& other) {
  int day = s / kHoursPerDay;
  std::string day_name(g_eng_school.day_names[day], strnlen(g_eng_school.day_names[day], sizeof g_eng_school.day_names[day]));
  char text[600];
  std::snprintf(text, sizeof text, form.Get(), day_name.c_str(), s % kHoursPerDay + 1, who.c_str(), other.c_str());
  return text;
}

class ClashRefusalWords : public board_test::BoardProgram {
 protected:
  void SetUp() override {
    BoardProgram::SetUp();
    CopySample("liceo");
    StartFrame("liceo");
    ui.AnswerNextModal(kIdYes);
    alfadlg_go_to_page(kPageQuadro);
    ASSERT_EQ(g_current_page, &g_board);
  }
  void ClickHour(int s) { ASSERT_TRUE(ui.ClickCell(g_board, Q::kGridId, s % kHoursPerDay, s / kHoursPerDay + 1)); }
  // Clicks the lesson's hour and then `to` in the week shown: the move is
  // refused, nothing moves, and the refusal's text is returned.
  std::string Refused(int lesson, int to) {
    int from = slot_of(lesson);
    std::size_t boxes = ui.boxes().size();
    ClickHour(from);
    ui.AnswerNextModal(kIdOk);
    ClickHour(to);
    EXPECT_EQ(ui.boxes().size(), boxes + 1) << "the move was not refused";
    EXPECT_EQ(slot_of(lesson), from);
    EXPECT_FALSE(g_board.Changed());
    return ui.boxes().size() > boxes ? ui.boxes().back().texts.at(0) : "";
  }
  // A plain lesson of the class week, and an hour when `busy` (its teacher,
  // or its second teacher) teaches another class, its other teacher free
  // then, and the class's lesson then (if any) free to take its hour.
  bool FindTeacherBusy(bool by_second, int& lesson, int& to, int& held) {
    for (int l = 0; l < g_eng_school.lesson_count; ++l) {
      if (!plain(l) || (second_of(l) >= 0) != by_second) continue;
      int busy = by_second ? second_of(l) : g_eng_lessons[l].teacher.get();
      int own = by_second ? g_eng_lessons[l].teacher.get() : -1;
      if (!real_teacher(busy)) continue;
      for (int s = 0; s < kWeekSlots; ++s) {
        int day = s / kHoursPerDay, hour = s % kHoursPerDay;
        if (s == slot_of(l) || !or_slot_in_week(day, hour)) continue;
        int h = lesson_of_teacher_at(busy, s);
        if (h < 0 || g_eng_lessons[h].class_index == g_eng_lessons[l].class_index || g_eng_lessons[h].joint_count != 0)
          continue;
        if (own >= 0 && lesson_of_teacher_at(own, s) >= 0) continue;
        int partner = class_lesson_at(g_eng_lessons[l].class_index, s);
        if (partner >= 0 && (!plain(partner) || !teachers_free(partner, slot_of(l)))) continue;
        lesson = l, to = s, held = h;
        return true;
      }
    }
    return false;
  }
};

TEST_F(ClashRefusalWords, AClassWeekMoveNamesTheBusyTeacherHisClassAndTheHour) {
  int lesson = -1, to = -1, held = -1;
  ASSERT_TRUE(FindTeacherBusy(false, lesson, to, held));
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewClass, klass(g_eng_lessons[lesson].class_index).c_str()));
  std::string text = Refused(lesson, to);
  EXPECT_EQ(text, expected(g_board_teacher_busy, to, teacher(g_eng_lessons[lesson].teacher),
                           klass(g_eng_lessons[held].class_index)));
  EXPECT_EQ(text.rfind("Spostamento non possibile: ", 0), 0u) << text;
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

TEST_F(ClashRefusalWords, ACoTaughtLessonNamesTheBusySecondTeacher) {
  int lesson = -1, to = -1, held = -1;
  ASSERT_TRUE(FindTeacherBusy(true, lesson, to, held)) << "no co-taught lesson whose second teacher alone is busy";
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewClass, klass(g_eng_lessons[lesson].class_index).c_str()));
  EXPECT_EQ(Refused(lesson, to),
            expected(g_board_teacher_busy, to, teacher(second_of(lesson)), klass(g_eng_lessons[held].class_index)));
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The lesson can go to the other's hour; the other's teacher teaches
// another class at the lesson's own hour: that hour is the one named.
TEST_F(ClashRefusalWords, ASwapNamesTheOtherLessonsTeacherAtTheFirstHour) {
  int lesson = -1, to = -1, held = -1, other = -1;
  for (int l = 0; l < g_eng_school.lesson_count && other < 0; ++l) {
    if (!plain(l) || second_of(l) >= 0) continue;
    for (int s = 0; s < kWeekSlots && other < 0; ++s) {
      int p = class_lesson_at(g_eng_lessons[l].class_index, s);
      if (p < 0 || p == l || !plain(p) || second_of(p) >= 0 || !teachers_free(l, s)) continue;
      int h = lesson_of_teacher_at(g_eng_lessons[p].teacher, slot_of(l));
      if (h < 0 || g_eng_lessons[h].joint_count != 0 || g_eng_lessons[h].class_index == g_eng_lessons[l].class_index) continue;
      lesson = l, to = s, held = h, other = p;
    }
  }
  ASSERT_GE(other, 0);
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewClass, klass(g_eng_lessons[lesson].class_index).c_str()));
  EXPECT_EQ(Refused(lesson, to), expected(g_board_teacher_busy, slot_of(lesson), teacher(g_eng_lessons[other].teacher),
                                          klass(g_eng_lessons[held].class_index)));
  EXPECT_EQ(slot_of(other), to);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// In the teacher's week the hour is free; his class has another lesson then.
TEST_F(ClashRefusalWords, ATeacherWeekMoveNamesTheBusyClassAndItsTeacher) {
  int lesson = -1, to = -1, there = -1;
  for (int l = 0; l < g_eng_school.lesson_count && there < 0; ++l) {
    if (!plain(l) || second_of(l) >= 0) continue;
    for (int s = 0; s < kWeekSlots && there < 0; ++s) {
      if (!or_slot_in_week(s / kHoursPerDay, s % kHoursPerDay) || !teachers_free(l, s)) continue;
      int c = class_lesson_at(g_eng_lessons[l].class_index, s);
      if (c < 0 || !plain(c) || g_eng_lessons[c].teacher == g_eng_lessons[l].teacher) continue;
      lesson = l, to = s, there = c;
    }
  }
  ASSERT_GE(there, 0);
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewTeacher, teacher(g_eng_lessons[lesson].teacher).c_str()));
  EXPECT_EQ(Refused(lesson, to), expected(g_board_class_busy, to, klass(g_eng_lessons[lesson].class_index),
                                          teacher(g_eng_lessons[there].teacher)));
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

TEST_F(ClashRefusalWords, TheCoursesBoardNamesTheBusyTeacherToo) {
  int lesson = -1, to = -1, held = -1;
  ASSERT_TRUE(FindTeacherBusy(false, lesson, to, held));
  ui.AnswerNextModal(kIdYes);
  alfadlg_go_to_page(kPageQcorsi);
  ASSERT_EQ(g_current_page, &g_courses_board);
  int row = g_courses_board.Row(g_eng_lessons[lesson].class_index);
  int from_column = g_courses_board.Column(g_eng_lessons[lesson].day, g_eng_lessons[lesson].hour);
  int to_column = g_courses_board.Column(to / kHoursPerDay, to % kHoursPerDay);
  ASSERT_GE(row, 0);
  std::size_t boxes = ui.boxes().size();
  int from = slot_of(lesson);
  ASSERT_TRUE(ui.ClickCell(g_courses_board, Cqcorsi::kGridId, row, from_column));
  ui.AnswerNextModal(kIdOk);
  ASSERT_TRUE(ui.ClickCell(g_courses_board, Cqcorsi::kGridId, row, to_column));
  ASSERT_EQ(ui.boxes().size(), boxes + 1);
  EXPECT_EQ(ui.boxes().back().texts.at(0), expected(g_board_teacher_busy, to, teacher(g_eng_lessons[lesson].teacher),
                                                    klass(g_eng_lessons[held].class_index)));
  EXPECT_EQ(slot_of(lesson), from);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

}  // namespace
