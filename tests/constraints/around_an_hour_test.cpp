// The rules around an hour, set in the desktop program started as main()
// starts it on the small sample school and checked by the engine on the
// sample's saved week ("SNOD:"):
// - the rest around an hour ("Se in servizio a cavallo dell'ora", "deve
//   avere riposo tra l'ora" ... "e l'ora", special teacher constraints
//   page): the engine reads the three hours counted from 0; the page stored
//   the hours as shown, so every rule set there was honoured one hour later
//   than the officer chose;
// - the days straddling an hour ("A cavallo dell'Ora", teacher constraints
//   page), kept from 0 by the page and the engine alike, checked at the
//   hour set (the problem's text is the hour as kept, from 0).
//
// ROSSI's saved week (hours as shown): Monday 1-3, Tuesday 1-3 and 5,
// Wednesday 1 and 3-5, Thursday 3-5, Friday 1-4. Around the hour "3" with
// rest at the hour "4": Wednesday and Friday break the rule (lessons before
// and after the hour 3, and at the hour 4); around the hour "4" with rest at
// the hour "5" (the rule as it was stored) would name Tuesday, Wednesday and
// Thursday instead. Around the hour "4", Tuesday, Wednesday and Thursday
// have lessons before and after it, one hour on their smaller side each.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "constraints/special_teacher_page.h"
#include "constraints/teacher_constraints_page.h"
#include "engine/engine_main.h"
#include "engine/model.h"
#include "engine/status_block.h"
#include "platform/test_driver.h"
#include "program_on_sample.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using V = Cvidia;

constexpr int kRestRule = 62;      // "Riposo se a cavallo di una data ora"
constexpr int kStraddleRule = 46;  // "MAX Giorni a Cavallo di un'Ora"
constexpr int kStraddleHourId = 3016, kStraddleDaysId = 3017;  // "A cavallo dell'Ora" ... "MASSIMO"

class AroundAnHour : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  // The remaining problems of rule `id` in the sample's saved week, by text
  // with their count.
  std::set<std::string> Problems(int id) {
    write(School() / "savego.txt", read(fs::path(KT_TEST_DATA) / "savefiles/piccola-savego.txt"));
    const char* argv[] = {"orario", "SNOD:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
    std::set<std::string> texts;
    for (int i = 0; i < g_status.violation_count && i < kMaxViolationRecords; ++i) {
      const ViolationRecord& v = g_status.violations[i];
      if (int(v.constraint_id) == id) texts.insert(std::string(v.text) + " x" + std::to_string(v.count));
    }
    return texts;
  }
};

TEST_F(AroundAnHour, RestIsCheckedAtTheHoursTheOfficerChose) {
  Run([&] {
    alfadlg_go_to_page(kPageVidia);
    Dialog& page = *g_current_page;
    ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ROSSI"));
    ASSERT_TRUE(ui.Select(page, V::kRestHourId, "3"));
    ASSERT_TRUE(ui.Select(page, V::kRestFromId, "4"));
    ASSERT_TRUE(ui.Select(page, V::kRestToId, "4"));
    ui.Click(page, V::kSaveId);
    EXPECT_NE(SavedLine("ROSSI").find("\tFERCAV:2-3-3\t"), std::string::npos) << SavedLine("ROSSI");

    // Shown again as chosen when the page opens anew.
    alfadlg_go_to_page(kPageVipro);
    alfadlg_go_to_page(kPageVidia);
    Dialog& again = *g_current_page;
    EXPECT_EQ(ui.Text(again, V::kRestHourId), "3");
    EXPECT_EQ(ui.Text(again, V::kRestFromId), "4");
    EXPECT_EQ(ui.Text(again, V::kRestToId), "4");

    EXPECT_EQ(Problems(kRestRule), (std::set<std::string>{"ME x1", "VE x1"}));
  });
}

TEST_F(AroundAnHour, StraddledHourIsCheckedAtTheHourSet) {
  Run([&] {
    alfadlg_go_to_page(kPageVipro);
    Dialog& page = *g_current_page;
    ASSERT_TRUE(ui.Select(page, Cvipro::kTeacherId, "ROSSI"));
    ASSERT_TRUE(ui.Select(page, kStraddleHourId, "4"));
    ASSERT_TRUE(ui.Select(page, kStraddleDaysId, "0"));
    ui.Click(page, Cvipro::kSaveId);
    EXPECT_NE(SavedLine("ROSSI").find("\tCAVALLOMAX:3-0\t"), std::string::npos) << SavedLine("ROSSI");
    EXPECT_EQ(Problems(kStraddleRule), (std::set<std::string>{"3 x3"}));
  });
}

}  // namespace
