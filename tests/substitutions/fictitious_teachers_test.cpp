// Fictitious teachers ("Docente fittizio": "+FCA" or "+FCV" in the teacher's
// "TED:" item) stand for a post nobody holds yet or for half of a grouped
// class split off under a name of its own: their lessons are in the week,
// but there is no one to call. Through or_main on the sample schools with
// their reference weeks: no such teacher is ever named to cover a lesson,
// and a lab hour whose assistant is fictitious is covered when its teacher
// is away, as no one else is in the room.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "computed_school.h"
#include "engine_runs.h"
#include "engine/engine_main.h"
#include "engine/lesson_links.h"
#include "engine/model.h"
#include "engine/status_block.h"
#include "engine/substitution_services.h"
#include "engine/week_grid_access.h"

namespace {

using namespace substitution_test;

class FictitiousTeachers : public ::testing::Test {
 protected:
  FreshSubstitutionDay fresh_;
  kt_test::TempDir dir_{"kt-fictitious-"};
  kt_test::InDriveRoot in_{dir_.path(), dir_.path()};
};

// On the small school MANCINI ("+FCA") and CONTI ("+FCV") are free in many
// hours of classes they teach; every day, from three starting points, every
// third other teacher is away all day.
TEST_F(FictitiousTeachers, NoFictitiousTeacherIsNamedToCover) {
  copy_sample_school("piccola", dir_.path());
  std::string text = read_file(dir_.path() / "scuola2.txt");
  replace_once(text, "\nMANCINI\t", "\nMANCINI\tTED:+0+FCA\t");
  replace_once(text, "\nCONTI\t", "\nCONTI\tTED:+0+FCV\t");
  write_file(dir_.path() / "scuola2.txt", text);
  ASSERT_EQ(run("SOLO:scuola2.txt"), 0) << g_status.message;
  std::vector<std::string> others;
  for (const std::string& name : substitution_teachers())
    if (name != "MANCINI" && name != "CONTI") others.push_back(name);
  int covers = 0;
  for (int day = 0; day < or_week_days(); ++day)
    for (std::size_t start = 0; start < 3; ++start) {
      write_file(dir_.path() / "assenze.txt", every_third_away(day + 1, start, others));
      ASSERT_EQ(run("SOST:scuola2.txt"), 0) << g_status.message;
      const SubstitutionState& s = g_substitution_state;
      for (int r = 0; r < s.row_count; ++r) {
        const SubstitutionRow& row = s.rows[r];
        if (row.kind == kUncovered) continue;
        ++covers;
        EXPECT_NE(std::string(row.substitute), "MANCINI") << row.class_name << " day " << day + 1 << " hour " << row.hour + 1;
        EXPECT_NE(std::string(row.substitute), "CONTI") << row.class_name << " day " << day + 1 << " hour " << row.hour + 1;
      }
    }
  EXPECT_GT(covers, 0);
  // They may still be marked away: their lessons are in the week.
  write_file(dir_.path() / "assenze.txt", "GIORNO:1\nASSENTE:MANCINI|Malattia|111111111111\n");
  EXPECT_EQ(run("SOST:scuola2.txt"), 0) << g_status.message;
}

// On the liceo the physics lab assistant CARUSO is made fictitious; each
// teacher whose lab hours he shares is away on a day of them: every lesson
// of that teacher on the day has its line, the lab hours among them.
TEST_F(FictitiousTeachers, ALabHourWithAFictitiousAssistantIsCoveredWhenItsTeacherIsAway) {
  copy_sample_school("liceo", dir_.path());
  std::string text = read_file(dir_.path() / "scuola2.txt");
  replace_once(text, "\nCARUSO\tFISICA\t3AS 2 G:2\t", "\nCARUSO\tFISICA\t3AS 2 G:2\tTED:+0+FCA\t");
  write_file(dir_.path() / "scuola2.txt", text);
  ASSERT_EQ(run("SOLO:scuola2.txt"), 0) << g_status.message;
  int assistant = teacher_index("CARUSO");
  ASSERT_GE(assistant, 0);
  // (day, teacher) of every lab hour CARUSO shares.
  std::set<std::pair<int, int>> shared;
  for (int l = 0; l < g_eng_school.lesson_count; ++l)
    if (or_lesson_placed(l) && or_lesson_has_second(l) && g_eng_lessons[l].second_teacher == assistant)
      shared.insert({g_eng_lessons[l].day, g_eng_lessons[l].teacher});
  ASSERT_FALSE(shared.empty());
  int lab_hours = 0;
  for (const auto& [day, teacher] : shared) {
    ASSERT_EQ(run("SOLO:scuola2.txt"), 0) << g_status.message;
    // The teacher's lessons of real classes on the day: (hour, class).
    std::set<std::pair<int, std::string>> expected;
    for (int l = 0; l < g_eng_school.lesson_count; ++l) {
      const EngineLesson& x = g_eng_lessons[l];
      if (!or_lesson_placed(l) || x.day != day || x.teacher != teacher || or_is_pseudo_class(x.class_index)) continue;
      expected.insert({x.hour, or_class_display_name(x.class_index)});
      lab_hours += or_lesson_has_second(l) && x.second_teacher == assistant;
    }
    std::string name = g_eng_teachers[teacher].name;
    write_file(dir_.path() / "assenze.txt",
               "GIORNO:" + std::to_string(day + 1) + "\nASSENTE:" + name + "|Malattia|111111111111\n");
    ASSERT_EQ(run("SOST:scuola2.txt"), 0) << g_status.message;
    std::set<std::pair<int, std::string>> listed;
    const SubstitutionState& s = g_substitution_state;
    for (int r = 0; r < s.row_count; ++r) listed.insert({s.rows[r].hour, s.rows[r].class_name});
    EXPECT_EQ(listed, expected) << name << " away on day " << day + 1;
  }
  EXPECT_GT(lab_hours, 0);
}

}  // namespace
