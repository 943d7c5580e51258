// The program status file on a disk that refuses it, the program driven
// from start-up: the old file stays whole and the officer learns, in
// Italian and once a run, that the settings of this run were not saved. A
// file that is there but does not open is told as a file not read, and
// never written over.
#include <cerrno>

#include "frame_test_support.h"
#include "platform/system_atomic_write.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;

// Every replacement of the status file fails at its rename, as a full disk
// or a folder turned read-only makes it fail.
int refuse_status_file(kt::AtomicStep step, const std::string& target) {
  bool status = target.size() >= 16 && target.compare(target.size() - 16, 16, "plenixstatus.txt") == 0;
  return status && step == kt::AtomicStep::kRename ? ENOSPC : 0;
}

class StatusFileRefused : public ProgramOnSample {
 protected:
  void SetUp() override {
    ProgramOnSample::SetUp();
    kt::set_atomic_write_fault(refuse_status_file);
  }
  void TearDown() override {
    kt::set_atomic_write_fault(nullptr);
    ProgramOnSample::TearDown();
  }
  int SettingsNotSavedBoxes() {
    int n = 0;
    for (const auto& box : ui.boxes())
      for (const std::string& text : box.texts)
        if (text.find("Impossibile scrivere il file") != std::string::npos &&
            text.find("plenixstatus.txt: disco pieno") != std::string::npos &&
            text.find("Le impostazioni del programma") != std::string::npos)
          ++n;
    return n;
  }
};

// Starts the program as main() does; `steps` run in the frame, then the
// user quits from the home page. `box_at_end`: the write at the end of the
// run shows a box, answered after the quit question.
void RunProgram(TestDriver& ui, bool box_at_end, const std::function<void()>& steps) {
  ui.OnNextModal([&](Dialog&) {
    steps();
    alfadlg_go_to_page(kPageHome);
    g_frame.SetFocus();
    ui.AnswerNextModal(kIdYes);  // "Quit KestrinTempus?"
    if (box_at_end) ui.AnswerNextModal(kIdOk);
    ui.Key(kVkEscape);
  });
  const char* argv[] = {"kestrintempus"};
  EXPECT_EQ(g_app.InitInstance(1, argv), 0);
  for (const std::string& p : ui.Problems()) ADD_FAILURE() << p;
}

TEST_F(StatusFileRefused, TheEndOfTheRunTellsAndTheOldFileStays) {
  const std::string old = read(data_root() / "plenixstatus.txt");
  RunProgram(ui, true, [] {});
  EXPECT_EQ(SettingsNotSavedBoxes(), 1);
  EXPECT_EQ(read(data_root() / "plenixstatus.txt"), old);
  for (const auto& e : fs::directory_iterator(data_root()))
    EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

// The school chooser left without a choice writes the file, and so does the
// end of the run: one refusal told for both.
TEST_F(StatusFileRefused, OneRunTellsOnce) {
  const std::string old = read(data_root() / "plenixstatus.txt");
  RunProgram(ui, false, [&] {
    ui.OnNextModal([](Dialog& chooser) { chooser.EndDialog(kIdCancel); });
    ui.AnswerNextModal(kIdOk);
    ASSERT_TRUE(ui.Click(g_home_page, CPlenixDlg::kSelectSchool));
    EXPECT_EQ(SettingsNotSavedBoxes(), 1);
  });
  EXPECT_EQ(SettingsNotSavedBoxes(), 1);
  EXPECT_EQ(read(data_root() / "plenixstatus.txt"), old);
}

// A status file that is there but cannot be opened (here a link that
// loops) is no first start: the officer is told, the program starts with
// the first start's settings, and the file is left as it is.
TEST_F(ProgramOnSample, AStatusFileThatDoesNotOpenIsToldAndNotWrittenOver) {
  fs::path status = data_root() / "plenixstatus.txt";
  fs::remove(status);
  fs::create_symlink("plenixstatus.txt", status);
  ui.AnswerNextModal(kIdOk);  // the file not read
  RunProgram(ui, false, [] {});
  bool told = false;
  for (const auto& box : ui.boxes())
    for (const std::string& text : box.texts)
      told = told || (text.find("Errore di lettura del file") != std::string::npos &&
                      text.find("plenixstatus.txt") != std::string::npos);
  EXPECT_TRUE(told);
  EXPECT_TRUE(fs::is_symlink(status));
  EXPECT_EQ(fs::read_symlink(status), "plenixstatus.txt");
  // Put right by hand, the file is the program's own once more.
  fs::remove(status);
  write(status, "LINGUA:1\n");
  ASSERT_TRUE(og_read_status_file());
  EXPECT_FALSE(og_status_file_unreadable());
}

}  // namespace
