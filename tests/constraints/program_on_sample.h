// The desktop program started as main() starts it on a copy of the small
// sample school, driven in a process of its own: start-up installs the
// program's pages and hooks for the rest of the process (the unsaved-changes
// question among them), which the other tests of this program, each driving
// one page alone, do not expect to find.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_main.h"
#include "engine/model.h"
#include "engine/status_block.h"
#include "fresh_process.h"
#include "schooldata/model_utilities.h"
#include "schooldata/school_file_lines.h"
#include "schooldata/ui_school_model.h"
#include "shell/frame_test_support.h"

namespace kt_constraints_test {

class ProgramInItsOwnProcess : public kt_app_test::TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    copy_example("piccola", "piccola");
    write(data_root() / "plenixstatus.txt", "CURDIR:\\KestrinTempusDati\\piccola\n");
  }
  kt_app_test::fs::path School() const { return data_root() / "piccola"; }
  // The sample's description with its first `from` replaced by `to`.
  void Replace(const std::string& from, const std::string& to) {
    kt_app_test::fs::path file = School() / "scuola2.txt";
    std::string text = read(file);
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    write(file, text);
  }
  // The loaded teacher named `name`.
  static int Teacher(const char* name) {
    for (int t = 0; t < og_teacher_count(); ++t)
      if (std::strcmp(g_ui_teachers[t].name, name) == 0) return t;
    ADD_FAILURE() << "no teacher " << name;
    return 0;
  }
  // The sample's constraint line of a teacher replaced by `line`.
  void SetLine(const std::string& teacher, const std::string& line) {
    kt_app_test::fs::path file = School() / "scuola2.txt";
    std::string text = read(file);
    std::size_t at = text.find("V:\t" + teacher + "\t");
    ASSERT_NE(at, std::string::npos) << teacher;
    text.replace(at, text.find('\n', at) - at, line);
    write(file, text);
  }
  // The school's days table ("IGGIORNI:") set to `pairs`, and the sample's
  // saved week beside it, so that "SNOD:" derives the days the engine
  // applies.
  void SetDaysTableAndWeek(const std::string& pairs) {
    kt_app_test::fs::path file = School() / "scuola2.txt";
    std::string text = read(file);
    const std::string rule = "MAXBUDAY:\t9-0\t\n";
    std::size_t at = text.find(rule);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + rule.size(), "IGGIORNI:\t" + pairs + "\t\n");
    write(file, text);
    SetSavedWeek();
  }
  // The sample's saved week, which "SNOD:" needs beside the description.
  void SetSavedWeek() {
    write(School() / "savego.txt",
          read(kt_app_test::fs::path(KT_TEST_DATA) / "savefiles" / "piccola-savego.txt"));
  }
  // The least and most working days the engine derives for `teacher`,
  // read by "SNOD:" in the school folder (the program's current folder).
  static std::vector<int> EngineDays(const std::string& teacher) {
    const char* argv[] = {"orario", "SNOD:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
    for (int t = 0; t < g_eng_school.teacher_count; ++t)
      if (g_eng_teachers[t].name == teacher)
        return {g_eng_teachers[t].min_working_days, g_eng_teachers[t].max_working_days};
    return {};
  }
  // The saved constraint line of a teacher, in clear.
  std::string SavedLine(const std::string& teacher) const {
    std::string found, key = "V:\t" + teacher + "\t";
    og_read_school_lines((School() / "scuola2.txt").string(), [&](const std::string& line) {
      if (line.rfind(key, 0) == 0) found = line;
      return true;
    }, nullptr);
    return found;
  }
  // The whole saved description, in clear, a line each.
  std::string SavedDescription() const {
    std::string saved;
    og_read_school_lines((School() / "scuola2.txt").string(), [&](const std::string& line) {
      saved += line + "\n";
      return true;
    }, nullptr);
    return saved;
  }
  // Starts the program; `steps` run inside the frame, then Esc on the home
  // page ends it.
  void Run(const std::function<void()>& steps) {
    KT_IN_FRESH_PROCESS({
      kestrintempus_install();
      kt_app_test::run_program(ui, steps);
    });
  }
  kt::ui::TestDriver ui;
};

}  // namespace kt_constraints_test
