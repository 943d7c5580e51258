// The pages that change hours in bulk refuse, at the click, a change that
// would bring a join the engine refuses, as the teachers and lessons-by-class
// pages do. The desktop program runs as main() starts it on the small
// sample, where RICCI's SCIENZE in 1B (2 hours, the second with a lab
// partner) is joined with 2A: the engine holds those two hours with the
// first two hours of SCIENZE in 2A, in teacher order. Hours that put the
// lab partner's own hour, or an hour he shares, second in that order would
// have him in 1B's lab and in 2A at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/engine_main.h"
#include "engine/status_block.h"
#include "platform/paths.h"
#include "program_on_sample.h"
#include "schooldata/model_utilities.h"
#include "schooldata/school_files.h"
#include "shell/app_startup.h"
#include "shell/frame.h"
#include "shell/message_box.h"
#include "structure/quick_entry_page.h"
#include "structure/week_split.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using Q = Cproqui;

// Seeds of the split's search: the first gives a week that brings the
// join, the second none.
constexpr std::uint32_t kRefusedSeed = 1, kTakenSeed = 3;

class JoinsRefusedInBulk : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  void SetUp() override {
    ProgramInItsOwnProcess::SetUp();
    Replace("RICCI\t1B 2\t", "RICCI\t1B 2 I:2A\t");
  }
  std::string LastBox() { return ui.boxes().empty() ? "" : ui.boxes().back().texts.at(0); }
  // The text of the box `click` brings, "" when none: answered when one is
  // `expected`, else one that comes is the driver's problem.
  std::string BoxOf(const std::function<void()>& click, bool expected) {
    std::size_t boxes = ui.boxes().size();
    if (expected) ui.PressInNextModal(CMessageBox::kButtonIds[0]);
    click();
    return ui.boxes().size() > boxes ? LastBox() : "";
  }
};

// Quick entry: the rows wait in the page until the save, so the posts they
// will make are judged when a row is added, changed or deleted.
TEST_F(JoinsRefusedInBulk, QuickEntryRefusesARowThatBringsSuchAJoin) {
  Replace("RICCI\tSCIENZE\t1B 1", "BIANCHI\tSCIENZE\t1B 1");  // BIANCHI, RICCI's lab partner in 1B
  Replace("\t2A 6\t", "\t2A 2\t");                             // room in 2A's week
  Run([&] {
    ASSERT_TRUE(alfadlg_go_to_page(kPageProqui));
    auto& quick = static_cast<Cproqui&>(*g_current_page);
    const std::size_t rows = quick.Rows().size();
    auto add = [&](const char* teacher, int hours, bool refused) {
      ui.Select(quick, Q::kTeacherId, std::string_view(teacher));
      ui.Select(quick, Q::kSubjectId, std::string_view("SCIENZE"));
      ui.Select(quick, Q::kClassId, std::string_view("2A"));
      ui.Select(quick, Q::kHoursId, hours - 1);
      return BoxOf([&] { ui.Click(quick, Q::kAddId); }, refused);
    };
    auto select_last_of = [&](const char* teacher) {
      auto* list = static_cast<ListView*>(quick.GetDlgItem(Q::kListId));
      int found = -1;
      for (int r = 0; r < list->GetItemCount(); ++r)
        if (quick.Rows()[list->GetItemData(r)].teacher == Teacher(teacher)) found = r;
      ASSERT_GE(found, 0) << teacher;
      ui.Select(quick, Q::kListId, found);
    };

    // BIANCHI's two hours would come first in 2A: refused, in German too.
    g_language = 1;
    std::string said = add("BIANCHI", 2, true);
    g_language = 0;
    EXPECT_EQ(said.rfind("Gekoppelte Klasse, in der derselbe Lehrer im selben Fach mitunterrichtet (BIANCHI): der "
                         "Lehrauftrag SCIENZE von RICCI in 1B ist mit der Klasse 2A gekoppelt",
                         0),
              0u)
        << said;
    EXPECT_EQ(quick.Rows().size(), rows);
    // Two of ROSSI's first, then one of BIANCHI's: taken.
    EXPECT_EQ(add("ROSSI", 2, false), "");
    EXPECT_EQ(add("BIANCHI", 1, false), "");
    ASSERT_EQ(quick.Rows().size(), rows + 2);
    // One of ROSSI's hours less puts BIANCHI's second: refused, the row as
    // it was.
    select_last_of("ROSSI");
    said = BoxOf([&] { ui.Click(quick, Q::kRowMinusId); }, true);
    EXPECT_EQ(said.rfind("Classe abbinata dove lo stesso Professore \xE8 compresente nella stessa materia (BIANCHI): "
                         "la cattedra di SCIENZE di RICCI in 1B \xE8 abbinata alla classe 2A",
                         0),
              0u)
        << said;
    EXPECT_EQ(+quick.Rows()[rows].hours, 2);
    // ROSSI's row deleted leaves COLOMBO's hours second: taken.
    select_last_of("ROSSI");
    EXPECT_EQ(BoxOf([&] { ui.Click(quick, Q::kDeleteId); }, false), "");
    EXPECT_LT(quick.Rows()[rows].number, 0);


    // Saved without a word, and the engine reads it.
    EXPECT_EQ(BoxOf([&] { ui.Click(quick, Q::kSaveId); }, false), "");
    EXPECT_NE(SavedDescription().find("BIANCHI\t2A 1"), std::string::npos);
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
  });
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The three-week split: a week with fewer hours can give RICCI's joined
// hours other hours of 2A than the whole week does. COLOMBO is RICCI's lab
// partner in 1B and BIANCHI's two SCIENZE hours in 2A come first; a week
// where BIANCHI has fewer of them than RICCI would put COLOMBO's hour
// against RICCI's lab hour. No week folder is written then; a split whose
// weeks all compute is saved.
TEST_F(JoinsRefusedInBulk, TheWeekSplitSavesNoWeekThatBringsSuchAJoin) {
  Replace("RICCI\tSCIENZE\t1B 1", "COLOMBO\tSCIENZE\t1B 1");
  Replace("GM:INGLESE\t", "GM:SCIENZE\t\nBIANCHI\t2A 2\t\n\nGM:INGLESE\t");
  Run([&] {
    ASSERT_TRUE(alfadlg_go_to_page(kPageConfigMenu));
    auto split = [&](std::uint32_t seed, bool refused) {
      Ccreate_crux tool;
      tool.m_trial_limit = 3;
      tool.m_seed = seed;
      std::string said;
      ui.OnNextModal([&](Dialog& d) {
        ui.Click(d, Ccreate_crux::kStartId);
        tool.WaitForSearch();
        ui.Pump();
        said = BoxOf([&] { ui.Click(d, Ccreate_crux::kSaveId); }, refused);
        ui.Click(d, Ccreate_crux::kEndId);
      });
      tool.DoModal();
      return said;
    };
    auto week_written = [&](char letter) {
      return kt_app_test::fs::exists(
          kt::translate_path(og_current_folder_path() + "_Settimana_" + letter + "\\scuola2.txt"));
    };
    const std::string said = split(kRefusedSeed, true);
    EXPECT_EQ(said.rfind("Classe abbinata dove lo stesso Professore \xE8 compresente nella stessa materia (COLOMBO): "
                         "la cattedra di SCIENZE di RICCI in 1B \xE8 abbinata alla classe 2A",
                         0),
              0u)
        << said;
    for (char letter : {'A', 'B', 'C'}) EXPECT_FALSE(week_written(letter)) << letter;
    EXPECT_EQ(split(kTakenSeed, false), "");
    // Each week school computes: the engine reads it in its own folder.
    const std::string school = og_current_folder_path();
    for (char letter : {'A', 'B', 'C'}) {
      ASSERT_TRUE(week_written(letter)) << letter;
      ASSERT_TRUE(og_set_current_folder((school + "_Settimana_" + letter).c_str()));
      const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
      EXPECT_EQ(or_main(0, 2, argv), 0) << letter << ": " << g_status.message;
      ASSERT_TRUE(og_set_current_folder(school.c_str()));
    }
  });
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

}  // namespace
