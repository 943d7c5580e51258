// The class calendar (84) and the second-hour entry (85), counted for the
// special-calendar pseudo-teacher of each class: its pseudo-lessons fill the
// class's slots that are not lesson time, so where they stand tells whether
// the class's week keeps its calendar.
//
// Both are priced on the teacher side (the pseudo-teacher's weight) and the
// delta checks take the pseudo-teacher. The record of a violation names the
// pseudo-teacher in the teacher place and the class in the class place, so
// that the teacher values the reporter copies belong to a real record.
//
// Invariants: the checks are pure (no model value changes); the scratch
// grid is one week of 84 slots, local to the call.
//
// Workload: one pseudo-teacher per special-calendar class; a check walks the
// class's 84 slots a few times.
#include "solver/class_calendar_constraints.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/status_block.h"
#include "solver/constraint_parameters.h"
#include "solver/evaluator_access.h"
#include "solver/exemptions.h"
#include "solver/teacher_rule_frame.h"

namespace {

constexpr std::int64_t kEmptyPatternCost = 99888777;

bool entry_switch() { return (g_eng_school.option_flags & 1) != 0; }

// The gate of both ids: an eligible pseudo-teacher and its class, else -1.
int calendar_class_of(int teacher, int id) {
  if (!valid_teacher(teacher)) return -1;
  const EngineTeacher& t = g_eng_teachers[teacher];
  int c = t.calendar_class;
  if (c < 0) return -1;  // most teachers: asked first
  if (t.held_out == 1 && t.second_test == 0) return -1;
  if (t.constraint_switch[id] == 1) return -1;
  bool graded = t.tekgrado[0] != 0;
  if (g_eval_mode == 1 && !graded) return -1;
  if (g_eval_mode == 2 && !graded && ConstraintSwitchTable[id].off != 0) return -1;
  if ((t.type_flags & (kTeacherLabPseudo | kTeacherFca | kTeacherNoLessons)) != 0) return -1;
  if (c >= g_eng_school.real_class_count || !valid_class(c)) return -1;
  if (g_eng_classes[c].room_type != 0) return -1;
  return c;
}

bool has_slot_calendar(int c) { return g_eng_classes[c].special_calendar[0] != kNotConfigured; }

bool first_hour_is(int c, int d, int teacher) {
  int l = class_lesson_at(c, d, 0);
  return l >= 0 && g_eng_lessons[l].teacher == teacher;
}

int second_hour_entry_count(int teacher, int c) {
  if (!entry_switch()) return 0;
  const EngineClass& k = g_eng_classes[c];
  int entries = 0;
  for (int d = 0; d < rule_days(); ++d) {
    if (!first_hour_is(c, d, teacher)) continue;
    if (has_slot_calendar(c) && k.special_calendar[d * kHoursPerDay] != 1) continue;
    ++entries;
  }
  // A granted exemption of 85 allows the class more entries.
  int over = entries - k.class_digits[1] - g_exemption_allowances.second_hour_allowance[c];
  return over > 0 ? over : 0;
}

// ---- 84 --------------------------------------------------------------------

struct CalendarGrid {
  std::uint16_t teacher[kWeekSlots];
};

// The grid's pseudo-hours and real lessons of each day as hour masks, every
// hour of the grid day (not cut to the hours in force).
struct CalendarDays {
  DayMask pseudo[kDays];
  DayMask real[kDays];
};

CalendarDays calendar_days(const CalendarGrid& g, int pseudo) {
  const WeekBits held = slots_holding(g.teacher, static_cast<std::uint16_t>(pseudo));
  const WeekBits taken = bits_from_grid(g.teacher);
  const WeekMasks p = masks_from_bits(held);
  const WeekMasks real = masks_from_bits(WeekBits{taken.low & ~held.low, taken.high & ~held.high});
  CalendarDays days;
  for (int d = 0; d < kDays; ++d) {
    days.pseudo[d] = p.day[d];
    days.real[d] = real.day[d];
  }
  return days;
}

bool graded_stand_in(int teacher) {
  return g_school_rule_params.tekgrado_switch != 0 && valid_teacher(teacher) &&
         g_eng_teachers[teacher].tekgrado[1] != 0;
}

void build_calendar_grid(int c, int pseudo, CalendarGrid& g) {
  const EngineClass& k = g_eng_classes[c];
  static_assert(sizeof g.teacher == sizeof k.teacher_grid);
  std::memcpy(g.teacher, k.teacher_grid, sizeof g.teacher);
  if (g_school_rule_params.tekgrado_switch != 0)  // else no teacher stands in
    for (std::uint16_t& t : g.teacher)
      if (t != kGridFree && graded_stand_in(t)) t = static_cast<std::uint16_t>(pseudo);
  int limit = k.class_digits[1];
  if (!entry_switch() || limit <= 0) return;
  for (int d = 0; d < rule_days() && limit > 0; ++d)
    if (g.teacher[d * kHoursPerDay] == pseudo) {
      g.teacher[d * kHoursPerDay] = kGridFree;
      --limit;
    }
}

bool real_at(const CalendarGrid& g, int s, int pseudo) { return g.teacher[s] != kGridFree && g.teacher[s] != pseudo; }

bool calendar_slot(int c, int s) { return !has_slot_calendar(c) || g_eng_classes[c].special_calendar[s] == 1; }

// For each real lesson right after a pseudo-hour, the pseudo-hours of the
// run that ends there. Per day, the hours that can follow a pseudo-hour are
// one shift of the day's pseudo-hours, and a run's length is read from the
// last hour before it that holds none.
int pseudo_hours_before_lessons(int c, const CalendarDays& g, const std::uint8_t* hours, bool calendar_only) {
  int v = 0;
  for (int d = 0; d < rule_days(); ++d) {
    const unsigned pseudo = g.pseudo[d];
    for (unsigned after = g.real[d] & (pseudo << 1) & day_hours(hours[d]); after != 0; after &= after - 1) {
      int h = std::countr_zero(after);
      int s = d * kHoursPerDay + h;
      if (calendar_only && (!calendar_slot(c, s) || !calendar_slot(c, s - 1))) continue;
      const unsigned open_before = ~pseudo & ((1u << h) - 1u);
      v += h - static_cast<int>(std::bit_width(open_before));
    }
  }
  return v;
}

// Lessons after a late entry that a pseudo-hour earlier in the week could
// have taken: the heaviest days are set aside first; then each lesson, in
// the class's list order, takes the first pseudo-hour (day by day, hour by
// hour) before its own entry hour. Per day the hours are bit masks, so a
// lesson's search is one test per day, none when no day has a pseudo-hour
// before its entry (the days' hours taken together say so), and the walk
// ends once no pseudo-hour is left to take.
struct LateEntryHours {
  DayMask pseudo_hours[kDays] = {};
  DayMask excluded[kDays] = {};
  int left = 0;          // pseudo-hours still to take (never set aside)
  int first_pseudo = 0;  // the first hour that holds one on some day
};

// The hours of a day mask cut to a day's hours (no bit past the twelfth),
// from a table: the late entries count two masks a day at every check, and
// the portable count by halves costs about a dozen instructions a mask.
struct HoursInMasks {
  std::uint8_t of[1u << kHoursPerDay];
};
constexpr HoursInMasks make_hours_in_masks() {
  HoursInMasks t{};
  for (unsigned m = 0; m < (1u << kHoursPerDay); ++m) t.of[m] = static_cast<std::uint8_t>(std::popcount(m));
  return t;
}
constexpr HoursInMasks kHoursInMasks = make_hours_in_masks();
int hours_in(DayMask m) { return kHoursInMasks.of[m & ((1u << kHoursPerDay) - 1u)]; }

// calendar: for a class with a calendar of its own slots, the hours of each
// day in calendar time (only the pseudo-hours there can be taken), else null.
LateEntryHours late_entry_hours(const CalendarDays& g, const std::uint8_t* hours, const WeekMasks* calendar) {
  LateEntryHours e;
  DayMask real_hours[kDays] = {};
  // The hours that hold a pseudo-hour on some day: a lesson none of whose
  // hours before its entry is among them has nothing to take. A pseudo-hour
  // taken later stays in, which only sends a lesson to the day search for
  // nothing.
  DayMask any_day = 0;
  for (int d = 0; d < rule_days(); ++d) {
    const DayMask day = day_hours(hours[d]);
    real_hours[d] = g.real[d] & day;
    DayMask pseudo_hours = g.pseudo[d] & day;
    if (calendar != nullptr) pseudo_hours &= calendar->day[d];
    e.pseudo_hours[d] = pseudo_hours;
    e.left += hours_in(pseudo_hours);
    any_day |= pseudo_hours;
  }
  for (int round = 0; round < g_school_rule_params.heavy_day_count; ++round) {
    int best_day = -1, best = -1;
    for (int d = 0; d < rule_days(); ++d) {
      int real = hours_in(static_cast<DayMask>(real_hours[d] & ~e.excluded[d]));
      if (real > best) best = real, best_day = d;
    }
    if (best_day < 0) break;
    e.excluded[best_day] |= real_hours[best_day];
  }
  // Some day has a pseudo-hour before an entry exactly when the entry comes
  // after the first hour that holds one.
  e.first_pseudo = any_day != 0 ? std::countr_zero(static_cast<unsigned>(any_day)) : kHoursPerDay;
  return e;
}

// A lesson in calendar time whose entry (its hour from the class's first)
// comes after the first hour holding a pseudo-hour takes the first one
// before its entry (day by day), unless its day is set aside or it is a
// pseudo-lesson itself: 1 when it takes one. The walks ask the entry
// inline, so the teacher (another part of the record) is read only here.
[[gnu::noinline]] int take_late_entry(LateEntryHours& e, const EngineLesson& x, int entry, int s, int pseudo) {
  if (is_busy(e.excluded[s / kHoursPerDay], s % kHoursPerDay)) return 0;
  if (x.teacher == pseudo) return 0;
  const DayMask before_entry = day_hours(entry);
  for (int d = 0; d < rule_days(); ++d) {
    unsigned open = e.pseudo_hours[d] & before_entry;
    if (open == 0) continue;
    DayMask taken = static_cast<DayMask>(open & (0u - open));
    e.pseudo_hours[d] &= static_cast<DayMask>(~taken);
    e.excluded[d] |= taken;
    --e.left;
    return 1;
  }
  return 0;
}

int lesson_walk_count(const EngineClass& k) {
  return k.lesson_index_count > kWeekSlots ? kWeekSlots : k.lesson_index_count;
}

int late_entries(int c, const CalendarDays& g, int pseudo, const std::uint8_t* hours) {
  LateEntryHours e = late_entry_hours(g, hours, nullptr);
  const EngineClass& k = g_eng_classes[c];
  const int first_hour = k.class_digits[0], first_pseudo = e.first_pseudo;
  int v = 0;
  const int count = lesson_walk_count(k);
  for (int i = 0; i < count && e.left > 0; ++i) {
    int l = k.lesson_indexes[i];
    if (l < 0 || l >= kMaxLessons) continue;
    const EngineLesson& x = g_eng_lessons[l];
    if (x.day == kDayNotPlaced) continue;
    const int entry = x.hour - first_hour;
    if (entry <= first_pseudo) continue;  // no day has one to take
    int s = x.day * kHoursPerDay + x.hour;
    if (s < 0 || s >= kWeekSlots) continue;
    v += take_late_entry(e, x, entry, s, pseudo);
  }
  return v;
}

// The slots whose byte in an 84-byte table holds value, one bit a slot:
// sixteen slots compared at a time with SSE2 (the last four one by one),
// elsewhere slot by slot.
WeekBits slots_with_byte(const std::uint8_t* table, std::uint8_t value) {
  static_assert(kWeekSlots == 84, "the week is 7 days of 12 hours");
  std::uint64_t same[2] = {0, 0};
  int s = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
  for (; s < 80; s += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + s));
    const std::uint64_t equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    same[s >> 6] |= equal << (s & 63);
  }
#endif
  for (; s < kWeekSlots; ++s)
    if (table[s] == value) same[s >> 6] |= std::uint64_t{1} << (s & 63);
  return WeekBits{same[0], same[1]};
}

// The slots of every day whose hour is after `hour` (none when it is the
// day's last or later).
WeekBits hours_after(int hour) {
  const std::uint64_t day = hour < 0                   ? 0xFFFu
                            : hour >= kHoursPerDay - 1 ? 0u
                                                       : 0xFFFu & ~((std::uint64_t{2} << hour) - 1u);
  // Days 0-4 and the first four hours of day 5 in the low word, the rest in
  // the high one; the days' hours never overlap, so the product adds none.
  constexpr std::uint64_t kLowDays = 1u + (std::uint64_t{1} << 12) + (std::uint64_t{1} << 24) +
                                     (std::uint64_t{1} << 36) + (std::uint64_t{1} << 48) + (std::uint64_t{1} << 60);
  return WeekBits{day * kLowDays, (day >> 4) | (day << 8)};
}

// A class with a calendar of its own slots: its lessons outside the
// calendar (but those of calendar teachers and graded stand-ins), and, when
// `late` is set, its late entries among the lessons in calendar time, in one
// walk over the class's lessons, each lesson's place read once for both.
// Whether a lesson in a valid place can count is a property of its slot:
// outside the calendar, or in it with an entry after the first hour that
// still holds a pseudo-hour on some day (a lesson entering no later finds
// none before its entry). Those slots are one bit each, made again after
// each pseudo-hour taken, so most lessons are passed over after a look at
// their slot's bit; the others (and any lesson in a place past its day's
// hours) take the tests below.
int outside_and_late_entries(int c, const CalendarDays& g, int pseudo, const std::uint8_t* hours, bool late) {
  const EngineClass& k = g_eng_classes[c];
  const WeekBits outside = slots_with_byte(k.special_calendar, 0);
  const WeekBits in_calendar = slots_with_byte(k.special_calendar, 1);
  LateEntryHours e;
  if (late) {
    const WeekMasks calendar = masks_from_bits(in_calendar);
    e = late_entry_hours(g, hours, &calendar);
  }
  const int first_hour = k.class_digits[0], first_pseudo = e.first_pseudo;
  // The slots looked at, as the hours of each day: a lesson of the week is
  // passed over by one bit of its day's mask, its slot number made only
  // for those looked at.
  WeekMasks look;
  // first_left: the first hour still holding a pseudo-hour, kHoursPerDay
  // when none is left.
  auto look_after = [&](int first_left) {
    const WeekBits after = hours_after(first_hour + first_left);
    look = masks_from_bits(
        WeekBits{outside.low | (in_calendar.low & after.low), outside.high | (in_calendar.high & after.high)});
  };
  look_after(e.left > 0 ? first_pseudo : kHoursPerDay);
  int v = 0;
  const int count = lesson_walk_count(k);
  for (int i = 0; i < count; ++i) {
    int l = k.lesson_indexes[i];
    if (l < 0 || l >= kMaxLessons) continue;
    const EngineLesson& x = g_eng_lessons[l];
    const unsigned day = x.day, hour = x.hour;
    unsigned s;
    if (hour >= unsigned{kHoursPerDay}) [[unlikely]] {
      // A place past its day's hours: its slot number, where it is one of
      // the week, is taken whatever its bit.
      s = day * kHoursPerDay + hour;
      if (s >= unsigned{kWeekSlots}) continue;
    } else {
      // An unplaced lesson (day 255) and any day past the week make a slot
      // number past the week.
      if (day >= unsigned{kDays} || ((look.day[day] >> hour) & 1u) == 0) continue;
      s = day * kHoursPerDay + hour;
    }
    const auto calendar = k.special_calendar[s];
    if (calendar == 0) {
      // Nearly every lesson stands in calendar time: the teacher's record
      // is read only for the others.
      int t = x.teacher;
      if (!calendar_teacher(t) && !graded_stand_in(t)) ++v;
      continue;
    }
    const int entry = static_cast<int>(hour) - first_hour;
    if (calendar == 1 && entry > first_pseudo && e.left > 0 &&
        take_late_entry(e, x, entry, static_cast<int>(s), pseudo)) {
      ++v;
      DayMask left = 0;
      for (const DayMask hours_left : e.pseudo_hours) left |= hours_left;
      look_after(left != 0 ? std::countr_zero(static_cast<unsigned>(left)) : kHoursPerDay);
    }
  }
  return v;
}

std::int64_t pattern_cost(const char* record, const char* profile) {
  int length = static_cast<int>(strnlen(record, kDays));
  if (length == 0) return kEmptyPatternCost;
  bool used[kDays] = {};
  bool matched[kDays] = {};
  for (int i = 0; i < length; ++i)
    for (int p = 0; p < kDays; ++p)
      if (!used[p] && profile[p] == record[i]) {
        used[p] = matched[i] = true;
        break;
      }
  std::int64_t cost = 0;
  for (int i = 0; i < length; ++i) {
    if (matched[i]) continue;
    int best = -1, best_diff = 0;
    for (int p = 0; p < kDays; ++p) {
      if (used[p]) continue;
      int diff = std::abs(record[i] - profile[p]);
      if (best < 0 || diff < best_diff) best = p, best_diff = diff;
    }
    if (best < 0) {
      cost += record[i] - '0';
    } else {
      used[best] = true;
      cost += best_diff;
    }
  }
  return cost;
}

std::int64_t week_pattern_cost(int c, const CalendarGrid& g, int pseudo, const std::uint8_t* hours) {
  char profile[kDays];
  for (int d = 0; d < kDays; ++d) {
    int real = 0;
    if (d < rule_days())
      for (int h = 0; h < hours[d]; ++h) real += real_at(g, d * kHoursPerDay + h, pseudo) ? 1 : 0;
    profile[d] = static_cast<char>('0' + real);
  }
  const EngineClass& k = g_eng_classes[c];
  std::int64_t a = pattern_cost(k.special_weekdays, profile);
  std::int64_t b = pattern_cost(k.special_weekdays_b, profile);
  return a < b ? a : b;
}

// First hour of day d that holds the pseudo-teacher or is free, -1 none.
int first_open_hour(int c, int d, int pseudo, const std::uint8_t* hours) {
  for (int h = 0; h < hours[d]; ++h) {
    std::uint16_t t = g_eng_classes[c].teacher_grid[d * kHoursPerDay + h];
    if (t == kGridFree || t == pseudo) return h;
  }
  return -1;
}

int return_day_shift(int c, int pseudo, const std::uint8_t* hours) {
  if (g_class_rule_params[c].return_byte != 0 || g_school_rule_params.return_days == 0) return 0;
  std::uint8_t flags = g_school_rule_params.return_teacher_flags;
  int v = 0;
  int m = -1;
  for (int d = 0; d < rule_days(); ++d) {
    if (g_school_rule_params.return_days & (1u << d)) continue;
    int h = first_open_hour(c, d, pseudo, hours);
    if (h >= 0 && (m < 0 || h < m)) m = h;
  }
  for (int d = 0; d < rule_days(); ++d) {
    if ((g_school_rule_params.return_days & (1u << d)) == 0) continue;
    int r = first_open_hour(c, d, pseudo, hours);
    if (r < 0) r = hours[d];
    while (r > 0) {
      std::uint16_t t = g_eng_classes[c].teacher_grid[d * kHoursPerDay + r - 1];
      if (t == kGridFree || t >= kMaxTeachers || (g_eng_teachers[t].type_flags & flags) == 0) break;
      --r;
    }
    if (m >= 0 && m < r) v += r - m;
  }
  return v;
}

std::int64_t class_calendar_count(int pseudo, int c) {
  const std::uint8_t* hours = rule_day_hours(true);
  CalendarGrid g;
  build_calendar_grid(c, pseudo, g);
  const CalendarDays days = calendar_days(g, pseudo);
  std::int64_t v = 0;
  bool slot_calendar = has_slot_calendar(c);
  const bool late = g_eng_classes[c].special_weekdays[0] == '\0';
  if (slot_calendar) {
    v += outside_and_late_entries(c, days, pseudo, hours, late);
    if (g_teacher_rule_params[pseudo].calendar_check) v += pseudo_hours_before_lessons(c, days, hours, true);
  } else {
    v += pseudo_hours_before_lessons(c, days, hours, false);
    if (late) v += late_entries(c, days, pseudo, hours);
  }
  if (!late) v += week_pattern_cost(c, g, pseudo, hours);
  if (!slot_calendar) v += return_day_shift(c, pseudo, hours);
  // What the class's exemptions granted: the short-day calendar and up to two
  // further allowances, each one violation less.
  const ExemptionAllowances& a = g_exemption_allowances;
  v -= a.short_day_calendar[c] + a.calendar_allowance[c];
  return v > 0 ? v : 0;
}

std::uint32_t clamp_count(std::int64_t v) { return v > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v); }

template <typename Count>
std::int64_t full_calendar(int id, Count count) {
  std::int64_t total = 0;
  for (int t = 0; t < g_eng_school.teacher_count && t < kMaxTeachers; ++t) {
    int c = calendar_class_of(t, id);
    if (c < 0) continue;
    std::int64_t n = count(t, c);
    if (n > 0) total += or_count_teacher_violation(id, t, clamp_count(n), static_cast<std::uint32_t>(c), 0, "0");
  }
  return total;
}

template <typename Count>
std::int64_t delta_calendar(int id, int teacher, Count count) {
  int c = calendar_class_of(teacher, id);
  if (c < 0) return 0;
  std::int64_t n = count(teacher, c);
  return n > 0 ? or_teacher_weighted(id, teacher, clamp_count(n)) : 0;
}

}  // namespace

std::int64_t or_check_second_hour_entry() {
  return full_calendar(85, [](int t, int c) { return static_cast<std::int64_t>(second_hour_entry_count(t, c)); });
}
std::int64_t or_delta_second_hour_entry(int teacher) {
  return delta_calendar(85, teacher,
                        [](int t, int c) { return static_cast<std::int64_t>(second_hour_entry_count(t, c)); });
}
std::int64_t or_check_class_calendar() { return full_calendar(84, class_calendar_count); }
std::int64_t or_delta_class_calendar(int teacher) { return delta_calendar(84, teacher, class_calendar_count); }

