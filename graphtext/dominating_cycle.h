// Checks of a listed cycle cycle[1..length] against a graph read from a record. Every
// listed vertex must be a vertex of the graph (1..graph.vertex_count, at most 100): the
// callers make sure of that before they ask.
//
// The verifier cyclecheck applies the three checks as its record format defines them;
// the search programs ask for is_dominating_cycle, which is stricter, before they write
// a cycle, so that every cycle they write passes the verifier.
#pragma once

#include <cstdint>

#include "graph_record.h"

namespace graphtext {

// No vertex is listed twice.
bool cycle_vertices_distinct(const int32_t* cycle, int32_t length);

// Each vertex lists the one after it among its neighbours, and the first vertex lists the
// last: the steps of the cycle as the rows of the earlier vertex show them.
bool cycle_steps_listed(const InputGraph& graph, const int32_t* cycle, int32_t length);

// Every edge the rows list (v and its listed neighbour w) has an end on the cycle.
bool cycle_dominates(const InputGraph& graph, const int32_t* cycle, int32_t length);

// A dominating cycle as the searches require it: at least 3 vertices, none listed twice,
// each two consecutive vertices and the last and the first listed as neighbours in both
// their rows, and every edge with an end on it.
bool is_dominating_cycle(const InputGraph& graph, const int32_t* cycle, int32_t length);

}  // namespace graphtext
