/*
 * Turns a graph with its cycle into the numbered list of items the search walks: it counts them
 * with no limit, or stores each one at 1..count with its edges. It also turns a matching index
 * back into that matching's edges.
 */
#include "items.h"

namespace {

void add_item(Items& items, int16_t length) {
  // This is checked before the increment, so count stops at 99 and the items fit slots 1..99. One
  // more item ends the program with code 106.
  if (items.count == MAX_COUNTER_ITEMS) {
    graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                    "the cycle of length %d leaves more than %d chords and vertices off it "
                    "(it is not a dominating cycle of the graph)",
                    length, MAX_COUNTER_ITEMS);
  }
  ++items.count;
}

}  // namespace

int count_items(const CycleGraph& graph) {
  if (graph.cycle_length < 1) return 0;
  int count = 0;
  // Every item counts through the same walk with no cap, so the total is known even past the limit
  // at which prepare_items stops.
  for_each_item(
      graph, [&count](int16_t, int16_t) { ++count; }, [&count](int16_t) { ++count; });
  return count;
}

void prepare_items(const CycleGraph& graph, Items& items) {
  const int16_t length = graph.cycle_length;
  items.count = 0;
  if (length < 1) return;
  auto on_chord = [&](int16_t a, int16_t b) {
    // add_item raises count first, so each item is written at its new index and slot 0 stays
    // unused.
    add_item(items, length);
    items.is_chord[items.count] = true;
    items.edges[items.count][1] = a;
    items.edges[items.count][2] = b;
  };
  auto on_vertex = [&](int16_t v) {
    add_item(items, length);
    items.is_chord[items.count] = false;
    for (int16_t k = 1; k <= 3; ++k) {
      // k = 1, 2, 3 fills slots 1..6 as v, s1, v, s2, v, s3.
      items.edges[items.count][2 * k - 1] = v;
      items.edges[items.count][2 * k] = graph.neighbours[v][k];
    }
  };
  for_each_item(graph, on_chord, on_vertex);
}

void build_matching(const Items& items, uint64_t index, int which, Matching& matching) {
  matching.edge_count = 0;
  for (int16_t i = 1; i <= items.count; ++i) {
    const int16_t* edges = items.edges[i];
    // Item i reads bit i-1: index 5 (binary 101) sets the bits of items 1 and 3 and clears that of
    // item 2.
    const bool bit = (index >> (i - 1)) & 1u;
    if (items.is_chord[i]) {
      if (bit) add_edge(matching, edges[1], edges[2]);
    } else if (bit) {
      add_edge(matching, edges[3], edges[4]);  // v-s2
    } else if (which == 1) {
      add_edge(matching, edges[1], edges[2]);  // v-s1
    } else {
      add_edge(matching, edges[5], edges[6]);  // v-s3
    }
  }
}
