// The 2DBP search for one graph with its dominating cycle: the first pair of disjoint
// matchings, in a fixed candidate order, such that the graph minus either matching,
// reduced by reduce_homeomorphic, passes is_bipartite.
#pragma once

#include <cstdint>
#include <memory>

#include "items.h"
#include "pair_records.h"
#include "verdicts.h"

struct PairResult {
  bool found;   // a pair was found
  Matching m1;  // the pair, when found
  Matching m2;
};

// The search's working memory, about 40 MB: the verdict tables and, for the block of M2
// indices being looked at, which low parts a passing index avoids. One instance serves a
// whole run; every table is written for a record before that record reads it.
struct SearchTables {
  VerdictTables verdicts;
  uint64_t free_m2[TABLE_WORDS / 2];
};

// The tables on the heap, left unwritten: a run touches only the pages its records use.
std::unique_ptr<SearchTables> make_search_tables();

// Searches the graph as read_cycle_record gives it (every degree at most 3) and leaves it
// unchanged. A graph without a cycle (L < 1) has no pair.
//
// Items: the chords (edges between two cycle vertices that are not neighbours on the
// cycle), each from its lower end, in the order of that end and of its slot; then the
// vertices off the cycle in increasing order. Each item has a state 0, 1 or 2 and the
// candidates are the states read as a base-3 counter, item 1 the lowest digit:
//
//   state | chord a-b        | vertex v off the cycle, neighbours s1 s2 s3
//   0     | in neither       | M1 gets v-s1, M2 gets v-s2
//   1     | M1 gets a-b      | M1 gets v-s1, M2 gets v-s3
//   2     | M2 gets a-b      | M1 gets v-s2, M2 gets v-s3
//
// The result is the first candidate in counter order whose M1 passes and whose M2
// passes. Up to MAX_TABLE_SEARCH_ITEMS items it comes from the verdict tables, past them
// from the search on the parity rule; a record that is not a dominating cycle of a simple
// cubic graph (the programs refuse those before the search) is searched with the tables
// of its matchings' literal verdicts, and beyond MAX_TABLE_ITEMS items it ends the
// program with code 106.
PairResult find_pair(const CycleGraph& graph, SearchTables& tables);

// Ends the program with code 106, as find_pair does before it searches, when the graph's
// cycle leaves more items than the search takes: only a record that is not a dominating
// cycle of a simple cubic graph and leaves more than MAX_TABLE_ITEMS items.
void require_searchable_cycle(const CycleGraph& graph);

// The tables' search alone, for 1 <= N <= MAX_TABLE_ITEMS items: the indices of M1
// and M2 (items.h) of the first passing candidate; false when none passes.
bool first_pair_from_tables(const CycleGraph& graph, const Items& items, SearchTables& tables,
                            uint32_t& x, uint32_t& y);
