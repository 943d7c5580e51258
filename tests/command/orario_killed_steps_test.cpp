// The orario program killed part way through the two commands that move a
// timetable aside (kill points of the preloaded shim, failing_flush_shim.c):
// whatever the point, the next command finds the folder as it was before or
// as it is after, whole. A new timetable from an empty week never loses the
// copy that was aside before it, with one process or four; a take back
// never leaves the timetable taken back beside the reports of the one that
// went aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "orario_run_support.h"

namespace fs = std::filesystem;
using engine_test::read_file;
using engine_test::TempDir;
using engine_test::write_file;
using orario_test::contains;
using orario_test::Outcome;
using orario_test::run_orario;

namespace {

// The program run with a kill point, then the next command, which completes
// or drops what it left: true when it was killed there (the shell that
// started it tells a killed child as 128 + the signal). No marker and no
// temporary stay.
bool killed_then_settled(const TempDir& school, const std::string& point, const std::string& args) {
  Outcome o = run_orario(school, std::string("ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=") + KT_FAILING_FLUSH +
                                     " " + point, args);
  Outcome next = run_orario(school, "", "SYNT:scuola2.txt");
  EXPECT_EQ(next.status, 0) << next.err;
  for (const auto& e : fs::recursive_directory_iterator(school.path())) {
    std::string name = e.path().filename().string();
    EXPECT_FALSE(contains(name, ".kt-tmp-") || name == "orario.kt-commit") << e.path();
  }
  return o.status == 128 + 9 || o.status == 1000 + 9;
}

}  // namespace

// Killed in the search (its first record), in the reports, at the marker
// that decides the run's step and at the step's first rename: until the
// marker the saved week and the older copy aside stay; from it the new week
// is saved with the old one aside.
TEST(OrarioKilledSteps, ANewTimetableKilledAnywhereKeepsTheCopyAsideOrReplacesItWhole) {
  struct Point {
    const char* id;
    const char* env;
    bool decided;
  } points[] = {{"the first record", "KT_KILL_AT_CLOSE_OF=saveprec.txt", false},
                {"the reports", "KT_KILL_AT_CLOSE_OF=Classi.txt", false},
                {"the marker", "KT_KILL_AT_RENAME=1", false},
                {"the first rename", "KT_KILL_AT_RENAME=2", true}};
  for (const char* processes : {"1", "4"}) {
    for (const Point& p : points) {
      SCOPED_TRACE(std::string(p.id) + ", processes " + processes);
      TempDir school;
      orario_test::piccola_with_saved_week(school);
      const std::string week = read_file(school.file("savego.txt"));
      write_file(school.file("savego_precedente.txt"), "an older week\n");
      write_file(school.file("ricevi_precedente.txt"), "older reception hours\n");
      ASSERT_TRUE(killed_then_settled(school, p.env, std::string("--new --seed 1 --processes ") + processes +
                                                         " CALC:scuola2.txt"));
      auto holds = [&school](const char* name, const std::string& bytes) { return read_file(school.file(name)) == bytes; };
      if (p.decided) {
        EXPECT_FALSE(holds("savego.txt", week)) << "the new week saved";
        EXPECT_TRUE(holds("savego_precedente.txt", week)) << "the week it replaced aside";
        EXPECT_FALSE(fs::exists(school.file("ricevi_precedente.txt"))) << "the week aside had no reception hours";
      } else {
        EXPECT_TRUE(holds("savego.txt", week)) << "the saved week as it was";
        EXPECT_TRUE(holds("savego_precedente.txt", "an older week\n")) << "the copy aside before the run";
        EXPECT_TRUE(holds("ricevi_precedente.txt", "older reception hours\n"));
        EXPECT_FALSE(fs::exists(school.file("saveprec.txt"))) << "no record of the killed run to resume from";
      }
    }
  }
}

// A take back killed at its first renames and then at ever later ones, to
// its end: the saved week and the class report are the computed week's,
// the hand-made one aside, or the hand-made week's, the computed one aside.
TEST(OrarioKilledSteps, ATakeBackKilledAtAnyRenameKeepsTheReportsWithTheirWeek) {
  TempDir ready;
  orario_test::piccola_with_saved_week(ready);
  ASSERT_EQ(run_orario(ready, "", "REPO:scuola2.txt").status, 0);
  const std::string hand_made[2] = {read_file(ready.file("savego.txt")), read_file(ready.file("Orario/Orario Classi.txt"))};
  ASSERT_EQ(run_orario(ready, "", "--new --seed 1 CALC:scuola2.txt").status, 0);
  const std::string computed[2] = {read_file(ready.file("savego.txt")), read_file(ready.file("Orario/Orario Classi.txt"))};
  ASSERT_NE(hand_made[1], computed[1]);
  bool ended = false;
  for (int rename = 1; !ended; rename = rename < 8 ? rename + 1 : rename * 2) {
    SCOPED_TRACE("killed at rename " + std::to_string(rename));
    TempDir school;
    for (const auto& e : fs::directory_iterator(ready.path()))
      fs::copy(e.path(), school.path() / e.path().filename(), fs::copy_options::recursive);
    ended = !killed_then_settled(school, "KT_KILL_AT_RENAME=" + std::to_string(rename), "--take-back scuola2.txt");
    const std::string now[2] = {read_file(school.file("savego.txt")), read_file(school.file("Orario/Orario Classi.txt"))};
    const std::string aside = read_file(school.file("savego_precedente.txt"));
    bool before = now[0] == computed[0] && now[1] == computed[1] && aside == hand_made[0];
    bool after = now[0] == hand_made[0] && now[1] == hand_made[1] && aside == computed[0];
    EXPECT_TRUE(ended ? after : before || after) << "the saved week and the reports of two weeks";
    ASSERT_LT(rename, 4096) << "the take back never ends";
  }
}
