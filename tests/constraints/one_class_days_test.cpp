// The days of a teacher whose posts all lie in one class, in the desktop
// program started as main() starts it on the small sample school where
// MARINO teaches English in 1A only (3 hours) and the days table gives one
// day up to 3 weekly hours: the page shows two days, as the engine gives
// such a teacher two days. One day chosen on the page was taken for the
// default and not saved, so the engine spread his hours over two days and
// the page, opened again, showed two days.
//
// The engine raises only the table's one day to two: "at most 1 day" of
// his own (GMAX:1, the least following it) is what the page saves for one
// day chosen, and what the engine applies. It read GMAX:1 alone as two
// days, and the page, to be read right, wrote a least day too, even for a
// record it had been given as GMAX:1 and that nobody edited (so leaving
// the teacher asked whether to save a change nobody made).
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

class OneClassDays : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  void SetUp() override {
    ProgramInItsOwnProcess::SetUp();
    fs::path file = School() / "scuola2.txt";
    std::string text = read(file);
    // MARINO keeps his first post (1A) only.
    const std::string first = "MARINO\t1A 3\t\n\t\n\t\n";
    std::size_t at = text.find(first);
    ASSERT_NE(at, std::string::npos);
    std::size_t end = text.find("\n\n", at);
    ASSERT_NE(end, std::string::npos);
    text.replace(at, end + 1 - at, first);
    const std::string rule = "MAXBUDAY:\t9-0\t\n";
    at = text.find(rule);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + rule.size(), "IGGIORNI:\t3-1:99-5\t\n");
    write(file, text);
  }
  Dialog& OpenOn(const char* teacher) {
    alfadlg_go_to_page(kPageVipro);
    Dialog& page = *g_current_page;
    EXPECT_TRUE(ui.Select(page, V::kTeacherId, teacher));
    return page;
  }
};

TEST_F(OneClassDays, OneDayChosenIsKept) {
  Run([&] {
    Dialog& page = OpenOn("MARINO");
    EXPECT_EQ(ui.Text(page, kLeastDaysId), "2");
    EXPECT_EQ(ui.Text(page, kMostDaysId), "2");
    ui.Click(page, V::kSaveId);  // the defaults alone: nothing of his own
    EXPECT_EQ(SavedLine("MARINO"), "V:\tMARINO\tLI:ME:\t");

    ASSERT_TRUE(ui.Select(page, kMostDaysId, "1"));
    EXPECT_EQ(ui.Text(page, kLeastDaysId), "1");  // the least follows the most
    ui.Click(page, V::kSaveId);
    // His own "at most 1 day"; the least is the table's one day.
    EXPECT_EQ(SavedLine("MARINO"), "V:\tMARINO\tLI:ME:\tGMAX:1\t");
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;

    Dialog& again = OpenOn("ROSSI");  // away and back: shown as saved
    ASSERT_TRUE(ui.Select(again, V::kTeacherId, "MARINO"));
    EXPECT_EQ(ui.Text(again, kLeastDaysId), "1");
    EXPECT_EQ(ui.Text(again, kMostDaysId), "1");
  });
}

// ESPOSITO teaches 3B only (8 hours), and the days table gives one day up
// to 8 hours: his defaults are two days. The school folder holds the
// sample's saved week, so "SNOD:" derives the days the engine applies. For
// each record the page shows, saves unedited (asking nothing when he is
// left) and the engine applies the same days.
class OneClassDaysApplied : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  void SetUp() override {
    ProgramInItsOwnProcess::SetUp();
    SetDaysTableAndWeek("8-1:99-5");
  }
};

TEST_F(OneClassDaysApplied, ShownSavedAndAppliedAlike) {
  struct Case {
    const char* id;
    const char* line;  // ESPOSITO's constraint line in the file, and as saved
    const char *least, *most;
    std::vector<int> applied;
  } cases[] = {
      {"own GMAX 1", "V:\tESPOSITO\tLI:LU:MA:\tGMAX:1\t", "1", "1", {1, 1}},
      {"own GMIN 1 and GMAX 1", "V:\tESPOSITO\tLI:LU:MA:\tGMIN:1\tGMAX:1\t", "1", "1", {1, 1}},
      {"own GMIN 1", "V:\tESPOSITO\tLI:LU:MA:\tGMIN:1\t", "1", "1", {1, 1}},
      {"defaults of the table", "V:\tESPOSITO\tLI:LU:MA:\t", "2", "2", {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetLine("ESPOSITO", c.line);
    Run([&] {
      alfadlg_go_to_page(kPageVipro);
      Dialog& page = *g_current_page;
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ESPOSITO"));
      EXPECT_EQ(ui.Text(page, kLeastDaysId), c.least);
      EXPECT_EQ(ui.Text(page, kMostDaysId), c.most);
      std::size_t boxes = ui.boxes().size();
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ROSSI"));  // nothing edited: nothing to ask
      EXPECT_EQ(ui.boxes().size(), boxes);
      EXPECT_EQ(ui.Problems(), std::vector<std::string>{});
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ESPOSITO"));
      ui.Click(page, V::kSaveId);
      EXPECT_EQ(SavedLine("ESPOSITO"), c.line);
      EXPECT_EQ(EngineDays("ESPOSITO"), c.applied);
    });
  }
}

// One day chosen on the page over the table's two: saved as his own
// "at most 1 day", applied as one day, shown as one day again.
TEST_F(OneClassDaysApplied, OneDayChosenIsApplied) {
  SetLine("ESPOSITO", "V:\tESPOSITO\tLI:LU:MA:\t");
  Run([&] {
    alfadlg_go_to_page(kPageVipro);
    Dialog& page = *g_current_page;
    ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ESPOSITO"));
    ASSERT_TRUE(ui.Select(page, kMostDaysId, "1"));
    EXPECT_EQ(ui.Text(page, kLeastDaysId), "1");
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(SavedLine("ESPOSITO"), "V:\tESPOSITO\tLI:LU:MA:\tGMAX:1\t");
    EXPECT_EQ(EngineDays("ESPOSITO"), (std::vector<int>{1, 1}));
    ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ROSSI"));
    ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ESPOSITO"));
    EXPECT_EQ(ui.Text(page, kLeastDaysId), "1");
    EXPECT_EQ(ui.Text(page, kMostDaysId), "1");
  });
}

}  // namespace
