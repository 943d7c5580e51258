// Reception hours (".\\ricevi.txt") and granted exemptions (".\\scuola3.txt",
// ".\\scuola3P.txt"): choice of the hour, round trips and range checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_random.h"
#include "engine/reception_exemption_files.h"
#include "save_test_fixture.h"

using save_test::SchoolFolder;

namespace {

// One teacher with lessons at the given Monday hours, in a 5 x 6 week.
int teacher_with_monday(std::initializer_list<int> hours) {
  // Each call starts from an empty school, so ROSSI is the only teacher, and the reader cases
  // below address him as index 0 in the file.
  save_test::reset_school();
  int k = save_test::add_class("1A");
  int s = save_test::add_subject("ITALIANO");
  int t = save_test::add_teacher("ROSSI");
  // Day 0 is Monday, and each listed hour gets one lesson of ROSSI in 1A, so {1, 3} leaves hour 2
  // free between two lessons.
  for (int h : hours) save_test::place(save_test::add_lesson(t, k, s), 0, h);
  or_count_hours(0);
  return t;
}

TEST(Reception, PickedHourSitsNextToLessons) {
  // Between two lessons; only the hour after a block touches it; no lessons, no hour (day 255).
  struct Case { const char* id; std::initializer_list<int> monday; int day, hour; } cases[] = {
      {"between", {1, 3}, 0, 2}, {"block", {0, 1, 2}, 0, 3}, {"none", {}, 255, -1}};
  for (const Case& c : cases) {
    int t = teacher_with_monday(c.monday);
    // The seed is set again before every pick, so any random choice inside the pick comes out the
    // same on every run.
    g_engine_random.seed_with(11);
    or_pick_reception_hour(t);
    // reset_marker carries the reception day, and 255 means no hour was given, as happens for a
    // teacher without lessons.
    EXPECT_EQ(g_eng_teachers[t].reset_marker, c.day) << c.id;
    // With no day there is no hour worth checking, so the hour is compared only when the case
    // expects one.
    if (c.hour >= 0) { EXPECT_EQ(g_eng_teachers[t].reception_hour, c.hour) << c.id; }
  }
}

// A forbidden hour between two lessons is free but closed: the pick passes
// it by, and an hour kept from an earlier week that is closed now is picked
// again.
TEST(Reception, AClosedHourIsNeverTheReceptionHour) {
  SchoolFolder folder;
  int t = teacher_with_monday({1, 3, 5});
  EngineTeacher& x = g_eng_teachers[t];
  // Every hour is opened first so that the next line closes only Monday hour 2, using the flat
  // index day * kHoursPerDay + hour.
  std::memset(x.forbidden_hours, 0, sizeof x.forbidden_hours);
  x.forbidden_hours[0 * kHoursPerDay + 2] = 1;
  g_engine_random.seed_with(11);
  or_pick_reception_hour(t);
  // With hour 2 passed over, the next hour lying between two lessons is hour 4, between the
  // lessons at 3 and 5.
  EXPECT_EQ((std::vector<int>{x.reset_marker, x.reception_hour}), (std::vector<int>{0, 4}));
  folder.write("ricevi.txt", "");
  // A stale pick at the now closed hour 2, as if kept from an earlier week, is put back and stored
  // in the file for the allocation to find.
  x.reset_marker = 0, x.reception_hour = 2;
  or_write_reception_slots();
  // The allocation drops the closed hour and picks hour 4 again.
  or_allocate_reception_hours();
  EXPECT_EQ((std::vector<int>{x.reset_marker, x.reception_hour}), (std::vector<int>{0, 4}));
  // Reading the file back also yields hour 4, so the allocation rewrote the file and not only the
  // teacher in memory.
  EXPECT_EQ(or_read_reception_slots(), 0);
  EXPECT_EQ(x.reception_hour, 4) << "written again";
}

TEST(Reception, FileRoundTripDropsOccupiedCandidates) {
  SchoolFolder folder;
  int t = teacher_with_monday({1, 3});
  EngineTeacher& x = g_eng_teachers[t];
  x.reset_marker = 0, x.reception_hour = 2;
  x.reset_pairs[0][0] = 0, x.reset_pairs[0][1] = 4;  // Monday 4th hour: free
  x.reset_pairs[1][0] = 0, x.reset_pairs[1][1] = 1;  // Monday 2nd hour: a lesson stands there now
  or_write_reception_slots();
  // The record holds the teacher index, the name, the day and the hour, then the day and hour of
  // each kept candidate; the Monday hour 1 pair is gone.
  EXPECT_EQ(engine_test::unscrambled(".\\ricevi.txt"), "0|ROSSI|0|2|0|4|\n");
  EXPECT_EQ(folder.read("ricevi.txt").find("ROSSI"), std::string::npos) << "stored scrambled";
  // The day and every candidate day are set to 255, so only the read can restore them.
  x.reset_marker = 255;
  for (auto& p : x.reset_pairs) p[0] = 255;
  EXPECT_EQ(or_read_reception_slots(), 0);
  // The second pair keeps day 255, so the dropped candidate does not come back.
  EXPECT_EQ((std::vector<int>{x.reset_marker, x.reception_hour, x.reset_pairs[0][1], x.reset_pairs[1][0]}),
            (std::vector<int>{0, 2, 4, 255}));
}

TEST(Reception, ReaderChecksEveryRecord) {
  struct Case { const char* id; const char* text; int result, day, first_candidate_hour; } cases[] = {
      {"good", "0|ROSSI|1|3|2|5|\n", 0, 1, 5}, {"teacher-range", "7|X|1|3|\n0|ROSSI|2|2|\n", 0, 2, -1},
      {"negative-teacher", "-1|X|1|3|\n", 0, 255, -1}, {"day-range", "0|ROSSI|9|3|\n", 0, 255, -1},
      {"hour-range", "0|ROSSI|1|12|\n", 0, 255, -1}, {"candidate-range", "0|ROSSI|1|3|8|1|2|40|3|3|\n", 0, 1, 3},
      {"short", "0|ROSSI|1\n", -2, 255, -1},
  };
  // Teacher 7 lies outside the one-teacher school and -1 is negative, so both records are skipped
  // while the next valid one is still read. A day of 9 or an hour of 12 leaves the teacher without
  // a day. Candidate pairs (8,1) and (2,40) are dropped, so (3,3) becomes the first. A record cut
  // short fails the whole read with -2.
  for (const Case& c : cases) {
    SchoolFolder folder;
    int t = teacher_with_monday({1});
    folder.write("ricevi.txt", c.text);
    int result = or_read_reception_slots();
    const EngineTeacher& x = g_eng_teachers[t];
    // Here -1 stands for an empty first candidate slot, which holds day 255.
    EXPECT_EQ((std::vector<int>{result, x.reset_marker, x.reset_pairs[0][0] == 255 ? -1 : x.reset_pairs[0][1]}),
              (std::vector<int>{c.result, c.day, c.first_candidate_hour})) << c.id;
  }
  SchoolFolder folder;
  teacher_with_monday({1});
  // A missing file gives -1, which differs from the -2 for a malformed record.
  EXPECT_EQ(or_read_reception_slots(), -1) << "no file";
}

TEST(Reception, AllocationPicksAndWritesTheFileButNotInProvisionalMode) {
  SchoolFolder folder;
  int t = teacher_with_monday({1, 3});
  // With lessons at 1 and 3 the allocation picks hour 2, stores it in the teacher and creates
  // ricevi.txt.
  or_allocate_reception_hours();
  const EngineTeacher& x = g_eng_teachers[t];
  EXPECT_EQ((std::vector<int>{x.reset_marker, x.reception_hour, folder.exists("ricevi.txt")}), (std::vector<int>{0, 2, 1}));
  // In provisional mode the read still returns 0, but it leaves the day at 255 and sets
  // reception_handled.
  g_provisional_mode = 1;
  EXPECT_EQ(or_read_reception_slots(), 0);
  EXPECT_EQ((std::vector<int>{x.reset_marker, x.reception_handled}), (std::vector<int>{255, 1}));
  or_allocate_reception_hours();
  // Allocating in provisional mode gives no day either.
  EXPECT_EQ(g_eng_teachers[t].reset_marker, 255);
  // The mode is a global, so it is reset for the tests that follow.
  g_provisional_mode = 0;
}

ExemptionRecord sample_record() {
  ViolationRecord v{};
  // Each field gets a distinct value, so a byte out of place in the round trip shows; the map
  // bytes wrap at 256, e.g. i = 40 gives 280, stored as 24.
  v.constraint_id = 80, v.detail = 0x01020304, v.count = 2, v.record_number = 9;
  std::snprintf(v.text, sizeof v.text, "ore buche");
  for (int i = 0; i < 129; ++i) v.detail_map[i] = static_cast<std::uint8_t>(i * 7);
  // The 1 passed here becomes the request byte that the formatted line shows as "01" after the
  // length.
  return or_exemption_from_violation(v, 1);
}

TEST(Exemptions, LineRoundTripAndTheReadersChecks) {
  ExemptionRecord r = sample_record();
  char line[600];
  or_format_exemption_line(r, line, sizeof line);
  std::string text = line;
  // The line holds four decimal length digits, two hex digits for each of the 219 record bytes,
  // and CR LF.
  ASSERT_EQ(text.size(), 4u + 438u + 2u);
  // The length, request 1 and a spare byte 0, ..., the line end.
  EXPECT_EQ(text.substr(0, 8) + text.substr(442), "02190100\r\n");
  ExemptionRecord back;
  ASSERT_TRUE(or_parse_exemption_line(line, back));
  // The parsed record matches byte for byte, so parsing undoes formatting on a full record.
  EXPECT_EQ(std::memcmp(back.bytes, r.bytes, kExemptionRecordSize), 0);
  // The reader checks lengths and digits; first, last: bytes 0 and 218 of the record.
  struct Case { const char* id; std::string line; bool accepted; int first, last; } cases[] = {
      {"short-line", "0002ab\n", false, 0, 0},  // fewer than 10 characters
      {"zero-filled", "0003a1b2c3\r\n", true, 0xa1, 0},
      {"too-long", "0220" + std::string(440, '1') + "\r\n", false, 0, 0},
      {"not-a-length", "02x9" + std::string(438, '1') + "\r\n", false, 0, 0},
      {"bad-digit", "0219a1zz" + std::string(434, '1') + "\r\n", true, 0xa1, 0},
      {"whole", "0219" + std::string(438, 'f') + "\r\n", true, 0xff, 0xff},
  };
  // A length of 3 fills bytes 0 to 2 and leaves the rest zero. A length of 220 exceeds the record
  // and is refused, as is a length with a non-digit. A non-hex pair ends the reading without
  // refusing the line, so in "a1zz..." byte 0 is 0xa1 and byte 218 stays 0 although pairs of 0x11
  // follow.
  for (const Case& c : cases) {
    ExemptionRecord r;
    EXPECT_EQ(or_parse_exemption_line(c.line.c_str(), r), c.accepted) << c.id;
    if (c.accepted) { EXPECT_EQ((std::vector<int>{r.bytes[0], r.bytes[218]}), (std::vector<int>{c.first, c.last})) << c.id; }
  }
}

TEST(Exemptions, AppendNamesTheRecordAndReloadReadsItBack) {
  SchoolFolder folder;
  save_test::SmallSchool school;
  // Class 0 gets a display name, so the first append has a name to copy.
  std::snprintf(g_eng_classes[0].display_name, 41, "Prima A");
  g_exemption_current = sample_record();
  // The sample record is named from class 0's display name; the second, built from constraint 5
  // with teacher BIANCHI, is named after that teacher.
  or_append_exemption(0);
  ViolationRecord v{};
  v.constraint_id = 5, v.teacher = static_cast<std::uint32_t>(school.bianchi);
  g_exemption_current = or_exemption_from_violation(v, 0);
  or_append_exemption(0);
  // The reload passes each record to g_exemption_applier, which is set to a lambda returning 0
  // only for this call and reset to null after it, so no later test inherits it.
  g_exemption_applier = [](const ExemptionRecord&) { return 0; };
  EXPECT_EQ(or_reload_exemptions(), 2);
  g_exemption_applier = nullptr;
  const auto& records = or_reloaded_exemptions();
  ASSERT_EQ(records.size(), 2u);
  auto name = [&](int i) { return std::string(reinterpret_cast<const char*>(records[i].bytes + kExemptionNameOffset)); };
  EXPECT_EQ(name(0) + "|" + name(1), "Prima A|BIANCHI");
  // Map byte 1 held 1 * 7 in the sample, so the map survives the file.
  EXPECT_EQ(records[0].bytes[kExemptionMapOffset + 1], 7);
}

TEST(Exemptions, ProvisionalModeUsesItsOwnFile) {
  SchoolFolder folder;
  save_test::SmallSchool school;
  g_provisional_mode = 1;
  g_exemption_current = sample_record();
  or_append_exemption(0);
  // Only the provisional file is written; scuola3.txt stays absent.
  EXPECT_TRUE(folder.exists("scuola3P.txt") && !folder.exists("scuola3.txt"));
  EXPECT_EQ(or_reload_exemptions(), 1);
  // The initialising append looks at the normal file, writes the mode's file.
  or_append_exemption(1);
  // The mode's file now holds both records.
  EXPECT_EQ(or_reload_exemptions(), 2);
  g_provisional_mode = 0;
  // scuola3.txt was never written, so normal mode reloads nothing.
  EXPECT_EQ(or_reload_exemptions(), 0) << "the normal timetable has none";
}

}  // namespace
