// A teacher's least and most working days, and the other limits read from
// the school's band tables, as "SNOD:" through or_main derives them on the
// small sample school with its hand-made save. ESPOSITO teaches 3B only (8
// hours), MARINO 18 hours in six classes; the week has six days.
//
// The two days for a one-class teacher whose table gives one day are the
// table's: his own "at most 1 day" (GMAX:1 alone) stands, where the engine
// read it as two days. A table whose thresholds stop below a teacher's
// hours answers with its last row, as the teacher constraints page shows
// it: the engine read the slot behind the last row, every day for the days
// (least and most), no daily limit for presence and lessons, no least
// hours, no gap tolerance.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_main.h"
#include "engine/status_block.h"
#include "save_test_fixture.h"

namespace fs = std::filesystem;

namespace {

// The sample's description with ESPOSITO's constraint line given `own` and
// the school lines `bands` after its "MAXBUDAY:" line.
std::string description(const std::string& own, const std::string& bands) {
  std::string text = engine_test::read_file((fs::path(KT_SOURCE_DIR) / "examples/piccola/scuola2.txt").string());
  const std::string line = "V:\tESPOSITO\tLI:LU:MA:\tGMAX:3\t";
  std::size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) text.replace(at, line.size(), "V:\tESPOSITO\t" + own);
  const std::string rule = "MAXBUDAY:\t9-0\t\n";
  at = text.find(rule);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) text.insert(at + rule.size(), bands);
  return text;
}

struct Derived {
  int code;
  std::vector<int> esposito, marino;  // least and most days
};

Derived run_snod(const std::string& own, const std::string& bands) {
  save_test::SchoolFolder folder;
  folder.write("scuola2.txt", description(own, bands));
  folder.write("savego.txt", engine_test::read_file(std::string(KT_TEST_DATA) + "/savefiles/piccola-savego.txt"));
  save_test::reset_run_flags();
  const char* argv[] = {"Questo non serve", "SNOD:scuola2.txt", nullptr};
  Derived out{or_main(1, 2, argv), {}, {}};
  for (const char* name : {"ESPOSITO", "MARINO"}) {
    int t = engine_test::teacher_index(name);
    if (t < 0) continue;
    const EngineTeacher& x = g_eng_teachers[t];
    (name[0] == 'E' ? out.esposito : out.marino) = {x.min_working_days, x.max_working_days};
  }
  return out;
}

TEST(WorkingDays, OwnDaysStandAndTheTableReachesEveryLoad) {
  const std::string one_day = "IGGIORNI:\t8-1:99-5\t\n";  // one day up to 8 hours
  const std::string short_table = "IGGIORNI:\t3-1:6-2\t\n";  // no row for 8 or 18 hours
  struct Case {
    const char* id;
    std::string own, bands;
    std::vector<int> esposito, marino;  // least and most days
  } cases[] = {
      {"table 1/1, one class: 2/2", "LI:LU:MA:\t", one_day, {2, 2}, {5, 5}},
      {"own GMAX 1 alone", "GMAX:1\t", one_day, {1, 1}, {5, 5}},
      {"own GMIN 1 and GMAX 1", "GMIN:1\tGMAX:1\t", one_day, {1, 1}, {5, 5}},
      {"own GMIN 1 alone", "GMIN:1\t", one_day, {1, 1}, {5, 5}},
      {"own GMAX 3", "GMAX:3\t", one_day, {1, 3}, {5, 5}},
      {"table short of the hours", "LI:LU:MA:\t", short_table, {2, 2}, {2, 2}},
      {"last row 1, one class", "", "IGGIORNI:\t3-1:6-1\t\n", {2, 2}, {1, 1}},
      {"short table, own GMAX 4", "GMAX:4\t", short_table, {2, 4}, {2, 2}},
  };
  for (const Case& c : cases) {
    Derived d = run_snod(c.own, c.bands);
    ASSERT_EQ(d.code, 0) << c.id << ": " << g_status.message;
    EXPECT_EQ(d.esposito, c.esposito) << c.id;
    EXPECT_EQ(d.marino, c.marino) << c.id;
  }
}

// The daily limits and the gap tolerance from tables that stop at 6 hours:
// ESPOSITO (8 hours) and MARINO (18) take the last row.
TEST(WorkingDays, DailyLimitsFromTablesShortOfTheHours) {
  const std::string bands = "IHPRESENZA:\t4-5:6-4\t\nIHINSEGNA:\t6-3\t\nIHMINIMO:\t4-2:6-1\t\nIHBUCHE:\t6-2\t\n";
  Derived d = run_snod("LI:LU:MA:\t", bands);
  ASSERT_EQ(d.code, 0) << g_status.message;
  for (const char* name : {"ESPOSITO", "MARINO"}) {
    const EngineTeacher& x = g_eng_teachers[engine_test::teacher_index(name)];
    EXPECT_EQ((std::vector<int>{x.max_presence_per_day, x.max_teaching_per_day, x.min_hours_per_day, x.gap_tolerance}),
              (std::vector<int>{4, 3, 1, 2}))
        << name;
  }
}

}  // namespace
