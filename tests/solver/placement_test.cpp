// Placement state: the pair conflict codes, the swaps and their undo, the
// slot index and the grid rebuilds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_random.h"
#include "engine/errors.h"
#include "engine/status_block.h"
#include "school_fixture.h"
#include "slot_lists.h"
#include "solver/placement_state.h"
#include "solver/priced_exchange.h"

namespace {

void put(int l, int day, int hour) { set_lesson_place(l, static_cast<std::uint16_t>(day | (hour << 8))); }

struct PairCase {
  const char* id;
  int class_a, class_b, room_a, room_b, teacher_a, teacher_b, second_a, second_b;
  bool joint;
  int expected;
  friend void PrintTo(const PairCase& k, std::ostream* os) { *os << k.id; }
};

class PairConflict : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairConflict, CodeOfTheFirstRuleThatHolds) {
  const PairCase& k = GetParam();
  SchoolSpec spec;
  spec.classes = 2;
  spec.lessons_per_class = 1;
  spec.teachers = 6;
  spec.lab_lessons_per_class = 0;
  build_school(spec, 1);
  EngineLesson* l = g_eng_lessons;
  l[0].class_index = k.class_a;
  l[1].class_index = k.class_b;
  l[0].room = k.room_a;
  l[1].room = k.room_b;
  l[0].teacher = k.teacher_a;
  l[1].teacher = k.teacher_b;
  l[0].second_teacher = k.second_a;
  l[1].second_teacher = k.second_b;
  l[0].piece_kind = k.second_a >= 0 ? kHasLaboratoryPart : 0;
  l[1].piece_kind = k.second_b >= 0 ? kHasConversationPart : 0;
  if (k.joint) {
    l[0].joint_count = 1;
    l[0].joint_lessons[0] = 1;
  }
  put(0, 0, 0);
  put(1, 0, 0);
  EXPECT_EQ(or_lesson_pair_conflict(0, 1), k.expected) << k.id;
  put(1, 0, 1);
  EXPECT_EQ(or_lesson_pair_conflict(0, 1), kNoConflict) << k.id << " other slot";
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PairConflict,
    ::testing::Values(
        PairCase{"none", 0, 1, 0, 1, 0, 1, -1, -1, false, 0},
        PairCase{"class", 0, 0, 0, 0, 0, 1, -1, -1, false, 1},
        PairCase{"joint_class", 0, 0, 0, 0, 0, 1, -1, -1, true, 0},
        PairCase{"joint_class_same_teacher", 0, 0, 0, 0, 2, 2, -1, -1, true, 3},
        PairCase{"room", 0, 1, 4, 4, 0, 1, -1, -1, false, 2},
        PairCase{"joint_room", 0, 1, 4, 4, 0, 1, -1, -1, true, 0},
        PairCase{"teacher", 0, 1, 0, 1, 3, 3, -1, -1, false, 3},
        PairCase{"second_a_is_teacher_b", 0, 1, 0, 1, 0, 4, 4, -1, false, 4},
        PairCase{"teacher_a_is_second_b", 0, 1, 0, 1, 0, 1, 5, 0, false, 5},
        PairCase{"same_second", 0, 1, 0, 1, 0, 1, 5, 5, false, 6},
        PairCase{"second_b_is_teacher_a", 0, 1, 0, 1, 0, 1, -1, 0, false, 7}),
    [](const auto& info) { return std::string(info.param.id); });

struct Snapshot {
  std::vector<std::uint16_t> places;
  std::unique_ptr<SlotLessonList[]> lists{new SlotLessonList[kWeekSlots]};
  void take() {
    places.assign(g_eng_school.lesson_count, 0);
    for (int l = 0; l < g_eng_school.lesson_count; ++l) places[l] = lesson_place(l);
    std::memcpy(lists.get(), g_slot_lessons, sizeof(g_slot_lessons));
  }
  bool same_as_now() const {
    for (int l = 0; l < g_eng_school.lesson_count; ++l)
      if (places[l] != lesson_place(l)) return false;
    return std::memcmp(lists.get(), g_slot_lessons, sizeof(g_slot_lessons)) == 0;
  }
};

class PlacedSchool : public ::testing::Test {
 protected:
  void SetUp() override {
    build_school(SchoolSpec{}, 7);
    place_all_lessons();
  }
};

TEST_F(PlacedSchool, KeptSwapsKeepTheSlotIndexRightAndClashFree) {
  EngineRandom random(5);
  int n = g_eng_school.lesson_count;
  for (int round = 0; round < 300; ++round) {
    int a = random.below(n), b = random.below(n);
    if (or_swap_lessons(a, b) != kNoConflict) continue;
    for (int l = 0; l < n; ++l) ASSERT_EQ(or_find_lesson_conflict(l), kNoConflict);
  }
  std::vector<int> seen(n, 0);
  for (int s = 0; s < kWeekSlots; ++s)
    for (std::uint32_t i = 0; i < g_slot_lessons[s].count; ++i) {
      int l = g_slot_lessons[s].lesson[i];
      if (l == kHoleEntry) continue;
      ASSERT_EQ(lesson_slot(l), s);
      ++seen[l];
    }
  for (int l = 0; l < n; ++l) EXPECT_EQ(seen[l], 1) << l;
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
}

// The clash test answers as the swap does for every pair, from grids that
// match the placement and from grids that lag behind kept swaps, and moves
// nothing.
TEST_F(PlacedSchool, ClashTestAnswersAsTheSwapForEveryPair) {
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
  Snapshot before;
  EngineRandom random(11);
  int n = g_eng_school.lesson_count;
  for (int lagging : {0, 1}) {
    int refused = 0, kept = 0;
    before.take();
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        bool clash = or_swap_clashes(a, b);
        int code = or_swap_lessons(a, b);
        ASSERT_EQ(clash, code != kNoConflict) << "lagging " << lagging << " lessons " << a << " " << b;
        if (clash) ++refused;
        else ++kept, or_undo_swap_lessons(a, b);
      }
    EXPECT_TRUE(before.same_as_now());
    EXPECT_GT(refused, 0);
    EXPECT_GT(kept, 0);
    // Swaps kept without moving the grids: from here on they lag.
    for (int made = 0, tries = 0; made < 40 && tries < 100000; ++tries)
      if (or_swap_lessons(random.below(n), random.below(n)) == kNoConflict) ++made;
  }
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
}

// A lesson the grids name where it sits, but taken out of its slot's list,
// is no clash for the swap, which walks the lists: the clash test, which
// finds a named lesson in its list by the entry it was last written to,
// answers as the swap for every pair, with the cross-check on and off, while
// every fifth lesson is out of its list (its entry a hole).
TEST_F(PlacedSchool, ClashTestAnswersAsTheSwapWhileGridsNameUnlistedLessons) {
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
  int n = g_eng_school.lesson_count;
  std::vector<bool> unlisted(n, false);
  for (int l = 0; l < n; l += 5) {
    or_slot_list_remove(l);
    unlisted[l] = true;
  }
  for (bool cross_check : {false, true}) {
    or_set_clash_cross_check(cross_check);
    int refused = 0, kept = 0;
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        if (unlisted[a] || unlisted[b]) continue;
        bool clash = or_swap_clashes(a, b);
        int code = or_swap_lessons(a, b);
        ASSERT_EQ(clash, code != kNoConflict) << "cross-check " << cross_check << " lessons " << a << " " << b;
        if (clash) ++refused;
        else ++kept, or_undo_swap_lessons(a, b);
      }
    EXPECT_GT(refused, 0);
    EXPECT_GT(kept, 0);
  }
  ClashCrossCheck seen = or_clash_cross_check();
  or_set_clash_cross_check(false);
  EXPECT_GT(seen.walks, 0u);
  EXPECT_EQ(seen.mismatches, 0u);
  for (int l = 0; l < n; l += 5) or_slot_list_add(l);
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
}

// The clash test reads a copy of the lessons' classes, rooms and teachers:
// rooms written as the allocation writes them and classes changed as the
// stand-by repacking changes them must reach it before the next test, which
// answers as the walk over every lesson's record.
TEST_F(PlacedSchool, ClashTestFollowsRoomAndClassWrites) {
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
  EngineRandom random(23);
  int n = g_eng_school.lesson_count, classes = g_eng_school.class_count;
  int refused = 0, kept = 0;
  auto check = [&](int a, int b) {
    bool clash = or_swap_clashes(a, b);
    std::uint16_t pa = lesson_place(a), pb = lesson_place(b);
    set_lesson_place(a, pb);
    set_lesson_place(b, pa);
    bool walked = pa != pb && (or_find_lesson_conflict(a) != kNoConflict || or_find_lesson_conflict(b) != kNoConflict);
    set_lesson_place(a, pa);
    set_lesson_place(b, pb);
    ++(clash ? refused : kept);
    return clash == walked;
  };
  // A lesson without a class still holds its room against one moved in.
  int a = 0, b = 0;
  while (b < n && (lesson_slot(a) == lesson_slot(b) || or_swap_clashes(a, b))) ++b;
  ASSERT_LT(b, n);
  int y = 0;
  while (y < n && (y == b || lesson_slot(y) != lesson_slot(b))) ++y;
  ASSERT_LT(y, n);
  g_eng_lessons[y].class_index = -1;
  g_eng_lessons[y].room = g_eng_lessons[a].room;
  EXPECT_TRUE(or_swap_clashes(a, b));
  for (int round = 0; round < 12; ++round) {
    for (int w = 0; w < 8; ++w) {
      EngineLesson& l = g_eng_lessons[random.below(n)];
      if (w % 4 == 3) l.class_index = random.below(classes + 1) - 1;  // -1: no class
      else l.room = random.below(classes + 1) - 1;
    }
    for (int k = 0; k < 400; ++k) {
      int p = random.below(n), q = random.below(n);
      ASSERT_TRUE(check(p, q)) << "round " << round << " lessons " << p << " " << q;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(kept, 0);
}

// Lessons given another teacher (or second teacher) while the teacher grids
// still name them under the old one: a lesson a teacher's grid names clashes
// at once only while that teacher teaches it, so the clash test answers as
// the walk over every lesson's record, for every pair.
TEST_F(PlacedSchool, ClashTestFollowsTeacherWritesTheGridsDoNotShow) {
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
  EngineRandom random(29);
  int n = g_eng_school.lesson_count, teachers = g_eng_school.teacher_count;
  std::vector<int> with_second;
  std::vector<std::pair<int, int>> taught(n);
  for (int l = 0; l < n; ++l) {
    if (lesson_has_second_teacher(l)) with_second.push_back(l);
    taught[l] = {g_eng_lessons[l].teacher, g_eng_lessons[l].second_teacher};
  }
  ASSERT_FALSE(with_second.empty());
  int refused = 0, kept = 0;
  for (int round = 0; round < 6; ++round) {
    for (int w = 0; w < 6; ++w) {
      g_eng_lessons[random.below(n)].teacher = random.below(teachers);
      g_eng_lessons[with_second[random.below(static_cast<int>(with_second.size()))]].second_teacher =
          random.below(teachers);
    }
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        bool clash = or_swap_clashes(a, b);
        std::uint16_t pa = lesson_place(a), pb = lesson_place(b);
        set_lesson_place(a, pb);
        set_lesson_place(b, pa);
        bool walked =
            pa != pb && (or_find_lesson_conflict(a) != kNoConflict || or_find_lesson_conflict(b) != kNoConflict);
        set_lesson_place(a, pa);
        set_lesson_place(b, pb);
        ASSERT_EQ(clash, walked) << "round " << round << " lessons " << a << " " << b;
        ++(clash ? refused : kept);
      }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(kept, 0);
  for (int l = 0; l < n; ++l) {
    g_eng_lessons[l].teacher = taught[l].first;
    g_eng_lessons[l].second_teacher = taught[l].second;
  }
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
}

// The clash test's per-slot counts and list positions follow every write of
// the lists (holes too), also an undo that copies a list back after a clash
// test read it as the kept swap left it.
TEST_F(PlacedSchool, ClashCountsFollowKeptAndUndoneSwaps) {
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
  or_set_clash_cross_check(true);
  EngineRandom random(31);
  int n = g_eng_school.lesson_count, undone = 0;
  auto other_in_slot = [](int l) {
    const SlotLessonList& list = g_slot_lessons[lesson_slot(l)];
    for (std::uint32_t i = 0; i < list.count; ++i)
      if (list.lesson[i] != kHoleEntry && list.lesson[i] != l) return list.lesson[i];
    return -1;
  };
  int unlisted = -1;  // taken out of its list for a while: its entry is a hole
  for (int round = 0; round < 3000; ++round) {
    if (round % 50 == 0) {
      if (unlisted >= 0) or_slot_list_add(unlisted), unlisted = -1;
      else or_slot_list_remove(unlisted = random.below(n));
    }
    int a = random.below(n), b = random.below(n);
    if (lesson_slot(a) == lesson_slot(b) || a == unlisted || b == unlisted) continue;
    int a2 = other_in_slot(a), b2 = other_in_slot(b);
    bool pairs = round % 3 == 0 && a2 >= 0 && b2 >= 0;
    if ((pairs ? or_swap_lesson_pairs(a, b, a2, b2) : or_swap_lessons(a, b)) != kNoConflict) continue;
    for (int k = 0; k < 10; ++k) or_swap_clashes(random.below(n), random.below(n));
    or_swap_clashes(b, a);
    if (round % 2 == 1) continue;
    if (pairs) or_undo_swap_lesson_pairs(a, b, a2, b2);
    else or_undo_swap_lessons(a, b);
    ++undone;
  }
  if (unlisted >= 0) or_slot_list_add(unlisted);
  ClashCrossCheck seen = or_clash_cross_check();
  or_set_clash_cross_check(false);
  EXPECT_GT(undone, 20);
  EXPECT_GT(seen.walks, 1000u);
  EXPECT_EQ(seen.mismatches, 0u);
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
}

// Taking back a kept swap gives back both lists byte for byte, whether the
// lists were written between the two (a lesson taken out and put back, two
// lessons of a list trading entries, the whole index made again) or not; the clash counts and list positions
// follow either way.
TEST_F(PlacedSchool, UndoneSwapGivesBackBothListsAfterAnyWritesBetween) {
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
  or_set_clash_cross_check(true);
  EngineRandom random(17);
  int n = g_eng_school.lesson_count, undone[4] = {0, 0, 0, 0}, undone_tested[4] = {0, 0, 0, 0};
  for (int round = 0; round < 6000; ++round) {
    int a = random.below(n), b = random.below(n);
    if (lesson_place(a) == lesson_place(b)) continue;
    int slot_a = lesson_slot(a), slot_b = lesson_slot(b);
    Snapshot before;
    before.take();
    // Half the swaps as the priced exchange makes them: the clash test, then
    // the swap it let through.
    bool tested = round % 8 >= 4;
    if (tested ? or_swap_clashes(a, b) : or_swap_lessons(a, b) != kNoConflict) continue;
    if (tested) or_swap_tested_lessons(a, b);
    int between = round % 4;
    if (between == 1) {
      int c = random.below(n);
      or_slot_list_remove(c);
      or_slot_list_add(c);
    } else if (between == 2) {
      // b, now in a's old slot, and another lesson there trade entries.
      const SlotLessonList& list = g_slot_lessons[slot_a];
      int c = -1;
      for (std::uint32_t i = 0; i < list.count && c < 0; ++i)
        if (list.lesson[i] != kHoleEntry && list.lesson[i] != b) c = list.lesson[i];
      if (c >= 0) {
        or_slot_list_remove(c);
        or_slot_list_remove(b);
        or_slot_list_add(b);
        or_slot_list_add(c);
      }
    } else if (between == 3) {
      or_rebuild_slot_index();
    }
    or_swap_clashes(a, b);
    or_undo_swap_lessons(a, b);
    ++(tested ? undone_tested : undone)[between];
    for (int s : {slot_a, slot_b}) {
      ASSERT_EQ(g_slot_lessons[s].count, before.lists[s].count) << "round " << round << " slot " << s;
      ASSERT_EQ(0, std::memcmp(g_slot_lessons[s].lesson, before.lists[s].lesson,
                               g_slot_lessons[s].count * sizeof(std::int32_t)))
          << "round " << round << " slot " << s;
    }
    if (between == 0) ASSERT_TRUE(before.same_as_now()) << "round " << round;
    ASSERT_EQ(slot_lists_test::slot_lists(), slot_lists_test::slots_of_table()) << "round " << round;
    for (int k = 0; k < 5; ++k) or_swap_clashes(random.below(n), random.below(n));
  }
  ClashCrossCheck seen = or_clash_cross_check();
  or_set_clash_cross_check(false);
  for (int k : undone) EXPECT_GT(k, 20);
  for (int k : undone_tested) EXPECT_GT(k, 20);
  EXPECT_EQ(seen.mismatches, 0u);
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
}

// A swap the clash test let through, then taken back as the priced exchange
// takes back a refused one, leaves the clash counts in step with both lists,
// whether a clash test read them between the two (the undo's write must be
// noted then) or not (the swap's note and the undo's cancel out): the next
// test of the same swap reads the counts of both slots.
TEST_F(PlacedSchool, ClashCountsFollowSwapsTakenBackWithOrWithoutAReadBetween) {
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
  or_set_clash_cross_check(true);
  EngineRandom random(43);
  int n = g_eng_school.lesson_count, undone[2] = {0, 0};
  for (int round = 0; round < 4000; ++round) {
    int a = random.below(n), b = random.below(n);
    if (lesson_place(a) == lesson_place(b) || or_swap_clashes(a, b)) continue;
    or_swap_tested_lessons(a, b);
    bool read_between = round % 2 == 0;
    if (read_between) or_swap_clashes(b, a);
    or_undo_swap_lessons(a, b);
    ++undone[read_between];
    EXPECT_FALSE(or_swap_clashes(a, b)) << "round " << round;
    if (round % 5 == 0) or_swap_tested_lessons(a, b);  // kept now and then
  }
  ClashCrossCheck seen = or_clash_cross_check();
  or_set_clash_cross_check(false);
  EXPECT_GT(undone[0], 100);
  EXPECT_GT(undone[1], 100);
  EXPECT_GT(seen.walks, 1000u);
  EXPECT_EQ(seen.mismatches, 0u);
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
}

// Every cell of the class and teacher grids, in one row.
std::vector<std::uint16_t> grid_cells() {
  std::vector<std::uint16_t> cells;
  for (int c = 0; c < g_eng_school.class_count; ++c) {
    const EngineClass& k = g_eng_classes[c];
    cells.insert(cells.end(), &k.week_grid[0][0], &k.week_grid[0][0] + kWeekSlots);
    cells.insert(cells.end(), k.teacher_grid, k.teacher_grid + kWeekSlots);
  }
  for (int t = 0; t < g_eng_school.teacher_count; ++t) {
    const EngineTeacher& k = g_eng_teachers[t];
    cells.insert(cells.end(), k.class_per_slot, k.class_per_slot + kWeekSlots);
    cells.insert(cells.end(), k.lesson_per_slot, k.lesson_per_slot + kWeekSlots);
  }
  return cells;
}

// Two lessons of one class moved at once, trading their slots or each to an
// hour its class and teacher have free, leave the grids as a rebuild of the
// placement does, and the cells the move noted give back the grids before it.
TEST(PlacedSchoolWithFreeHours, TwoLessonsOfAClassMovedAtOnceLeaveTheGridsAsARebuild) {
  SchoolSpec spec;
  spec.lessons_per_class = 22;  // eight free hours a class
  build_school(spec, 7);
  place_all_lessons();
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
  EngineRandom random(41);
  int n = g_eng_school.lesson_count;
  int traded = 0, apart = 0;
  auto free_hour = [](int l, int from, int other_slot) {
    const EngineLesson& x = g_eng_lessons[l];
    for (int i = 0; i < kWeekSlots; ++i) {
      int slot = (from + i) % kWeekSlots, d = slot / kHoursPerDay, h = slot % kHoursPerDay;
      if (slot == other_slot || d >= days_per_week() || h >= hours_of_day(d)) continue;
      if (g_eng_classes[x.class_index].week_grid[d][h] == kGridFree &&
          g_eng_teachers[x.teacher].lesson_per_slot[slot] == kGridFree && !lesson_has_second_teacher(l))
        return slot;
    }
    return -1;
  };
  for (int round = 0; round < 400; ++round) {
    int a = random.below(n), b = random.below(n);
    while (g_eng_lessons[b].class_index != g_eng_lessons[a].class_index || b == a) b = (b + 1) % n;
    if (!lesson_placed(a) || !lesson_placed(b) || lesson_place(a) == lesson_place(b)) continue;
    const int lessons[2] = {a, b};
    const std::uint16_t old_places[2] = {lesson_place(a), lesson_place(b)};
    std::vector<std::uint16_t> before = grid_cells();
    bool trade = round % 2 == 0;
    if (trade) {
      if (or_swap_lessons(a, b) != kNoConflict) continue;
    } else {
      int slot_a = free_hour(a, random.below(kWeekSlots), -1);
      int slot_b = slot_a < 0 ? -1 : free_hour(b, random.below(kWeekSlots), slot_a);
      if (slot_b < 0) continue;
      for (auto [l, slot] : {std::pair{a, slot_a}, std::pair{b, slot_b}}) {
        or_slot_list_remove(l);
        set_lesson_place(l, static_cast<std::uint16_t>(slot / kHoursPerDay | ((slot % kHoursPerDay) << 8)));
        or_slot_list_add(l);
      }
    }
    GridScratch noted;
    or_move_lesson_grids(lessons, old_places, 2, noted);
    std::vector<std::uint16_t> moved = grid_cells();
    or_rebuild_class_grids();
    or_rebuild_teacher_grids();
    ASSERT_EQ(moved, grid_cells()) << "round " << round << (trade ? " traded" : " apart");
    ++(trade ? traded : apart);
    if (round % 4 >= 2) continue;  // kept
    // Taken back as a refused exchange is: places and lists, then the cells.
    for (int i = 0; i < 2; ++i) {
      or_slot_list_remove(lessons[i]);
      set_lesson_place(lessons[i], old_places[i]);
      or_slot_list_add(lessons[i]);
    }
    std::vector<std::uint16_t> now = grid_cells();
    ASSERT_EQ(now, moved);
    noted.restore();
    ASSERT_EQ(grid_cells(), before) << "round " << round << (trade ? " traded" : " apart");
  }
  EXPECT_GT(traded, 20);
  EXPECT_GT(apart, 20);
  or_rebuild_class_grids();
  or_rebuild_teacher_grids();
}

TEST_F(PlacedSchool, RefusedSwapNamesALessonOfTheTwoSlotsAndChangesNothing) {
  int n = g_eng_school.lesson_count;
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      if (lesson_place(a) == lesson_place(b)) continue;
      Snapshot before;
      before.take();
      int code = or_swap_lessons(a, b);
      if (code == kNoConflict) {
        or_undo_swap_lessons(a, b);
        continue;
      }
      EXPECT_TRUE(before.same_as_now());
      int refusing = g_last_conflict_lesson;
      ASSERT_GE(refusing, 0);
      EXPECT_TRUE(lesson_place(refusing) == lesson_place(a) || lesson_place(refusing) == lesson_place(b));
      return;
    }
  FAIL() << "no refused swap found";
}

TEST_F(PlacedSchool, SlotTestAgreesWithTheWalkOverEveryLesson) {
  EngineRandom random(11);
  int n = g_eng_school.lesson_count;
  for (int round = 0; round < 400; ++round) {
    int l = random.below(n);
    std::uint16_t old = lesson_place(l);
    or_slot_list_remove(l);
    put(l, random.below(5), random.below(6));
    EXPECT_EQ(or_find_slot_conflict(l), or_find_lesson_conflict(l)) << round;
    set_lesson_place(l, old);
    or_slot_list_add(l);
  }
}

TEST_F(PlacedSchool, GapTestFindsAFreeHourBeforeAnOccupiedOne) {
  or_rebuild_class_grids();
  EXPECT_EQ(or_any_class_has_gap(), 0);
  int l = g_eng_classes[2].week_grid[1][0];
  set_lesson_place(l, kUnplaced);
  or_rebuild_class_grids();
  EXPECT_EQ(or_any_class_has_gap(), 1);
  g_eng_school.real_class_count = 2;  // class 2 is now a pseudo-class
  EXPECT_EQ(or_any_class_has_gap(), 0);
}

}  // namespace
