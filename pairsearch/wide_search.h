// The 2DBP search for records whose verdict tables would be too large: the first passing
// candidate in counter order, found by fixing the items' states from the highest item
// down and ruling out every state after which no completion can pass, without tables
// of 2^N verdicts.
#pragma once

#include <cstdint>

#include "items.h"
#include "verdicts.h"

// The indices of M1 and M2 of a candidate (items.h): bit i-1 belongs to item i.
struct WidePair {
  uint64_t m1;
  uint64_t m2;
};

// What a search did, for the tests and the benchmark.
struct WideSearchCounts {
  int64_t nodes = 0;      // states of the items tried (each a node of the search tree)
  int64_t dead_ends = 0;  // nodes after which the constraints admit no candidate
  int64_t probes = 0;     // states tried and propagated to rule them out
};

// Finds the first candidate in counter order whose M1 and M2 meet the requirements of
// every item (prepare_requirements), 1 <= items.count <= MAX_CYCLE_ITEMS. Returns false
// when no candidate does.
bool find_first_wide_pair(const Items& items, const Requirements& requirements, WidePair& pair,
                          WideSearchCounts* counts = nullptr);

// From now on a search calls `heartbeat` every 1024 nodes (nullptr: none), so that a
// program can tell on a long search what it is working on.
void set_wide_search_heartbeat(void (*heartbeat)());
