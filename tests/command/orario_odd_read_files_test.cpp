// The orario program with something other than a file in the place of the
// exemptions ("scuola3.txt") or the reception hours ("ricevi.txt"): a FIFO
// nobody writes, a link to /dev/zero, a file of 2 GB. The computation ends at
// once naming the file and why instead of waiting or reading for ever, and
// the saved week stays as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "orario_run_support.h"

using engine_test::read_file;

TEST(OrarioOddReadFiles, ACommandRefusesWhatIsNoFileItCanReadToItsEnd) {
  const char* kNotRegular = "[Non è un file normale (è un dispositivo, una FIFO o un socket)]";
  const std::string saved = read_file(std::string(KT_TEST_DATA) + "/savefiles/piccola-savego.txt");
  for (const char* name : {"scuola3.txt", "ricevi.txt"})
    for (const char* kind : {"fifo", "zero", "2 GB"}) {
      engine_test::TempDir school;
      orario_test::piccola_with_saved_week(school);
      std::string odd = school.file(name), id = std::string(name) + " " + kind;
      if (kind[0] == 'f') {
        ASSERT_EQ(::mkfifo(odd.c_str(), 0644), 0) << id;
      } else if (kind[0] == 'z') {
        std::filesystem::create_symlink("/dev/zero", odd);
      } else {
        engine_test::write_file(odd, "");
        std::filesystem::resize_file(odd, (2ull << 30) + 1);
      }
      // Guarded, so that a run that waits for ever fails the case instead of holding the tests.
      auto o = orario_test::run_orario(school, "LANG=it_IT.UTF-8", "--time-limit 2 CALC:scuola2.txt", "timeout 300");
      EXPECT_EQ(o.status, 1) << id << ": " << o.err;
      std::string why = kind[0] == '2' ? "[Il file è più lungo di quanto il suo formato ammetta]" : kNotRegular;
      EXPECT_TRUE(orario_test::contains(o.err, std::string("[") + name + "]\n" + why)) << id << ": " << o.err;
      EXPECT_EQ(read_file(school.file("savego.txt")), saved) << id;
    }
}
