// "Giorni PIENI tra l'Ora" ... "e" on the teacher constraints page, in the
// desktop program started as main() starts it on the small sample school: a
// first hour after the last can never be met (the computation would search
// for ever), so the page refuses it in the user's language, naming the row,
// and saves nothing; a description written by hand with such hours still
// loads, and the engine reads it as it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraints/teacher_constraints_page.h"
#include "engine/engine_main.h"
#include "engine/status_block.h"
#include "platform/test_driver.h"
#include "program_on_sample.h"
#include "shell/home_page.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using V = Cvipro;

constexpr int kFromId = 3066, kToId = 3067, kDaysId = 3068;

using FullDaysHoursOrder = kt_constraints_test::ProgramInItsOwnProcess;

TEST_F(FullDaysHoursOrder, AFirstHourAfterTheLastIsRefusedInEachLanguage) {
  const struct {
    int button;
    const char* said;
  } cases[] = {
      {CPlenixDlg::kGerman,
       "\"VOLLE Tage zwischen Stunde ... und ...\": die erste Stunde (4) darf nicht nach der zweiten (2) kommen."},
      {CPlenixDlg::kEnglish, "\"FULL days between hour ... and ...\": the first hour (4) cannot come after the second (2)."},
      {CPlenixDlg::kItalian, "\"Giorni PIENI tra l'Ora ... e ...\": la prima Ora (4) non pu\xF2 venire dopo la seconda (2)."},
  };
  Run([&] {
    for (const auto& c : cases) {
      alfadlg_go_to_page(kPageHome);
      ASSERT_TRUE(ui.Click(g_home_page, c.button));
      alfadlg_go_to_page(kPageVipro);
      Dialog& page = *g_current_page;
      ASSERT_TRUE(ui.Select(page, V::kTeacherId, "ROSSI"));
      ASSERT_TRUE(ui.Select(page, kFromId, "4"));
      ASSERT_TRUE(ui.Select(page, kToId, "2"));
      ASSERT_TRUE(ui.Select(page, kDaysId, "1"));
      const std::string before = read(School() / "scuola2.txt");
      std::size_t shown = ui.boxes().size();
      ui.PressInNextModal(CMessageBox::kButtonIds[0]);
      ui.Click(page, V::kSaveId);
      ASSERT_EQ(ui.boxes().size(), shown + 1) << c.button;
      EXPECT_EQ(ui.boxes().back().texts.at(0), c.said);
      EXPECT_TRUE(ui.HasFocus(page, kFromId)) << c.button;
      EXPECT_EQ(read(School() / "scuola2.txt"), before) << c.button;
      // The hours in order are taken.
      ASSERT_TRUE(ui.Select(page, kToId, "5"));
      ui.Click(page, V::kSaveId);
      EXPECT_EQ(ui.boxes().size(), shown + 1) << c.button;
      EXPECT_NE(SavedLine("ROSSI").find("\tGX:4-5-1\t"), std::string::npos) << SavedLine("ROSSI");
    }
  });
}

TEST_F(FullDaysHoursOrder, SuchHoursWrittenByHandStillLoad) {
  SetLine("BIANCHI", "V:\tBIANCHI\tOP:LU:1-2\tGX:4-2-1\t");
  Run([&] {
    std::size_t shown = ui.boxes().size();
    alfadlg_go_to_page(kPageVipro);
    EXPECT_EQ(g_current_page, g_pages.Page(PageSlot::Vipro));
    EXPECT_EQ(ui.boxes().size(), shown) << "read without a word";
    const std::int8_t* gx = g_ui_teachers[Teacher("BIANCHI")].personal.gx;
    EXPECT_EQ((std::vector<int>{gx[0], gx[1], gx[2]}), (std::vector<int>{4, 2, 1}));
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
  });
}

}  // namespace
