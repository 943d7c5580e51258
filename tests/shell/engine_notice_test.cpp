// The engine's warnings that end nothing reach the officer in the desktop
// program: a computation's step whose temporaries are lost (a school folder
// restored from an older archive) is dropped by the next engine command,
// with every file as it was, and the program says so in a message box in
// the officer's language, the command going on. A computation started on
// its own thread (the balancing, which has no check before it) queues the
// notice to the user-interface thread, which shows it once while the
// computation goes on.
#include <sys/wait.h>
#include <unistd.h>

#include "board/balancing_page.h"
#include "frame_test_support.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;

class EngineNotice : public ProgramOnSample {
 protected:
  // A step of a killed run left in the sample's folder, its temporary gone.
  void LeaveKilledStep() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child);
    write(data_root() / "piccola" / "orario.kt-commit",
          "KT-RUN " + gone + "\nW\tsavego.txt.kt-tmp-" + gone + "-1\tsavego.txt\t42\nEND\n");
  }
};

const char* const kDroppedItalian = "Attenzione: il file orario.kt-commit indicava file temporanei";

TEST_F(EngineNotice, AStepDroppedByAnEngineCommandIsShown) {
  LeaveKilledStep();
  fs::path school = data_root() / "piccola";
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

TEST_F(EngineNotice, AStepDroppedByAComputationOnItsThreadIsShownOnce) {
  fs::path school = data_root() / "piccola";
  write(school / "savego.txt", read(fs::path(KT_TEST_DATA) / "savefiles" / "piccola-savego.txt"));
  LeaveKilledStep();
  const std::string saved = read(school / "savego.txt");
  std::vector<std::string> told;
  bool running_when_told = false;
  Run([&] {
    ui.AnswerNextModal(kIdYes);  // the hand-made week is not one computed here: go on
    alfadlg_go_to_page(kPageBila);
    ASSERT_EQ(g_current_page, &g_balancing_page);
    ui.OnNextModal([&](Dialog& d) {
      running_when_told = g_engine_thread.Running();
      told.push_back(ui.Text(d, CMessageBox::kTextId));
      d.EndDialog(kIdOk);
    });
    ui.Click(g_balancing_page, Cbila::kTeachersId);
    ASSERT_TRUE(g_balancing_page.Running());
    // The notice comes while the page follows the run.
    EXPECT_TRUE(follow_engine(ui, [&] { return !told.empty(); }, Cbila::kTimerMs));
    EXPECT_TRUE(follow_engine(ui, [&] {
      return ui.Text(g_balancing_page, Cbila::kProgressId).find("FATTORE") != std::string::npos;
    }, Cbila::kTimerMs));
    ui.Click(g_balancing_page, Cbila::kStopId);
    g_engine_thread.Join();
    ui.Advance(Cbila::kTimerMs);
    EXPECT_FALSE(g_balancing_page.Running());
    if (g_balancing_page.ResultPending()) ui.Click(g_balancing_page, Cbila::kDropId);
    ui.Pump();
  });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind(kDroppedItalian, 0), 0u) << told[0];
  EXPECT_TRUE(running_when_told) << "the balancing went on";
  EXPECT_FALSE(fs::exists(school / "orario.kt-commit"));
  EXPECT_EQ(read(school / "savego.txt"), saved);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

}  // namespace
