// The band lookup of the engine's tables and of the desktop's (see
// band_lookup.h). A table whose thresholds stop below a teacher's hours
// answers with its last row: the value the page shows as the default is the
// one the engine applies, where the engine used to read the slot behind the
// last row (every day for the days table, no daily limit for the presence
// and lesson tables, no least hours).
#include "engine/band_lookup.h"

#include <algorithm>

#include "engine/model.h"

static_assert(kBandTableRows == kBandPairs, "the engine's tables and the pages' hold as many rows");

int or_band_row(const std::int8_t (*pairs)[2], int count, int key) {
  int rows = std::clamp(count, 0, kBandTableRows);
  if (rows == 0) return -1;
  for (int i = 0; i < rows; ++i)
    if (pairs[i][0] >= key) return i;
  return rows - 1;
}

int or_band_lookup(const BandTable& table, int key) {
  int row = or_band_row(table.pairs, table.count, key);
  // Without a row the first slot answers: the reset's fill, 255 (no limit)
  // in the tables it fills, 0 in the others.
  return static_cast<std::uint8_t>(table.pairs[row < 0 ? 0 : row][1]);
}
