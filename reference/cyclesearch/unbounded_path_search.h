// The path search in its plainest exact form, for reduced graphs of any size the search
// tables hold (vertex sets as standard bit sets): one goal after another in the order of
// the start's slots, each by a depth-first search that tries the moves of a state in the order the
// state tries them (jumps across exception pairs in list order, then, only without a jump,
// plain neighbours in slot order) and remembers every state it left without reaching the
// goal in a standard hash set. The first path found to a goal is the lexicographically
// first, which the level-by-level search returns as well. It is the reference the fast
// search is compared with where the level-by-level tables cannot be held; its dead
// states grow without bound, so it serves the sizes where it finishes.
#pragma once

#include <cstdint>

#include "search_graph.h"

// A PathSearch.
bool unbounded_path_search(const SearchGraph& graph, int32_t start, CycleSequence& found);

// States expanded by the unbounded searches since the start (for the benchmarks).
uint64_t unbounded_expanded_states();
