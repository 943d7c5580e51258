// Hand moves on the timetable board, opened in the frame on computed sample
// schools: over every pair of lessons of the small school (computed here
// with ROSSI's geography in 1A held jointly with 3A) and over every pair
// that shares a class or a teacher in the liceo's reference week (and every
// co-taught lesson with its second teacher's own in another class), the board
// swaps two lessons exactly when a clash check written here from the
// lessons' teachers, second teachers, classes (with their joint lessons) and
// rooms allows it; every swap taken is undone by the swap back, and the week
// ends as it began. A lesson held jointly takes its partners along, and in a
// partner's class the lesson standing in the hour they go to takes the hour
// they leave. Alike, every lesson of the liceo, and of the small school
// with a co-teacher's own hour held jointly with his colleague's, alone to
// every other hour. Through the board's clicks, two lessons of one teacher
// in one class trade places, in the class's week and in the teacher's.
#include <gtest/gtest.h>

#include "board_program.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "board/board_moves.h"
#include "board/board_page.h"
#include "board/processing_menu.h"
#include "engine/engine_main.h"
#include "engine/lesson_links.h"
#include "engine/model.h"
#include "engine/status_block.h"
#include "platform/test_driver.h"
#include "schooldata/model_utilities.h"
#include "schooldata/school_files.h"
#include "schooldata/ui_school_model.h"
#include "shell/app_test_support.h"
#include "shell/frame.h"
#include "structure/structure_pages.h"
#include "structure/unsaved_changes_prompt.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;
using Q = Cquadro;

constexpr int kNone = -1;

bool placed(int l) { return g_eng_lessons[l].day != kDayNotPlaced; }
int slot_of(int l) { return g_eng_lessons[l].day * kHoursPerDay + g_eng_lessons[l].hour; }
bool calendar(int l) { return std::strncmp(g_eng_teachers[g_eng_lessons[l].teacher].name, "Calendario-", 11) == 0; }

// The teachers a lesson takes: its own, and its second teacher when a lab
// or conversation part brings one.
std::set<int> teachers_of(int l) {
  const EngineLesson& x = g_eng_lessons[l];
  std::set<int> t = {x.teacher.get()};
  if (x.second_teacher >= 0 && (x.piece_kind & (kHasLaboratoryPart | kHasConversationPart))) t.insert(x.second_teacher);
  return t;
}

bool held_jointly(int a, int b) {
  for (int x : {a, b}) {
    const EngineLesson& l = g_eng_lessons[x];
    for (int k = 0; k < l.joint_count; ++k)
      if (l.joint_lessons[k] == (x == a ? b : a)) return true;
  }
  return false;
}

// Two lessons in one hour: one class or one room, unless held jointly; a
// teacher in both, in either role.
bool clash(int a, int b) {
  const EngineLesson& x = g_eng_lessons[a];
  const EngineLesson& y = g_eng_lessons[b];
  bool joint = held_jointly(a, b);
  if (x.class_index == y.class_index && !joint) return true;
  if (x.class_index != y.class_index && x.room >= 0 && x.room == y.room && !joint) return true;
  std::set<int> tx = teachers_of(a), ty = teachers_of(b);
  for (int t : tx)
    if (ty.count(t)) return true;
  return false;
}

// The lesson and those held jointly with it in its hour, and theirs: a
// joint partner in that hour, or, where the school links joint lessons by
// class (the option byte's bit 1), a lesson of the partner's class and
// subject there.
std::vector<int> with_joint(int l) {
  std::vector<int> out = {l};
  bool by_class = g_eng_school.option_flags & 2;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const EngineLesson& x = g_eng_lessons[out[i]];
    for (int k = 0; k < x.joint_count; ++k) {
      int partner = x.joint_lessons[k], held = -1;
      if (placed(partner) && slot_of(partner) == slot_of(l)) held = partner;
      for (int m = 0; held < 0 && by_class && m < g_eng_school.lesson_count; ++m) {
        const EngineLesson& y = g_eng_lessons[m];
        if (m != out[i] && placed(m) && slot_of(m) == slot_of(l) &&
            y.class_index == g_eng_lessons[partner].class_index && y.subject == g_eng_lessons[partner].subject)
          held = m;
      }
      if (held >= 0 && !std::count(out.begin(), out.end(), held)) out.push_back(held);
    }
  }
  return out;
}

class BoardSwaps : public board_test::BoardProgram {
 protected:
  void TearDown() override {
    BoardProgram::TearDown();
    g_requested_seed = -1;
  }
  // Copies the sample, lets `edit` change its description, gives it its
  // week (the reference one, or computed here) and opens the board.
  void Open(const std::string& sample, const std::string& from, const std::string& to) {
    ui_register_frame_templates();
    structure_install_pages();
    board_install_pages();
    og_install_model_utility_hooks();
    school_ = copy_example(sample, sample);
    std::string text = read(school_ / "scuola2.txt");
    if (!from.empty()) {
      std::size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
      write(school_ / "scuola2.txt", text);
    }
    ASSERT_TRUE(og_set_current_folder(("\\KestrinTempusDati\\" + sample).c_str()));
    fs::path reference = fs::path(KT_TEST_DATA) / "savefiles" / (sample + "-savego.txt");
    if (from.empty()) {
      write(school_ / "savego.txt", read(reference));
    } else {
      g_requested_seed = 5;
      const char* argv[] = {"Questo non serve", "CALC:scuola2.txt", nullptr};
      ASSERT_EQ(or_main(1, 2, argv), 0) << g_status.message;
    }
    ASSERT_TRUE(og_read_school_files(0));
    ASSERT_TRUE(g_frame.Create(nullptr));
    g_frame.ShowWindow(kSwShow);
    ui.Pump();
    ui.AnswerNextModal(kIdYes);
    alfadlg_go_to_page(kPageQuadro);
    ASSERT_EQ(g_current_page, &g_board);
  }

  // The moves that moving a to slot `to` makes, trading places with b
  // (kNone for none): a and b, those held jointly with either, and in a
  // jointly held lesson's own class the lesson standing in the hour it goes
  // to takes the hour it leaves (with those held jointly with that one).
  static std::vector<std::pair<int, int>> Plan(int a, int to, int b) {
    std::vector<std::pair<int, int>> plan = {{a, to}};
    if (b != kNone) plan.push_back({b, slot_of(a)});
    std::size_t own = plan.size();  // the officer's own lessons trade with nothing
    auto in = [&plan](int l) {
      for (const auto& [m, d] : plan)
        if (m == l) return true;
      return false;
    };
    for (std::size_t i = 0; i < plan.size(); ++i) {
      auto [l, d] = plan[i];
      for (int j : with_joint(l))
        if (!in(j)) plan.push_back({j, d});
      if (i < own) continue;
      for (int q = 0; q < g_eng_school.lesson_count; ++q)
        if (placed(q) && !calendar(q) && !in(q) && slot_of(q) == d &&
            g_eng_lessons[q].class_index == g_eng_lessons[l].class_index && !held_jointly(q, l))
          plan.push_back({q, slot_of(l)});
    }
    return plan;
  }
  // Once the plan is carried out, what stands in each hour it touches
  // clashes nowhere.
  static bool PlanAllowed(const std::vector<std::pair<int, int>>& plan) {
    auto moving = [&plan](int l) {
      for (const auto& [m, d] : plan)
        if (m == l) return true;
      return false;
    };
    std::set<int> slots;
    for (const auto& [m, d] : plan) slots.insert(d);
    for (int s : slots) {
      std::vector<int> there;
      for (const auto& [m, d] : plan)
        if (d == s) there.push_back(m);
      for (int l = 0; l < g_eng_school.lesson_count; ++l)
        if (placed(l) && slot_of(l) == s && !moving(l) && !calendar(l)) there.push_back(l);
      if (!NoneClash(there)) return false;
    }
    return true;
  }
  static bool NoneClash(const std::vector<int>& there) {
    for (std::size_t i = 0; i < there.size(); ++i)
      for (std::size_t j = i + 1; j < there.size(); ++j)
        if (clash(there[i], there[j])) return false;
    return true;
  }

  std::vector<std::uint16_t> Week() const {
    std::vector<std::uint16_t> w;
    for (int l = 0; l < g_eng_school.lesson_count; ++l) w.push_back(std::uint16_t(g_eng_lessons[l].day | g_eng_lessons[l].hour << 8));
    return w;
  }

  // Tries every chosen pair both ways round through board_move_lesson.
  template <typename Chosen>
  void EveryPair(Chosen chosen, int& accepted) {
    std::vector<std::uint16_t> start = Week();
    std::vector<int> lessons;
    for (int l = 0; l < g_eng_school.lesson_count; ++l)
      if (placed(l) && !calendar(l)) lessons.push_back(l);
    for (int a : lessons)
      for (int b : lessons) {
        if (a >= b || slot_of(a) == slot_of(b) || !chosen(a, b)) continue;
        std::vector<int> mb = with_joint(b);
        if (std::count(mb.begin(), mb.end(), a)) continue;
        std::vector<std::pair<int, int>> plan = Plan(a, slot_of(b), b);
        ASSERT_NO_FATAL_FAILURE(TryMove(a, b, slot_of(b), PlanAllowed(plan), plan, start, accepted));
      }
  }
  // Moves a to slot `to`, trading places with `partner` (kNone for none):
  // taken exactly when `allowed`, each lesson of the plan then in its hour,
  // and undone by the move back; a refused move changes nothing.
  void TryMove(int a, int partner, int to, bool allowed, const std::vector<std::pair<int, int>>& plan,
               const std::vector<std::uint16_t>& start, int& accepted) {
    int from = slot_of(a);
    int result = board_move_lesson(a, to / kHoursPerDay, to % kHoursPerDay, partner);
    ASSERT_EQ(result == 0, allowed) << "lesson " << a << " to slot " << to << ", partner " << partner;
    if (!allowed) {
      ASSERT_EQ(Week(), start) << "a refused move changes nothing";
      return;
    }
    ++accepted;
    for (const auto& [l, d] : plan) {
      ASSERT_EQ(slot_of(l), d) << l;
    }
    ASSERT_EQ(board_move_lesson(a, from / kHoursPerDay, from % kHoursPerDay, partner), 0) << "back: " << a;
    ASSERT_EQ(Week(), start);
  }
  // Tries every chosen lesson at every other hour of the week, alone (no
  // partner): the board moves it, with those held jointly with it (and the
  // lessons their classes have in that hour trading places with them),
  // exactly when nothing standing there clashes with them; each move taken
  // is undone by the move back.
  template <typename Chosen>
  void EveryMove(Chosen chosen, int& accepted) {
    std::vector<std::uint16_t> start = Week();
    for (int a = 0; a < g_eng_school.lesson_count; ++a) {
      if (!placed(a) || calendar(a) || !chosen(a)) continue;
      int sa = slot_of(a);
      for (int s = 0; s < kWeekSlots; ++s) {
        if (s == sa || !or_slot_in_week(s / kHoursPerDay, s % kHoursPerDay)) continue;
        std::vector<std::pair<int, int>> plan = Plan(a, s, kNone);
        ASSERT_NO_FATAL_FAILURE(TryMove(a, kNone, s, PlanAllowed(plan), plan, start, accepted));
      }
    }
  }
  void ExpectCleanWeek() {
    for (int a = 0; a < g_eng_school.lesson_count; ++a)
      for (int b = a + 1; b < g_eng_school.lesson_count; ++b)
        if (placed(a) && placed(b) && slot_of(a) == slot_of(b) && !calendar(a) && !calendar(b)) {
          ASSERT_FALSE(clash(a, b)) << a << " " << b;
        }
  }


};

TEST_F(BoardSwaps, EveryPairOfTheSmallSchoolSwapsExactlyWhenNothingClashes) {
  Open("piccola", "GM:GEOGRAFIA\t\nROSSI\t1A 2\t", "GM:GEOGRAFIA\t\nROSSI\t1A 2 I:3A\t");
  ExpectCleanWeek();
  int joint = 0;
  for (int l = 0; l < g_eng_school.lesson_count; ++l) joint += with_joint(l).size() > 1;
  ASSERT_EQ(joint, 4) << "ROSSI's two hours in 1A with BIANCHI's in 3A";
  int accepted = 0;
  EveryPair([](int, int) { return true; }, accepted);
  EXPECT_GT(accepted, 1000);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

TEST_F(BoardSwaps, EveryPairOfAClassOrATeacherOfTheLiceoSwapsExactlyWhenNothingClashes) {
  Open("liceo", "", "");
  ExpectCleanWeek();
  int accepted = 0;
  EveryPair(
      [](int a, int b) {
        const EngineLesson& x = g_eng_lessons[a];
        const EngineLesson& y = g_eng_lessons[b];
        return x.class_index == y.class_index || x.teacher == y.teacher;
      },
      accepted);
  EXPECT_GT(accepted, 1000);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The liceo's classes keep free hours: every lesson of the reference week
// alone to every other hour, the clash check deciding.
TEST_F(BoardSwaps, EveryLessonOfTheLiceoMovesToAnHourExactlyWhenNothingClashes) {
  Open("liceo", "", "");
  int accepted = 0;
  EveryMove([](int) { return true; }, accepted);
  EXPECT_GT(accepted, 100);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The small school with RICCI (1B, 2B, 3B) as second teacher of COLOMBO's
// lab hour in 1A: every pair with a co-taught lesson, that one among them.
// RICCI goes with the lab hour, and his hour left behind is free again only
// when the lesson taken there is not his.
TEST_F(BoardSwaps, ACoTaughtLessonAndItsSecondTeachersOwnSwapExactlyWhenNothingClashes) {
  Open("piccola", "COLOMBO\tSCIENZE\t1A 1\t", "RICCI\tSCIENZE\t1A 1\t");
  ExpectCleanWeek();
  int accepted = 0, pairs = 0;
  EveryPair(
      [&pairs](int a, int b) {
        bool chosen = teachers_of(a).size() > 1 || teachers_of(b).size() > 1;
        pairs += chosen;
        return chosen;
      },
      accepted);
  ASSERT_GT(pairs, 0) << "RICCI holds COLOMBO's lab hour in 1A";
  EXPECT_GT(accepted, 0);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The same lab hour of 1A with RICCI as second teacher, and COLOMBO's other
// SCIENZE hour in 1A held jointly with RICCI's own in 1B (the co-taught hour
// itself cannot be: RICCI would be in both): every swap and every move of a
// lesson of either teacher against the clash check, RICCI's hour going
// along with COLOMBO's.
TEST_F(BoardSwaps, ACoTeachersOwnLessonHeldJointlyWithHisColleaguesMovesExactlyWhenNothingClashes) {
  Open("piccola", "COLOMBO\t1A 2\t\n\nGM:LAB SCIENZE\tLAB:SPECIFICO\t\nCOLOMBO\tSCIENZE\t1A 1\t",
       "COLOMBO\t1A 1 I:1B\t\n\t1A 1\t\n\nGM:LAB SCIENZE\tLAB:SPECIFICO\t\nRICCI\tSCIENZE\t1A 1\t");
  ExpectCleanWeek();
  int co_taught = kNone;
  for (int l = 0; l < g_eng_school.lesson_count; ++l)
    if (placed(l) && teachers_of(l).size() > 1 && g_eng_lessons[l].class_index == g_eng_lessons[0].class_index) co_taught = l;
  ASSERT_NE(co_taught, kNone);
  int riccis = g_eng_lessons[co_taught].second_teacher;
  int joint_with_his = 0;
  for (int l = 0; l < g_eng_school.lesson_count; ++l)
    for (int m : with_joint(l)) joint_with_his += m != l && g_eng_lessons[m].teacher == riccis;
  ASSERT_EQ(joint_with_his, 1) << "COLOMBO's hour in 1A with RICCI's in 1B";
  auto his = [&](int l) { return teachers_of(l).count(riccis) || g_eng_lessons[l].teacher == g_eng_lessons[co_taught].teacher; };
  int swaps = 0, moves = 0;
  EveryPair([&](int a, int b) { return his(a) || his(b); }, swaps);
  EveryMove(his, moves);
  EXPECT_GT(swaps, 0);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The small school fills every class's week, so the partner class of a
// jointly held lesson has a lesson of its own in every hour: in 1A's week,
// ROSSI's geography (held with BIANCHI's in 3A) clicked onto an hour of 1A
// whose lesson can take its hour, and whose 3A lesson can take BIANCHI's,
// trades places in both classes; saved, the check reads the same week.
TEST_F(BoardSwaps, AJointLessonInAFullWeekTradesPlacesInItsPartnerClassToo) {
  Open("piccola", "GM:GEOGRAFIA\t\nROSSI\t1A 2\t", "GM:GEOGRAFIA\t\nROSSI\t1A 2 I:3A\t");
  int joint = kNone, target = kNone, partner = kNone;
  for (int l = 0; l < g_eng_school.lesson_count && target == kNone; ++l) {
    if (!placed(l) || calendar(l) || with_joint(l).size() != 2 ||
        std::strcmp(g_eng_classes[g_eng_lessons[l].class_index].code, "1A") != 0)
      continue;
    for (int b = 0; b < g_eng_school.lesson_count && target == kNone; ++b) {
      if (!placed(b) || calendar(b) || b == l || g_eng_lessons[b].class_index != g_eng_lessons[l].class_index ||
          with_joint(b).size() != 1)
        continue;
      std::vector<std::pair<int, int>> plan = Plan(l, slot_of(b), b);
      if (plan.size() == 4 && PlanAllowed(plan)) joint = l, target = slot_of(b), partner = b;
    }
  }
  ASSERT_NE(target, kNone) << "no hour of 1A where ROSSI's joint hour and 3A's lesson can trade";
  int from = slot_of(joint), theirs = with_joint(joint)[1];
  int their_own = kNone;  // 3A's lesson in the hour chosen
  for (int l = 0; l < g_eng_school.lesson_count; ++l)
    if (placed(l) && !calendar(l) && slot_of(l) == target && g_eng_lessons[l].class_index == g_eng_lessons[theirs].class_index)
      their_own = l;
  ASSERT_NE(their_own, kNone);
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewClass, "1A"));
  std::size_t shown = ui.boxes().size();
  auto click = [&](int s) { ASSERT_TRUE(ui.ClickCell(g_board, Q::kGridId, s % kHoursPerDay, s / kHoursPerDay + 1)); };
  click(from);
  click(target);
  for (std::size_t b = shown; b < ui.boxes().size(); ++b) ADD_FAILURE() << "refused: " << ui.boxes()[b].texts.at(0);
  EXPECT_EQ(slot_of(joint), target);
  EXPECT_EQ(slot_of(theirs), target) << "3A's hour goes along";
  EXPECT_EQ(slot_of(partner), from);
  EXPECT_EQ(slot_of(their_own), from) << "3A's lesson takes the hour its joint one left";
  EXPECT_TRUE(g_board.Changed());
  ExpectCleanWeek();
  std::vector<std::uint16_t> moved = Week();
  ui.Click(g_board, Q::kSaveId);
  EXPECT_FALSE(g_board.Changed());
  const char* argv[] = {"orario", "SNOD:scuola2.txt", nullptr};
  ASSERT_EQ(or_main(0, 2, argv), 0) << g_status.message;
  EXPECT_EQ(Week(), moved) << "the saved week is the one made on the board";
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// ROSSI's ITALIANO and STORIA hours in 1A, by clicks: in 1A's week and then
// back in ROSSI's week.
TEST_F(BoardSwaps, TwoLessonsOfOneTeacherInOneClassTradePlacesByClicks) {
  Open("piccola", "", "");
  int italiano = kNone, storia = kNone;
  for (int l = 0; l < g_eng_school.lesson_count; ++l) {
    const EngineLesson& x = g_eng_lessons[l];
    if (std::strcmp(g_eng_teachers[x.teacher].name, "ROSSI") || std::strcmp(g_eng_classes[x.class_index].code, "1A"))
      continue;
    std::string subject = g_eng_subjects[x.subject].group_name;
    if (subject == "ITALIANO" && italiano == kNone) italiano = l;
    if (subject == "STORIA" && storia == kNone) storia = l;
  }
  ASSERT_NE(italiano, kNone);
  ASSERT_NE(storia, kNone);
  int si = slot_of(italiano), ss = slot_of(storia);
  auto click = [&](int s) { ASSERT_TRUE(ui.ClickCell(g_board, Q::kGridId, s % kHoursPerDay, s / kHoursPerDay + 1)); };
  std::size_t shown = ui.boxes().size();
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewClass, "1A"));
  click(si);
  click(ss);
  EXPECT_EQ(slot_of(italiano), ss);
  EXPECT_EQ(slot_of(storia), si);
  EXPECT_TRUE(g_board.Changed());
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewTeacher, "ROSSI"));
  click(ss);
  click(si);
  EXPECT_EQ(slot_of(italiano), si);
  EXPECT_EQ(slot_of(storia), ss);
  for (std::size_t b = shown; b < ui.boxes().size(); ++b) ADD_FAILURE() << "no box expected: " << ui.boxes()[b].texts.at(0);
  ui.PressInNextModal(CDaticambia::kDiscardId);
  alfadlg_go_to_page(kPageProcessingMenu);
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

// The liceo with BIANCO's two hours of drawing in 1AS held jointly with
// ROSSETTI's in 1BS: in 1AS's week, BIANCO's hour clicked onto an hour where
// 1AS could take it (a free hour, or a lesson whose teacher is free at
// BIANCO's hour) but ROSSETTI is busy then, or 1BS's lesson then cannot
// take ROSSETTI's hour. The board refuses, changes nothing, names the busy
// teacher and says that the lesson is held with 1BS.
TEST_F(BoardSwaps, AJointLessonThatItsPartnerClassCannotFollowIsRefusedNamingThatClass) {
  Open("liceo", "BIANCO\t1AS 2\t", "BIANCO\t1AS 2 I:1BS\t");
  auto named = [](int l, const char* teacher, const char* klass) {
    return placed(l) && !std::strcmp(g_eng_teachers[g_eng_lessons[l].teacher].name, teacher) &&
           !std::strcmp(g_eng_classes[g_eng_lessons[l].class_index].code, klass);
  };
  auto busy = [](int s, auto pick) {
    for (int l = 0; l < g_eng_school.lesson_count; ++l)
      if (placed(l) && !calendar(l) && slot_of(l) == s && pick(l)) return l;
    return kNone;
  };
  auto teacher_busy = [&](int s, int t, int besides, int also = kNone) {
    return busy(s, [&](int l) { return l != besides && l != also && teachers_of(l).count(t); }) != kNone;
  };
  int bianco = kNone;
  for (int l = 0; l < g_eng_school.lesson_count && bianco == kNone; ++l)
    if (named(l, "BIANCO", "1AS") && with_joint(l).size() == 2) bianco = l;
  ASSERT_NE(bianco, kNone) << "BIANCO's hour in 1AS with ROSSETTI's in 1BS";
  int rossetti = with_joint(bianco)[1];
  int t_bianco = g_eng_lessons[bianco].teacher, t_rossetti = g_eng_lessons[rossetti].teacher;
  int c_1as = g_eng_lessons[bianco].class_index, c_1bs = g_eng_lessons[rossetti].class_index;
  int from = slot_of(bianco), target = kNone;
  std::string busy_teacher;  // the one the refusal names
  for (int s = 0; s < kWeekSlots && target == kNone; ++s) {
    if (s == from || !or_slot_in_week(s / kHoursPerDay, s % kHoursPerDay)) continue;
    int there = busy(s, [&](int l) { return g_eng_lessons[l].class_index == c_1as; });
    if (there != kNone && (with_joint(there).size() > 1 || teacher_busy(from, g_eng_lessons[there].teacher, bianco))) continue;
    if (teacher_busy(s, t_bianco, there)) continue;
    // 1BS's own lesson then would take ROSSETTI's hour: refused when its
    // teacher is busy at that hour, or ROSSETTI is at this one.
    int theirs = busy(s, [&](int l) { return g_eng_lessons[l].class_index == c_1bs; });
    if (theirs != kNone && with_joint(theirs).size() > 1) continue;
    if (teacher_busy(s, t_rossetti, there, theirs)) {
      target = s;
      busy_teacher = g_eng_teachers[t_rossetti].name;
    } else if (theirs != kNone && teacher_busy(from, g_eng_lessons[theirs].teacher, rossetti, bianco)) {
      target = s;
      busy_teacher = g_eng_teachers[g_eng_lessons[theirs].teacher].name;
    }
  }
  ASSERT_NE(target, kNone) << "an hour 1AS could take but 1BS or ROSSETTI cannot";
  std::vector<std::uint16_t> start = Week();
  ASSERT_TRUE(g_board.ShowWeek(Q::kViewClass, "1AS"));
  std::size_t shown = ui.boxes().size();
  ASSERT_TRUE(ui.ClickCell(g_board, Q::kGridId, from % kHoursPerDay, from / kHoursPerDay + 1));
  ui.AnswerNextModal(kIdOk);
  ASSERT_TRUE(ui.ClickCell(g_board, Q::kGridId, target % kHoursPerDay, target / kHoursPerDay + 1));
  EXPECT_EQ(Week(), start);
  EXPECT_FALSE(g_board.Changed());
  ASSERT_EQ(ui.boxes().size(), shown + 1);
  std::string text = ui.boxes().back().texts.at(0);
  EXPECT_NE(text, g_board_move_refused.Get());
  EXPECT_NE(text.find("1BS"), std::string::npos) << text;
  // Which teacher is busy, and that the lesson is held with 1BS.
  EXPECT_NE(text.find(" " + busy_teacher + " "), std::string::npos) << text;
  EXPECT_EQ(text.size() >= 44 ? text.substr(text.size() - 44) : text, "La lezione si tiene insieme alla classe 1BS.");
  for (const auto& p : ui.Problems()) ADD_FAILURE() << p;
}

}  // namespace
