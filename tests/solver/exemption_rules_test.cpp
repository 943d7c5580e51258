// What one granted exemption relaxes, rule by rule, on a hand-built school:
// the parameter of its teacher (or class) that moves, in which direction,
// and that it stops at its bound; the working-days grant by its form and
// the number of days it lists, the days a day-flagged grant names, and the
// class-side allowances. Teacher 0 and class 0 in every case.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/reception_exemption_files.h"
#include "eval2_mini_school.h"
#include "solver/constraint_parameters.h"
#include "solver/exemptions.h"

namespace {

// Expands to two lambdas, filling both the set and get slots of a Rule: the setter casts the int
// to the field's own type (int8_t, uint8_t and so on) and the getter widens it back, so one table
// can drive fields of any integer width.
#define FIELD(expr) [](int v) { expr = static_cast<std::remove_reference_t<decltype(expr)>>(v); }, [] { return int(expr); }

// One grant case: the rule id, the field it moves, the value set beforehand and the value expected
// after a single applying call.
struct Rule {
  const char* what;
  int id;
  std::function<void(int)> set;
  std::function<int()> get;
  int before, after;
};

// Every rule case targets teacher 0: its engine record and its rule parameters.
EngineTeacher& T() { return g_eng_teachers[0]; }
TeacherRuleParams& P() { return g_teacher_rule_params[0]; }

// Starts from a zeroed record and writes only the id, teacher and class words, so the detail bytes
// stay 0 unless a test sets them.
ExemptionRecord record(int id, int teacher = 0, int class_index = 0) {
  ExemptionRecord r{};
  or_set_exemption_word(r, kExemptionIdOffset, static_cast<std::uint32_t>(id));
  or_set_exemption_word(r, kExemptionTeacherOffset, static_cast<std::uint32_t>(teacher));
  or_set_exemption_word(r, kExemptionClassOffset, static_cast<std::uint32_t>(class_index));
  return r;
}

// Paired cases show each bound: "at 1", "at 7", "at 12" and "already" keep their value. Rule 37
// also raises allowance_38 (1 to 2), while 38 leaves allowance_37 alone. A rest gap equal to the
// longest day set in SetUp (6) drops to 0.
const Rule kRules[] = {
    {"gap days to 5", 2, FIELD(T().gap_day_values[0]), 1, 5},
    {"gap days already above 5", 2, FIELD(T().gap_day_values[0]), 6, 6},
    {"gap days to 2", 3, FIELD(T().gap_day_values[0]), 0, 2},
    {"gap days already 2", 3, FIELD(T().gap_day_values[0]), 3, 3},
    {"free days asked", 5, FIELD(T().free_day_count), 2, 0},
    {"free day settled", 5, FIELD(T().free_day_byte), 0, 1},
    {"minimum hours", 10, FIELD(T().min_hours_per_day), 3, 2},
    {"minimum hours at 1", 10, FIELD(T().min_hours_per_day), 1, 1},
    {"first hours minimum", 12, FIELD(T().pmin_days), 2, 1},
    {"first hours minimum at 0", 12, FIELD(T().pmin_days), 0, 0},
    {"first hours maximum", 13, FIELD(T().pmax_days), 2, 3},
    {"first hours maximum at 7", 13, FIELD(T().pmax_days), 7, 7},
    {"band 2 minimum", 14, FIELD(T().emin[2]), 2, 1},
    {"band 2 maximum", 15, FIELD(T().emax[2]), 6, 7},
    {"band 1 minimum", 16, FIELD(T().fmin[2]), 1, 0},
    {"band 1 maximum", 17, FIELD(T().fmax[2]), 7, 7},
    {"light days", 20, FIELD(T().gl_days), 2, 1},
    {"days with first hours", 21, FIELD(T().gp_days), 1, 0},
    {"days with last hours", 22, FIELD(T().gu_days), 0, 0},
    {"special pause", 27, FIELD(T().segrubi[1]), 0, 1},
    {"building transfers", 37, FIELD(P().allowance_37), 0, 1},
    {"building transfers raise the day's too", 37, FIELD(P().allowance_38), 1, 2},
    {"day transfers", 38, FIELD(P().allowance_38), 0, 1},
    {"day transfers leave the building's", 38, FIELD(P().allowance_37), 0, 0},
    {"week transfers", 39, FIELD(T().nomweek), 2, 3},
    {"mandatory gaps", 45, FIELD(T().buk[1]), 1, 0},
    {"days around the hour", 46, FIELD(T().cavallomax_days), 3, 4},
    {"adjacent gaps", 47, FIELD(T().gap_day_values[1]), 2, 0},
    {"gap tolerance", 48, FIELD(T().gap_tolerance), 1, 2},
    {"days in the band", 49, FIELD(T().gx[2]), 3, 2},
    {"first/last hour duty", 51, FIELD(P().allowance_51), 0, 1},
    {"second-choice free days", 54, FIELD(T().alt_free_day_count), 2, 0},
    {"QUORVEX", 56, FIELD(T().quorvex), 3, 0},
    {"last hours minimum", 57, FIELD(T().umin_days), 1, 0},
    {"last hours maximum", 58, FIELD(T().umax_days), 0, 1},
    {"single-unit lessons", 59, FIELD(P().allowance_59), 0, 1},
    {"hours after a return", 60, FIELD(T().pausameper[3]), 3, 2},
    {"hours after a return at 1", 60, FIELD(T().pausameper[3]), 1, 1},
    {"rest around the hour", 62, FIELD(P().allowance_62), 2, 3},
    {"unused hours", 63, FIELD(P().allowance_63), 0, 1},
    {"double hours at the ends", 64, FIELD(P().allowance_64), 0, 1},
    {"TRAMOX", 66, FIELD(T().tramox), 1, 0},
    {"fictitious teacher", 67, FIELD(T().pligi[1]), 2, 0},
    {"fictitious teacher below 2", 67, FIELD(T().pligi[1]), 1, 1},
    {"rest gap unset", 42, FIELD(T().riposo), 0, 0},
    {"rest gap up", 42, FIELD(T().riposo), 3, 4},
    {"rest gap at the longest day", 42, FIELD(T().riposo), 6, 0},
    {"second-hour entries", 85, FIELD(g_exemption_allowances.second_hour_allowance[0]), 6, 7},
    {"second-hour entries at 7", 85, FIELD(g_exemption_allowances.second_hour_allowance[0]), 7, 7},
};

// Each case gets a fresh mini school: teachers 0 and 1 each hold one lesson in class 0, and the
// allowances and both teachers' rule parameters are cleared, so no grant carries over to the next
// case.
class ExemptionRule : public ::testing::TestWithParam<Rule> {
 protected:
  void SetUp() override {
    mini_school();
    // The bound that the "rest gap at the longest day" case reaches.
    g_eng_run.longest_day = 6;
    or_reset_exemption_allowances();
    for (int t = 0; t < 2; ++t) g_teacher_rule_params[t] = TeacherRuleParams{};
    add_lesson(0, 0, 0, 0);
    add_lesson(1, 0, 0, 1);
    rebuild_mini_school();
  }
  // Clears the globals a grant may have raised before the next test builds its school.
  void TearDown() override {
    or_reset_exemption_allowances();
    reset_run_state();
  }
};

// Two calls on the same record. Mode 0 only tests: it leaves the field as it was and answers
// whether the relaxation is already in force. Mode 1 applies it once.
TEST_P(ExemptionRule, MovesItsParameterOnceWithinItsBound) {
  const Rule& k = GetParam();
  k.set(k.before);
  ExemptionRecord r = record(k.id);
  // Only rules 2 and 3 answer 1 when already in force, at 5 or above and at 2 or above. For
  // example, "gap days already above 5" sets 6, gets 1 here and stays 6 after applying.
  EXPECT_EQ(or_apply_exemption(r, 0), k.id == 2 ? (k.before >= 5) : k.id == 3 ? (k.before >= 2) : 0)
      << "testing changes nothing and tells whether it is in force";
  EXPECT_EQ(k.get(), k.before);
  EXPECT_EQ(or_apply_exemption(r, 1), 0);
  EXPECT_EQ(k.get(), k.after);
}

// Test names must be identifiers, so every non-alphanumeric character becomes '_'. The index is
// appended to keep names unique.
INSTANTIATE_TEST_SUITE_P(Rules, ExemptionRule, ::testing::ValuesIn(kRules), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name + "_" + std::to_string(info.index);
});

// The working-days grant lists n days (the detail's first value): form 1
// lowers the first week-days limit n times, not below 1; form 2 raises the
// second n times, not beyond the days of the week (5 here); without a form
// nothing moves.
TEST_F(ExemptionRule, WorkingDaysMoveByTheDaysListed) {
  // Limits before and after for one grant form and day count.
  struct Case {
    const char* id;
    int form, days;
    int min_before, max_before;
    int min_after, max_after;
  } cases[] = {
      {"one day, fewer", 1, 1, 3, 4, 2, 4},
      {"one day, fewer, at 1", 1, 1, 1, 4, 1, 4},
      {"three days, fewer", 1, 3, 3, 4, 1, 4},
      {"one day, more", 2, 1, 3, 3, 3, 4},
      {"one day, more, at the week", 2, 1, 3, 5, 3, 5},
      {"three days, more", 2, 3, 2, 3, 2, 5},
      {"no form", 0, 2, 3, 3, 3, 3},
      {"no days", 1, 0, 3, 3, 3, 3},
  };
  // Both limits are reset before each case, so a case never starts from what the previous one
  // left.
  for (const Case& c : cases) {
    T().min_working_days = static_cast<std::int8_t>(c.min_before);
    T().max_working_days = static_cast<std::int8_t>(c.max_before);
    ExemptionRecord r = record(11);
    // The day count is the map's first word and the form is byte 124 of the map. For example,
    // "three days, more" raises max from 3 three times but stops at the 5 days of the week.
    or_set_exemption_word(r, kExemptionMapOffset, static_cast<std::uint32_t>(c.days));
    r.bytes[kExemptionMapOffset + 124] = static_cast<std::uint8_t>(c.form);
    ASSERT_EQ(or_apply_exemption(r, 1), 0) << c.id;
    EXPECT_EQ(T().min_working_days, c.min_after) << c.id;
    EXPECT_EQ(T().max_working_days, c.max_after) << c.id;
  }
}

// Grants that name days (detail bytes 0-6) change those days only.
TEST_F(ExemptionRule, DayFlaggedGrantsChangeTheFlaggedDaysOnly) {
  // day gives the chosen array's value for a day after the grant; flagged and unflagged are the
  // values expected on the two kinds of day.
  struct Case {
    const char* id;
    int rule;
    std::function<int(int)> day;  // the day's value after
    int before;
    int flagged, unflagged;
  };
  // Rule 18 lowers by one (not below 0), 19 raises by one (not past 12), and 50 and 52 clear to 0.
  // A duty hour of 13 stays as it is.
  const Case cases[] = {
      {"desired hours down", 18, [](int d) { return int(T().ov[d]); }, 2, 1, 2},
      {"desired hours at 0", 18, [](int d) { return int(T().ov[d]); }, 0, 0, 0},
      {"maximum hours up", 19, [](int d) { return int(T().om[d]); }, 5, 6, 5},
      {"maximum hours at 12", 19, [](int d) { return int(T().om[d]); }, 12, 12, 12},
      {"gap limit cleared", 50, [](int d) { return int(T().ovmnb[d]); }, 2, 0, 2},
      {"duty hour cleared", 52, [](int d) { return int(T().dimpe[d]); }, 4, 0, 4},
      {"no duty hour kept", 52, [](int d) { return int(T().dimpe[d]); }, 13, 13, 13},
  };
  for (const Case& c : cases) {
    for (int d = 0; d < kDays; ++d) {
      // All four arrays take the same starting value, so whichever one a rule touches, the
      // unflagged days must still hold it.
      T().ov[d] = T().om[d] = T().ovmnb[d] = T().dimpe[d] = static_cast<std::int8_t>(c.before);
    }
    ExemptionRecord r = record(c.rule);
    r.bytes[kExemptionMapOffset + 1] = 1;  // Tuesday
    r.bytes[kExemptionMapOffset + 4] = 1;  // Friday
    ASSERT_EQ(or_apply_exemption(r, 1), 0) << c.id;
    // Only the first five days are checked.
    for (int d = 0; d < 5; ++d) EXPECT_EQ(c.day(d), d == 1 || d == 4 ? c.flagged : c.unflagged) << c.id << " day " << d;
  }
}

// The class-side grants: the day given by the detail's first byte, and the
// short-day calendar before the calendar allowance.
TEST_F(ExemptionRule, ClassGrantsRaiseTheClassesOwnAllowances) {
  // Rule 83 for class 1 with detail byte 2 raises that class's day-2 offset only.
  ExemptionRecord weight = record(83, 0, 1);
  weight.bytes[kExemptionMapOffset] = 2;
  ASSERT_EQ(or_apply_exemption(weight, 1), 0);
  EXPECT_EQ(g_eng_classes[1].weight_day_offset[2], 1);
  // Class 1's day 1 and class 0's day 2 must stay 0.
  EXPECT_EQ(g_eng_classes[1].weight_day_offset[1] + g_eng_classes[0].weight_day_offset[2], 0);
  // Rule 88 marks the day kind given by the detail byte (3) for class 1 alone.
  ExemptionRecord kind = record(88, 0, 1);
  kind.bytes[kExemptionMapOffset] = 3;
  ASSERT_EQ(or_apply_exemption(kind, 1), 0);
  EXPECT_EQ(g_eng_classes[1].day_kind_exempt[3], 1);
  EXPECT_EQ(g_eng_classes[1].day_kind_exempt[2], 0);

  ExemptionAllowances& a = g_exemption_allowances;
  struct Step {
    bool short_day;
    int short_calendar, allowance;
  };
  // Without a short day: the calendar allowance, up to 2. With one: the
  // short-day calendar first, then the allowance.
  for (bool short_day : {false, true}) {
    // Each pass starts from cleared allowances, with short_day[4] on or off.
    or_reset_exemption_allowances();
    g_eng_school.short_day[4] = short_day ? 1 : 0;
    // Expected state after each of four grants. Without a short day the allowance goes 1, 2, 2, 2.
    // With one, the first grant sets the short-day calendar to 1 and the allowance then goes 0, 1,
    // 2, 2.
    const Step steps[] = {{short_day, short_day ? 1 : 0, short_day ? 0 : 1},
                          {short_day, short_day ? 1 : 0, short_day ? 1 : 2},
                          {short_day, short_day ? 1 : 0, 2},
                          {short_day, short_day ? 1 : 0, 2}};
    for (const Step& s : steps) {
      ASSERT_EQ(or_apply_exemption(record(84, 0, 1), 1), 0);
      EXPECT_EQ(a.short_day_calendar[1], s.short_calendar) << short_day;
      EXPECT_EQ(a.calendar_allowance[1], s.allowance) << short_day;
    }
    // Class 0 receives nothing from class 1's grants.
    EXPECT_EQ(a.calendar_allowance[0] + a.short_day_calendar[0], 0);
  }
  // Turns off the short-day flag the loop set.
  g_eng_school.short_day[4] = 0;
}

// Ids without a rule, and records naming no teacher or class of the
// school, change nothing and answer -1.
TEST_F(ExemptionRule, RecordsWithoutARuleOrOutsideTheSchoolAreRefused) {
  // A nonzero starting value makes any change by a refused rule-48 record visible.
  T().gap_tolerance = 1;
  // None of these ids has a rule.
  for (int id : {1, 4, 7, 26, 29, 30, 36, 40, 41, 53, 68, 75, 77, 78, 82, 86, 87, 89})
    EXPECT_EQ(or_apply_exemption(record(id), 1), -1) << id;
  // Teacher 4 and teacher -1 both fall outside the school, so rule 48 is refused.
  EXPECT_EQ(or_apply_exemption(record(48, 4), 1), -1) << "teacher past the school";
  EXPECT_EQ(or_apply_exemption(record(48, -1), 1), -1);
  EXPECT_EQ(or_apply_exemption(record(85, 0, 3), 1), -1) << "class past the school";
  EXPECT_EQ(T().gap_tolerance, 1);
  // The refused rule-85 record for class 3 left every class's second-hour allowance at 0.
  for (int c = 0; c < kMaxClasses; ++c) ASSERT_EQ(g_exemption_allowances.second_hour_allowance[c], 0);
}

}  // namespace
