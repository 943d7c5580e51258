// The engine's warnings that end nothing reach the officer in the desktop
// program: a computation's step whose temporaries are lost (a school folder
// restored from an older archive) is dropped by the next engine command,
// with every file as it was, and the program says so in a message box in
// the officer's language, the command going on.
#include <sys/wait.h>
#include <unistd.h>

#include "frame_test_support.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;

class EngineNotice : public ProgramOnSample {};

TEST_F(EngineNotice, AStepDroppedByAnEngineCommandIsShown) {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string gone = std::to_string(child);
  fs::path school = data_root() / "piccola";
  write(school / "orario.kt-commit", "KT-RUN " + gone + "\nW\tsavego.txt.kt-tmp-" + gone + "-1\tsavego.txt\t42\nEND\n");
  const std::string description = read(school / "scuola2.txt");
  std::string said;
  Run([&] {
    g_language = 1;
    // The substitutions run the syntax check first: it drops the step and
    // says so, then the substitutions go on to their dialog, left at once.
    bool went_on = false;
    ui.OnNextModal([&](Dialog& d) {
      EXPECT_EQ(d.template_id(), CMessageBox::kTemplate);
      said = ui.Text(d, CMessageBox::kTextId);
      d.EndDialog(kIdOk);
      ui.OnNextModal([&](Dialog& page) {
        went_on = page.template_id() != CMessageBox::kTemplate;
        page.EndDialog(kIdCancel);
      });
    });
    EXPECT_TRUE(ui.Click(g_home_page, CPlenixDlg::kSubstitutions));
    EXPECT_TRUE(went_on);
    g_language = 0;
  });
  EXPECT_EQ(said.rfind("Warnung: die Datei orario.kt-commit nannte tempor\xE4re Dateien", 0), 0u) << said;
  EXPECT_FALSE(fs::exists(school / "orario.kt-commit"));
  EXPECT_EQ(read(school / "scuola2.txt"), description);
}

}  // namespace
