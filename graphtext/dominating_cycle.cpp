/*
 * Runs the record format's three checks on top of the cycle_rules templates, each check standing
 * alone, so the domination check marks every listed vertex even when one repeats.
 */
#include "dominating_cycle.h"

namespace graphtext {

using cycle_rules::lists;

bool cycle_vertices_distinct(const int32_t* cycle, int32_t length) {
  bool on_cycle[101] = {};
  return cycle_rules::mark_cycle(cycle, length, on_cycle) == 0;
}

bool cycle_steps_listed(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  for (int32_t i = 1; i < length; ++i) {
    if (!lists(graph, cycle[i], cycle[i + 1])) return false;
  }
  // The closing step is checked from cycle[1] to cycle[length], as the rows of the first vertex
  // show it.
  return lists(graph, cycle[1], cycle[length]);
}

bool cycle_dominates(const InputGraph& graph, const int32_t* cycle, int32_t length) {
  bool on_cycle[101] = {};
  for (int32_t i = 1; i <= length; ++i) on_cycle[cycle[i]] = true;  // repeats or not
  return cycle_rules::first_vertex_off(graph, on_cycle) == 0;
}

}  // namespace graphtext
