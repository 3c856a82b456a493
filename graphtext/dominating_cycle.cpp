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

// The steps as the rows of the later vertex show them: each vertex lists the one before
// it, and the last lists the first.
bool cycle_steps_listed_backwards(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  for (int32_t i = 1; i < length; ++i) {
    if (!lists(graph, cycle[i + 1], cycle[i])) return false;
  }
  return lists(graph, cycle[length], cycle[1]);
}

}  // namespace

bool cycle_vertices_distinct(const int32_t* cycle, int32_t length) {
  bool seen[101] = {};
  for (int32_t i = 1; i <= length; ++i) {
    if (seen[cycle[i]]) return false;
    seen[cycle[i]] = true;
  }
  return true;
}

bool cycle_steps_listed(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  for (int32_t i = 1; i < length; ++i) {
    if (!lists(graph, cycle[i], cycle[i + 1])) return false;
  }
  return lists(graph, cycle[1], cycle[length]);
}

bool cycle_dominates(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  bool on_cycle[101] = {};
  for (int32_t i = 1; i <= length; ++i) on_cycle[cycle[i]] = true;
  for (int32_t v = 1; v <= graph.vertex_count; ++v) {
    if (on_cycle[v]) continue;
    for (int32_t k = 1; k <= graph.degree[v]; ++k) {
      if (!on_cycle[graph.neighbours[v][k]]) return false;
    }
  }
  return true;
}

bool is_dominating_cycle(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  return length >= 3 && cycle_vertices_distinct(cycle, length) &&
         cycle_steps_listed(graph, cycle, length) &&
         cycle_steps_listed_backwards(graph, cycle, length) && cycle_dominates(graph, cycle, length);
}

}  // namespace graphtext
