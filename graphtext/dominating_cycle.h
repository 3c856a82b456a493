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

// What keeps a listed cycle from being a dominating cycle as the searches require it.
enum class CycleFault {
  none,
  too_short,        // fewer than 3 vertices
  vertex_twice,     // a vertex listed twice
  step_not_listed,  // a vertex does not list both its cycle neighbours
  edge_off_cycle,   // an edge with no end on the cycle
};

struct CycleCheck {
  CycleFault fault;
  int32_t vertex;  // where: the vertex named above, or the length when too short
};

// The first fault of the cycle as a search requires it, looked for in this order: at
// least 3 vertices; none listed twice (the first listed again); each vertex, in cycle
// order, listing the one before it and the one after it among its neighbours; every edge
// with an end on it (the lowest vertex off the cycle with a neighbour off it).
CycleCheck check_dominating_cycle(const InputGraph& graph, const int32_t* cycle, int32_t length);

// True when check_dominating_cycle finds no fault.
bool is_dominating_cycle(const InputGraph& graph, const int32_t* cycle, int32_t length);

}  // namespace graphtext
