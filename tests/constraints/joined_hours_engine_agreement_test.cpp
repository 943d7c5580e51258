// The pages' model of the joins the engine refuses ("Classe abbinata dove lo
// stesso Professore è compresente nella stessa materia") kept in step with
// the engine's own load. The desktop program starts as main() starts it on
// each bundled sample school, and on two of them changed so that a teacher
// teaches a subject in one class and is its lab partner (the small sample:
// RICCI in COLOMBO's SCIENZE lab of 2A) or conversation partner (the
// institute: BARONE, who teaches INGLESE in the S classes, for two of
// SANNA's hours in 2AL instead of WILLIAMS's one) in another. For the posts and joined classes the post constraints page
// offers (not the post's own class, not one where its teacher teaches the
// subject, not near a subject pair, which the page leaves to the engine),
// the page's verdict on the loaded school must be the engine's verdict on
// the school the program saves with that join for a trial ("SYNT:" of
// cattTEST.txt), and both must name the same teacher.
//
// The engine is run per join, so not on every pair: every join the page
// refuses, every join where the joined class has lab or conversation hours
// shared with the post's teacher or partner (a join that takes only other
// hours is accepted), and every 23rd of the rest (every 97th on the
// institute, whose load is the slowest), in teacher, post and class order. Each changed school asks that its kinds came up: a refusal by the
// teacher's own lab hours, by his own conversation hours, by the post's
// partner teaching there, and an accepted join beside such hours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_main.h"
#include "engine/status_block.h"
#include "program_on_sample.h"
#include "schooldata/description_writer.h"
#include "schooldata/model_utilities.h"
#include "shell/frame.h"

namespace {

using namespace kt_app_test;

enum Kind { kOwnLab, kOwnConversation, kPartnerThere, kAcceptedBeside, kPlain, kKinds };
constexpr const char* kKindNames[kKinds] = {"own lab hours", "own conversation hours", "partner teaches there",
                                            "accepted beside shared hours", "plain"};

std::string name(const char* field) { return std::string(field, strnlen(field, kUiNameSize - 1)); }

int posts_of(const UiTeacher& t) { return int(std::min<std::uint32_t>(+t.post_count, kUiMaxPosts)); }

// A subject pair in the class or the joined class touching the subject.
bool near_pair(int subject, int class_index, int joined) {
  for (int t = 0; t < og_teacher_count(); ++t)
    for (int p = 0; p < posts_of(g_ui_teachers[t]); ++p) {
      const UiTeachingPost& q = g_ui_teachers[t].posts[p];
      if (q.copy || q.own.subgroup_subject < 0 || (q.class_index != class_index && q.class_index != joined)) continue;
      if (q.subject == subject || q.own.subgroup_subject == subject) return true;
    }
  return false;
}

// Whether the joined class has hours of the subject with `teacher` as lab
// (`lab`) or conversation partner of another teacher, or taught by the
// post's own partner `partner`.
bool shared_there(int teacher, int partner, int subject, int joined, bool lab, bool conversation) {
  for (int t = 0; t < og_teacher_count(); ++t)
    for (int p = 0; p < posts_of(g_ui_teachers[t]); ++p) {
      const UiTeachingPost& q = g_ui_teachers[t].posts[p];
      if (q.copy || q.subject != subject || q.class_index != joined || q.own.hours < 1) continue;
      if (t != teacher && q.partner == teacher && q.partner_part.hours > 0 &&
          ((lab && q.lab >= 0) || (conversation && q.conversation_subject >= 0)))
        return true;
      if (!lab && !conversation && partner >= 0 && partner != teacher && t == partner) return true;
    }
  return false;
}

class JoinedHoursEngineAgreement : public TempRoot {
 protected:
  // Starts the program on the sample `name`, changed by `edits`, and checks
  // the pairs; `expected` lists the kinds that must come up.
  void Check(const char* name, const std::vector<std::pair<std::string, std::string>>& edits, int stride,
             const std::vector<Kind>& expected) {
    fs::path school = copy_example(name, name);
    std::string text = read(school / "scuola2.txt");
    for (const auto& [from, to] : edits) {
      std::size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    write(school / "scuola2.txt", text);
    write(data_root() / "plenixstatus.txt", std::string("CURDIR:\\KestrinTempusDati\\") + name + "\n");
    KT_IN_FRESH_PROCESS({
      kestrintempus_install();
      int counts[kKinds] = {};
      kt_app_test::run_program(ui, [&] { Pairs(counts, stride); });
      for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
      for (Kind k : expected) EXPECT_GT(counts[k], 0) << kKindNames[k];
      EXPECT_GT(counts[kPlain], 0);
    });
  }

  void Pairs(int (&counts)[kKinds], int stride) {
    // On the post constraints page, where the officer chooses joins.
    ASSERT_TRUE(alfadlg_go_to_page(kPageVicat));
    ASSERT_TRUE(og_school_loaded());
    ASSERT_GT(og_teacher_count(), 0);
    int plain = 0;
    for (int t = 0; t < og_teacher_count(); ++t) {
      for (int p = 0; p < posts_of(g_ui_teachers[t]); ++p) {
        UiTeachingPost& post = g_ui_teachers[t].posts[p];
        if (post.copy || post.own.hours < 1 || post.class_index < 0 || post.own.joined_class >= 0) continue;
        const int partner = post.lab >= 0 || post.conversation_subject >= 0 ? post.partner : -1;
        for (int c = 0; c < og_class_count(); ++c) {
          if (c == post.class_index || g_ui_structure.classes[c].code[0] == '\0' ||
              og_own_post_in_joined_class(g_ui_teachers[t], post.subject, c) >= 0 ||
              near_pair(post.subject, post.class_index, c))
            continue;
          const int page = og_joined_hours_partner_conflict(t, p, c);
          Kind kind = kPlain;
          if (page >= 0 && page != t)
            kind = kPartnerThere;
          else if (page >= 0)
            kind = shared_there(t, partner, post.subject, c, true, false) ? kOwnLab : kOwnConversation;
          else if (shared_there(t, partner, post.subject, c, true, true) ||
                   shared_there(t, partner, post.subject, c, false, false))
            kind = kAcceptedBeside;
          if (kind == kPlain && plain++ % stride != 0) continue;
          ++counts[kind];

          post.own.joined_class = c;
          ASSERT_EQ(og_write_assignments_file(1, 0), 0);
          post.own.joined_class = -1;
          const char* argv[] = {"orario", "SYNT:cattTEST.txt", nullptr};
          const int rc = or_main(0, 2, argv);
          const std::string said = g_status.message;
          const bool engine = rc != 0 && said.find("compresente nella stessa materia") != std::string::npos;
          const std::string pair = name(g_ui_teachers[t].name) + " " +
                                   name(g_ui_structure.subjects[post.subject].name) + " " +
                                   og_class_label(post.class_index) + " joined with " + og_class_label(c) + " (" +
                                   kKindNames[kind] + ")";
          EXPECT_EQ(page >= 0, engine) << pair << ": " << said;
          if (page >= 0 && engine) {
            EXPECT_NE(said.find("(" + name(g_ui_teachers[page].name) + ")"), std::string::npos) << pair << ": " << said;
          }
          // Whatever else the engine refuses is no matter of the page's join.
          if (page < 0 && rc != 0) {
            EXPECT_EQ(said.find("Classe abbinata"), std::string::npos) << pair << ": " << said;
          }
        }
      }
    }
  }

  kt::ui::TestDriver ui;
};

// The samples as bundled.
TEST_F(JoinedHoursEngineAgreement, SmallSample) { Check("piccola", {}, 23, {}); }
TEST_F(JoinedHoursEngineAgreement, Liceo) { Check("liceo", {}, 23, {}); }
TEST_F(JoinedHoursEngineAgreement, Institute) { Check("istituto", {}, 97, {}); }

TEST_F(JoinedHoursEngineAgreement, SmallSampleWithATeacherInAnothersLab) {
  Check("piccola", {{"LAB:SPECIFICO\t\nCOLOMBO\tSCIENZE\t2A 1\t", "LAB:SPECIFICO\t\nRICCI\tSCIENZE\t2A 1\t"},
                    {"RICCI\t2B 2\t", "RICCI\t2B 1\t"}},
        23,
        {kOwnLab, kPartnerThere, kAcceptedBeside});
}

TEST_F(JoinedHoursEngineAgreement, InstituteWithATeacherAsAnothersConversationPartner) {
  Check("istituto", {{"WILLIAMS\tINGLESE\t2AL 1\t", "BARONE\tINGLESE\t2AL 2\t"}}, 97,
        {kOwnConversation, kPartnerThere});
}

}  // namespace
