// The least and most working days the teacher constraints page shows are
// those the engine then applies, in the desktop program started as main()
// starts it on the small sample school (six days of five hours) with its
// saved week; "SNOD:" derives the days the engine applies from what the
// page saved.
//
// Without a days table ("IGGIORNI:") the engine gives every teacher the
// whole week as his most days, or his own most; it counts no least days
// then, so the page shows none and offers none to choose, unless the
// teacher has his own, which stays there to be taken away. The page showed
// both boxes blank, and a most chosen there saved a least nobody chose.
//
// With a table, a teacher whose forbidden hours close a day has his least
// days brought down to the days left open by the engine; the page showed
// the table's least until the officer edited the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraints/teacher_constraints_page.h"
#include "pickers/week_grid_dialog.h"
#include "platform/test_driver.h"
#include "program_on_sample.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using V = Cvipro;

constexpr int kLeastDaysId = 3018, kMostDaysId = 3019;  // "compreso tra" ... "e"

struct Case {
  const char* id;
  const char* teacher;
  const char* line;  // his constraint line in the file, and as saved
  std::vector<std::string> shown;
  bool least_offered;
  std::vector<int> applied;  // least and most the engine derives
};

class DaysAsEngineApplies : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  std::vector<std::string> Shown(Dialog& page) { return {ui.Text(page, kLeastDaysId), ui.Text(page, kMostDaysId)}; }
  // Shows `teacher`, leaves him for another and comes back: nothing edited,
  // nothing asked or refused.
  void ShowAndLeave(Dialog& page, const std::string& teacher) {
    ASSERT_TRUE(ui.Select(page, V::kTeacherId, teacher));
    std::size_t boxes = ui.boxes().size();
    ASSERT_TRUE(ui.Select(page, V::kTeacherId, teacher == "ROSSI" ? "BIANCHI" : "ROSSI"));
    EXPECT_EQ(ui.boxes().size(), boxes) << ui.boxes().back().texts.at(0);
    EXPECT_EQ(ui.Problems(), std::vector<std::string>{});
    ASSERT_TRUE(ui.Select(page, V::kTeacherId, teacher));
  }
  // The teacher's line as the file holds it: what the page shows and
  // offers, that a save keeps the line, and the days the engine derives.
  void Check(const Case& c) {
    SCOPED_TRACE(c.id);
    SetLine(c.teacher, c.line);
    Run([&] {
      alfadlg_go_to_page(kPageVipro);
      Dialog& page = *g_current_page;
      ShowAndLeave(page, c.teacher);
      EXPECT_EQ(Shown(page), c.shown);
      EXPECT_EQ(ui.IsEnabled(page, kLeastDaysId), c.least_offered);
      ui.Click(page, V::kSaveId);
      EXPECT_EQ(SavedLine(c.teacher), c.line);
      EXPECT_EQ(EngineDays(c.teacher), c.applied);
    });
  }
};


TEST_F(DaysAsEngineApplies, WithoutDaysTableTheMostIsShownAndNoLeast) {
  SetSavedWeek();
  const Case cases[] = {
      {"the whole week", "MARINO", "V:\tMARINO\tLI:ME:\t", {"", "6"}, false, {6, 6}},
      {"a day closed", "GALLO", "V:\tGALLO\tOP:SA:1-5\t", {"", "6"}, false, {5, 6}},
      {"his own most", "ESPOSITO", "V:\tESPOSITO\tLI:LU:MA:\tGMAX:3\t", {"", "3"}, false, {3, 3}},
      {"his own least", "MARINO", "V:\tMARINO\tLI:ME:\tGMIN:4\t", {"4", "6"}, true, {4, 6}},
  };
  for (const Case& c : cases) Check(c);
  // A most chosen is his own, and nothing else is stored; his own least
  // taken away leaves nothing either.
  SetLine("MARINO", "V:\tMARINO\tLI:ME:\tGMIN:4\t");
  Run([&] {
    alfadlg_go_to_page(kPageVipro);
    Dialog& page = *g_current_page;
    ASSERT_TRUE(ui.Select(page, V::kTeacherId, "MARINO"));
    ASSERT_TRUE(ui.Select(page, kLeastDaysId, "-"));
    EXPECT_EQ(Shown(page), (std::vector<std::string>{"", "6"}));
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(SavedLine("MARINO"), "V:\tMARINO\tLI:ME:\t");
    EXPECT_FALSE(ui.IsEnabled(page, kLeastDaysId));
    ASSERT_TRUE(ui.Select(page, kMostDaysId, "4"));
    EXPECT_EQ(Shown(page), (std::vector<std::string>{"", "4"}));
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(ui.Problems(), std::vector<std::string>{});
    EXPECT_EQ(SavedLine("MARINO"), "V:\tMARINO\tLI:ME:\tGMAX:4\t");
    EXPECT_EQ(EngineDays("MARINO"), (std::vector<int>{4, 4}));
  });
}

TEST_F(DaysAsEngineApplies, ForbiddenHoursBringTheLeastDownFromTheStart) {
  SetDaysTableAndWeek("99-5");  // five days of the six, least and most
  const Case cases[] = {
      {"two days closed", "GALLO", "V:\tGALLO\tOP:VE:1-5SA:1-5\t", {"4", "5"}, true, {4, 5}},
      {"two days closed, his own least", "GALLO", "V:\tGALLO\tOP:VE:1-5SA:1-5\tGMIN:5\t", {"4", "5"}, true, {4, 5}},
      {"two hours closed", "BIANCHI", "V:\tBIANCHI\tOP:LU:1-2\t", {"5", "5"}, true, {5, 5}},
  };
  for (const Case& c : cases) Check(c);
  SetLine("GALLO", "V:\tGALLO\tOP:VE:1-5SA:1-5\t");
  Run([&] {
    alfadlg_go_to_page(kPageVipro);
    Dialog& page = *g_current_page;
    ASSERT_TRUE(ui.Select(page, V::kTeacherId, "GALLO"));
    // A most chosen at the least shown stores that most alone: the engine
    // brings the least to it by itself.
    ASSERT_TRUE(ui.Select(page, kMostDaysId, "4"));
    EXPECT_EQ(Shown(page), (std::vector<std::string>{"4", "4"}));
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(ui.Problems(), std::vector<std::string>{});
    EXPECT_EQ(SavedLine("GALLO"), "V:\tGALLO\tOP:VE:1-5SA:1-5\tGMAX:4\t");
    EXPECT_EQ(EngineDays("GALLO"), (std::vector<int>{4, 4}));
    // His most back to the table's; then Saturday's last hour opened in
    // the grid: the least goes back up with it.
    ASSERT_TRUE(ui.Select(page, kMostDaysId, "5"));
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(SavedLine("GALLO"), "V:\tGALLO\tOP:VE:1-5SA:1-5\t");
    EXPECT_EQ(Shown(page), (std::vector<std::string>{"4", "5"}));
    ui.OnNextModal([&](Dialog& d) {
      ui.Click(d, Cdwh::kCellIds[5 * 12 + 4]);
      d.GotoDlgCtrl(d.GetDlgItem(kIdOk));
      ui.Key(kVkReturn);
    });
    std::size_t boxes = ui.boxes().size();
    ASSERT_TRUE(ui.Click(page, V::kForbiddenId));
    EXPECT_EQ(ui.boxes().size(), boxes + 1) << ui.boxes().back().texts.at(0);  // the grid alone
    EXPECT_EQ(Shown(page), (std::vector<std::string>{"5", "5"}));
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(ui.Problems(), std::vector<std::string>{});
    EXPECT_EQ(SavedLine("GALLO"), "V:\tGALLO\tOP:VE:1-5SA:1-4\t");
    EXPECT_EQ(EngineDays("GALLO"), (std::vector<int>{5, 5}));
  });
}

}  // namespace
