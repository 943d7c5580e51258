// The lookup rule of a band table, one rule for every table that maps a
// teacher's (or a class's) hours to a value: the engine's tables of the
// school model and the desktop's tables of the same lines, which are other
// types in another library above this one, both call it, so a page shows
// the value the engine then applies.
//
// A table is up to 9 rows of (threshold, value), thresholds read as "up to".
// The row that answers a key is the first whose threshold is at least the
// key; a key beyond the last threshold takes the last row, as if that
// threshold went on upwards (a table "3-1:6-2" gives 2 days for 20 hours,
// not every day and not none). An empty table has no row: its caller says
// what no table means. Lookups run a few times per teacher per load, on
// rows the loaders keep in threshold order; a linear scan is all it takes.
#pragma once

#include <cstdint>

inline constexpr int kBandTableRows = 9;  // rows a band table holds, in the engine and on the pages

// Index of the row of `pairs` (its first `count` rows; more than 9 count as
// 9) that answers `key`; -1 when the table has no row.
int or_band_row(const std::int8_t (*pairs)[2], int count, int key);
