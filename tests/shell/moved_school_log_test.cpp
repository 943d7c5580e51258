// The technical log of a school that moved folder, beside its description:
// driven from start-up on a copy of the small sample school (written
// elsewhere, so its first save here is a move). A log that cannot be
// written never costs the save: the description is replaced whole, the
// officer is told once, and the move is logged by the first save that can.
#include "frame_test_support.h"
#include "engine/engine_main.h"
#include "structure/school_page.h"

namespace {

using namespace kt_app_test;

class MovedSchoolLog : public ProgramOnSample {
 protected:
  fs::path school() const { return data_root() / "piccola"; }
  void Save() {
    alfadlg_go_to_page(kPageProscuola);
    ASSERT_EQ(g_current_page, &g_school_page);
    ui.Click(g_school_page, Cproscuola::kSaveId);
  }
  int LogNotWrittenBoxes() {
    int n = 0;
    for (const auto& box : ui.boxes())
      for (const std::string& text : box.texts)
        if (text.find("Impossibile scrivere il file tech_log.txt") != std::string::npos &&
            text.find("salvato per intero") != std::string::npos)
          ++n;
    return n;
  }
};

TEST_F(MovedSchoolLog, ALogThatCannotBeWrittenIsToldAndTheSaveStands) {
  fs::create_directory(school() / "tech_log.txt");  // the log cannot be opened for appending
  std::string here = school().string() + " (KestrinTempus ";
  Run([&] {
    ASSERT_TRUE(ui.Click(g_home_page, CPlenixDlg::kConfiguration));
    ui.AnswerNextModal(kt::ui::kIdOk);
    Save();
    EXPECT_EQ(LogNotWrittenBoxes(), 1);
    EXPECT_NE(school_file_lines().find("REM:" + here), std::string::npos) << "the description was saved";
    EXPECT_FALSE(og_school_changed());
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
    Save();
    EXPECT_EQ(LogNotWrittenBoxes(), 1) << "told once";
    fs::remove(school() / "tech_log.txt");
    Save();
  });
  EXPECT_EQ(LogNotWrittenBoxes(), 1);
  // The move the failed log missed is the one the later save logged.
  std::string log = read(school() / "tech_log.txt");
  EXPECT_NE(log.find(here), std::string::npos) << log;
  EXPECT_EQ(log.find(here), log.rfind(here)) << log;
}

}  // namespace
