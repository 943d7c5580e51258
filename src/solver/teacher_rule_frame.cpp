// The teacher evaluators' frame (see the header): gate, week masks, day
// lengths, texts, and the full and delta runners over one counting rule.
//
// Invariant: the full runner walks the teachers in index order (the order
// of the violation records) and a delta check writes nothing at all.
#include "solver/teacher_rule_frame.h"

#include <cstdio>
#include <cstring>

#include "engine/status_block.h"
#include "platform/cp1252.h"
#include "solver/violation_reporter.h"

void TeacherReport::record(int count_id, int class_index, std::uint32_t detail, const char* item_text,
                           int n) {
  self_recorded = true;
  if (n <= 0) return;
  penalty += or_count_teacher_violation(count_id, teacher, static_cast<std::uint32_t>(n),
                                        static_cast<std::uint32_t>(class_index < 0 ? 0 : class_index),
                                        detail, item_text);
}

void TeacherReport::note(int class_index, const char* item_text, int amount) const {
  if (amount <= 0 || !teacher_reports_wanted()) return;
  or_report_violation(static_cast<std::uint32_t>(teacher),
                      static_cast<std::uint32_t>(class_index < 0 ? 0 : class_index), 0, item_text,
                      static_cast<std::uint32_t>(amount), static_cast<std::uint32_t>(id));
}

void TeacherReport::count_only(int n) {
  self_recorded = true;
  if (n <= 0) return;
  std::int64_t weighted = or_teacher_weighted(id, teacher, static_cast<std::uint32_t>(n));
  ConstraintStats[id].count += static_cast<std::uint32_t>(n);
  g_teacher_violations[teacher] += static_cast<std::uint32_t>(n);
  g_teacher_full_penalty[teacher] += weighted;
  or_counter_add(&g_secondary_score, g_eng_teachers[teacher].points * static_cast<std::uint32_t>(n));
  penalty += weighted;
}

bool teacher_reports_wanted() { return g_eng_run.report_flag != 0 || g_eng_run.report_mode != 0; }

int g_week_teacher = -1;
bool g_week_open[2];

WeekMasks g_week_masks;
WeekBits g_week_bits;
std::uint8_t g_sum_rule_hours[2][kDays];
DayMask g_sum_rule_masks[2][kDays];

// The hours of each day of one calendar, each at most 12.
static void clamped_day_hours(bool provisional, std::uint8_t* out);
// A sum's lists of one calendar (hours and day masks), made again only when
// its hours differ from those they were made from.
static void sum_day_lists(bool provisional);

namespace {

bool teacher_open(const EngineTeacher& t, bool test_type_flags) {
  if (t.held_out == 1 && t.second_test == 0) return false;
  if (g_eval_mode == 1 && t.tekgrado[0] == 0) return false;
  if (t.calendar_class != -1) return false;
  if (test_type_flags && (t.type_flags & (kTeacherLabPseudo | kTeacherFca | kTeacherNoLessons)) != 0)
    return false;
  return true;
}
}  // namespace

namespace {
// The gate outside a teacher's sum, inline for the full runner's walk.
inline bool gate_outside_sum(int teacher, int id, bool test_type_flags) {
  if (teacher < 0 || teacher >= kMaxTeachers || teacher >= g_eng_school.teacher_count) return false;
  const EngineTeacher& t = g_eng_teachers[teacher];
  if (t.held_out == 1 && t.second_test == 0) return false;
  if (t.constraint_switch[id] == 1) return false;
  bool graded = t.tekgrado[0] != 0;
  if (g_eval_mode == 1 && !graded) return false;
  if (g_eval_mode == 2 && !graded && ConstraintSwitchTable[id].off != 0) return false;
  if (t.calendar_class != -1) return false;
  if (test_type_flags && (t.type_flags & (kTeacherLabPseudo | kTeacherFca | kTeacherNoLessons)) != 0)
    return false;
  return true;
}
}  // namespace

bool teacher_rule_gate_outside_sum(int teacher, int id, bool test_type_flags) {
  return gate_outside_sum(teacher, id, test_type_flags);
}

namespace {

// The catalogue's bookkeeping of one teacher's violations with the rule's
// own amount for the points counter, added as an unsigned 32-bit value.
std::int64_t count_with_secondary(TeacherReport& r, int n) {
  std::int64_t weighted = or_teacher_weighted(r.id, r.teacher, static_cast<std::uint32_t>(n));
  ConstraintStats[r.id].count += static_cast<std::uint32_t>(n);
  g_teacher_violations[r.teacher] += static_cast<std::uint32_t>(n);
  g_teacher_full_penalty[r.teacher] += weighted;
  or_counter_add(&g_secondary_score, static_cast<std::uint32_t>(r.secondary));
  if (teacher_reports_wanted())
    or_report_violation(static_cast<std::uint32_t>(r.teacher), 0, 0, r.text, static_cast<std::uint32_t>(n),
                        static_cast<std::uint32_t>(r.id));
  return weighted;
}

}  // namespace

std::int64_t full_teacher_rule(int id, TeacherRule rule) {
  std::int64_t total = 0;
  // Each teacher's report starts as a copy of this one: a copy is a few
  // vector moves, a fresh aggregate a string store the processor starts slowly.
  const TeacherReport blank{id, 0};
  for (int t = 0; t < g_eng_school.teacher_count && t < kMaxTeachers; ++t) {
    bool open = t == g_week_teacher ? teacher_rule_gate(t, id) : gate_outside_sum(t, id, true);
    if (!open) continue;
    TeacherReport report = blank;
    report.teacher = t;
    // The clearing does nothing while no records are kept.
    if (g_status.reporting.load() != 0) or_clear_violation_detail();
    int n = rule(t, &report);
    if (!report.self_recorded && n > 0) {
      if (report.has_secondary)
        report.penalty += count_with_secondary(report, n);
      else
        report.penalty += or_count_teacher_violation(id, t, static_cast<std::uint32_t>(n), 0, 0, report.text);
    }
    total += report.penalty;
  }
  return total;
}

TeacherWeekScope::TeacherWeekScope(int teacher)
    : previous_(g_week_teacher), previous_open_{g_week_open[0], g_week_open[1]} {
  g_week_teacher = -1;
  if (teacher < 0 || teacher >= kMaxTeachers) return;
  const EngineTeacher& t = g_eng_teachers[teacher];
  g_week_bits = bits_from_grid(t.class_per_slot);
  g_week_masks = masks_from_bits(g_week_bits);
  // The gate with the type flags is the one without them and one test more.
  g_week_open[0] = teacher_open(t, false);
  g_week_open[1] = g_week_open[0] && (t.type_flags & (kTeacherLabPseudo | kTeacherFca | kTeacherNoLessons)) == 0;
  if (previous_ < 0) {
    // The outermost sum makes the lists; a nested one finds them made. The
    // provisional list is read only in a provisional run (rule_day_hours),
    // whose mode no sum changes.
    sum_day_lists(false);
    if (g_provisional_mode != 0) sum_day_lists(true);
  }
  g_week_teacher = teacher;
}

TeacherWeekScope::~TeacherWeekScope() {
  // A nested sum of another teacher leaves the masks of the outer one stale.
  g_week_teacher = -1;
  if (previous_ >= 0) {
    g_week_bits = bits_from_grid(g_eng_teachers[previous_].class_per_slot);
    g_week_masks = masks_from_bits(g_week_bits);
    g_week_open[0] = previous_open_[0];
    g_week_open[1] = previous_open_[1];
    g_week_teacher = previous_;
  }
}

namespace {
std::uint8_t g_rule_hours[2][kDays];
}

static void clamped_day_hours(bool provisional, std::uint8_t* out) {
  const std::uint8_t* source =
      provisional ? g_eng_school.provisional_hours_per_day : g_eng_school.hours_per_day;
#if defined(__SSE2__)
  // All seven days at once: a teacher's sum makes both lists. The seven
  // bytes are read and written as two 4-byte words that share day 3, where a
  // 7-byte copy is three loads or stores of 4, 2 and 1 bytes and their shifts.
  static_assert(kDays == 7, "two 4-byte words that share the fourth day");
  std::uint32_t first_four = 0, last_four = 0;
  std::memcpy(&first_four, source, 4);
  std::memcpy(&last_four, source + 3, 4);
  std::uint64_t days = first_four | std::uint64_t{last_four} << 24;
  __m128i clamped = _mm_min_epu8(_mm_cvtsi64_si128(static_cast<long long>(days)),
                                 _mm_set1_epi8(static_cast<char>(kHoursPerDay)));
  days = static_cast<std::uint64_t>(_mm_cvtsi128_si64(clamped));
  first_four = static_cast<std::uint32_t>(days);
  last_four = static_cast<std::uint32_t>(days >> 24);
  std::memcpy(out, &first_four, 4);
  std::memcpy(out + 3, &last_four, 4);
#else
  for (int d = 0; d < kDays; ++d) out[d] = source[d] > kHoursPerDay ? kHoursPerDay : source[d];
#endif
}

const std::uint8_t* rule_day_hours_made(bool provisional) {
  std::uint8_t* out = g_rule_hours[provisional ? 1 : 0];
  clamped_day_hours(provisional, out);
  return out;
}

namespace {
DayMask g_rule_masks[2][kDays];
// The seven hours each sum's lists were made from, one byte a day; the top
// byte set stands for "not made" (seven bytes never reach it).
static_assert(kDays == 7, "seven days in the low seven bytes");
std::uint64_t g_sum_lists_made_from[2] = {~std::uint64_t{0}, ~std::uint64_t{0}};

void day_masks_of(const std::uint8_t* hours, DayMask* out) {
  for (int d = 0; d < kDays; ++d) out[d] = day_hours(hours[d]);
}
}  // namespace

const DayMask* rule_day_masks_made(bool provisional) {
  DayMask* out = g_rule_masks[provisional ? 1 : 0];
  day_masks_of(rule_day_hours_made(provisional), out);
  return out;
}

static void sum_day_lists(bool provisional) {
  const int k = provisional ? 1 : 0;
  const std::uint8_t* source =
      provisional ? g_eng_school.provisional_hours_per_day : g_eng_school.hours_per_day;
  // Two 4-byte words that share day 3, as clamped_day_hours reads them.
  std::uint32_t first_four = 0, last_four = 0;
  std::memcpy(&first_four, source, 4);
  std::memcpy(&last_four, source + 3, 4);
  const std::uint64_t hours = first_four | std::uint64_t{last_four} << 24;
  if (hours == g_sum_lists_made_from[k]) return;
  clamped_day_hours(provisional, g_sum_rule_hours[k]);
  day_masks_of(g_sum_rule_hours[k], g_sum_rule_masks[k]);
  g_sum_lists_made_from[k] = hours;
}


const char* day_short_name(int d) { return g_eng_school.day_codes[d]; }
const char* day_full_name(int d) { return g_eng_school.day_names[d]; }

void flagged_days_text(unsigned flagged, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  int first = -1, flagged_count = 0;
  for (int d = 0; d < kDays; ++d)
    if (flagged & (1u << d)) {
      if (first < 0) first = d;
      ++flagged_count;
    }
  if (first < 0) return;
  if (flagged_count == 1) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", day_full_name(first));
    kt::cp1252_make_upper(out);
    return;
  }
  int used = std::snprintf(out, static_cast<std::size_t>(size), "%.2s", day_full_name(first));
  for (int d = first + 1; d < kDays && used < size; ++d)
    if (flagged & (1u << d))
      used += std::snprintf(out + used, static_cast<std::size_t>(size - used), " %s", day_short_name(d));
}
