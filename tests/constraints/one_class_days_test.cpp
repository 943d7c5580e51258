// The days of a teacher whose posts all lie in one class, in the desktop
// program started as main() starts it on the small sample school where
// MARINO teaches English in 1A only (3 hours) and the days table gives one
// day up to 3 weekly hours: the page shows two days, as the engine gives
// such a teacher two days. One day chosen on the page was taken for the
// default and not saved, so the engine spread his hours over two days and
// the page, opened again, showed two days.
#include <gtest/gtest.h>

#include <string>

#include "constraints/teacher_constraints_page.h"
#include "engine/engine_main.h"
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
    std::string line = SavedLine("MARINO");
    EXPECT_NE(line.find("\tGMIN:1\t"), std::string::npos) << line;
    EXPECT_NE(line.find("\tGMAX:1\t"), std::string::npos) << line;
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;

    Dialog& again = OpenOn("ROSSI");  // away and back: shown as saved
    ASSERT_TRUE(ui.Select(again, V::kTeacherId, "MARINO"));
    EXPECT_EQ(ui.Text(again, kLeastDaysId), "1");
    EXPECT_EQ(ui.Text(again, kMostDaysId), "1");
  });
}

}  // namespace
