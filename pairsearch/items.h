// The items of the 2DBP search (its units of choice), their limits, and how a candidate's
// states make its two matchings.
//
// An item is a chord (an edge between two cycle vertices that are not neighbours on the
// cycle, taken once from its lower end) or a vertex off the cycle with its three edges in
// slot order; its states 0, 1 and 2 put its edges into M1 and M2 by the table in
// search.h.
//
// Across the three states an item gives each matching one of only two edge sets, so each
// matching is named by an index of one bit per item (item i is bit i-1): the bit is 1
// when the matching takes the chord or the edge v-s2, and 0 when it takes no edge of a
// chord, v-s1 (M1) or v-s3 (M2). The three states are then exactly the three pairs of
// bits that are not both 1 (table BITS_OF_STATE), so a candidate is a pair of indices of
// M1 and M2 without a common bit, and every such pair is a candidate.
#pragma once

#include <cstdint>

#include "pair_records.h"

// Most items (chords and vertices off the cycle) a search can take: the counter has one
// digit per item and an overflow digit.
inline constexpr int16_t MAX_COUNTER_ITEMS = 99;
// Most items the verdict tables take: their time and size grow as 2^N, not as the 3^N
// candidates (at 27 items about a third of a second and 44 MB, whatever the answer).
inline constexpr int16_t MAX_TABLE_ITEMS = 27;
// Most items searched with the tables; past them the search fixes the states item by item
// on the linear systems of the parity rule (wide_search.h), which is quicker there.
inline constexpr int16_t MAX_TABLE_SEARCH_ITEMS = 18;
// Most items the search takes on a dominating cycle of a simple cubic graph (the records
// the programs search): every such cycle of a graph of at most 100 vertices (L / 2 <= 50
// items). An index of this many bits fits a 64-bit mask with a bit to spare, where the
// search past the tables keeps an equation's right side.
inline constexpr int16_t MAX_CYCLE_ITEMS = 63;

struct Items {
  int16_t count;
  bool is_chord[MAX_COUNTER_ITEMS + 2];     // item i is a chord (true) or a vertex off the cycle
  int16_t edges[MAX_COUNTER_ITEMS + 2][7];  // a chord: (a, b); a vertex: (v, s1, v, s2, v, s3)
};

// The bits of M1 and M2 an item takes in each state.
struct ItemBits {
  uint8_t m1;
  uint8_t m2;
};
// [0][s]: a vertex off the cycle in state s; [1][s]: a chord.
inline constexpr ItemBits BITS_OF_STATE[2][3] = {
    {{0, 1}, {0, 0}, {1, 0}},
    {{0, 0}, {1, 0}, {0, 1}},
};

// Calls on_chord(a, b) for every item that is a chord a-b and on_vertex(v) for every
// vertex v off the cycle, in the search's order: the chords by their lower end a (each
// cycle vertex is looked up by its last position on the cycle) and its slot, then the
// vertices off the cycle in increasing order. Needs cycle_length >= 1.
template <class OnChord, class OnVertex>
void for_each_item(const CycleGraph& graph, OnChord on_chord, OnVertex on_vertex) {
  const int16_t n = graph.vertex_count;
  const int16_t length = graph.cycle_length;
  int16_t position[MAX_VERTICES + 1];
  for (int16_t v = 1; v <= n; ++v) position[v] = 0;
  for (int16_t i = 1; i <= length; ++i) position[graph.cycle[i]] = i;
  auto cycle_vertex = [&](int i) { return graph.cycle[i < 1 ? length : i > length ? 1 : i]; };
  for (int16_t a = 1; a <= n; ++a) {
    for (int16_t k = 1; k <= graph.degree[a]; ++k) {
      const int16_t b = graph.neighbours[a][k];
      if (a < b && position[a] > 0 && position[b] > 0 && cycle_vertex(position[a] - 1) != b &&
          cycle_vertex(position[a] + 1) != b) {
        on_chord(a, b);
      }
    }
  }
  for (int16_t v = 1; v <= n; ++v) {
    if (position[v] == 0) on_vertex(v);
  }
}

// The number of items of the graph (0 without a cycle), however many there are.
int count_items(const CycleGraph& graph);

// The items of the graph (cycle_length >= 1) in the search's order (for_each_item).
// More than MAX_COUNTER_ITEMS items end the program with code 106.
void prepare_items(const CycleGraph& graph, Items& items);

// Matching 1 (M1) or 2 (M2) with index `index`: its edges in item order, each as the
// item gives it.
void build_matching(const Items& items, uint64_t index, int which, Matching& matching);
