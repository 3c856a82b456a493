// The verdict tables of the 2DBP search: for every index of M1 and every index of M2
// (items.h), one bit telling whether the graph minus that matching, reduced by
// reduce_homeomorphic, passes is_bipartite.
//
// Index x is bit x % 64 of word x / 64. A table of N items holds 2^N bits; below 64 bits
// it is the low bits of word 0 and the bits above them are 0.
#pragma once

#include <cstdint>

#include "items.h"

// Satisfied by an index x when the parity of x & mask is `parity`.
struct Condition {
  uint64_t mask;
  bool parity;
};

// What an item requires of an index, by its own bit b: the condition condition[b], or
// nothing when has[b] is false.
struct Requirement {
  bool has[2];
  Condition condition[2];
};

// The requirements of every item i = 1..N on the index of M1 (of[0][i]) and of M2
// (of[1][i]).
struct Requirements {
  Requirement of[2][MAX_CYCLE_ITEMS + 1];
};

// When the graph is a simple cubic graph and its cycle a dominating cycle of it, fills
// the requirements from parities of positions on the cycle (see verdicts.cpp) and returns
// true: an index passes exactly when it meets the requirement of each item for its own
// bit. Otherwise (such a cycle leaves at most 50 items) returns false.
bool prepare_requirements(const CycleGraph& graph, const Items& items, Requirements& requirements);

inline constexpr uint32_t TABLE_WORDS = uint32_t{1} << (MAX_TABLE_ITEMS - 6);

// The two verdict tables, 16 MB each: one instance serves every record of a run, each record's
// tables filled anew before they are read. The tables are allocated without being written
// (make_search_tables), so that only the words a record uses are ever touched.
struct VerdictTables {
  uint64_t passes_m1[TABLE_WORDS];
  uint64_t passes_m2[TABLE_WORDS];
};

// Fills the tables for the items of the graph, 1 <= N <= MAX_TABLE_ITEMS. When the graph
// is a simple cubic graph and its cycle a dominating cycle of it, the verdicts come from
// parities of positions on the cycle and the result is true; otherwise every matching is
// removed, suppressed and coloured as the definition says, and the result is false.
bool fill_verdicts(const CycleGraph& graph, const Items& items, VerdictTables& tables);
