// Week-grid accessors of the timetable pages (see week_grid_access.h).
//
// The pages call these on the user interface's thread while no engine
// command runs. Every entity is looked up by name per call (a few hundred
// records), and every grid is filled by one pass over the lessons, so a
// page redraw costs well under a millisecond. Lesson, day and hour
// arguments from the pages are range-checked before any table is indexed;
// the accessors that can reach an error reporter catch its exception, as
// the pages have no engine command around them.
#include "engine/week_grid_access.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_services.h"
#include "engine/errors.h"
#include "engine/lesson_links.h"
#include "engine/placement_services.h"
#include "engine/reception_exemption_files.h"
#include "engine/save_files.h"
#include "engine/special_calendars.h"
#include "engine/status_block.h"
#include "engine/substitution_services.h"
#include "engine/timetable_view.h"
#include "platform/cp1252.h"

namespace {

// Clamps the stored language to 0, 1 or 2, with anything else read as 0, because the result
// indexes the three-language text tables such as those in or_room_report_hint.
int language() {
  int l = g_status.language;
  return l >= 0 && l < 3 ? l : 0;
}

bool valid_lesson(int l) { return l >= 0 && l < g_eng_school.lesson_count; }
// The class and teacher checks also stay under kMaxClasses and kMaxTeachers, so a school count
// larger than the tables can never index past them.
bool valid_class(int c) { return c >= 0 && c < g_eng_school.class_count && c < kMaxClasses; }
bool valid_teacher(int t) { return t >= 0 && t < g_eng_school.teacher_count && t < kMaxTeachers; }

// A class's own room is the first room whose name equals the class code exactly. The result is -1
// for an invalid class or when no room has that name.
int class_room(int c) {
  if (!valid_class(c)) return -1;
  for (int r = 0; r < g_eng_school.room_count; ++r)
    if (std::strcmp(g_eng_rooms[r].name, g_eng_classes[c].code) == 0) return r;
  return -1;
}

// A non-negative room setting overrides the room stored in the lesson record; a negative setting
// leaves the record's room in force.
int lesson_room(int l) {
  int own = or_lesson_room_setting(l);
  return own >= 0 ? own : g_eng_lessons[l].room;
}

// Uses the lesson's own building when it is in range, else its class's building, else -1. Two
// lessons that both give -1 count as the same building.
int building_of(int lesson) {
  const EngineLesson& l = g_eng_lessons[lesson];
  if (l.building >= 0 && l.building < g_eng_school.building_count) return l.building;
  return valid_class(l.class_index) ? g_eng_classes[l.class_index].building : -1;
}

bool teacher_takes_part(int l, int t) {
  return g_eng_lessons[l].teacher == t || (or_lesson_has_second(l) && g_eng_lessons[l].second_teacher == t);
}

// After zeroing, class_index is set to -1 in every cell, because 0 is a real class. The grid code
// treats class_index < 0 as an empty cell.
void clear_grid(WeekGridCell* grid) {
  std::memset(static_cast<void*>(grid), 0, sizeof(WeekGridCell) * kWeekSlots);
  for (int i = 0; i < kWeekSlots; ++i) grid[i].class_index = -1;
}

// Class codes are tried first, comparing only class_code_length characters, so a code match always
// wins over the second pass. That second pass compares display names without regard to case, in
// cp1252.
int find_class(const char* name) {
  int n = g_eng_school.class_code_length;
  for (int c = 0; c < g_eng_school.class_count; ++c)
    if (std::strncmp(g_eng_classes[c].code, name, static_cast<std::size_t>(n)) == 0) return c;
  for (int c = 0; c < g_eng_school.class_count; ++c)
    if (kt::cp1252_casecmp(g_eng_classes[c].display_name, name) == 0) return c;
  return -1;
}

template <typename Record>
int find_exact(const Record* table, int count, const char* name) {
  for (int i = 0; i < count; ++i)
    if (std::strcmp(table[i].name, name) == 0) return i;
  return -1;
}

// A first byte of 255 in the working mask means no mask is set, and then no cell is marked
// unavailable. With transfers on, an empty hour between two occupied hours of different buildings
// gets transfer_gap: lessons at hours 2 and 4 in buildings 0 and 1 mark hour 3. This must run
// after the grid is filled.
void mark_teacher_extras(int t, WeekGridCell* grid) {
  const EngineTeacher& x = g_eng_teachers[t];
  if (x.allowed_hours_work[0] != 255)
    for (int s = 0; s < kWeekSlots; ++s) grid[s].unavailable = x.allowed_hours_work[s] == 0 ? 1 : 0;
  if (g_eng_school.transfer_option == 0) return;
  for (int d = 0; d < or_week_days(); ++d)
    for (int h = 1; h <= or_day_hours(d) - 2; ++h) {
      const WeekGridCell& before = grid[d * kHoursPerDay + h - 1];
      const WeekGridCell& after = grid[d * kHoursPerDay + h + 1];
      if (grid[d * kHoursPerDay + h].class_index >= 0 || before.class_index < 0 || after.class_index < 0) continue;
      if (building_of(before.lesson) != building_of(after.lesson)) grid[d * kHoursPerDay + h].transfer_gap = 1;
    }
}

// Holds the last requested name, cut to kNameSize-1 characters. It is stored before any lookup,
// and a null name is stored as "".
char g_last_grid_name[kNameSize];

}  // namespace

// Writes one lesson into the cell at day*kHoursPerDay+hour. Lessons that are invalid or unplaced,
// lessons of calendar teachers and slots outside the week are skipped. A later lesson in the same
// slot overwrites an earlier one.
void or_fill_grid_cell(int lesson, WeekGridCell* grid) {
  if (!valid_lesson(lesson) || !or_lesson_placed(lesson)) return;
  const EngineLesson& l = g_eng_lessons[lesson];
  if (or_is_calendar_teacher(l.teacher) || !or_slot_in_week(l.day, l.hour)) return;
  WeekGridCell& cell = grid[l.day * kHoursPerDay + l.hour];
  cell.status = 0;
  cell.lesson = lesson;
  cell.class_index = l.class_index;
  int room = lesson_room(lesson);
  // A room is shown only when the lesson is held away from its class's own room. For example, a
  // lesson whose class has no own room and whose lesson room is also -1 shows -1.
  cell.room = (or_is_pseudo_class(l.class_index) || room == class_room(l.class_index)) ? -1 : room;
  cell.room_override = or_lesson_room_setting(lesson) >= 0 ? 1 : 0;
  cell.lesson_again = lesson;
  cell.teacher = l.teacher;
  cell.subject = l.subject;
  cell.common_room = l.common_room;
  // The part subject is kept only when the piece kind has the laboratory or conversation bit set.
  cell.part_subject = (l.piece_kind & (kHasLaboratoryPart | kHasConversationPart)) ? l.part_subject : -1;
  cell.second_teacher = or_lesson_has_second(lesson) ? l.second_teacher : -1;
  cell.flag = l.standby_marker;
  cell.supported_class = or_lesson_supported_class(lesson);
  // The building letter is the first character of the building name, set only when the school has
  // more than one building. A marker-2 lesson takes the building of the class it supports.
  if (g_eng_school.building_count > 1) {
    int b = building_of(lesson);
    if (l.standby_marker == 2 && valid_class(cell.supported_class)) b = g_eng_classes[cell.supported_class].building;
    if (b >= 0 && b < g_eng_school.building_count) cell.building_code = static_cast<std::uint8_t>(g_eng_buildings[b].name[0]);
  }
  if (g_provisional_mode && valid_class(l.class_index))
    cell.provisional_free = g_eng_classes[l.class_index].provisional_free[l.day * kHoursPerDay + l.hour] == 0 ? 1 : 0;
}

// Always clears the grid first, so a null name, an unknown name or an unknown kind returns -1 with
// an empty grid. Otherwise the result is the index of the entity that was found.
int or_fill_week_grid(int kind, const char* name, WeekGridCell* grid) {
  std::snprintf(g_last_grid_name, sizeof g_last_grid_name, "%s", name ? name : "");
  clear_grid(grid);
  if (name == nullptr) return -1;
  int found = -1;
  switch (kind) {
    case kGridClass:
      found = find_class(name);
      if (found >= 0)
        for (int i = 0; i < g_eng_school.lesson_count; ++i)
          if (g_eng_lessons[i].class_index == found) or_fill_grid_cell(i, grid);
      break;
    case kGridTeacher:
    // kGridTeacher also collects the lessons where the teacher is the second teacher;
    // kGridTeacherLeads takes only the lessons the teacher leads.
    case kGridTeacherLeads:
      found = find_exact(g_eng_teachers, g_eng_school.teacher_count, name);
      if (found >= 0) {
        for (int i = 0; i < g_eng_school.lesson_count; ++i)
          if (kind == kGridTeacher ? teacher_takes_part(i, found) : g_eng_lessons[i].teacher == found)
            or_fill_grid_cell(i, grid);
        mark_teacher_extras(found, grid);
      }
      break;
    case kGridRoom:
      // Only rooms with bit 0 of lab_flag set can be found by name, and the first such match is
      // taken.
      for (int r = 0; r < g_eng_school.room_count && found < 0; ++r)
        if ((g_eng_rooms[r].lab_flag & 1) && std::strcmp(g_eng_rooms[r].name, name) == 0) found = r;
      if (found >= 0)
        for (int i = 0; i < g_eng_school.lesson_count; ++i)
          if (lesson_room(i) == found) or_fill_grid_cell(i, grid);
      break;
    case kGridCommonRoom:
      found = find_exact(g_eng_common_rooms, g_eng_school.common_room_count, name);
      if (found >= 0)
        for (int i = 0; i < g_eng_school.lesson_count; ++i)
          if (g_eng_lessons[i].common_room == found || g_eng_lessons[i].second_common_room == found)
            or_fill_grid_cell(i, grid);
      break;
    default:
      break;
  }
  return found;
}

namespace {

// Holds the list built by mode 0 of or_next_lesson_text_at_slot: each entry pairs a text with its
// lesson index. The cursor is the next entry to hand out.
std::vector<std::pair<std::string, int>> g_slot_texts;
std::size_t g_slot_cursor = 0;

// The room a lesson is held in, as the lab chooser names it: a common
// room's name, else its own room setting, else its working room.
const char* room_name_of(int i) {
  const EngineLesson& l = g_eng_lessons[i];
  if (l.common_room >= 0 && l.common_room < g_eng_school.common_room_count && l.common_room < kMaxCommonRooms)
    return g_eng_common_rooms[l.common_room].name;
  int room = lesson_room(i);
  return room >= 0 && room < g_eng_school.room_count && room < kMaxRooms ? g_eng_rooms[room].name : "";
}

}  // namespace

// Mode 2 reads day as a lesson index and hour as a room index, sets both the room setting and the
// record's room, and returns -1. Mode 0 rebuilds and sorts the list; then each call returns one
// lesson index and copies its text into a buffer of 160 bytes.
int or_next_lesson_text_at_slot(int mode, int day, int hour, char* text) {
  if (mode == 2) {
    if (valid_lesson(day) && hour >= 0 && hour < g_eng_school.room_count) {
      or_set_lesson_room_setting(day, hour);
      g_eng_lessons[day].room = hour;
    }
    return -1;
  }
  if (mode == 0) {
    g_slot_texts.clear();
    g_slot_cursor = 0;
    // Every lesson of a real class and teacher placed at the hour, wherever
    // it is held: a lesson in another lab can be moved into the one booked.
    if (or_slot_in_week(day, hour))
      for (int i = 0; i < g_eng_school.lesson_count; ++i) {
        const EngineLesson& l = g_eng_lessons[i];
        if (l.day != day || l.hour != hour || or_is_pseudo_class(l.class_index) || !valid_class(l.class_index)) continue;
        if (!valid_teacher(l.teacher) || or_is_calendar_teacher(l.teacher)) continue;
        const char* subject = l.subject >= 0 && l.subject < g_eng_school.subject_count ? g_eng_subjects[l.subject].specific_name : "";
        char line[160];
        if (or_lesson_has_second(i) && valid_teacher(l.second_teacher))
          std::snprintf(line, sizeof line, "%s + %s - %s - %s", g_eng_teachers[l.teacher].name,
                        g_eng_teachers[l.second_teacher].name, subject, g_eng_classes[l.class_index].code);
        else
          std::snprintf(line, sizeof line, "%s - %s - %s", g_eng_teachers[l.teacher].name, subject,
                        g_eng_classes[l.class_index].code);
        std::string entry = line;
        const char* room = room_name_of(i);
        // An entry reads, for example, "T1 + T2 - Maths - 1A [Lab]". The bracketed part is left
        // out when the lesson has no room name.
        if (room[0] != '\0') entry += std::string(" [") + room + "]";
        g_slot_texts.emplace_back(entry, i);
      }
    // The sort is stable, so equal texts keep the order of their lesson indexes.
    std::stable_sort(g_slot_texts.begin(), g_slot_texts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  // At the end of the list the text is emptied and -1 is returned. This also happens on the first
  // call for a slot outside the week.
  if (g_slot_cursor >= g_slot_texts.size()) {
    if (text) text[0] = '\0';
    return -1;
  }
  const auto& entry = g_slot_texts[g_slot_cursor++];
  if (text) std::snprintf(text, 160, "%s", entry.first.c_str());
  return entry.second;
}

// The output is the hint line followed by the three report names, each in quotes and separated by
// blank lines. sprintf has no bound here, so text must be large enough for the longest language.
void or_room_report_hint(char* text) {
  static const char* const hints[3] = {"Le aule assegnate sono rappresentate nei report:",
                                       "Die zugewiesenen R\xE4ume stehen in den Berichten:",
                                       "The assigned rooms are shown in the reports:"};
  static const char* const reports[3][3] = {
      {"Allocazione Aule", "Locali esterni alle Classi", "Professori Orizzontale"},
      {"Raumzuweisung", "R\xE4ume au\xDF" "erhalb der Klassen", "Lehrer waagerecht"},
      {"Room allocation", "Rooms outside the classes", "Teachers landscape"}};
  int l = language();
  std::sprintf(text, "%s\n\n\"%s\",\n\n\"%s\",\n\n\"%s\"", hints[l], reports[l][0], reports[l][1], reports[l][2]);
}

// Returns 1 when the effective room, whether from the setting or the record, differs from the
// class's own room. Invalid lessons, pseudo classes and invalid classes return 0.
int or_lesson_in_other_room(int lesson) {
  if (!valid_lesson(lesson)) return 0;
  const EngineLesson& l = g_eng_lessons[lesson];
  if (or_is_pseudo_class(l.class_index) || !valid_class(l.class_index)) return 0;
  return lesson_room(lesson) != class_room(l.class_index) ? 1 : 0;
}

namespace {

// Counts the marker-1 standby lessons per week slot. The counts are built lazily and stay in use
// until or_move_standby_count drops them.
struct StandbyCache {
  bool valid = false;
  int counts[kWeekSlots] = {};
  // The slot the board marks; none until it stores one, and none again
  // once the counts are dropped, so a reopened summary marks nothing stale.
  int keys[2] = {-1, -1};
} g_standby_cache;

}  // namespace

void or_set_standby_grid_keys(int key1, int key2) {
  g_standby_cache.keys[0] = key1;
  g_standby_cache.keys[1] = key2;
}

void or_get_standby_grid_keys(int* key1, int* key2) {
  *key1 = g_standby_cache.keys[0];
  *key2 = g_standby_cache.keys[1];
}

// A recount happens only while the cache is invalid. An unplaced or out-of-range standby lesson
// returns -1 and leaves the cache invalid; the next call zeroes the counts again. For example,
// three standby lessons, two of them on day 0 hour 1, give grid[1] = 2 and a total of 3.
int or_count_standby_per_slot(int* grid) {
  if (!g_standby_cache.valid) {
    std::memset(g_standby_cache.counts, 0, sizeof g_standby_cache.counts);
    for (int i = 0; i < g_eng_school.lesson_count; ++i) {
      const EngineLesson& l = g_eng_lessons[i];
      if (l.standby_marker != 1) continue;
      if (!or_lesson_placed(i) || l.day >= kDays || l.hour >= kHoursPerDay) return -1;
      ++g_standby_cache.counts[l.day * kHoursPerDay + l.hour];
    }
    g_standby_cache.valid = true;
  }
  int total = 0;
  for (int s = 0; s < kWeekSlots; ++s) {
    if (grid) grid[s] = g_standby_cache.counts[s];
    total += g_standby_cache.counts[s];
  }
  return total;
}

// A negative day drops both the counts and the keys. Otherwise the count is adjusted in place: one
// is added at (day1, hour1) and one is taken from (day2, hour2). The call is ignored while the
// cache is invalid, because the next count rebuilds it anyway.
void or_move_standby_count(int day1, int hour1, int day2, int hour2) {
  if (day1 < 0 || day2 < 0) {
    g_standby_cache.valid = false;
    g_standby_cache.keys[0] = g_standby_cache.keys[1] = -1;
    return;
  }
  if (!g_standby_cache.valid || day1 >= kDays || day2 >= kDays || hour1 < 0 || hour2 < 0 ||
      hour1 >= kHoursPerDay || hour2 >= kHoursPerDay)
    return;
  ++g_standby_cache.counts[day1 * kHoursPerDay + hour1];
  --g_standby_cache.counts[day2 * kHoursPerDay + hour2];
}

// With a name, an unknown room changes nothing, and a known room is written to both the setting
// and the record. With null, the lesson returns to its class's own room, when there is one, and
// the setting becomes kRoomSettingNoRoom.
void or_set_lesson_room(int lesson, const char* room_name) {
  if (!valid_lesson(lesson)) return;
  EngineLesson& l = g_eng_lessons[lesson];
  if (room_name != nullptr) {
    int r = find_exact(g_eng_rooms, g_eng_school.room_count, room_name);
    if (r < 0) return;
    or_set_lesson_room_setting(lesson, r);
    l.room = r;
    return;
  }
  int home = class_room(l.class_index);
  if (home >= 0) l.room = home;
  or_set_lesson_room_setting(lesson, kRoomSettingNoRoom);
}

// Returns -1 for an unknown common room. A lesson that names the room in both of its common-room
// fields is counted once.
int or_count_common_room_lessons(const char* name) {
  int r = find_exact(g_eng_common_rooms, g_eng_school.common_room_count, name);
  if (r < 0) return -1;
  int n = 0;
  for (int i = 0; i < g_eng_school.lesson_count; ++i)
    if (g_eng_lessons[i].common_room == r || g_eng_lessons[i].second_common_room == r) ++n;
  return n;
}

namespace {
// Stays false until a save has run, so a restore before that is refused with 0.
bool g_placement_kept = false;
}

// A save stores each lesson's packed place, with the day in the low byte and the hour in the next
// byte: 0x0302 restores day 2, hour 3. Saving and restoring assume the lesson count has not
// changed. or_commit_placement also overwrites g_current_placement, so a later restore returns to
// the committed places.
int or_keep_placement(int save) {
  if (save) {
    for (int i = 0; i < g_eng_school.lesson_count; ++i) g_current_placement[i] = or_lesson_place_value(i);
    g_placement_kept = true;
    return 1;
  }
  if (!g_placement_kept) return 0;
  for (int i = 0; i < g_eng_school.lesson_count; ++i) {
    g_eng_lessons[i].day = static_cast<std::uint8_t>(g_current_placement[i] & 0xFF);
    g_eng_lessons[i].hour = static_cast<std::uint8_t>(g_current_placement[i] >> 8);
  }
  try {
    // The grids and the score are rebuilt from the restored places. An engine error turns into -1,
    // because the pages have no command around them.
    g_engine_services.rebuild_grids_and_evaluate();
  } catch (const EngineError&) {
    return -1;
  }
  return 1;
}

// Copies each non-negative room setting into the record's room; lessons without a setting keep
// their room.
void or_reset_record_rooms() {
  for (int i = 0; i < g_eng_school.lesson_count; ++i)
    if (or_lesson_room_setting(i) >= 0) g_eng_lessons[i].room = or_lesson_room_setting(i);
}

// Only the first placed lesson of the teacher at that slot is changed. An invalid class clears the
// support by storing -1, and -1 is returned when the teacher has no lesson there.
int or_set_support_class(int teacher, int class_index, int day, int hour) {
  for (int i = 0; i < g_eng_school.lesson_count; ++i) {
    const EngineLesson& l = g_eng_lessons[i];
    if (l.teacher == teacher && l.day == day && l.hour == hour && or_lesson_placed(i)) {
      or_set_lesson_supported_class(i, valid_class(class_index) ? class_index : -1);
      return 0;
    }
  }
  return -1;
}

namespace {

// Matches each lesson to the cell of its slot, then moves the lessons that
// do not match into the first free matching cells. 0 all matched, else -1.
template <typename Select>
int fit_lessons_to_grid(WeekGridCell* grid, Select select) {
  std::vector<int> lessons;
  for (int i = 0; i < g_eng_school.lesson_count; ++i)
    if (select(i)) lessons.push_back(i);
  // The taken flags keep two lessons from claiming the same cell, in either pass.
  bool taken[kWeekSlots] = {};
  // A cell fits a lesson only when its status is 0 and its class, standby marker and supported
  // class all equal the lesson's. Empty cells, with class -1, therefore never fit a lesson of a
  // real class.
  auto matches = [&](int i, int s) {
    const WeekGridCell& c = grid[s];
    return c.status == 0 && c.class_index == g_eng_lessons[i].class_index && c.flag == g_eng_lessons[i].standby_marker &&
           c.supported_class == or_lesson_supported_class(i);
  };
  std::vector<int> unmatched;
  for (int i : lessons) {
    const EngineLesson& l = g_eng_lessons[i];
    // Lessons that are unplaced or out of range get no slot and go straight to the second pass.
    int s = or_lesson_placed(i) && l.day < kDays && l.hour < kHoursPerDay ? l.day * kHoursPerDay + l.hour : -1;
    if (s >= 0 && !taken[s] && matches(i, s)) taken[s] = true;
    else unmatched.push_back(i);
  }
  int result = 0;
  // Each unmatched lesson takes the first free fitting cell, scanning day by day. A lesson with no
  // cell sets -1 but does not stop the others from moving, so a failed check can still leave some
  // lessons moved.
  for (int i : unmatched) {
    int found = -1;
    for (int d = 0; d < kDays && found < 0; ++d)
      for (int h = 0; h < kHoursPerDay && found < 0; ++h)
        if (!taken[d * kHoursPerDay + h] && matches(i, d * kHoursPerDay + h)) found = d * kHoursPerDay + h;
    if (found < 0) {
      result = -1;
      continue;
    }
    taken[found] = true;
    // The day and hour come back from the cell index: found = 2*kHoursPerDay+3 gives day 2, hour
    // 3.
    or_place_lesson_everywhere(i, found / kHoursPerDay, found % kHoursPerDay);
  }
  return result;
}

}  // namespace

int or_check_lessons_fit_grid(int teacher, WeekGridCell* grid) {
  return fit_lessons_to_grid(grid, [&](int i) { return g_eng_lessons[i].teacher == teacher; });
}

// A negative room means each lesson must be in its own class's room. The selection keeps only the
// shared lessons with exactly this second teacher.
int or_check_shared_lessons_fit_grid(int teacher, int second, int room, WeekGridCell* grid) {
  return fit_lessons_to_grid(grid, [&](int i) {
    const EngineLesson& l = g_eng_lessons[i];
    int where = room >= 0 ? room : class_room(l.class_index);
    return l.teacher == teacher && or_lesson_has_second(i) && l.second_teacher == second && lesson_room(i) == where;
  });
}

// Writes back the support class only for occupied marker-2 cells that have one set. Cells without
// a support class leave the lesson as it is.
void or_apply_grid_support_classes(WeekGridCell* grid) {
  for (int s = 0; s < kWeekSlots; ++s) {
    const WeekGridCell& c = grid[s];
    if (c.class_index >= 0 && c.flag == 2 && c.supported_class >= 0 && valid_lesson(c.lesson))
      or_set_lesson_supported_class(c.lesson, c.supported_class);
  }
}

// A nonzero result from the calendar placement is returned unsaved. The snapshot is taken
// afterwards, so it includes the calendar lessons. File errors give -1, and other engine errors
// give their own code.
int or_commit_placement(int test) {
  int result = 0;
  // The calendar placement reads each class's grid: a class booked twice by
  // the board's edits is refused there, with its message, before any save.
  try {
    result = or_place_calendar_lessons();
    if (result != 0) return result;
    for (int i = 0; i < g_eng_school.lesson_count; ++i) g_current_placement[i] = or_lesson_place_value(i);
    or_save_timetable(test ? kSaveTest : kSaveNormal);
  } catch (const EngineFileError&) {
    return -1;
  } catch (const EngineError& e) {
    return e.code;
  }
  return result;
}

// Kinds 1 and 101 build the working mask from allowed_hours, where a first byte of 255 means every
// hour is allowed, and then forbid each slot set in mask. Kind 101 keeps that mask and returns 0.
// Kind 1 tries an improvement and then restores the working mask, so its change is only for the
// trial. Other kinds run the improvement with the masks as they are.
int or_try_teacher_hour_mask(int kind, int teacher, const std::uint8_t* mask) {
  if (!valid_teacher(teacher) || mask == nullptr) return -1;
  EngineTeacher& x = g_eng_teachers[teacher];
  if (kind == 1 || kind == 101) {
    std::memcpy(x.allowed_hours_work, x.allowed_hours, kWeekSlots);
    if (x.allowed_hours_work[0] == 255) std::memset(x.allowed_hours_work, 1, kWeekSlots);
    for (int s = 0; s < kWeekSlots; ++s)
      if (mask[s]) x.allowed_hours_work[s] = 0;
    if (kind == 101) {
      std::memcpy(x.allowed_hours, x.allowed_hours_work, kWeekSlots);
      return 0;
    }
  }
  int result = -1;
  try {
    g_total_score = 99999;
    g_engine_services.set_constraint_weights();
    result = g_engine_services.improve_class_timed(kind, teacher);
  } catch (const EngineError&) {
    result = -1;
  }
  if (kind == 1) std::memcpy(x.allowed_hours_work, x.allowed_hours, kWeekSlots);
  return result;
}

// Copies each teacher's reception day, hour and 14 candidate pairs from the view into the teacher
// records, narrowing them to bytes. Then it rebuilds the teacher grids and writes the reception
// file; any engine error gives false.
bool or_apply_reception_slots() {
  const TimetableView& v = g_timetable_view;
  for (int t = 0; t < g_eng_school.teacher_count; ++t) {
    EngineTeacher& x = g_eng_teachers[t];
    x.reset_marker = static_cast<std::uint8_t>(v.reception[t].day);
    x.reception_hour = static_cast<std::uint8_t>(v.reception[t].hour);
    for (int k = 0; k < 14; ++k) {
      x.reset_pairs[k][0] = static_cast<std::uint8_t>(v.reception[t].candidates[k][0]);
      x.reset_pairs[k][1] = static_cast<std::uint8_t>(v.reception[t].candidates[k][1]);
    }
  }
  try {
    g_engine_services.rebuild_teacher_grids();
    or_write_reception_slots();
  } catch (const EngineFileError&) {
    return false;
  } catch (const EngineError&) {
    return false;
  }
  return true;
}

// Re-picks the hour only for teachers whose reception slot lies in the week but falls while they
// are in class. The result is the number of teachers re-picked.
int or_repick_covered_reception_hours() {
  TimetableView& v = g_timetable_view;
  int given = 0;
  int teachers = std::min<int>(g_eng_school.teacher_count, static_cast<int>(v.real_teacher_count));
  for (int t = 0; t < teachers && t < kMaxTeachers; ++t) {
    TimetableView::Reception& r = v.reception[t];
    if (!or_slot_in_week(r.day, r.hour)) continue;
    if (!or_teacher_in_class_at(t, r.day, r.hour)) continue;
    // The pick reads the teacher's record and his placed lessons; the view
    // is the copy the board edits, so the new hour goes there.
    or_pick_reception_hour(t);
    const EngineTeacher& x = g_eng_teachers[t];
    // A picked day outside the week is written as 255, which becomes -1 in the view's int8 field.
    r.day = static_cast<std::int8_t>(x.reset_marker < kDays ? x.reset_marker : 255);
    r.hour = static_cast<std::int8_t>(x.reception_hour);
    ++given;
  }
  return given;
}

namespace {

// Shared by all calls of or_iterate_class_room_lessons. It points at the next lesson to examine.
int g_room_lesson_cursor = 0;

// A lesson of a lab group still waiting for its lab: no room setting, no
// common room, held in its class's own room.
bool waits_for_lab(int i) {
  const EngineLesson& l = g_eng_lessons[i];
  return l.lab_group >= 0 && l.lab_group < g_eng_school.lab_group_count && l.lab_group < kMaxLabGroups &&
         or_lesson_room_setting(i) == kRoomSettingNone && l.common_room < 0 && valid_class(l.class_index) &&
         l.room == class_room(l.class_index);
}

}  // namespace

// Mode 2 only counts the waiting lessons and leaves the cursor alone. Mode 1 restarts the walk,
// and any other mode continues it. Each hit returns 1 and fills only the outputs that are not
// null; the end of the walk returns 0.
int or_iterate_class_room_lessons(int mode, const char** teacher, const char** class_name, const char** lab_group,
                                  int* day, int* hour) {
  if (mode == 2) {
    int n = 0;
    for (int i = 0; i < g_eng_school.lesson_count; ++i) n += waits_for_lab(i) ? 1 : 0;
    return n;
  }
  if (mode == 1) g_room_lesson_cursor = 0;
  while (g_room_lesson_cursor < g_eng_school.lesson_count) {
    int i = g_room_lesson_cursor++;
    if (!waits_for_lab(i)) continue;
    const EngineLesson& l = g_eng_lessons[i];
    if (teacher) *teacher = valid_teacher(l.teacher) ? g_eng_teachers[l.teacher].name : "";
    if (class_name) *class_name = g_eng_classes[l.class_index].code;
    if (lab_group) *lab_group = g_eng_lab_groups[l.lab_group].name;
    if (day) *day = l.day;
    if (hour) *hour = l.hour;
    return 1;
  }
  return 0;
}

namespace {

// Eight static buffers are used in turn, so eight returned texts stay valid together and the ninth
// call overwrites the first. Each text is cut to limit characters, and to 21 at most.
const char* rotating_buffer(const char* text, int limit) {
  static char buffers[8][22];
  static int next = 0;
  char* out = buffers[next];
  next = (next + 1) % 8;
  std::snprintf(out, 22, "%.*s", limit, text);
  return out;
}

// A non-pseudo class with a valid parent reports its parent. Pseudo classes and classes without
// one report themselves, and invalid classes report -1.
int merged_class(int c) {
  if (!valid_class(c)) return -1;
  int p = g_eng_classes[c].parent;
  return valid_class(p) && !or_is_pseudo_class(c) ? p : c;
}

}  // namespace

const char* or_class_display_name(int c) {
  int m = merged_class(c);
  return rotating_buffer(m >= 0 ? g_eng_classes[m].display_name : "?", 21);
}

const char* or_class_code(int c) {
  int m = merged_class(c);
  return rotating_buffer(m >= 0 ? g_eng_classes[m].code : "?", 3);
}

// The key reads the code's characters from right to left, so the last character weighs most. With
// 2-character codes, "1A" gives 65*256+49 = 16689, "2A" gives 16690 and "1B" gives 16945, so the
// walk goes 1A, 2A, 1B. The cursor keeps the last key returned; fewer than two classes give 0, and
// the end of the walk gives -1.
int or_next_class_by_section(int restart, int* cursor) {
  int n = g_eng_school.real_class_count > 0 ? g_eng_school.real_class_count : g_eng_school.class_count;
  if (n < 2) return 0;
  auto key = [](int c) {
    const char* code = g_eng_classes[c].code;
    int len = g_eng_school.class_code_length >= 3 ? 3 : 2;
    int k = 0;
    for (int i = len - 1; i >= 0; --i) k = k * 256 + static_cast<unsigned char>(code[i]);
    return k;
  };
  if (restart) *cursor = -1;
  int best = -1, best_key = 0;
  for (int c = 0; c < n; ++c) {
    int k = key(c);
    if (k > *cursor && (best < 0 || k < best_key)) {
      best = c;
      best_key = k;
    }
  }
  if (best >= 0) *cursor = best_key;
  return best;
}

// text must hold at least 8 bytes, and it stays empty when the teacher has no lesson at that slot.
// The first lesson found decides the code: "Dis" for standby, else the first three letters of the
// building name and a space, else " x ".
void or_lesson_cell_code(char* text, int teacher, int day, int hour) {
  text[0] = '\0';
  if (!valid_teacher(teacher) || !or_slot_in_week(day, hour)) return;
  // His articulated group's lessons, under his stand-in, are his hours too.
  for (int i = 0; i < g_eng_school.lesson_count; ++i) {
    const EngineLesson& l = g_eng_lessons[i];
    if (!or_lesson_is_teachers(i, teacher) || l.day != day || l.hour != hour) continue;
    if (l.standby_marker == 1 || or_is_standby_class(l.class_index)) {
      std::snprintf(text, 8, "Dis");
      return;
    }
    int b = building_of(i);
    // A marker-2 lesson is shown at the building of the class it supports, not at its own.
    if (l.standby_marker == 2) {
      int c = or_lesson_supported_class(i);
      b = valid_class(c) ? g_eng_classes[c].building : -1;
    }
    if (b >= 0 && b < g_eng_school.building_count)
      std::snprintf(text, 8, "%.3s ", g_eng_buildings[b].name);
    else
      std::snprintf(text, 8, " x ");
    return;
  }
}

// Fills the reasons only while there are none yet. The language is read raw, without clamping, so
// a value other than 0, 1 or 2 raises the error and leaves the reasons empty.
void or_default_absence_reasons() {
  SubstitutionState& s = g_substitution_state;
  if (s.reason_count != 0) return;
  static const char* const italian[5] = {"Malattia", "Permesso", "Famiglia", "Recupero", "Legge 104"};
  static const char* const german[2] = {"Krankenheit", "Familie"};
  static const char* const english[2] = {"Sickness", "Family"};
  const char* const* rows = italian;
  int count = 5;
  if (g_status.language == 1) {
    rows = german;
    count = 2;
  } else if (g_status.language == 2) {
    rows = english;
    count = 2;
  } else if (g_status.language != 0) {
    // The page calls this directly: the error leaves its message and no reasons.
    try {
      or_raise_critical_error("SW", 0, "..\\Orario\\OR_EDI", 400);
    } catch (const EngineError&) {
      return;
    }
  }
  // Each reason is cut to fit its slot, and the count is set only after every name has been
  // written.
  for (int i = 0; i < count; ++i) std::snprintf(s.reasons[i], sizeof s.reasons[i], "%s", rows[i]);
  s.reason_count = count;
}
