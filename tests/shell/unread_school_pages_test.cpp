// A school whose files do not read, in the desktop program started as
// main() starts it: the page asked for reads the school, the reader's
// message says why once, and the officer is back on the home page, where
// another school is chosen, rather than on an empty page.
#include "frame_test_support.h"
#include "schooldata/ui_school_model.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;

using UnreadSchool = ProgramOnSample;

TEST_F(UnreadSchool, ThePageAskedForGivesWayToTheHomePage) {
  // Lines ended by a carriage return alone: the description is refused.
  std::string description = read(data_root() / "piccola" / "scuola2.txt");
  for (char& c : description)
    if (c == '\n') c = '\r';
  write(data_root() / "piccola" / "scuola2.txt", description);
  Run([&] {
    std::size_t shown = ui.boxes().size();
    ui.AnswerNextModal(kIdOk);
    alfadlg_go_to_page(kPageVipro);
    ui.Pump();
    EXPECT_EQ(g_current_page, &g_home_page);
    EXPECT_FALSE(og_school_loaded());
    ASSERT_EQ(ui.boxes().size(), shown + 1);
    EXPECT_NE(ui.boxes().back().texts.at(0).find("scuola2.txt"), std::string::npos) << ui.boxes().back().texts.at(0);
  });
}

}  // namespace
