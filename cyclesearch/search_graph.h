// The graph a path search runs on: the reduced graph in reduced numbering 1..n with its
// plain neighbours in slot order, and the exception pairs that the cycle must cross
// through removed middle vertices. The result is the cycle's vertex sequence.
#pragma once

#include <cstdint>

// Most vertices a search can take: the tables below hold 100 (vertex sets are masks of
// 32, 64 or 128 bits, the narrowest the graph fits). A record's graph has at most 99
// vertices, so one fork leaves at most 95.
inline constexpr int32_t MAX_SEARCH_VERTICES = 100;

// Index 0 of every table carries nothing.
struct SearchGraph {
  int32_t vertex_count = 0;
  // The plain neighbours neighbours[v][1..degree[v]] of vertex v, in slot order.
  int32_t degree[101] = {};
  int32_t neighbours[101][101] = {};
  // Exception pair k, 1 <= k <= pair_count, joins pair_first[k] and pair_second[k].
  int32_t pair_count = 0;
  int32_t pair_first[101] = {};
  int32_t pair_second[101] = {};
};

// The found sequence vertex[1..length]: the start vertex, then the path from its last
// vertex back to the vertex that followed the start. The cycle building turns it into
// input numbers and puts the middle vertices back, so it needs room for those too.
struct CycleSequence {
  int32_t vertex[101] = {};
  int32_t length = 0;
};

// A path search: true when a cycle through all graph.vertex_count vertices starting at
// `start` exists; then `found` holds it in reduced numbering.
// Preconditions: 1 <= start <= vertex_count <= MAX_SEARCH_VERTICES, every neighbour and
// every pair end in 1..vertex_count, at most 3 plain neighbours per vertex.
using PathSearch = bool (*)(const SearchGraph& graph, int32_t start, CycleSequence& found);
