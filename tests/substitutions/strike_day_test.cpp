// A strike day in a large school: the most teachers the absences file takes
// are away all day, each with a lesson in every hour of a seven-hour day, so
// the day holds 700 lessons to cover. Through the orario program (the
// week) and or_main (the day): every one of them has its line in the list,
// in the file of the day and in the report, none left out; with nobody left
// to cover them each is said to stay uncovered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "computed_school.h"
#include "engine_runs.h"
#include "engine/engine_main.h"
#include "engine/status_block.h"
#include "engine/substitution_services.h"

namespace {

using namespace substitution_test;

constexpr int kClasses = 101;
constexpr int kHours = 7;

// 101 classes ("1A" ... "4W"), each with one teacher who gives it all its 35
// hours, five days of seven hours.
std::string large_school() {
  std::string text =
      "REM:Istituto per la prova di sciopero\nREM:C:\\ORARIO\\GRANDE (KestrinTempus 5.8.C)\n"
      "REM:CNL06V4107512_PEKVERDI_7QH2M0XK4TZ9B1RDE|Secondaria di I grado|\nREM:Anno scolastico 2026-27|\n"
      "STATUSINFO:0000001000|\nDATARELEASE:|5.8.C|\nCLNAMES:\t2\t\n"
      "DAYS:\tLU7-Lunedi\tMA7-Martedi\tME7-Mercoledi\tGI7-Giovedi\tVE7-Venerdi\tSA0-Sabato\tDO0-Domenica\t\n"
      "MAXBUDAY:\t9-0\t\n\n";
  for (int i = 0; i < kClasses; ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "GM:ITALIANO\t\nDOC%03d\t%c%c 35\t\n\n", i, '1' + i / 26, 'A' + i % 26);
    text += line;
  }
  return text;
}

class StrikeDay : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir_.path() / "scuola2.txt", large_school());
    run_orario(dir_.path(), "--seed 1 --time-limit 30 CALC:scuola2.txt");
    ASSERT_TRUE(fs::exists(dir_.path() / "savego.txt"));
  }

  FreshSubstitutionDay fresh_;
  kt_test::TempDir dir_{"kt-strike-day-"};
  kt_test::InDriveRoot in_{dir_.path(), dir_.path()};
};

TEST_F(StrikeDay, EveryLessonOfTheMostAbsentTeachersOnALongDayIsListed) {
  std::string absences = "GIORNO:1\n";
  for (int i = 0; i < kMaxAbsentTeachers; ++i) {
    char line[60];
    std::snprintf(line, sizeof line, "ASSENTE:DOC%03d|Malattia|111111111111\n", i);
    absences += line;
  }
  write_file(dir_.path() / "assenze.txt", absences);
  ASSERT_EQ(run("SOST:scuola2.txt"), 0) << g_status.message;
  const SubstitutionState& s = g_substitution_state;
  ASSERT_EQ(s.row_count, kMaxAbsentTeachers * kHours) << "a lesson left out of the list";
  // Each absent teacher's class, hour by hour; the one teacher present
  // teaches his own class all day, so nobody covers.
  std::map<int, int> per_hour;
  for (int i = 0; i < s.row_count; ++i) {
    EXPECT_EQ(s.rows[i].kind, kUncovered) << s.rows[i].class_name;
    ++per_hour[s.rows[i].hour];
  }
  for (int h = 0; h < kHours; ++h) EXPECT_EQ(per_hour[h], kMaxAbsentTeachers) << "hour " << h + 1;

  std::string data = read_file(dir_.path() / "Sostituzioni/dati_sostituzioni.txt");
  EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 1 + kMaxAbsentTeachers * kHours);
  EXPECT_NE(data.find("\n7|4V|DOC099||0\n"), std::string::npos) << "the last class's last hour";

  ASSERT_EQ(run("SOSX:scuola2.txt"), 0) << g_status.message;
  std::string report = read_file(dir_.path() / "Sostituzioni/Sostituzioni.txt");
  EXPECT_NE(report.find("Ore scoperte: 700 "), std::string::npos);
}

}  // namespace
