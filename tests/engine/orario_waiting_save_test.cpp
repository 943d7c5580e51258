// The desktop's save of a school's two files that stopped after its marker
// waits in the school folder for the desktop's next opening. An orario
// command run there in between cleans the temporaries of processes that
// are gone: it leaves the ones the save's marker names, so the save still
// completes as it was decided, and takes those no marker names.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "orario_run_support.h"
#include "platform/system_atomic_write.h"

using engine_test::read_file;
using engine_test::TempDir;
using engine_test::write_file;
using orario_test::entries;
using orario_test::run_orario;

namespace {

int killed_at_first_rename(kt::AtomicStep step, const std::string& target) {
  if (step == kt::AtomicStep::kRename && target.ends_with("/scuola1.txt")) ::_exit(9);
  return 0;
}

TEST(OrarioBesideAWaitingSave, ACommandLeavesTheTemporariesOfASaveStillToComplete) {
  TempDir school;
  const std::string sample = std::string(KT_SOURCE_DIR) + "/examples/piccola/";
  const std::string structure = read_file(sample + "scuola1.txt"), description = read_file(sample + "scuola2.txt");
  write_file(school.file("scuola1.txt"), structure);
  write_file(school.file("scuola2.txt"), description);
  const std::string saved_structure = structure + "\n", saved_description = description + "\n";
  pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    kt::set_atomic_write_fault(killed_at_first_rename);
    kt::replace_files_together({{school.file("scuola1.txt"), saved_structure},
                                {school.file("scuola2.txt"), saved_description}},
                               school.file("scuola.kt-commit"));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(saver, &status, 0), saver);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "the save died after its marker";
  const std::string orphan = "appunti.txt.~" + std::to_string(saver) + "-9";
  write_file(school.file(orphan), "x");
  std::set<std::string> waiting = entries(school);
  ASSERT_EQ(waiting.size(), 6u);  // two files, two temporaries, the marker, the orphan
  waiting.erase(orphan);

  orario_test::Outcome o = run_orario(school, "", "SYNT:scuola2.txt");
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  std::set<std::string> after = entries(school);
  after.erase("orario.lock");
  EXPECT_EQ(after, waiting) << "the save's temporaries and marker stay, the orphan goes";

  EXPECT_EQ(kt::complete_files_together(school.file("scuola.kt-commit")), kt::Completion::kCompleted);
  EXPECT_TRUE(read_file(school.file("scuola1.txt")) == saved_structure) << "the structure as saved";
  EXPECT_TRUE(read_file(school.file("scuola2.txt")) == saved_description) << "the description as saved";
}

}  // namespace
