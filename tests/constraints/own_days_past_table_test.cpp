// A teacher's own least or most days beyond what the days table gives for
// his hours, in the desktop program started as main() starts it on the
// small sample school with its saved week. MARINO teaches 18 hours in six
// classes and the table gives 3 days (least and most) for them; the week
// has six days. The engine raises the table's most to his own least, and
// brings the least down to his own most; "SNOD:" derives the days it
// applies from what the page saved.
//
// The page showed his own least 4 beside the table's most 3, and refused
// to let him go ("the most below the least") until the officer chose a
// most of his own. The page now shows the days the engine applies, saves
// a most that only followed his least as nothing of his own, and keeps a
// least that followed his most when that most is raised, as shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraints/teacher_constraints_page.h"
#include "engine/engine_main.h"
#include "engine/model.h"
#include "engine/status_block.h"
#include "platform/test_driver.h"
#include "program_on_sample.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using V = Cvipro;

constexpr int kLeastDaysId = 3018, kMostDaysId = 3019;  // "compreso tra" ... "e"

class OwnDaysPastTable : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  void SetUp() override {
    ProgramInItsOwnProcess::SetUp();
    SetDaysTableAndWeek("8-1:99-3");
  }
  // The least and most days the page shows.
  std::vector<std::string> Shown(Dialog& page) { return {ui.Text(page, kLeastDaysId), ui.Text(page, kMostDaysId)}; }
};

// Each record is shown as the engine applies it, left without a question
// and saved as it came.
TEST_F(OwnDaysPastTable, ShownAsApplied) {
  struct Case {
    const char* id;
    const char* own;  // MARINO's constraints in the file, and as saved
    std::vector<std::string> shown;
    std::vector<int> applied;
  } cases[] = {
      {"own least above the table's most", "LI:ME:\tGMIN:4\t", {"4", "4"}, {4, 4}},
      {"own most below the table's least", "LI:ME:\tGMAX:2\t", {"2", "2"}, {2, 2}},
      {"own most below his own least, by hand", "LI:ME:\tGMIN:4\tGMAX:3\t", {"3", "3"}, {3, 3}},
      {"own least below the table's", "LI:ME:\tGMIN:2\t", {"2", "3"}, {2, 3}},
      {"the table's days", "LI:ME:\t", {"3", "3"}, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string line = std::string("V:\tMARINO\t") + c.own;
    SetLine("MARINO", line);
    Run([&] {
      alfadlg_go_to_page(kPageVipro);
      Dialog& page = *g_current_page;
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "MARINO"));
      EXPECT_EQ(Shown(page), c.shown);
      std::size_t boxes = ui.boxes().size();
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ROSSI"));  // nothing edited: nothing to ask or refuse
      EXPECT_EQ(ui.boxes().size(), boxes);
      EXPECT_EQ(ui.Problems(), std::vector<std::string>{});
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "MARINO"));
      ui.Click(page, V::kSaveId);
      EXPECT_EQ(SavedLine("MARINO"), line);
      EXPECT_EQ(EngineDays("MARINO"), c.applied);
    });
  }
}

// Days chosen on the page: what is shown when saving is what the engine
// applies, and what the page shows again.
TEST_F(OwnDaysPastTable, ChosenDaysAreApplied) {
  struct Case {
    const char* id;
    const char* own;  // MARINO's own day values in the file
    int combo;
    const char* choice;
    std::vector<std::string> shown;
    const char* saved;  // his own day values as saved
    std::vector<int> applied;
  } cases[] = {
      // The most follows his least up; it is not his own.
      {"own least 4 raised to 5", "GMIN:4\t", kLeastDaysId, "5", {"5", "5"}, "GMIN:5\t", {5, 5}},
      // The least had followed his most down; it stays where it is shown.
      {"own most 2 raised to 5", "GMAX:2\t", kMostDaysId, "5", {"2", "5"}, "GMIN:2\tGMAX:5\t", {2, 5}},
      // The most shown stays when his least comes down below the table's.
      {"own least 4 lowered to 2", "GMIN:4\t", kLeastDaysId, "2", {"2", "4"}, "GMIN:2\tGMAX:4\t", {2, 4}},
      // The least follows the most down, and is stored with it, as before.
      {"the table's days, most 2", "", kMostDaysId, "2", {"2", "2"}, "GMIN:2\tGMAX:2\t", {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetLine("MARINO", std::string("V:\tMARINO\tLI:ME:\t") + c.own);
    Run([&] {
      alfadlg_go_to_page(kPageVipro);
      Dialog& page = *g_current_page;
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "MARINO"));
      ASSERT_TRUE(ui.Select(page, c.combo, c.choice));
      EXPECT_EQ(Shown(page), c.shown);
      ui.Click(page, V::kSaveId);
      EXPECT_EQ(ui.Problems(), std::vector<std::string>{});
      EXPECT_EQ(SavedLine("MARINO"), std::string("V:\tMARINO\tLI:ME:\t") + c.saved);
      EXPECT_EQ(EngineDays("MARINO"), c.applied);
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ROSSI"));
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "MARINO"));
      EXPECT_EQ(Shown(page), c.shown);
    });
  }
}

}  // namespace
