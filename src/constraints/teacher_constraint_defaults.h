// Defaults of a teacher's constraints: the number of teaching days, the
// least lesson hours in a day, the most presence and lesson hours in a day
// and the derogations that raise those maxima follow from the teacher's
// weekly load through the general parameters. The teacher page shows them
// in the fields left unset (fill) and takes every value equal to its
// default out of the record before it checks or saves (strip), so the
// school description holds only the teacher's own deviations.
//
// Invariants: strip after fill with nothing edited gives back the record
// as it was before fill; the default derogation lists are those computed
// at the last fill, kept by the caller between fill and strip.
#pragma once

#include "engine/working_days_rule.h"
#include "schooldata/ui_school_model.h"

struct TeacherDefaults {
  int gmin = -1, gmax = -1, insegnamin = -1, presenza = -1, insegna = -1;
  bool one_class = false;  // all posts in one class with 3 or more hours
  UiHq2Table lesson{}, presence{};  // the default derogation lists
  int shown_gmax = -1;              // GMAX as shown after the last fill
  bool own_gmin = false, own_gmax = false;  // the record held its own GMIN, GMAX when filled
  // The days table's values for the teacher's lesson hours and load, as the
  // engine reads them (gmin and gmax above may be moved to what is shown).
  int table_gmin = -1, table_gmax = -1;
  // Without a days table the engine counts no least days (its working-days
  // rule reads nothing then): the page shows none, and offers none to choose.
  bool days_table = false;
  // The days the teacher's forbidden hours leave open (-1: no grid); the
  // engine brings his least days down to them.
  int open_days = -1;
  int week_days = 7;  // the school's days with hours
  int load = 0;  // lesson plus stand-by hours: the engine derives no days for 0
  // The record's own day values as they came (-1: none) and the days shown
  // for them at the last fill.
  int came_gmin = -1, came_gmax = -1, filled_gmin = -1, filled_gmax = -1;
};

// The least and most days the engine applies to the teacher of `d` whose
// record holds `gmin` and `gmax` of his own (-1: none), by the engine's own
// rule (or_working_days_rule): a least above his own most comes down to it,
// a most below the least goes up to it, a one-class teacher whose table
// gives one day has two; then the least comes down to the days his
// forbidden hours leave open (`d.open_days`). Both are capped at the week's
// days before, as the engine caps them (the table's values in `d` already
// are).
using AppliedDays = WorkingDays;
AppliedDays vipro_applied_days(const TeacherDefaults& d, int gmin, int gmax);

// The days of the week the forbidden-hours grid of `c` leaves at least one
// hour open, over the school's days and their hours; -1 without a grid.
int vipro_open_days(const UiTeacherConstraints& c);

// Weekly lesson hours of a teacher: a post's own hours, a partner copy's
// second-part hours.
int vipro_lesson_hours(const UiTeacher& t);
// Computes the defaults of a teacher (the derogation lists included).
TeacherDefaults vipro_compute_defaults(const UiTeacher& t);
void vipro_fill_defaults(UiTeacher& t, TeacherDefaults& d);
// After an edit of the forbidden-hours grid: the day values, when they are
// still those the last fill showed, show again what the engine applies with
// the new grid.
void vipro_refill_days(UiTeacher& t, TeacherDefaults& d);
void vipro_strip_defaults(UiTeacher& t, const TeacherDefaults& d);
