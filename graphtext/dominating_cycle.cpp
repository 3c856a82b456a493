#include "dominating_cycle.h"

namespace graphtext {
namespace {

// True when w is among the neighbours listed for v.
bool lists(const InputGraph& graph, int32_t v, int32_t w) {
  for (int32_t k = 1; k <= graph.degree[v]; ++k) {
    if (graph.neighbours[v][k] == w) return true;
  }
  return false;
}

// The first vertex listed a second time, or 0.
int32_t first_repeated_vertex(const int32_t* cycle, int32_t length) {
  bool seen[101] = {};
  for (int32_t i = 1; i <= length; ++i) {
    if (seen[cycle[i]]) return cycle[i];
    seen[cycle[i]] = true;
  }
  return 0;
}

// The first vertex, in cycle order, that does not list both its cycle neighbours, or 0.
int32_t first_vertex_missing_a_step(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  for (int32_t i = 1; i <= length; ++i) {
    const int32_t before = cycle[i == 1 ? length : i - 1];
    const int32_t after = cycle[i == length ? 1 : i + 1];
    if (!lists(graph, cycle[i], before) || !lists(graph, cycle[i], after)) return cycle[i];
  }
  return 0;
}

// The lowest vertex off the cycle that lists a neighbour off it, or 0.
int32_t first_vertex_off_the_cycle_with_an_edge_off_it(const InputGraph& graph,
                                                       const int32_t* cycle, int32_t length) {
  bool on_cycle[101] = {};
  for (int32_t i = 1; i <= length; ++i) on_cycle[cycle[i]] = true;
  for (int32_t v = 1; v <= graph.vertex_count; ++v) {
    if (on_cycle[v]) continue;
    for (int32_t k = 1; k <= graph.degree[v]; ++k) {
      if (!on_cycle[graph.neighbours[v][k]]) return v;
    }
  }
  return 0;
}

}  // namespace

bool cycle_vertices_distinct(const int32_t* cycle, int32_t length) {
  return first_repeated_vertex(cycle, length) == 0;
}

bool cycle_steps_listed(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  for (int32_t i = 1; i < length; ++i) {
    if (!lists(graph, cycle[i], cycle[i + 1])) return false;
  }
  return lists(graph, cycle[1], cycle[length]);
}

bool cycle_dominates(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  return first_vertex_off_the_cycle_with_an_edge_off_it(graph, cycle, length) == 0;
}

CycleCheck check_dominating_cycle(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  if (length < 3) return {CycleFault::too_short, length};
  if (const int32_t v = first_repeated_vertex(cycle, length)) {
    return {CycleFault::vertex_twice, v};
  }
  if (const int32_t v = first_vertex_missing_a_step(graph, cycle, length)) {
    return {CycleFault::step_not_listed, v};
  }
  if (const int32_t v = first_vertex_off_the_cycle_with_an_edge_off_it(graph, cycle, length)) {
    return {CycleFault::edge_off_cycle, v};
  }
  return {CycleFault::none, 0};
}

bool is_dominating_cycle(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  return check_dominating_cycle(graph, cycle, length).fault == CycleFault::none;
}

}  // namespace graphtext
