// The rule that turns a teacher's least and most working days, each his own
// or read from the school's days table, into the days the engine applies.
// The engine's derivation and the desktop's teacher constraints page both
// call it, so the page shows the days a computation then holds him to.
// Header only: a few comparisons, run once per teacher per load or per
// page visit.
#pragma once

#include <algorithm>

struct WorkingDays {
  int least, most;
  bool operator==(const WorkingDays&) const = default;
};

// `least` and `most` are the teacher's own values where `own_least` /
// `own_most` say so, else the table's. His own most brings the least down
// to it; a table giving one day to a teacher of one class (with 3 hours or
// more) gives two instead, which would crowd his hours into one day of that
// class, but only when both values are the table's (his own "at most 1 day"
// stands); the most is at least the least.
inline WorkingDays or_working_days_rule(int least, bool own_least, int most, bool own_most, bool one_class) {
  if (own_most) least = std::min(least, most);
  if (least == 1 && most == 1 && !own_least && !own_most && one_class) least = most = 2;
  return {least, std::max(most, least)};
}
