// Free days on days without lessons, in the desktop program started as
// main() starts it on the small sample school (Monday to Saturday with
// lessons, Sunday without). The engine knows no day without lessons: a
// free-day choice naming Sunday makes it refuse the whole description
// ("Sintassi Giorni Liberi ???"), so the timetable cannot be computed. The
// page offered a Sunday box to tick like any other day:
// - it offers none now (nor a second-choice or no-idle-hours box), as the
//   day's lists offer nothing but "-";
// - a Sunday tick a file brought (the engine named it) stays shown and can
//   be cleared, and the engine then accepts what the page saved.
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

constexpr int kSaturday = 5, kSunday = 6;

class LessonFreeDays : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  Dialog& OpenOn(const char* teacher) {
    alfadlg_go_to_page(kPageVipro);
    Dialog& page = *g_current_page;
    EXPECT_TRUE(ui.Select(page, V::kTeacherId, teacher));
    return page;
  }
  static void EngineAccepts() {
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
  }
};

TEST_F(LessonFreeDays, SundayOffersNoBoxToTick) {
  Run([&] {
    Dialog& page = OpenOn("BIANCHI");
    ASSERT_EQ(g_current_page, &page);
    for (int id : {V::kFreeDayIds, V::kSecondFreeDayIds, V::kNoGapIds}) {
      EXPECT_TRUE(ui.IsEnabled(page, id + kSaturday)) << id;
      EXPECT_FALSE(ui.IsEnabled(page, id + kSunday)) << id;
    }
    ui.Click(page, V::kFreeDayIds + kSunday);  // refused: nothing to tick
    EXPECT_FALSE(ui.IsChecked(page, V::kFreeDayIds + kSunday));
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(SavedLine("BIANCHI"), "V:\tBIANCHI\tOP:LU:1-2\t");
    EngineAccepts();
  });
}

TEST_F(LessonFreeDays, ASundayTickFromTheFileCanBeCleared) {
  SetLine("ROSSI", "V:\tROSSI\tLI:SA:DO:\tLIALT:LU:\t");
  Run([&] {
    Dialog& page = OpenOn("ROSSI");
    EXPECT_TRUE(ui.IsChecked(page, V::kFreeDayIds + kSaturday));
    EXPECT_TRUE(ui.IsChecked(page, V::kFreeDayIds + kSunday));
    ASSERT_TRUE(ui.IsEnabled(page, V::kFreeDayIds + kSunday));
    ui.Click(page, V::kFreeDayIds + kSunday);
    EXPECT_FALSE(ui.IsChecked(page, V::kFreeDayIds + kSunday));
    EXPECT_FALSE(ui.IsEnabled(page, V::kFreeDayIds + kSunday)) << "not to be ticked again";
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(SavedLine("ROSSI"), "V:\tROSSI\tLI:SA:\tLIALT:LU:\t");
    EngineAccepts();
  });
}

TEST_F(LessonFreeDays, ASundaySecondChoiceFromTheFileCanBeCleared) {
  SetLine("ROSSI", "V:\tROSSI\tLI:SA:\tLIALT:MA:DO:\t");
  Run([&] {
    Dialog& page = OpenOn("ROSSI");
    EXPECT_TRUE(ui.IsChecked(page, V::kSecondFreeDayIds + kSunday));
    ASSERT_TRUE(ui.IsEnabled(page, V::kSecondFreeDayIds + kSunday));
    ui.Click(page, V::kSecondFreeDayIds + kSunday);
    EXPECT_FALSE(ui.IsEnabled(page, V::kSecondFreeDayIds + kSunday));
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(SavedLine("ROSSI"), "V:\tROSSI\tLI:SA:\tLIALT:MA:\t");
    EngineAccepts();
  });
}

}  // namespace
