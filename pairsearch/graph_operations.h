// The graph operations of the 2DBP test: removing a matching (remove_matching), reducing
// to a homeomorphic graph (reduce_homeomorphic) and the 2-colouring from vertex 1
// (is_bipartite with colour_from).
//
// They are written once for any graph record with the fields vertex_count, degree,
// neighbours, colour and bipartite: CycleGraph, and the search's compact working graph,
// whose lists hold at most three entries (no operation here lengthens a list).
// Precondition: every list entry names a vertex 1..n.
#pragma once

#include <cstdint>
#include <cstring>

#include "pair_records.h"

// Copies n and the adjacency lists of the vertices 1..n: the only fields a derived
// graph carries.
template <class Graph>
void copy_lists(const Graph& from, Graph& to) {
  const int16_t n = from.vertex_count;
  to.vertex_count = n;
  if (n <= 0) return;
  std::memcpy(&to.degree[1], &from.degree[1], n * sizeof from.degree[0]);
  if constexpr (sizeof from.neighbours[0] <= 8) {
    // Short rows: copying them whole is cheaper than copying entry by entry.
    std::memcpy(&to.neighbours[1], &from.neighbours[1], n * sizeof from.neighbours[0]);
  } else {
    for (int16_t v = 1; v <= n; ++v) {
      std::memcpy(&to.neighbours[v][1], &from.neighbours[v][1],
                  from.degree[v] * sizeof from.neighbours[v][1]);
    }
  }
}

// Removes the last occurrence of `b` from the list of `a`; the entries after it move up.
template <class Graph>
void remove_from_list(Graph& graph, int16_t a, int16_t b) {
  int16_t position = 0;
  for (int16_t k = 1; k <= graph.degree[a]; ++k) {
    if (graph.neighbours[a][k] == b) position = k;
  }
  if (position > 0) {
    --graph.degree[a];
    for (int16_t k = position; k <= graph.degree[a]; ++k) {
      graph.neighbours[a][k] = graph.neighbours[a][k + 1];
    }
  }
}

// The graph minus the edges of the matching, each edge removed at both ends. An edge
// that is not in the graph changes nothing.
template <class Graph>
Graph remove_matching(const Graph& graph, const Matching& matching) {
  Graph rest;
  copy_lists(graph, rest);
  for (int16_t i = 1; i <= matching.edge_count; ++i) {
    remove_from_list(rest, matching.end1[i], matching.end2[i]);
    remove_from_list(rest, matching.end2[i], matching.end1[i]);
  }
  return rest;
}

// Phase 1 of reduce_homeomorphic: suppresses every vertex of degree 2 whose two entries
// differ, joining its two neighbours, until a pass suppresses nothing. Each change is seen
// at once by the vertices after it in the same pass. Every pass that goes on suppresses a
// vertex for good (its degree becomes 0), so there are at most n + 1 passes.
template <class Graph>
void suppress_degree_2(Graph& graph) {
  const int16_t n = graph.vertex_count;
  bool changed = true;
  while (changed) {
    changed = false;
    for (int16_t v = 1; v <= n; ++v) {
      if (graph.degree[v] != 2 || graph.neighbours[v][1] == graph.neighbours[v][2]) continue;
      changed = true;
      const int16_t a = graph.neighbours[v][1];
      const int16_t b = graph.neighbours[v][2];
      graph.degree[v] = 0;
      for (int16_t k = 1; k <= graph.degree[a]; ++k) {
        if (graph.neighbours[a][k] == v) graph.neighbours[a][k] = b;
      }
      for (int16_t k = 1; k <= graph.degree[b]; ++k) {
        if (graph.neighbours[b][k] == v) graph.neighbours[b][k] = a;
      }
    }
  }
}

// The new list of a vertex of degree d <= 3 whose entries have the new numbers first,
// second, third, with parallel entries merged, written to list[1..3]. The tests run in
// this order and the first that holds decides. Returns the new length.
inline int16_t merge_parallel(int16_t d, int16_t first, int16_t second, int16_t third,
                              int16_t* list) {
  auto set = [&list](int16_t x, int16_t y, int16_t z, int16_t length) {
    list[1] = x;
    list[2] = y;
    list[3] = z;
    return length;
  };
  switch (d) {
    case 1:
      return set(first, 0, 0, 1);
    case 2:
      return first == second ? set(first, 0, 0, 1) : set(first, second, 0, 2);
    case 3:
      if (first == second && second == third) return set(first, 0, 0, 1);
      if (first == second && second != third) return set(first, third, 0, 2);
      if (first == third && third != second) return set(first, second, 0, 2);
      if (second == third && third != first) return set(first, second, 0, 2);
      return set(first, second, third, 3);
    default:
      return 0;  // degree above 3: the vertex keeps its number, with an empty list
  }
}

// The graph with its vertices of degree 2 suppressed (phase 1), then renumbered in their
// old order, the vertices of degree 0 dropped, and parallel entries merged (phase 2).
// The graph is taken by value: phase 1 rewrites this own copy.
template <class Graph>
Graph reduce_homeomorphic(Graph graph) {
  const int16_t n = graph.vertex_count;
  suppress_degree_2(graph);

  int16_t new_number[MAX_VERTICES + 1];
  int16_t kept = 0;
  new_number[0] = 0;
  for (int16_t v = 1; v <= n; ++v) new_number[v] = graph.degree[v] > 0 ? ++kept : 0;

  Graph reduced;
  reduced.vertex_count = kept;
  for (int16_t v = 1; v <= n; ++v) {
    const int16_t d = graph.degree[v];
    if (d == 0) continue;
    const auto& old = graph.neighbours[v];
    const int16_t first = new_number[old[1]];
    const int16_t second = d >= 2 ? new_number[old[2]] : 0;
    const int16_t third = d == 3 ? new_number[old[3]] : 0;
    const int16_t w = new_number[v];
    reduced.degree[w] = merge_parallel(d, first, second, third, reduced.neighbours[w]);
  }
  return reduced;
}

// Colours vertex v with `colour` and every uncoloured vertex reachable from it, depth
// first in list order; a neighbour of the same colour clears `bipartite`, after which
// nothing more is coloured. An entry that names no vertex of the graph (a malformed
// record can leave one pointing at a suppressed vertex) is not followed.
template <class Graph>
void colour_from(Graph& graph, int16_t v, int16_t colour) {
  if (!graph.bipartite) return;
  graph.colour[v] = colour;
  const int16_t degree = graph.degree[v];
  for (int16_t i = 1; i <= degree; ++i) {
    const int16_t w = graph.neighbours[v][i];
    if (w < 1 || w > graph.vertex_count) continue;
    if (graph.colour[w] == -1) {
      colour_from(graph, w, static_cast<int16_t>((colour + 1) % 2));
    } else if (graph.colour[w] == colour) {
      graph.bipartite = false;
    }
  }
}

// True when the component of vertex 1 is 2-colourable; sets colour and bipartite of the
// graph. A graph without vertices is bipartite.
template <class Graph>
bool is_bipartite(Graph& graph) {
  for (int16_t v = 1; v <= graph.vertex_count; ++v) graph.colour[v] = -1;
  graph.bipartite = true;
  if (graph.vertex_count >= 1) colour_from(graph, 1, 0);
  return graph.bipartite;
}
