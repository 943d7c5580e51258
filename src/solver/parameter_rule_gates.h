// Teacher rules that count nothing for a teacher whatever its week, told
// from the teacher's record and rule parameters, the school's parameters and
// the run's mode alone (never from the placement; for 36, 37, 38 and 43 also
// from what the last full check found in the load's rooms, wishes and
// buildings, which no exchange changes). Each of these rules makes
// this test its own first one, and a teacher's sum leaves the id out for a
// teacher it holds for (cost_evaluation.cpp, read at every sum), so the sum's
// skip and the rule's early return are one test and cannot part.
#pragma once

#include <cstdint>

#include "engine/model.h"
#include "engine/status_block.h"
#include "solver/constraint_parameters.h"
#include "solver/building_companion_constraints.h"
#include "solver/gap_constraints.h"
#include "solver/room_lab_constraints.h"
#include "solver/solver_state.h"

// The run mode of a feasibility test, which 29 and 63 leave alone.
constexpr int kRuleGateFeasibilityMode = 13;

// The ids without a case here are never left out by this test.
// Inlined whole, so that a constant id leaves only its own case.
[[gnu::always_inline]] inline bool or_parameter_rule_unset(int id, int teacher) {
  const EngineTeacher& t = g_eng_teachers[teacher];
  const TeacherRuleParams& tp = g_teacher_rule_params[teacher];
  switch (id) {
    case 2:  // many gap days
    case 3:  // two gap days
      return or_gaps_switched_off(t) || t.gap_day_values[0] >= 5;
    case 23:  // a class's hours per day
      return !g_school_rule_params.class_max_enabled[0] && !g_school_rule_params.class_max_enabled[1];
    case 28:  // the class break
      return g_provisional_mode || t.pause_value != -1 || t.ignorapausa >= 1 || t.pause_day_count == 0 ||
             ((t.type_flags & kTeacherLabPseudo) != 0 && t.paulab == 0);
    case 29: {  // partner teaching at the same time
      int p = t.partner;
      return g_eng_run.run_mode == kRuleGateFeasibilityMode || p < 0 || p >= g_eng_school.teacher_count ||
             p >= kMaxTeachers;
    }
    case 30: {  // car share
      int p = t.carshare_partner;
      return t.carshare_name[0] == '\0' || p < 0 || p >= g_eng_school.teacher_count || p >= kMaxTeachers ||
             p == teacher;
    }
    case 31:  // incompatible subjects
      return t.incompatible_subject_lessons == 0;
    case 33:  // class test blocks
    case 61:  // test blocks without a break
      return tp.post_count <= 0;
    case 34:  // prolonged hours
      return g_eng_school.oreprolu == 0 || tp.prolonged_count <= 0;
    case 35:  // forbidden hours per class
      return tp.forbidden_count <= 0;
    case 36:  // a common room used at an hour it is closed: none is closed at any hour
      return or_common_room_hours_idle();
    case 37:  // building transfers: the teacher's lessons all in one building
      return or_in_one_building(teacher);
    case 38:  // transfers per day, unless they count class rotations
      return !g_school_rule_params.per_class_transfers && or_in_one_building(teacher);
    case 43:  // first or last hour wishes: no lesson has one
      return or_edge_hour_position_idle();
    case 39:  // building changes in the week
      return t.nomweek >= tp.service_days;
    case 40: {  // building rotation
      int m = t.nomotor;
      if (m == 2) m = 0;
      return m == 3 || m == 5 || (m != 0 && m < 11);
    }
    case 50: {  // gaps on watched days
      if (or_gaps_switched_off(t)) return true;
      bool watched = false;
      for (std::int8_t b : t.ovmnb) watched |= b > 0;  // 255 (-1): not given
      return !watched;
    }
    case 52: {  // a lesson at a given hour: no day names an hour of the grid
      for (int d = 0; d < days_per_week(); ++d) {
        int v = t.dimpe[d];
        if (v > 0 && v <= kHoursPerDay) return false;
      }
      return true;
    }
    case 55:  // laboratory equipment
      return g_school_rule_params.lab_equipment_items == 0 || !tp.lab_equipment_flag;
    case 59:  // single-hour lessons
      return g_eng_run.focus_flags[2] == 0 && g_school_rule_params.single_hour_value < 2;
    case 60:  // hours after the return from lunch
      return g_provisional_mode || g_eng_school.lunch_pause_flag == 0 || t.pausameper[0] < 1 || t.mxr < 1 ||
             t.pausameper[3] < 2;
    case 62:  // rest around a given hour
      return g_provisional_mode || !g_eng_school.uses_fercav || t.fercav[0] < 0 || t.fercav[1] < 0 ||
             t.fercav[2] < t.fercav[1];
    case 63:  // unused provisional hours
      return !g_provisional_mode || g_eng_run.run_mode == kRuleGateFeasibilityMode;
    case 65:  // gym equipment
      return g_school_rule_params.gym_equipment_items == 0 || !tp.gym_equipment_flag;
    case 67:  // a class's real hours on a day
      return g_provisional_mode || !g_eng_school.uses_pligi || g_eng_teachers[teacher].pligi[1] == 0;
    case 68:  // dynamic buildings
      return g_provisional_mode || !g_eng_school.uses_tekgrado || t.tekgrado[1] == 0 || t.lesson_count <= 0;
    case 84:  // a class calendar's late entries
    case 85:  // a class calendar's second-hour entries
      // Only the teacher record that stands for a class's calendar counts
      // them (calendar_class_of asks this first).
      return t.calendar_class < 0;
    default:
      return false;
  }
}
