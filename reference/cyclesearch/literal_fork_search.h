// The five search programs as the tool chain defines them, transcribed step by step for
// the tests: the distance matrix by Floyd-Warshall, the fork choices in their loops, the
// reduced graph renumbered in place, the passes of exception pairs in their order, the
// start vertex with the three-fork fallback, the path search handed in, the cycle
// building, and a check of the cycle written plainly over an adjacency matrix.
//
// A fork choice gives a cycle only when every step of its construction is defined, the
// path search finds a path and the cycle built from it is a dominating cycle of the
// input graph. Not defined: an exception pair with an end outside the reduced graph; a
// neighbour that a pass looks up and that does not exist (the shared neighbour c = e of a
// bridged pair, its third neighbour g, the ends c and d of an adjacent pair); no start
// vertex. Removing an edge c-g that the reduced graph does not hold removes nothing.
//
// This code shares nothing with the programs' construction (cyclesearch/fork_*): only the
// input graph model and the record and protocol writing of graphtext, and the search
// graph (search_graph.h) that every path search reads.
#pragma once

#include "fork_search.h"

// Runs the program's search in the current folder with this construction and `search`.
int run_literal_cycle_search(const CycleSearchProgram& program, PathSearch search);
