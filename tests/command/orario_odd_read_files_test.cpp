// The orario program with something other than a file where the engine
// reads one beside the description and the saved week: a FIFO that nobody
// writes, a link to /dev/zero, a file of 2 GB in place of the exemptions
// ("scuola3.txt") or the reception hours ("ricevi.txt"). The computation
// ends at once saying which file and why, in the user's language, instead
// of waiting or reading for ever, and the saved week stays as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "orario_run_support.h"

namespace fs = std::filesystem;
using engine_test::read_file;
using engine_test::TempDir;
using orario_test::contains;
using orario_test::Outcome;
using orario_test::run_orario;

TEST(OrarioOddReadFiles, ACommandRefusesWhatIsNoFileItCanReadToItsEnd) {
  const struct { const char* id; const char* reason; } kinds[] = {
      {"fifo", "[Non è un file normale (è un dispositivo, una FIFO o un socket)]"},
      {"zero", "[Non è un file normale (è un dispositivo, una FIFO o un socket)]"},
      {"2 GB", "[Il file è più lungo di quanto il suo formato ammetta]"},
  };
  for (const char* name : {"scuola3.txt", "ricevi.txt"})
    for (const auto& kind : kinds) {
      std::string id = std::string(name) + " " + kind.id;
      TempDir school;
      orario_test::piccola_with_saved_week(school);
      const std::string saved = read_file(school.file("savego.txt"));
      std::string odd = school.file(name);
      if (std::string(kind.id) == "fifo") {
        ASSERT_EQ(::mkfifo(odd.c_str(), 0644), 0) << id;
      } else if (std::string(kind.id) == "zero") {
        fs::create_symlink("/dev/zero", odd);
      } else {
        engine_test::write_file(odd, "");
        fs::resize_file(odd, (2ull << 30) + 1);
      }
      // Guarded, so that a run that waits for ever fails the case instead
      // of holding the tests.
      Outcome o = run_orario(school, "LANG=it_IT.UTF-8", "--seed 1 --time-limit 2 CALC:scuola2.txt", "timeout 300");
      EXPECT_EQ(o.status, 1) << id << ": " << o.err;
      EXPECT_TRUE(contains(o.err, std::string("[") + name + "]\n" + kind.reason)) << id << ": " << o.err;
      EXPECT_EQ(read_file(school.file("savego.txt")), saved) << id;
    }
}
