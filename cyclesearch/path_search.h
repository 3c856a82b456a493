// The subset-state path search of the tool chain, done depth first.
//
// The level-by-level search over (visited set, head) states keeps, for every state, the
// predecessor that discovered it first; as every move adds one vertex and a level is
// expanded in queue order, that is the predecessor on the lexicographically first move
// sequence (moves numbered in the order a state tries them: jumps across exception pairs
// in list order, then plain neighbours in slot order). Its answer is therefore the
// lexicographically first move sequence to the first reachable goal (the full set ending
// at the first, second or third plain neighbour of the start). A depth-first search that
// tries the moves in that order finds exactly that sequence: it looks for all goals at
// once, and once it has a path to one it wants only the goals preferred over it. It may
// skip every state from which no wanted goal can be reached. Such dead states are
// recognised by sound tests (the unvisited vertices must stay connected, a wanted goal
// must still be unvisited, and the joins every rest of the path must make, propagated
// from state to state, may not give a vertex too few or too many path neighbours or
// close a cycle) and remembered per search (dead_states.h), so each state is expanded
// at most once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "search_graph.h"

// The search as every search program runs it; see PathSearch for the contract.
bool find_dominating_path(const SearchGraph& graph, int32_t start, CycleSequence& found);

// For the tests: the same search with vertex sets of `bits` bits (32, 64 or 128; 128 when
// the graph does not fit the width asked for), whatever the graph's size needs.
bool find_dominating_path_with_sets_of(int32_t bits, const SearchGraph& graph, int32_t start,
                                       CycleSequence& found);

// Counters for the benchmarks: states expanded and searches run since the start.
struct PathSearchCounters {
  uint64_t expanded_states = 0;
  uint64_t searches = 0;
  uint64_t reversible_searches = 0;  // searches that left out the first step to goal 1
};
const PathSearchCounters& path_search_counters();

// A function the search calls every 65536 states it expands (nullptr, the default, for
// none): a long search can tell what it is doing while it runs.
void set_path_search_heartbeat(void (*heartbeat)());

// For the tests: the most slots of the dead-state tables from now on (a power of two, at
// least 4; DEAD_STATE_SLOTS_MAX of dead_states.h by default), so that the forgetting of a
// full table shows on small searches; and the slots of the table the last search used.
void limit_dead_state_slots(std::size_t slots);
std::size_t last_dead_state_slot_count();
