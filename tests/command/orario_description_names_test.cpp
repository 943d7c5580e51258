// Names of a school's description that reach report file names (the
// buildings, the study track at the end of a class code) and the other names
// beside them (a lab, a shared room, a teacher), set to what a received
// school can bring: a name that climbs out of the folder, an absolute one, a
// backslash, a drive, 300 characters, only dots. The orario program writes
// nothing outside the school folder, makes no folder of a name in its output
// folder, and the reports carry the names made safe.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "orario_run_support.h"

namespace {

namespace fs = std::filesystem;
using engine_test::read_file;
using engine_test::TempDir;
using engine_test::write_file;
using orario_test::Outcome;
using orario_test::run_orario;

// Every path below `root` by its relative name, those below `skip` left out.
std::set<std::string> tree(const fs::path& root, const fs::path& skip) {
  std::set<std::string> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path() == skip) {
      it.disable_recursion_pending();
      continue;
    }
    out.insert(fs::relative(it->path(), root).string());
  }
  return out;
}

// `text` with every `from` replaced by `to`; `from` must be there.
std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  std::size_t n = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()), ++n)
    text.replace(at, from.size(), to);
  EXPECT_GT(n, 0u) << from;
  return text;
}

// The sample school with `edit` made to its description and its saved week,
// in a folder two levels below `root`; orario makes its reports there. What
// appears in `root` outside the school folder, and any folder in the school
// folder that is not an output folder, fails the test.
Outcome reports_of(const fs::path& root, const std::string& id, const std::function<std::string(std::string)>& edit) {
  fs::path school = root / "a" / "b" / "liceo";
  fs::create_directories(school);
  write_file((school / "scuola2.txt").string(), edit(read_file(std::string(KT_SOURCE_DIR) + "/examples/liceo/scuola2.txt")));
  write_file((school / "savego.txt").string(), read_file(std::string(KT_TEST_DATA) + "/savefiles/liceo-savego.txt"));
  std::set<std::string> before = tree(root, school);
  Outcome o = run_orario(school, "", "REPO:scuola2.txt");
  EXPECT_EQ(tree(root, school), before) << id << ": " << o.err;
  for (const std::string& name : tree(school, school / "Orario" / "HTML"))
    if (fs::is_directory(school / name))
      EXPECT_TRUE(name == "Orario" || name == "Orario/HTML" || name == "Orario/Tabelle Ingrandite") << id << ": " << name;
  return o;
}

TEST(OrarioDescriptionNames, NothingIsWrittenOutsideTheSchoolFolder) {
  struct Case {
    const char* id;
    std::string name;             // a building's, lab's, shared room's, then teacher's name
    const char* track;            // the study track of the scientific classes ("1AS")
    const char* building_report;  // the building's report in "Orario" (names are read in capitals)
  } cases[] = {
      {"climb", "X/../../../A.TXT", "/", "Orario Plesso_X_.._.._.._A.TXT"},
      {"up", "../", ".", "Orario Plesso_.._.txt"},
      {"absolute", "/abs", "/", "Orario Plesso__ABS.txt"},
      {"backslash", "a\\b", "\\", "Orario Plesso_A_B.txt"},
      {"drive", "C:", ":", "Orario Plesso_C_.txt"},
      {"long", std::string(300, 'L'), "K", "Orario Plesso_LLLLLLLLLLLLLLLLLLLL.txt"},
      {"dots", "....", ".", "Orario Plesso_.....txt"},
  };
  for (const Case& c : cases) {
    TempDir root;
    Outcome o = reports_of(root.path(), c.id, [&](std::string text) {
      for (const char* name : {"SEDE CENTRALE", "LAB FISICA", "PALESTRINA"}) text = replace_all(text, name, c.name);
      text = std::regex_replace(text, std::regex("\\b([1-5][ABC])S\\b"), std::string("$1") + c.track);
      return replace_all(text, "S-SCI", std::string(c.track) + "-SCI");
    });
    EXPECT_EQ(o.status, 0) << c.id << ": " << o.err;
    EXPECT_TRUE(fs::is_regular_file(root.path() / "a/b/liceo/Orario" / c.building_report)) << c.id;
    // A teacher's name reaches no file name; the engine refuses some of these.
    TempDir teacher_root;
    reports_of(teacher_root.path(), std::string(c.id) + " teacher",
               [&](std::string text) { return replace_all(text, "FONTANA", c.name); });
  }
}

}  // namespace
