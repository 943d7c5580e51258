// A joined class ("Abbinamento con Classe") chosen on the teaching-post
// constraints page, in the desktop program started as main() starts it on
// the small sample school, where RICCI holds the laboratory hour of
// COLOMBO's SCIENZE in 2A (the sample has COLOMBO himself) and teaches
// SCIENZE in 1B (2 hours) and 2B (1 hour). The engine holds each joined hour
// with one hour of the subject in the joined class, in order, and refuses at
// load a join that puts one teacher in both: RICCI's 1B joined with 2A takes
// both hours of 2A, the lab hour among them; COLOMBO's 2A joined with 1B
// gives his lab hour, RICCI's, RICCI's own hour of 1B. The page refuses both
// when chosen, in the user's language, and keeps the field. RICCI's 2B joined
// with 2A takes only the hour without him: the page takes it, and the engine
// reads the saved school. Pasted on RICCI's 1B with the rest of 2B's
// constraints, that join is left out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "constraints/post_constraints_page.h"
#include "engine/engine_main.h"
#include "engine/status_block.h"
#include "pickers/constraint_copy_panels.h"
#include "platform/test_driver.h"
#include "program_on_sample.h"
#include "schooldata/model_utilities.h"
#include "shell/message_box.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using V = Cvicat;

class JoinedPartnerHours : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  void SetUp() override {
    ProgramInItsOwnProcess::SetUp();
    Replace("LAB:SPECIFICO\t\nCOLOMBO\tSCIENZE\t2A 1\t", "LAB:SPECIFICO\t\nRICCI\tSCIENZE\t2A 1\t");
    Replace("RICCI\t2B 2\t", "RICCI\t2B 1\t");
  }
  // The SCIENZE post of `teacher` in the class shown `label`.
  static int PostOf(const char* teacher, const char* label) {
    const UiTeacher& t = g_ui_teachers[Teacher(teacher)];
    for (int p = 0; p < int(t.post_count); ++p)
      if (!t.posts[p].copy && std::strcmp(g_ui_structure.subjects[t.posts[p].subject].name, "SCIENZE") == 0 &&
          t.posts[p].class_index == og_find_class_by_label(label))
        return p;
    ADD_FAILURE() << teacher << " has no SCIENZE in " << label;
    return 0;
  }
  static UiTeachingPost& Post(const char* teacher, const char* label) {
    return g_ui_teachers[Teacher(teacher)].posts[PostOf(teacher, label)];
  }
  void SelectPost(Dialog& page, const char* teacher, const char* label) {
    auto* list = static_cast<ListView*>(page.GetDlgItem(V::kPostListId));
    EXPECT_TRUE(ui.Select(page, V::kPostListId, list->FindItemByData(-1, std::uintptr_t(PostOf(teacher, label)))));
  }
  std::string LastBox() { return ui.boxes().empty() ? "" : ui.boxes().back().texts.at(0); }
  // Chooses `joined` for the SCIENZE post of `teacher` in `label`, its
  // refusal answered when `refused`; the text of the box it brings, if any.
  std::string Choose(Dialog& page, const char* teacher, const char* label, const char* joined, bool refused) {
    EXPECT_TRUE(ui.Select(page, V::kTeacherListId, teacher));
    SelectPost(page, teacher, label);
    std::size_t boxes = ui.boxes().size();
    if (refused) ui.PressInNextModal(CMessageBox::kButtonIds[0]);
    EXPECT_TRUE(ui.Select(page, V::kPanels[0].joined, std::string_view(joined)));
    return ui.boxes().size() > boxes ? ui.boxes().back().texts.at(0) : "";
  }
};

TEST_F(JoinedPartnerHours, AJoinWithTheTeachersOwnLabHoursIsRefusedWhenChosen) {
  Run([&] {
    ASSERT_TRUE(alfadlg_go_to_page(kPageVicat));
    Dialog& page = *g_current_page;
    const std::string said = Choose(page, "RICCI", "1B", "2A", true);
    EXPECT_EQ(said.rfind("Classe abbinata dove lo stesso Professore \xE8 compresente nella stessa materia (RICCI)", 0),
              0u)
        << said;
    EXPECT_EQ(+Post("RICCI", "1B").own.joined_class, -1);
    EXPECT_EQ(ui.Text(page, V::kPanels[0].joined).find("2A"), std::string::npos);

    g_language = 2;
    const std::string told = Choose(page, "COLOMBO", "2A", "1B", true);
    g_language = 0;
    EXPECT_EQ(told.rfind("Joined class where the same teacher also teaches the same subject as co-teacher (RICCI)", 0),
              0u)
        << told;
    EXPECT_EQ(+Post("COLOMBO", "2A").own.joined_class, -1);

    // The hour of 2A without RICCI: taken, saved, and read by the engine.
    EXPECT_EQ(Choose(page, "RICCI", "2B", "2A", false), "");
    EXPECT_EQ(+Post("RICCI", "2B").own.joined_class, og_find_class_by_label("2A"));
    ASSERT_TRUE(ui.Select(page, V::kPanels[0].placement, 2));  // "MAI prime o ultime ore", pasted too
    std::size_t boxes = ui.boxes().size();
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(ui.boxes().size(), boxes) << LastBox();

    // Its constraints pasted on RICCI's 1B leave out the join, which there
    // would take the lab hour.
    SelectPost(page, "RICCI", "1B");
    SelectPost(page, "RICCI", "2B");
    ASSERT_TRUE(g_copypas.IsWindowVisible());
    ui.Click(g_copypas, Ccopypas::kCopyId);
    SelectPost(page, "RICCI", "1B");
    ASSERT_TRUE(ui.IsEnabled(g_copypas, Ccopypas::kPasteId));
    ui.Click(g_copypas, Ccopypas::kPasteId);
    EXPECT_EQ(Post("RICCI", "1B").own.placement, 2) << "the rest is pasted";
    EXPECT_EQ(+Post("RICCI", "1B").own.joined_class, -1);
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(ui.boxes().size(), boxes) << LastBox();

    const std::string saved = SavedDescription();
    EXPECT_NE(saved.find("RICCI\t2B 1 I:2A"), std::string::npos);
    EXPECT_EQ(saved.find("1B 2 I:"), std::string::npos);
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
  });
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

}  // namespace
