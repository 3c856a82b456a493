// Checks of a listed cycle cycle[1..length] against a graph. Every listed vertex must be
// a vertex of the graph (1..graph.vertex_count, at most 100): the callers make sure of
// that before they ask.
//
// The verifier cyclecheck applies the three checks as its record format defines them;
// the search programs ask for is_dominating_cycle, which is stricter, before they write
// a cycle, so that every cycle they write passes the verifier; the 2DBP search asks it of
// every record it reads.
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

namespace cycle_rules {

// The rules are templates over the graph, so that a search checks its own copy of the
// graph (any type with vertex_count, degree[v] and neighbours[v][k], 1-based) without
// copying it into an InputGraph first.

// True when w is among the neighbours listed for v. Every entry is compared, without a
// branch on the data: the answer is nearly always yes.
template <class Graph>
bool lists(const Graph& graph, int32_t v, int32_t w) {
  bool listed = false;
  for (int32_t k = 1; k <= graph.degree[v]; ++k) listed |= graph.neighbours[v][k] == w;
  return listed;
}

// Marks the cycle's vertices in on_cycle[] (all false before) up to the first vertex
// listed a second time, and returns that vertex, or 0.
template <class Vertex>
int32_t mark_cycle(const Vertex* cycle, int32_t length, bool (&on_cycle)[101]) {
  for (int32_t i = 1; i <= length; ++i) {
    if (on_cycle[cycle[i]]) return cycle[i];
    on_cycle[cycle[i]] = true;
  }
  return 0;
}

// The first vertex, in cycle order, that does not list both its cycle neighbours, or 0.
template <class Graph, class Vertex>
int32_t first_vertex_missing_a_step(const Graph& graph, const Vertex* cycle, int32_t length) {
  for (int32_t i = 1; i <= length; ++i) {
    const int32_t before = cycle[i == 1 ? length : i - 1];
    const int32_t after = cycle[i == length ? 1 : i + 1];
    const bool both_listed = lists(graph, cycle[i], before) && lists(graph, cycle[i], after);
    if (!both_listed) return cycle[i];
  }
  return 0;
}

// The lowest vertex off the cycle (on_cycle[v] false) that lists a neighbour off it, or 0.
template <class Graph>
int32_t first_vertex_off(const Graph& graph, const bool* on_cycle) {
  for (int32_t v = 1; v <= graph.vertex_count; ++v) {
    if (on_cycle[v]) continue;
    bool every_neighbour_on_cycle = true;
    for (int32_t k = 1; k <= graph.degree[v]; ++k) {
      every_neighbour_on_cycle &= on_cycle[graph.neighbours[v][k]];
    }
    if (!every_neighbour_on_cycle) return v;
  }
  return 0;
}

}  // namespace cycle_rules

// The first fault of the cycle as a search requires it, looked for in this order: at
// least 3 vertices; none listed twice (the first listed again); each vertex, in cycle
// order, listing the one before it and the one after it among its neighbours; every edge
// with an end on it (the lowest vertex off the cycle with a neighbour off it).
template <class Graph, class Vertex>
CycleCheck check_dominating_cycle(const Graph& graph, const Vertex* cycle, int32_t length) {
  if (length < 3) return {CycleFault::too_short, length};
  // One table of the cycle's vertices serves the repeat and the domination checks.
  bool on_cycle[101] = {};
  if (const int32_t v = cycle_rules::mark_cycle(cycle, length, on_cycle)) {
    return {CycleFault::vertex_twice, v};
  }
  if (const int32_t v = cycle_rules::first_vertex_missing_a_step(graph, cycle, length)) {
    return {CycleFault::step_not_listed, v};
  }
  if (const int32_t v = cycle_rules::first_vertex_off(graph, on_cycle)) {
    return {CycleFault::edge_off_cycle, v};
  }
  return {CycleFault::none, 0};
}

// True when check_dominating_cycle finds no fault.
template <class Graph, class Vertex>
bool is_dominating_cycle(const Graph& graph, const Vertex* cycle, int32_t length) {
  return check_dominating_cycle(graph, cycle, length).fault == CycleFault::none;
}

}  // namespace graphtext
