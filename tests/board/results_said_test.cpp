// What the computation control says about results, in the desktop program
// started as main() starts it on a copy of a sample school:
// - the problems monitor names a teacher and a class only for a problem
//   about them, says which stored result its list comes from, and once the
//   page's run has ended with no error left, that there is none;
// - the computation page says what the errors of its progress lines count
//   and what the errors left at the end count, in the three languages;
// - before the first computation the boards say there is no timetable and
//   open no empty week;
// - the computation page opens with its own title, whatever its last run was.
#include <gtest/gtest.h>

#include "computation_run.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "board/board_page.h"
#include "board/computation_page.h"
#include "board/courses_board.h"
#include "board/problems_monitor.h"
#include "board/processing_menu.h"
#include "engine/model.h"
#include "shell/frame_test_support.h"
#include "shell/app_startup.h"
#include "shell/home_page.h"
#include "solver/exemptions.h"
#include "solver/result_history.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using M = Cmakedibi;
using C = Cmake;
using P = Cquadropbs;

class ResultsSaid : public TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    kestrintempus_install();
  }
  // The program on a copy of `example` (with the small school's hand-made
  // week when asked); `steps` run in the frame.
  void Run(const std::string& example, bool saved_week, const std::function<void()>& steps) {
    school_ = copy_example(example, "scuola");
    if (saved_week) write(school_ / "savego.txt", read(fs::path(KT_TEST_DATA) / "savefiles/piccola-savego.txt"));
    write(data_root() / "plenixstatus.txt", "CURDIR:\\KestrinTempusDati\\scuola\n");
    run_program(ui, steps);
  }
  ListView& Rows() { return *static_cast<ListView*>(g_problems_monitor.GetDlgItem(P::kListId)); }
  TestDriver ui;
  fs::path school_;
};

// What a problem is about, worked out by hand from the constraints' rules:
// a teacher's gaps and working days are his own (1); a class constraint is
// the class's own (2), unless it is about a teaching line's consecutive
// hours (80, 81), the class calendars (84, 85) or the whole school (79, 86).
int about(const ViolationRecord& v) {
  for (std::uint32_t id : {2u, 3u, 5u, 11u, 47u, 48u})
    if (v.constraint_id == id) return 1;
  for (std::uint32_t id : {79u, 80u, 81u, 84u, 85u, 86u})
    if (v.constraint_id == id) return 0;
  return v.constraint_id >= 75 ? 2 : 0;
}

TEST_F(ResultsSaid, TheMonitorSaysWhichResultItListsAndNamesOnlyWhatAProblemIsAbout) {
  Run("istituto", false, [&] {
    alfadlg_go_to_page(kPageMake);
    ui.Click(g_make_page, C::kProblemsId);
    EXPECT_EQ(ui.Text(g_problems_monitor, P::kCountId), "Problemi: nessun risultato memorizzato finora.");
    board_test::start_computation(ui, 0);
    auto own = [&] {
      int n = 0;
      for (int r = 0; r < Rows().GetItemCount(); ++r) n += about(g_copied_problems[Rows().GetItemData(r)]) != 0;
      return n;
    };
    ASSERT_TRUE(follow_engine(ui, [&] { return own() > 0; }, P::kTimerMs)) << "the istituto's search meets such problems";
    std::string said = ui.Text(g_problems_monitor, P::kCountId);
    int shown = 0, cycle = 0, errors = 0;
    ASSERT_EQ(std::sscanf(said.c_str(), "Problemi: %d, dal miglior risultato memorizzato nella fase (ciclo %d, errori: %d)",
                          &shown, &cycle, &errors), 3) << said;
    EXPECT_EQ(shown, Rows().GetItemCount());
    {
      std::lock_guard<std::timed_mutex> hold(g_problems_mutex);
      EXPECT_EQ(errors, or_result_history().slots[0].error_count);
    }
    // Such a problem names no class, or no teacher.
    for (int r = 0; r < Rows().GetItemCount(); ++r) {
      const ViolationRecord& v = g_copied_problems[Rows().GetItemData(r)];
      if (about(v) == 0) continue;
      EXPECT_EQ(Rows().GetItemText(r, 2), about(v) == 1 ? g_eng_teachers[v.teacher].name : "") << v.constraint_id;
      EXPECT_EQ(Rows().GetItemText(r, 3), about(v) == 2 ? g_eng_classes[v.class_index].code : "") << v.constraint_id;
    }
    ui.Click(g_make_page, C::kStopId);
    board_test::wait_computation_end(ui);
  });
}

TEST_F(ResultsSaid, AfterARunThatLeftNoErrorTheMonitorShowsNoOldList) {
  Run("liceo", false, [&] {
    alfadlg_go_to_page(kPageMake);
    ui.Click(g_make_page, C::kProblemsId);
    board_test::start_computation(ui, 0);
    ASSERT_TRUE(follow_engine(ui, [&] { return g_make_page.Finished(); }, C::kTimerMs));
    ASSERT_EQ(ui.Text(g_make_page, C::kResultId), "Elaborazione terminata. Errori rimasti: 0");
    {
      std::lock_guard<std::timed_mutex> hold(g_problems_mutex);
      ASSERT_GT(or_result_history().used, 0) << "the search stored results with errors on its way";
    }
    ui.Advance(P::kTimerMs);
    EXPECT_EQ(ui.Text(g_problems_monitor, P::kCountId), "Problemi: 0. L'ultimo risultato del calcolo non ha problemi.");
    EXPECT_EQ(Rows().GetItemCount(), 0);
    // Another school opened: that result and the search's history are not its own.
    copy_example("piccola", "altra");
    ASSERT_TRUE(og_set_current_folder("\\KestrinTempusDati\\altra"));
    ui.Advance(P::kTimerMs);
    EXPECT_EQ(ui.Text(g_problems_monitor, P::kCountId), "Problemi: nessun risultato memorizzato finora.");
  });
}

TEST_F(ResultsSaid, TheComputationPageSaysWhatEachCountCovers) {
  const struct {
    int button;
    const char* legend;
  } cases[] = {
      {CPlenixDlg::kGerman,
       "Die Fehler in den Fortschrittszeilen z\xE4hlen nur die in der laufenden Phase schon eingeschalteten "
       "Bedingungen; die \"Verbleibenden Fehler\" am Ende z\xE4hlen alle Bedingungen."},
      {CPlenixDlg::kEnglish,
       "The errors in the progress lines count only the constraints switched on so far in the current stage; the "
       "\"Errors left\" at the end count every constraint."},
      {CPlenixDlg::kItalian,
       "Gli errori nelle righe di avanzamento contano solo i vincoli gi\xE0 attivati nella fase in corso; gli "
       "\"Errori rimasti\" a fine calcolo contano tutti i vincoli."},
  };
  Run("piccola", false, [&] {
    for (const auto& c : cases) {
      alfadlg_go_to_page(kPageHome);
      ASSERT_TRUE(ui.Click(g_home_page, c.button));
      alfadlg_go_to_page(kPageMake);
      EXPECT_TRUE(ui.IsVisible(g_make_page, C::kCountsId)) << c.button;
      EXPECT_EQ(ui.Text(g_make_page, C::kCountsId), c.legend);
    }
  });
}

TEST_F(ResultsSaid, BeforeTheFirstComputationTheBoardsSayThereIsNoTimetable) {
  Run("piccola", false, [&] {
    for (int button : {M::kViewId, M::kCoursesId}) {
      alfadlg_go_to_page(kPageProcessingMenu);
      std::size_t shown = ui.boxes().size();
      ui.AnswerNextModal(kIdOk);
      ui.Click(g_processing_menu, button);
      ASSERT_EQ(ui.boxes().size(), shown + 1) << button << ": one box, no engine error before it";
      EXPECT_EQ(ui.boxes().back().texts.at(0), "Nessun orario elaborato: calcolare prima l'orario.") << button;
      EXPECT_EQ(g_current_page, &g_processing_menu) << button;
    }
  });
}

TEST_F(ResultsSaid, TheComputationPageOpensWithItsOwnTitleAfterATakeBack) {
  Run("piccola", true, [&] {
    ui.AnswerNextModal(kIdYes);  // the saved week goes aside
    board_test::start_computation(ui, 0);
    board_test::wait_computation_end(ui);
    ui.AnswerNextModal(kIdYes);
    ui.Click(g_make_page, C::kTakeBackId);  // then the reports of the week taken back
    board_test::wait_computation_end(ui);
    ui.Click(g_make_page, C::kCloseId);
    alfadlg_go_to_page(kPageMake);
    EXPECT_EQ(ui.Text(g_make_page, C::kTitleId), "Calcolo dell'Orario");
  });
}

}  // namespace
