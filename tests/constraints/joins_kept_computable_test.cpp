// A join made on the teaching-post constraints page meets the teacher's own
// lab or conversation hours later, on the pages that change partners and
// hours. The desktop program runs as main() starts it on the small sample,
// where COLOMBO holds his SCIENZE lab hour in 2A alone and RICCI's SCIENZE
// in 1B (2 hours) is joined with 2A: the engine holds those two hours with
// COLOMBO's two hours of 2A, and accepts it. RICCI made COLOMBO's lab
// partner in 2A would be in 1B and in 2A's lab at once; COLOMBO made
// RICCI's lab partner in 1B would be in 1B's lab and in 2A. Both pages that
// make a partner (teachers and posts, lessons by class) refuse it, name the
// post and its class, and keep the post as it was; another partner is
// taken, and the engine reads the school saved with it. A school that holds
// such a join already (a file written before) says so when it is saved.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/engine_main.h"
#include "engine/status_block.h"
#include "program_on_sample.h"
#include "schooldata/model_utilities.h"
#include "shell/frame.h"
#include "shell/message_box.h"
#include "structure/input_box.h"
#include "structure/lessons_by_class_page.h"
#include "structure/teacher_page.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;

constexpr const char* kRefused =
    "Classe abbinata dove lo stesso Professore \xE8 compresente nella stessa materia (RICCI): la cattedra di SCIENZE "
    "di RICCI in 1B \xE8 abbinata alla classe 2A";

class JoinsKeptComputable : public kt_constraints_test::ProgramInItsOwnProcess {
 protected:
  void SetUp() override {
    ProgramInItsOwnProcess::SetUp();
    Replace("RICCI\t1B 2\t", "RICCI\t1B 2 I:2A\t");
  }
  // The SCIENZE post of `teacher` in `label` that has a lab.
  static int LabPost(const char* teacher, const char* label) {
    const UiTeacher& t = g_ui_teachers[Teacher(teacher)];
    for (int p = 0; p < int(t.post_count); ++p)
      if (!t.posts[p].copy && t.posts[p].lab >= 0 && t.posts[p].class_index == og_find_class_by_label(label))
        return p;
    ADD_FAILURE() << teacher << " has no lab post in " << label;
    return 0;
  }
  static UiTeachingPost& Post(const char* teacher, const char* label) {
    return g_ui_teachers[Teacher(teacher)].posts[LabPost(teacher, label)];
  }
  std::string LastBox() { return ui.boxes().empty() ? "" : ui.boxes().back().texts.at(0); }
  // On the teachers page: `partner` chosen for the lab post of `teacher` in
  // `label`, its refusal answered when `refused`; the text of the box it
  // brings, if any.
  std::string ChoosePartner(const char* teacher, const char* label, const char* partner, bool refused) {
    Dialog& page = *g_current_page;
    EXPECT_TRUE(ui.Select(page, Cprocat::kTeacherListId, teacher));
    auto* list = static_cast<ListView*>(page.GetDlgItem(Cprocat::kPostListId));
    EXPECT_TRUE(
        ui.Select(page, Cprocat::kPostListId, list->FindItemByData(-1, std::uintptr_t(LabPost(teacher, label)))));
    std::size_t boxes = ui.boxes().size();
    if (refused) ui.PressInNextModal(CMessageBox::kButtonIds[0]);
    EXPECT_TRUE(ui.Select(page, Cprocat::kPartnerId, std::string_view(partner)));
    return ui.boxes().size() > boxes ? LastBox() : "";
  }
};

TEST_F(JoinsKeptComputable, ThePartnerPagesRefuseAPartnerThatMeetsAJoin) {
  Run([&] {
    ASSERT_TRUE(alfadlg_go_to_page(kPageProcat));
    ASSERT_NE(g_current_page, nullptr);

    // Teachers and posts: RICCI as COLOMBO's lab partner in 2A.
    std::string said = ChoosePartner("COLOMBO", "2A", "RICCI", true);
    EXPECT_EQ(said.rfind(kRefused, 0), 0u) << said;
    EXPECT_EQ(+Post("COLOMBO", "2A").partner, Teacher("COLOMBO"));
    // COLOMBO as RICCI's lab partner in 1B, in English: the partner named
    // is COLOMBO, who would teach 2A.
    g_language = 2;
    said = ChoosePartner("RICCI", "1B", "COLOMBO", true);
    g_language = 0;
    EXPECT_EQ(said.rfind("Joined class where the same teacher also teaches the same subject as co-teacher (COLOMBO): "
                         "the post of SCIENZE of RICCI in 1B is joined with class 2A",
                         0),
              0u)
        << said;
    EXPECT_EQ(+Post("RICCI", "1B").partner, Teacher("RICCI"));
    // Another partner meets nothing: taken.
    EXPECT_EQ(ChoosePartner("COLOMBO", "2A", "BIANCHI", false), "");
    EXPECT_EQ(+Post("COLOMBO", "2A").partner, Teacher("BIANCHI"));
    std::size_t boxes = ui.boxes().size();
    ui.Click(*g_current_page, Cprocat::kSaveId);
    EXPECT_EQ(ui.boxes().size(), boxes) << LastBox();
    EXPECT_NE(SavedDescription().find("RICCI\t1B 2 I:2A"), std::string::npos);
    const char* argv[] = {"orario", "SYNT:scuola2.txt", nullptr};
    EXPECT_EQ(or_main(0, 2, argv), 0) << g_status.message;

    // Lessons by class: RICCI as second teacher of COLOMBO's lab hour in 2A
    // (now BIANCHI's): refused, the rows as they were.
    ASSERT_TRUE(alfadlg_go_to_page(kPageLacoco));
    auto& lessons = static_cast<Clacoco&>(*g_current_page);
    ASSERT_TRUE(ui.Select(lessons, Clacoco::kClassId, std::string_view("2A")));
    int lab_row = -1;
    for (std::size_t i = 0; i < lessons.Rows().size() && lab_row < 0; ++i)
      if (lessons.Rows()[i].teacher == Teacher("COLOMBO") && lessons.Rows()[i].second_teacher == Teacher("BIANCHI"))
        lab_row = int(i);
    ASSERT_GE(lab_row, 0);
    const std::size_t rows = lessons.Rows().size();
    lessons.ShowHour(lab_row, 7);
    boxes = ui.boxes().size();
    ui.PressInNextModal(CMessageBox::kButtonIds[0]);
    EXPECT_TRUE(ui.Select(lessons, Clacoco::kSecondId, std::string_view("RICCI")));
    ASSERT_GT(ui.boxes().size(), boxes);
    EXPECT_EQ(LastBox().rfind(kRefused, 0), 0u) << LastBox();
    EXPECT_EQ(+Post("COLOMBO", "2A").partner, Teacher("BIANCHI"));
    EXPECT_EQ(+Post("COLOMBO", "2A").partner_part.hours, 1);
    EXPECT_EQ(lessons.Rows().size(), rows);
    EXPECT_EQ(lessons.Rows()[std::size_t(lab_row)].second_teacher, Teacher("BIANCHI"));
  });
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

TEST_F(JoinsKeptComputable, ASaveThatKeepsSuchAJoinSaysWhichPostAndClass) {
  // Written before the pages refused it: RICCI holds COLOMBO's lab hour in
  // 2A, which RICCI's joined 1B would take.
  Replace("LAB:SPECIFICO\t\nCOLOMBO\tSCIENZE\t2A 1\t", "LAB:SPECIFICO\t\nRICCI\tSCIENZE\t2A 1\t");
  Run([&] {
    ASSERT_TRUE(alfadlg_go_to_page(kPageProcat));
    ASSERT_NE(g_current_page, nullptr);
    std::size_t boxes = ui.boxes().size();
    ui.PressInNextModal(CMessageBox::kButtonIds[0]);
    ui.Click(*g_current_page, Cprocat::kSaveId);
    ASSERT_EQ(ui.boxes().size(), boxes + 1);
    EXPECT_EQ(LastBox().rfind(kRefused, 0), 0u) << LastBox();
    EXPECT_NE(LastBox().find("I dati sono salvati"), std::string::npos) << LastBox();
    // Saved as the officer left it: neither the join nor the partner dropped.
    const std::string saved = SavedDescription();
    EXPECT_NE(saved.find("RICCI\t1B 2 I:2A"), std::string::npos);
    EXPECT_NE(saved.find("RICCI\tSCIENZE\t2A 1"), std::string::npos);
  });
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// A refused change on the lessons-by-class page goes back whole, with what
// the change made on the way. COLOMBO is RICCI's lab partner in 1B and
// BIANCHI teaches SCIENZE in 2A (2 hours): RICCI's two joined hours are held
// with BIANCHI's, and the engine accepts it. One of BIANCHI's hours given to
// a teacher made there ("nuovo"), or joined into COLOMBO's frontal hour (a
// conversation subject made for it), leaves COLOMBO's hours next in 2A for
// RICCI's lab hour: refused, and neither the teacher nor the subject stays.
TEST_F(JoinsKeptComputable, ARefusedChangeTakesBackTheTeacherOrSubjectItMade) {
  Replace("RICCI\tSCIENZE\t1B 1", "COLOMBO\tSCIENZE\t1B 1");
  Replace("GM:INGLESE\t", "GM:SCIENZE\t\nBIANCHI\t2A 2\t\n\nGM:INGLESE\t");
  const std::string refused =
      "Classe abbinata dove lo stesso Professore \xE8 compresente nella stessa materia (COLOMBO): la cattedra di "
      "SCIENZE di RICCI in 1B \xE8 abbinata alla classe 2A";
  Run([&] {
    ASSERT_TRUE(alfadlg_go_to_page(kPageLacoco));
    auto& lessons = static_cast<Clacoco&>(*g_current_page);
    ASSERT_TRUE(ui.Select(lessons, Clacoco::kClassId, std::string_view("2A")));
    const int teachers = og_teacher_count(), subjects = og_subject_count();
    const std::size_t rows = lessons.Rows().size();
    const UiTeacher bianchi = g_ui_teachers[Teacher("BIANCHI")], colombo = g_ui_teachers[Teacher("COLOMBO")];
    const bool changed = og_school_changed();
    int science = -1;
    for (int s = 0; s < subjects; ++s)
      if (std::strcmp(g_ui_structure.subjects[s].name, "SCIENZE") == 0) science = s;
    auto frontal_row = [&](const char* teacher) {
      for (std::size_t i = 0; i < lessons.Rows().size(); ++i) {
        const ClassHourRow& r = lessons.Rows()[i];
        if (r.teacher == Teacher(teacher) && r.subject == science && r.lab < 0 &&
            r.second_teacher < 0)
          return int(i);
      }
      ADD_FAILURE() << "no frontal SCIENZE hour of " << teacher;
      return 0;
    };
    auto as_before = [&](const char* step) {
      EXPECT_EQ(og_teacher_count(), teachers) << step;
      EXPECT_EQ(og_subject_count(), subjects) << step;
      EXPECT_EQ(std::memcmp(&g_ui_teachers[Teacher("BIANCHI")], &bianchi, sizeof bianchi), 0) << step;
      EXPECT_EQ(std::memcmp(&g_ui_teachers[Teacher("COLOMBO")], &colombo, sizeof colombo), 0) << step;
      EXPECT_EQ(lessons.Rows().size(), rows) << step;
      EXPECT_EQ(og_school_changed(), changed) << step;
    };

    // BIANCHI's hour to a new teacher.
    lessons.ShowHour(frontal_row("BIANCHI"), 2);
    std::size_t boxes = ui.boxes().size();
    ui.OnNextModal([&](Dialog& d) {
      ui.Type(d, Ccasella::kEdit1Id, "NUOVI");
      ui.Click(d, kIdOk);
    });
    ui.PressInNextModal(CMessageBox::kButtonIds[0]);
    ui.Click(lessons, Clacoco::kNewTeacherId);
    ASSERT_GT(ui.boxes().size(), boxes);
    EXPECT_EQ(LastBox().rfind(refused, 0), 0u) << LastBox();
    as_before("new teacher");
    EXPECT_EQ(static_cast<ComboBox*>(lessons.GetDlgItem(Clacoco::kTeacherId))->FindStringExact(-1, "NUOVI"), -1);

    // BIANCHI's hour joined into COLOMBO's frontal one.
    lessons.ShowHour(frontal_row("BIANCHI"), 1);
    boxes = ui.boxes().size();
    ui.PressInNextModal(CMessageBox::kButtonIds[0]);
    lessons.ShowHour(frontal_row("COLOMBO"), 7);
    ASSERT_GT(ui.boxes().size(), boxes);
    EXPECT_EQ(LastBox().rfind(refused, 0), 0u) << LastBox();
    as_before("joined into another teacher's hour");
  });
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

}  // namespace
