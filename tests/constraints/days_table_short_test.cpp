// A days table ("IGGIORNI:") whose thresholds stop below a teacher's hours,
// in the desktop program started as main() starts it on the small sample
// school with its saved week: the teacher constraints page shows the last
// row's days as the teacher's defaults, and the engine applies those days.
// It read the slot behind the last row instead, and gave such a teacher
// every day of the week as both his least and his most days, whatever the
// page had shown.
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

constexpr int kLeastDaysId = 3018, kMostDaysId = 3019;

class ShortDaysTable : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  void SetUp() override {
    ProgramInItsOwnProcess::SetUp();
    SetDaysTableAndWeek("3-1:6-2:12-3");  // no row past 12 hours
  }
};

TEST_F(ShortDaysTable, PageAndEngineTakeTheLastRow) {
  // GRECO's 12 hours have their row; FERRARI's 16 and MARINO's 18 lie past
  // the last one. Each is shown, and given, 3 days.
  const char* const teachers[] = {"GRECO", "FERRARI", "MARINO"};
  Run([&] {
    alfadlg_go_to_page(kPageVipro);
    Dialog& page = *g_current_page;
    for (const char* teacher : teachers) {
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, teacher)) << teacher;
      EXPECT_EQ(ui.Text(page, kLeastDaysId), "3") << teacher;
      EXPECT_EQ(ui.Text(page, kMostDaysId), "3") << teacher;
    }
    for (const char* teacher : teachers) EXPECT_EQ(EngineDays(teacher), (std::vector<int>{3, 3})) << teacher;
  });
}

}  // namespace
