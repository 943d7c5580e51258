// A save of the school's two files that the desktop program did not end
// (killed after its marker, before its renames) waits in the school folder
// for the program's next opening. An engine command run there in between
// cleans the temporaries of processes that are gone, but not the save's:
// the program started afterwards opens the school as it was saved, without
// a word, and leaves nothing of the save behind.
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "frame_test_support.h"
#include "engine/engine_main.h"
#include "platform/system_atomic_write.h"
#include "schooldata/model_lookups.h"
#include "schooldata/model_utilities.h"
#include "schooldata/school_files.h"

namespace {

using namespace kt_app_test;

int killed_at_first_rename(kt::AtomicStep step, const std::string& target) {
  if (step == kt::AtomicStep::kRename && target.ends_with("/scuola1.txt")) ::_exit(9);
  return 0;
}

class SaveBesideEngine : public ProgramOnSample {
 protected:
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(data_root() / "piccola")) names.insert(e.path().filename().string());
    return names;
  }
};

TEST_F(SaveBesideEngine, ASaveStoppedAfterItsMarkerOutlivesAnEngineCommand) {
  const char* subject = "A946 LCS SERBO-CROAT";
  const std::set<std::string> clean = Entries();
  pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    // The program with the school open gains a subject and saves; it dies
    // at the save's first rename.
    og_set_current_folder("\\KestrinTempusDati\\piccola");
    if (!og_read_school_files(0)) ::_exit(1);
    og_find_or_add_subject(subject, 'N');
    kt::set_atomic_write_fault(killed_at_first_rename);
    og_write_school_files();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "the save died after its marker";
  ASSERT_TRUE(Entries().count("scuola.kt-commit"));
  {
    kt_test::InDriveRoot in_school(root_, data_root() / "piccola");
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
  }
  EXPECT_EQ(Entries().size(), clean.size() + 3 + Entries().count("orario.lock")) << "the marker and two temporaries wait";
  std::size_t shown = 0;
  Run([&] {
    shown = ui.boxes().size();
    ASSERT_TRUE(ui.Click(g_home_page, CPlenixDlg::kConfiguration));  // reads the school
    for (std::size_t i = shown; i < ui.boxes().size(); ++i) ADD_FAILURE() << ui.boxes()[i].texts.at(0);
    EXPECT_TRUE(og_school_loaded());
    const int subjects = og_subject_count();
    EXPECT_LT(og_find_or_add_subject(subject, 'N'), subjects) << "the subject of the save is there";
  });
  std::set<std::string> left = Entries();
  left.erase("orario.lock");
  EXPECT_EQ(left, clean) << "nothing of the save is left";
}

}  // namespace
