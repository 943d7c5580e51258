// Fill and strip of a teacher's default constraints (see
// teacher_constraint_defaults.h). A band table gives, for a load, the value
// of the row the engine reads for it (or_band_row: the first row whose
// threshold reaches the load, the last row for a load beyond every
// threshold), and an empty table its stock value (12 hours for the maxima,
// 1 for the least hours; every day of the week for the days, which, like
// the table's, never go past the week).
#include "constraints/teacher_constraint_defaults.h"

#include <algorithm>

#include "constraints/teacher_constraint_fields.h"
#include "engine/band_lookup.h"

namespace {

int posts_of(const UiTeacher& t) { return int(std::min<std::uint32_t>(std::uint32_t(t.post_count), kUiMaxPosts)); }

int lookup(const UiHq2Table& table, int load, int empty_value) {
  int row = or_band_row(table.pairs, table.count, load);
  return row < 0 ? empty_value : table.pairs[row][1];
}

// The last row of a derogation table whose threshold does not exceed the
// load gives the default pair; none when every threshold is above it.
bool derogation_pair(const UiHq3Table& table, int load, std::int8_t pair[2]) {
  bool found = false;
  for (int i = 0; i < std::min<int>(table.count, 9); ++i) {
    if (table.triples[i][0] > load) continue;
    pair[0] = table.triples[i][1];
    pair[1] = table.triples[i][2];
    found = true;
  }
  return found;
}

void default_list(UiHq2Table& list, const UiHq3Table& table, int load, const UiHq2Table& own) {
  list = {};
  std::int8_t pair[2] = {0, 0};
  if (!derogation_pair(table, load, pair)) return;
  int count = std::min<int>(own.count, 9);
  if (count >= 9) return;
  for (int i = 0; i < count; ++i)
    if (own.pairs[i][0] <= pair[0]) return;
  list.pairs[0][0] = pair[0];
  list.pairs[0][1] = pair[1];
  list.count = 1;
}

bool one_class(const UiTeacher& t) {
  int klass = -2, hours = 0;
  for (int p = 0; p < posts_of(t); ++p) {
    const UiTeachingPost& post = t.posts[p];
    if (klass != -2 && post.class_index != klass) return false;
    klass = post.class_index;
    hours += post.copy ? post.partner_part.hours : post.own.hours;
  }
  return klass != -2 && hours >= 3;
}

void strip_pairs(UiHq2Table& list, const UiHq2Table& defaults, int maximum) {
  UiHq2Table kept{};
  for (int i = 0; i < std::min<int>(list.count, 9); ++i) {
    bool is_default = false;
    for (int j = 0; j < std::min<int>(defaults.count, 9); ++j)
      is_default = is_default || (list.pairs[i][0] == defaults.pairs[j][0] && list.pairs[i][1] == defaults.pairs[j][1]);
    if (is_default || list.pairs[i][0] <= maximum) continue;
    kept.pairs[kept.count][0] = list.pairs[i][0];
    kept.pairs[kept.count][1] = list.pairs[i][1];
    ++kept.count;
  }
  list = kept;
}

}  // namespace

int vipro_lesson_hours(const UiTeacher& t) {
  int hours = 0;
  for (int p = 0; p < posts_of(t); ++p) {
    const UiTeachingPost& post = t.posts[p];
    hours += std::max(0, int(post.copy ? post.partner_part.hours : post.own.hours));
  }
  return hours;
}

TeacherDefaults vipro_compute_defaults(const UiTeacher& t) {
  const UiSchoolSettings& s = g_ui_settings;
  TeacherDefaults d;
  int lessons = vipro_lesson_hours(t), load = lessons + std::max<int>(t.standby_hours, 0);
  // The kind of teacher picks the presence and lesson tables.
  int posts = posts_of(t), copies = 0, conversation = 0;
  for (int p = 0; p < posts; ++p) {
    if (!t.posts[p].copy) continue;
    ++copies;
    conversation += t.posts[p].conversation_subject >= 0 ? 1 : 0;
  }
  const UiHq2Table* presence = &s.ihpresenza;
  const UiHq2Table* teaching = &s.ihinsegna;
  bool lenient = s.itpleggero != 0;
  if (posts > 0 && (conversation == posts || (lenient && conversation > 0))) {
    presence = &s.ihconpresenza;
    teaching = &s.ihconinsegna;
  } else if (posts > 0 && ((copies == posts && conversation == 0) || (lenient && copies > conversation))) {
    presence = &s.ihlabpresenza;
    teaching = &s.ihlabinsegna;
  }
  // A school whose week is not set yet has all seven days.
  int week = vipro_school_shape().days;
  d.week_days = week = week > 0 ? week : 7;
  d.days_table = s.iggiorni.count > 0;
  d.gmin = d.table_gmin = std::clamp(lookup(s.iggiorni, lessons, week), 0, week);
  d.gmax = d.table_gmax = std::clamp(lookup(s.iggiorni, load, week), 0, week);
  d.open_days = vipro_open_days(t.personal);
  d.load = load;
  // An empty table of least hours asks for nothing: 1, not 12, which would
  // put the least hours above every maximum and refuse every teacher.
  d.insegnamin = lookup(s.ihminimo, load, 1);
  d.presenza = lookup(*presence, load, 12);
  d.insegna = lookup(*teaching, load, 12);
  d.one_class = one_class(t);
  default_list(d.lesson, s.ihinsegnaextra, lessons, t.personal.inse);
  default_list(d.presence, s.ihpresenzaextra, lessons, t.personal.xprese);
  return d;
}

AppliedDays vipro_applied_days(const TeacherDefaults& d, int gmin, int gmax) {
  bool own_least = gmin > 0, own_most = gmax > 0;
  int least = own_least ? std::min(gmin, d.week_days) : d.table_gmin;
  int most = own_most ? std::min(gmax, d.week_days) : d.table_gmax;
  AppliedDays applied = or_working_days_rule(least, own_least, most, own_most, d.one_class);
  if (d.open_days >= 0) applied.least = std::min(applied.least, d.open_days);
  return applied;
}

int vipro_open_days(const UiTeacherConstraints& c) {
  if (c.op[0] == 255) return -1;
  SchoolShape shape = vipro_school_shape();
  int open_days = 0;
  for (int d = 0; d < 7; ++d) {
    bool open = false;
    for (int h = 0; h < shape.day_hours[d] && !open; ++h) open = c.op[d * 12 + h] != 1;
    open_days += open ? 1 : 0;
  }
  return open_days;
}

namespace {

// The day values shown for a teacher with lessons: the days the engine
// applies to his record as it came. Without a days table no least is
// counted, so none is shown unless he has his own (which he can then take
// away).
void show_applied_days(UiTeacherConstraints& c, TeacherDefaults& d) {
  if (d.load <= 0) return;
  AppliedDays applied = vipro_applied_days(d, d.came_gmin, d.came_gmax);
  c.gmin = std::int8_t(d.days_table || d.came_gmin > 0 ? applied.least : -1);
  c.gmax = std::int8_t(applied.most);
  d.filled_gmin = c.gmin;
  d.filled_gmax = c.gmax;
  d.shown_gmax = c.gmax;
}

}  // namespace

void vipro_refill_days(UiTeacher& t, TeacherDefaults& d) {
  UiTeacherConstraints& c = t.personal;
  d.open_days = vipro_open_days(c);
  if (c.gmin == d.filled_gmin && c.gmax == d.filled_gmax) show_applied_days(c, d);
}

void vipro_fill_defaults(UiTeacher& t, TeacherDefaults& d) {
  d = vipro_compute_defaults(t);
  UiTeacherConstraints& c = t.personal;
  d.came_gmin = c.gmin;
  d.came_gmax = c.gmax;
  d.own_gmin = c.gmin != -1;
  d.own_gmax = c.gmax != -1;
  bool days_filled = c.gmin == -1 && c.gmax == -1;
  bool own_gmax_only = c.gmin == -1 && c.gmax != -1;
  if (c.gmin == -1 && d.days_table) c.gmin = std::int8_t(d.gmin);
  if (c.gmax == -1) c.gmax = std::int8_t(d.gmax);
  // A teacher given only the most days, below the least the school's table
  // asks: his own maximum is his least too, as
  // the engine reads it. Else the page would refuse to leave him until the
  // user made up a minimum, and that minimum, being the default, is not
  // stored either.
  if (own_gmax_only && c.gmin > c.gmax) d.gmin = c.gmin = c.gmax;
  if (c.insegnamin == -1) c.insegnamin = std::int8_t(d.insegnamin);
  if (c.insegna == -1) c.insegna = std::int8_t(d.insegna);
  if (c.presenza == -1) c.presenza = std::int8_t(d.presenza);
  if (days_filled && c.gmin == 1 && c.gmax == 1 && d.one_class) c.gmin = c.gmax = 2;
  d.filled_gmin = c.gmin;
  d.filled_gmax = c.gmax;
  d.shown_gmax = c.gmax;
  // The days shown are the days the engine applies: his own least above
  // the table's most raises the most to it (the combos' own rule), a
  // hand-written most below his own least brings the least down to it, and
  // days his forbidden hours close bring the least down.
  show_applied_days(c, d);
  if (c.inse.count == 0) c.inse = d.lesson;
  if (c.xprese.count == 0) c.xprese = d.presence;
}

namespace {

// After the values equal to their defaults are stripped, the day values
// kept are those that make the engine apply the days shown (least, most):
// a most shown only because it follows his own least is not his own, and
// goes when the engine raises the table's most to his least anyway, as does
// a least left as shown when the engine brings the least to it without it
// (his forbidden hours close the days); a value stripped as a default that
// the engine would read otherwise without it (a least that had followed his
// own most, which he then raised) is kept. A record whose day values nobody
// edited is written as it came: the page showed the days the engine applies
// to it, and one of his own equal to a default is still his.
void settle_days(UiTeacherConstraints& c, const TeacherDefaults& d, int least, int most) {
  if (least == d.filled_gmin && most == d.filled_gmax) {
    c.gmin = std::int8_t(d.came_gmin);
    c.gmax = std::int8_t(d.came_gmax);
    return;
  }
  if (d.load <= 0 || least <= 0 || most <= 0 || least > most) return;  // the checks refuse a least above the most
  AppliedDays shown{least, most};
  if (c.gmax != -1 && !d.own_gmax && vipro_applied_days(d, c.gmin, -1) == shown) c.gmax = -1;
  if (c.gmin != -1 && !d.own_gmin && least == d.filled_gmin && vipro_applied_days(d, -1, c.gmax) == shown)
    c.gmin = -1;
  if (vipro_applied_days(d, c.gmin, c.gmax) == shown) return;
  if (vipro_applied_days(d, least, c.gmax) == shown) {
    c.gmin = std::int8_t(least);
  } else if (vipro_applied_days(d, c.gmin, most) == shown) {
    c.gmax = std::int8_t(most);
  } else {
    c.gmin = std::int8_t(least);
    c.gmax = std::int8_t(most);
  }
}

}  // namespace

void vipro_strip_defaults(UiTeacher& t, const TeacherDefaults& filled) {
  UiTeacherConstraints& c = t.personal;
  TeacherDefaults d = filled;  // the days the grid leaves open now
  d.open_days = vipro_open_days(c);
  int insegna = c.insegna, presenza = c.presenza;
  int least = c.gmin, most = c.gmax;
  // A teacher of one class whose table gives one day is shown, and given
  // by the engine, two days: those are his defaults. The engine raises only
  // the table's days, so any day value of his own stored keeps him to what
  // the page shows. Of one day chosen ("at most 1", the least following it)
  // the most stays, or the least and most he already had: stripped both, he
  // would read back as two days. An unedited record is written as it came.
  if (d.one_class && d.gmin == 1 && d.gmax == 1) {
    if (c.gmin == 2 && c.gmax == 2) {
      c.gmin = c.gmax = -1;
    } else {
      if (c.gmin == d.gmin && !d.own_gmin) c.gmin = -1;
      if (c.gmax == d.gmax && !d.own_gmax && c.gmin != -1) c.gmax = -1;
    }
  } else {
    if (c.gmin == d.gmin) c.gmin = -1;
    if (c.gmax == d.gmax) c.gmax = -1;
  }
  settle_days(c, d, least, most);
  if (c.insegnamin == d.insegnamin) c.insegnamin = -1;
  if (c.insegna == d.insegna) c.insegna = -1;
  if (c.presenza == d.presenza) c.presenza = -1;
  strip_pairs(c.inse, d.lesson, insegna);
  strip_pairs(c.xprese, d.presence, presenza);
}
