// A joined class ("Abbinamento con Classe") pasted by the copy panel of the
// teaching-post constraints page, in the desktop program started as main()
// starts it on the small sample school: ROSSI teaches ITALIANO in 1A and 2A,
// BIANCHI in 3A and 1B. ROSSI's ITALIANO in 1A is joined, on the page, with
// 3A (BIANCHI's class: accepted), and its constraints copied. The paste kept
// the joined class everywhere, so BIANCHI's ITALIANO in 3A was joined with
// its own class and his ITALIANO in 1B with 3A, where he teaches ITALIANO
// himself: both refused when chosen by hand ("La classe abbinata deve avere
// la stessa materia ed essere di un ALTRO Professore."), and the engine,
// given such a line, holds the teacher's own hours of 3A together in pairs.
// A paste now drops such a joined class and keeps the rest of what it copies;
// ROSSI's ITALIANO in 2A, joined with 3A, is taken.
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

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using V = Cvicat;
using P = Ccopypas;

class PastedJoinedClass : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  static int Subject(const char* name) {
    for (int s = 0; s < og_subject_count(); ++s)
      if (std::strcmp(g_ui_structure.subjects[s].name, name) == 0) return s;
    ADD_FAILURE() << "no subject " << name;
    return 0;
  }
  // The post of `teacher` teaching `subject` in the class shown `label`.
  static int PostOf(const char* teacher, const char* subject, const char* label) {
    const UiTeacher& t = g_ui_teachers[Teacher(teacher)];
    for (int p = 0; p < int(t.post_count); ++p)
      if (!t.posts[p].copy && t.posts[p].subject == Subject(subject) &&
          t.posts[p].class_index == og_find_class_by_label(label))
        return p;
    ADD_FAILURE() << teacher << " has no " << subject << " in " << label;
    return 0;
  }
  static UiTeachingPost& Post(const char* teacher, const char* subject, const char* label) {
    return g_ui_teachers[Teacher(teacher)].posts[PostOf(teacher, subject, label)];
  }
  void SelectPost(Dialog& page, const char* teacher, const char* label) {
    auto* list = static_cast<ListView*>(page.GetDlgItem(V::kPostListId));
    int post = PostOf(teacher, "ITALIANO", label);
    ASSERT_TRUE(ui.Select(page, V::kPostListId, list->FindItemByData(-1, std::uintptr_t(post))));
  }
  std::string LastBox() { return ui.boxes().empty() ? "" : ui.boxes().back().texts.at(0); }
};

TEST_F(PastedJoinedClass, APasteDropsAJoinedClassThePageWouldRefuse) {
  Run([&] {
    ASSERT_TRUE(alfadlg_go_to_page(kPageVicat));
    Dialog& page = *g_current_page;
    ASSERT_TRUE(ui.Select(page, V::kTeacherListId, "ROSSI"));
    SelectPost(page, "ROSSI", "1A");
    ASSERT_TRUE(ui.Select(page, V::kPanels[0].joined, std::string_view("3A")));
    const int class_3a = og_find_class_by_label("3A");
    ASSERT_EQ(+Post("ROSSI", "ITALIANO", "1A").own.joined_class, class_3a) << LastBox();
    ASSERT_TRUE(ui.Select(page, V::kPanels[0].placement, 2));  // "MAI prime o ultime ore", carried too
    ASSERT_EQ(Post("ROSSI", "ITALIANO", "1A").own.placement, 2);
    ui.Click(page, V::kSaveId);
    // Chosen again with its constraints, the post is offered for copying.
    SelectPost(page, "ROSSI", "2A");
    SelectPost(page, "ROSSI", "1A");
    ASSERT_TRUE(g_copypas.IsWindowVisible());
    ui.Click(g_copypas, P::kCopyId);

    ASSERT_TRUE(ui.Select(page, V::kTeacherListId, "BIANCHI"));
    std::size_t boxes = ui.boxes().size();
    struct Case {
      const char* id;
      const char* label;  // BIANCHI's ITALIANO
    };
    const Case cases[] = {
        {"joined with its own class", "3A"},
        {"joined with a class of the teacher's own subject", "1B"},
    };
    for (const Case& c : cases) {
      SelectPost(page, "BIANCHI", c.label);
      ASSERT_TRUE(ui.IsEnabled(g_copypas, P::kPasteId)) << c.id;
      ui.Click(g_copypas, P::kPasteId);
      const UiTeachingPost& pasted = Post("BIANCHI", "ITALIANO", c.label);
      EXPECT_EQ(+pasted.own.joined_class, -1) << c.id;
      EXPECT_EQ(+pasted.partner_part.joined_class, -1) << c.id;
      EXPECT_EQ(pasted.own.placement, 2) << c.id << ": the rest is pasted";
      EXPECT_EQ(ui.Text(page, V::kPanels[0].joined).find("3A"), std::string::npos) << c.id;
    }
    // Every ITALIANO post of 6 hours: ROSSI's in 2A takes the joined class.
    SelectPost(page, "BIANCHI", "3A");
    ASSERT_TRUE(ui.IsEnabled(g_copypas, P::kPasteEveryoneId));
    ui.Click(g_copypas, P::kPasteEveryoneId);
    EXPECT_EQ(+Post("ROSSI", "ITALIANO", "2A").own.joined_class, class_3a);
    for (const Case& c : cases) EXPECT_EQ(+Post("BIANCHI", "ITALIANO", c.label).own.joined_class, -1) << c.id;

    // BIANCHI saves without the page's refusal, and the engine reads the school.
    ui.Click(page, V::kSaveId);
    EXPECT_EQ(ui.boxes().size(), boxes) << LastBox();
    const std::string saved = SavedDescription();
    EXPECT_NE(saved.find("1A 6 I:3A"), std::string::npos);
    EXPECT_NE(saved.find("2A 6 I:3A"), std::string::npos);
    EXPECT_EQ(saved.find("3A 6 I:"), std::string::npos);
    EXPECT_EQ(saved.find("1B 6 I:"), std::string::npos);
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;
  });
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

}  // namespace
