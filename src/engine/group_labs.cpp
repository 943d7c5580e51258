// The labs of lab-group lessons. The save file has no place for them (its
// lines are read by older programs and hold one lesson's placement each), so
// the labs are chosen again from the week whenever a week is read back:
// because the choice depends on nothing but the week, a reloaded week gives
// every lesson the lab the computation gave it.
//
// Workload: one walk over the lessons and a count of each room at each slot,
// once per computation and once per reload.
#include "engine/group_labs.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/lesson_links.h"
#include "engine/model.h"

bool or_choose_group_labs() {
  // The stand-by, support and special-calendar lessons after the real ones
  // never sit in a lab.
  int end = or_real_lesson_end();
  bool any = false;
  // A choice made on another week (the one read before a computation, or an
  // earlier end of the same run) says nothing of where the lessons sit now.
  for (int l = 0; l < g_eng_school.lesson_count && l < kMaxLessons; ++l) {
    g_eng_lessons[l].chosen_laboratory = -1;
    any = any || (l < end && g_eng_lessons[l].lab_group >= 0);
  }
  if (!any) return false;
  int rooms = g_eng_school.room_count < kMaxRooms ? g_eng_school.room_count : kMaxRooms;
  // How many lessons hold each room at each slot, as their room or their lab.
  std::vector<std::uint16_t> held(static_cast<std::size_t>(kWeekSlots) * static_cast<std::size_t>(rooms), 0);
  auto slot_of = [](const EngineLesson& x) {
    return x.day < kDays && x.hour < kHoursPerDay ? x.day * kHoursPerDay + x.hour : -1;
  };
  auto count = [&](int slot, int room) -> std::uint16_t& {
    return held[static_cast<std::size_t>(slot) * static_cast<std::size_t>(rooms) + static_cast<std::size_t>(room)];
  };
  for (int o = 0; o < end; ++o) {
    const EngineLesson& y = g_eng_lessons[o];
    int slot = slot_of(y);
    if (slot >= 0 && y.room >= 0 && y.room < rooms) ++count(slot, y.room);
  }
  for (int l = 0; l < end; ++l) {
    EngineLesson& x = g_eng_lessons[l];
    int g = x.lab_group;
    if (g < 0 || g >= g_eng_school.lab_group_count || g >= kMaxLabGroups) continue;
    int slot = slot_of(x);
    if (x.room != x.class_index || x.common_room >= 0 || slot < 0) continue;
    for (int k = 0; k < kLabGroupRooms; ++k) {
      int r = g_eng_lab_groups[g].rooms[k];
      if (r == 0xFFFF || r >= rooms) continue;
      // The lesson's own room does not keep it out (a group may name it).
      if (count(slot, r) - (x.room == r ? 1 : 0) == 0) {
        x.chosen_laboratory = r;
        ++count(slot, r);
        break;
      }
    }
  }
  return true;
}
