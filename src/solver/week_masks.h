// Busy masks of one teacher's or one class's week: one 16-bit word per day,
// bit h set when hour h of that day is taken. The counting rules of the
// teacher and class evaluators are written over these masks, so that a delta
// check touches only the 84 slots of its own teacher or class and a test can
// build a week by hand without a school behind it.
//
// Invariants: bits 12 to 15 are never set; a day mask is always clipped to
// the hours of its day before a rule counts on it (hours past the day's
// length are outside the week).
//
// Workload: built once per evaluator call from a 7 x 12 grid, then read many
// times by popcount and shifts; everything is inline and allocation-free.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/model.h"

using DayMask = std::uint16_t;

struct WeekMasks {
  DayMask day[kDays];
};

inline constexpr std::uint16_t kFreeSlot = 0xFFFF;

// Hours lo..hi (0-based, inclusive), clipped to the 12 hours of a day; empty
// when lo > hi after clipping.
constexpr DayMask hour_range(int lo, int hi) {
  if (lo < 0) lo = 0;
  if (hi > kHoursPerDay - 1) hi = kHoursPerDay - 1;
  if (lo > hi) return 0;
  return static_cast<DayMask>(((1u << (hi + 1)) - 1u) & ~((1u << lo) - 1u));
}

// The first `hours` hours of a day (hour_range(0, hours - 1)): one shift
// of a clipped count, for the rules that cut every day with it.
constexpr DayMask day_hours(int hours) {
  if (hours <= 0) return 0;
  return static_cast<DayMask>((1u << (hours < kHoursPerDay ? hours : kHoursPerDay)) - 1u);
}

// Counted by halves rather than std::popcount: without a popcount
// instruction in the target flags that is a library call on every count.
inline int busy_count(DayMask m) {
  unsigned v = m;
  v = v - ((v >> 1) & 0x5555u);
  v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
  v = (v + (v >> 4)) & 0x0F0Fu;
  return static_cast<int>((v + (v >> 8)) & 0x1Fu);
}

inline bool is_busy(DayMask m, int hour) {
  return hour >= 0 && hour < kHoursPerDay && ((m >> hour) & 1u) != 0;
}

// First and last busy hour; -1 for an empty day.
inline int first_busy(DayMask m) { return m == 0 ? -1 : std::countr_zero(static_cast<unsigned>(m)); }
inline int last_busy(DayMask m) {
  return m == 0 ? -1 : 31 - std::countl_zero(static_cast<unsigned>(m));
}

// Hours from the first to the last lesson of the day, free hours between
// them included; 0 for an empty day.
inline int day_span(DayMask m) { return m == 0 ? 0 : last_busy(m) - first_busy(m) + 1; }

// Free hours between the first and the last lesson of the day.
inline int day_gap_hours(DayMask m) { return day_span(m) - busy_count(m); }

// Slots of a 84-slot grid that hold value, one bit a slot: low holds slots
// 0-63, high slots 64-83. Eight slots are compared at a time with the SSE2
// instructions every x86-64 processor has; elsewhere slot by slot.
struct WeekBits {
  std::uint64_t low = 0, high = 0;
};

inline WeekBits slots_holding(const std::uint16_t* grid, std::uint16_t value) {
  static_assert(kDays * kHoursPerDay == 84, "the week is 7 days of 12 hours");
  std::uint64_t same[2] = {0, 0};
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(value));
  for (int s = 0; s < 80; s += 16) {
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grid + s));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grid + s + 8));
    // The 16-bit comparisons packed to one byte per slot, one bit per slot.
    __m128i equal = _mm_packs_epi16(_mm_cmpeq_epi16(low, wanted), _mm_cmpeq_epi16(high, wanted));
    same[s >> 6] |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(equal))} << (s & 63);
  }
  // The last four slots as one 8-byte load: the four lanes above them read
  // as 0 and are masked off.
  __m128i tail = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(grid + 80));
  __m128i tail_equal = _mm_packs_epi16(_mm_cmpeq_epi16(tail, wanted), _mm_setzero_si128());
  same[1] |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(tail_equal)) & 0xFu} << 16;
#else
  for (int s = 0; s < 84; ++s)
    if (grid[s] == value) same[s >> 6] |= std::uint64_t{1} << (s & 63);
#endif
  return WeekBits{same[0], same[1]};
}

// Taken slots of a grid whose free entries hold 0xFFFF.
inline WeekBits bits_from_grid(const std::uint16_t* grid) {
  const WeekBits free = slots_holding(grid, kFreeSlot);
  return WeekBits{~free.low, ~free.high & ((std::uint64_t{1} << 20) - 1)};
}

// The day masks of slot bits.
inline WeekMasks masks_from_bits(const WeekBits& bits) {
  WeekMasks w{};
  // Unrolled, each day is a constant shift of one word (day 5 of both).
#pragma GCC unroll 7
  for (int d = 0; d < kDays; ++d) {
    int first = d * kHoursPerDay;
    std::uint64_t day = first + kHoursPerDay <= 64 ? bits.low >> first
                        : first >= 64             ? bits.high >> (first - 64)
                                                  : (bits.low >> first) | (bits.high << (64 - first));
    w.day[d] = static_cast<DayMask>(day & 0xFFFu);
  }
  return w;
}

// Masks of a 84-slot grid whose free entries hold 0xFFFF.
inline WeekMasks masks_from_grid(const std::uint16_t* grid) { return masks_from_bits(bits_from_grid(grid)); }

// Masks of a week given as text rows, one row a day: 'x' busy, anything else
// free. Meant for tests and small hand-built weeks.
inline WeekMasks masks_from_rows(std::initializer_list<const char*> rows) {
  WeekMasks w{};
  int d = 0;
  for (const char* row : rows) {
    if (d >= kDays) break;
    for (int h = 0; h < kHoursPerDay && row[h] != '\0'; ++h)
      if (row[h] == 'x') w.day[d] |= static_cast<DayMask>(1u << h);
    ++d;
  }
  return w;
}
