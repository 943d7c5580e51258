// The menu of a text field speaks the program's language: the program, as
// it starts (kestrintempus_install), tells the window layer where its
// language is, and the layer asks each time the menu opens, so the menu
// follows a change of language made while the program runs.
#include "frame_test_support.h"
#include "platform/cp1252.h"
#include "shell_test_support.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using kt_shell_test::LanguageScope;

class FieldMenuLanguage : public FrameInDataRoot {};

TEST_F(FieldMenuLanguage, TheFieldsMenuSpeaksTheUsersLanguage) {
  Window page;
  CreateParams p;
  p.style = kWsPopup | kWsVisible;
  p.rect = {0, 0, 300, 100};
  ASSERT_TRUE(page.CreateEx(p));
  Edit field;
  ASSERT_TRUE(field.Create(kWsVisible | kWsTabStop, Rect{10, 10, 200, 30}, &page, 1));
  field.SetWindowText("Aula magna");
  field.SetSel(0, 4);
  struct Case {
    int language;
    const char* copy;
    const char* select_all;
  } cases[] = {{1, "Kopieren", "Alles ausw\xE4hlen"}, {2, "Copy", "Select All"}, {0, "Copia", "Seleziona tutto"}};
  for (const Case& c : cases) {
    LanguageScope language(c.language);
    std::vector<std::string> captions;
    ui.OnNextMenu([&](PopupMenu& menu) {
      for (const MenuItem& item : menu.items()) captions.push_back(item.text);
      menu.Cancel();
    });
    ASSERT_TRUE(ui.RightClick(field));
    ASSERT_EQ(captions.size(), 8u) << c.language;
    EXPECT_EQ(captions[3], c.copy) << c.language;
    EXPECT_EQ(captions[7], c.select_all) << c.language;
  }
  EXPECT_EQ(ui.Problems(), std::vector<std::string>{});
}

}  // namespace
