// A second 2DBP search for the tests, sharing nothing with the program's: the candidates
// of a graph and its dominating cycle as a SAT formula solved by the CaDiCaL program,
// and the first passing candidate in counter order found digit by digit.
//
// The formula says, per matching M, that G - M reduced by suppression is bipartite: a
// colouring f of the vertices with f(u) + f(v) = t(uv) on every edge uv of G - M, where
// t(uv) is 1 plus the number of its ends w that have degree 2 in G - M and whose chosen
// edge it is (each such w chooses the remaining edge to its smaller neighbour). Summed
// around a cycle of G - M, t counts the cycle's vertices of degree 3, so such an f
// exists exactly when every cycle of G - M passes an even number of the vertices that
// survive suppression, which is bipartiteness of the reduced graph. This holds for the
// records the programs search: simple cubic graphs with a dominating cycle, where
// G - M is connected and no suppressed path returns to where it started.
#pragma once

#include <string>

#include "literal_search.h"

namespace sat {

// True when the solver program can be run.
bool solver_available();

// The first passing candidate in counter order, as the literal search would find it
// (its items, state table and edge order), or found false. Writes its formulas into
// `folder`.
PairResult first_pair(const CycleGraph& G, const std::string& folder);

// How many times the solver ran in the last search.
extern int solver_runs;

}  // namespace sat
