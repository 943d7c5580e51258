// The lab a lesson of a lab group takes is the same wherever the week is
// read back. A computation gives each such lesson a free lab of its group;
// the save file holds the week and not the labs, so every command that reads
// the week again must give the lessons the labs the computation gave them:
// the reports of the computation and of "REPO:" agree, and the lesson-to-
// room allocation keeps the lessons in those labs instead of seating them
// in classrooms.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_main.h"
#include "engine/model.h"
#include "engine/status_block.h"
#include "room_report_reading.h"
#include "school_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs one command on the school in this process, as orario starts it.
int command_here(const SchoolCopy& school, const char* command, std::int64_t seed) {
  fs::path old = fs::current_path();
  fs::current_path(school.folder());
  g_requested_seed = seed;
  g_status.clear();
  const char* argv[] = {"Questo non serve", command, nullptr};
  ::testing::internal::CaptureStdout();
  int result = or_main(1, 2, argv);
  ::testing::internal::GetCapturedStdout();
  g_requested_seed = -1;
  fs::current_path(old);
  return result;
}

void replace_once(std::string& text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The small sample school with a second lab and a group of both labs, which
// its English and French lessons use: two teachers whose lessons may share
// an hour, beside the science lessons that hold the science lab itself.
void with_lab_group(const SchoolCopy& school) {
  fs::path file = school.folder() / "scuola2.txt";
  std::string text = file_text(file);
  ASSERT_FALSE(text.empty());
  const std::string lab = "LABOR:|LAB SCIENZE-Centrale Sede Unica|OR:LU:1-5MA:1-5ME:1-5GI:1-5VE:1-5\t\n";
  replace_once(text, lab,
               lab + "LABOR:|LAB INFO-Centrale Sede Unica|\nGRULLAB:LABORATORI|LAB SCIENZE|LAB INFO|\n");
  for (const char* subject : {"GM:INGLESE", "GM:FRANCESE"}) {
    std::size_t from = text.find(subject);
    ASSERT_NE(from, std::string::npos) << subject;
    std::size_t to = text.find("GM:", from + 3);
    std::string part = text.substr(from, to - from);
    for (const char* klass : {"1A", "2A", "3A", "1B", "2B", "3B"}) {
      std::size_t at = part.find(std::string("\t") + klass + " ");
      ASSERT_NE(at, std::string::npos) << subject << " " << klass;
      at = part.find('\t', at + 1);
      part.insert(at, " GLB:LABORATORI-");
    }
    text.replace(from, to - from, part);
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}

struct GroupLesson {
  std::string klass;
  int day, hour;
  std::string lab;  // empty: none
  bool operator==(const GroupLesson&) const = default;
};

std::ostream& operator<<(std::ostream& out, const GroupLesson& g) {
  return out << g.klass << " day " << g.day << " hour " << g.hour << " '" << g.lab << "'";
}

// Every lesson of a lab group in the tables, in lesson order, with its lab.
std::vector<GroupLesson> group_lessons() {
  std::vector<GroupLesson> out;
  for (int l = 0; l < g_eng_school.lesson_count; ++l) {
    const EngineLesson& x = g_eng_lessons[l];
    if (x.lab_group < 0 || x.class_index >= g_eng_school.real_class_count) continue;
    int r = x.chosen_laboratory;
    out.push_back({g_eng_classes[x.class_index].code, x.day, x.hour,
                   r >= 0 && r < g_eng_school.room_count ? g_eng_rooms[r].name : ""});
  }
  return out;
}

std::string report(const SchoolCopy& school, const char* name) {
  return file_text(school.folder() / "Orario" / (std::string("Orario ") + name + ".txt"));
}

// The reports that name the labs the lessons are in.
const char* const kLabReports[] = {"Tabella Globale LAB", "ITP Laboratorio", "Classi Completo",
                                   "Locali esterni alle Classi", "Professori Orizzontale"};

TEST(GroupLabs, AReloadedWeekKeepsTheLabsTheComputationGave) {
  SchoolCopy school("piccola");
  with_lab_group(school);
  ASSERT_EQ(command_here(school, "CALC:scuola2.txt", 3), 0) << g_status.message;
  std::vector<GroupLesson> computed = group_lessons();
  ASSERT_EQ(computed.size(), 30u);
  std::set<std::string> labs;
  for (const GroupLesson& g : computed) labs.insert(g.lab);
  // Every lesson found a lab, and the second lab served where the first was held.
  EXPECT_EQ(labs, (std::set<std::string>{"LAB INFO", "LAB SCIENZE"}));
  std::map<std::string, std::string> written;
  for (const char* name : kLabReports) {
    written[name] = report(school, name);
    EXPECT_FALSE(written[name].empty()) << name;
  }

  ASSERT_EQ(command_here(school, "REPO:scuola2.txt", -1), 0) << g_status.message;
  EXPECT_EQ(group_lessons(), computed) << "the labs after the reports' reload";
  for (const char* name : kLabReports) EXPECT_EQ(report(school, name), written[name]) << name;

  ASSERT_EQ(command_here(school, "SNOD:scuola2.txt", -1), 0) << g_status.message;
  EXPECT_EQ(group_lessons(), computed) << "the labs after the check's reload";
}

// The allocation of lessons to rooms starts from the labs the lessons are
// in: a lab-group lesson stays in the lab the computation gave it, and no
// lab holds two classes at one hour.
TEST(GroupLabs, TheRoomAllocationKeepsGroupLessonsInTheirLabs) {
  SchoolCopy school("piccola");
  with_lab_group(school);
  ASSERT_EQ(command_here(school, "CALC:scuola2.txt", 3), 0) << g_status.message;
  std::vector<GroupLesson> computed = group_lessons();
  ASSERT_EQ(computed.size(), 30u);

  std::string out;
  const char* allocation = "--seed 3 --time-limit 2 --rooms 5 ASAU:scuola2.txt";
  ASSERT_EQ(run_orario_in(school.folder(), school.root(), allocation, &out), 0) << out;
  room_reading::ClassRooms rooms = room_reading::rooms_of_classes(report(school, "Allocazione Aule"));
  ASSERT_FALSE(rooms.empty());
  for (const GroupLesson& g : computed) {
    ASSERT_FALSE(g.lab.empty()) << g.klass << " " << g.day << " " << g.hour;
    EXPECT_EQ(rooms[g.klass][std::make_pair(g.day, g.hour)], g.lab) << g.klass << " day " << g.day << " hour " << g.hour;
  }
  std::map<std::pair<int, int>, std::set<std::string>> lab_classes;
  for (const auto& [klass, week] : rooms)
    for (const auto& [slot, room] : week)
      if (room.rfind("LAB ", 0) == 0) {
        EXPECT_TRUE(lab_classes[slot].insert(room).second)
            << room << " twice at day " << slot.first << " hour " << slot.second;
      }
}

}  // namespace
