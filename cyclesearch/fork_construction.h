// From the input graph and a choice of fork centres to the search graph: the reduced
// graph (the input graph minus the centres and their neighbours, renumbered 1..n in
// ascending input order), the exception pairs with their middle vertices, and the start
// vertex; and back from the found sequence to a cycle of the input graph.
#pragma once

#include <cstdint>

#include "graph_record.h"
#include "search_graph.h"

// Why the construction of the last prepared fork choice is not defined, the first step
// that failed; DEFINED when every step was. A choice that is not defined gives no cycle.
// On graphs without a cycle of length 3 or 4 through a centre only NO_START arises.
enum class ChoiceFault : int32_t {
  DEFINED,
  // An exception pair with an end that is not in the reduced graph: the pair of a
  // neighbour of the one fork, of a far neighbour or of an adjacent pair ends at a centre
  // or at a neighbour of a centre.
  PAIR_END_REMOVED,
  // A bridged pair whose shared neighbour is not the first of both pairs after the
  // alignment.
  NO_SHARED_NEIGHBOUR,
  // A bridged pair whose shared neighbour c has no neighbour g besides a and b.
  NO_THIRD_NEIGHBOUR,
  // An adjacent pair where a has no neighbour c besides its centre and b, or b no d.
  NO_ADJACENT_PAIR_END,
  // No start vertex: one fork, an empty reduced graph; two or three forks, every reduced
  // vertex ends a pair (and, for three, the fallback vertex is missing or removed).
  NO_START,
};

// Vertex sets of the input graph as bit masks, vertex v being bit v: one word while the
// vertices fit (every collection of the tool chain), two up to vertex 99. The compilers'
// 128-bit integer is an extension of the language.
__extension__ typedef unsigned __int128 WideMask;

// A proper 2-colouring of the input graph, when it has one: +1 and -1 per vertex.
struct TwoColouring {
  bool bipartite = false;
  int32_t colour[101] = {};
  // The sum of the colours of all vertices.
  int32_t balance = 0;
};

// Everything the construction keeps: what it learnt of the input graph (prepare_graph),
// and the search graph of the last prepared fork choice with the way back to input
// numbers. A program keeps one and hands it to every step; index 0 carries nothing.
struct ForkReduction {
  // Per graph. The neighbours of every vertex, both widths kept so that a graph of any
  // size is served; only the one that fits is filled.
  uint64_t around_narrow[101] = {};
  WideMask around_wide[101] = {};
  TwoColouring colouring;
  // Shortest-path distances, 1000 between components (symmetric). A row is filled when
  // first read through distance(): a graph whose first fork choices succeed needs only a
  // few of them. prepare_graph puts every row out of date by a new stamp.
  int32_t distances[101][101] = {};
  uint32_t graph_stamp = 0;
  uint32_t row_stamp[101] = {};

  // Per fork choice.
  SearchGraph search;
  // Input number to reduced number (0 for a removed vertex), and back.
  int32_t reduced_number[101] = {};
  int32_t input_number[101] = {};
  // The middle of the exception pair with these two ends (input numbers): a value below
  // 100 is one middle vertex; x * 100 + y is the two-vertex middle x, y, x next to the
  // first end.
  int32_t middle[101][101] = {};
  // The start vertex of the search (reduced number).
  int32_t start = 0;
  ChoiceFault fault = ChoiceFault::DEFINED;
  // The start is the three-fork fallback vertex.
  bool fallback_start_used = false;
};

// Per graph, before its fork choices: the neighbour masks from which the distances are
// found when asked, and a 2-colouring of the graph when it is bipartite.
void prepare_graph(const graphtext::InputGraph& graph, ForkReduction& reduction);

// Fills row s of the distances; distance() does when the row is out of date.
void fill_distance_row(const graphtext::InputGraph& graph, ForkReduction& reduction, int32_t s);
// The distance of a and b in the prepared graph.
inline int32_t distance(const graphtext::InputGraph& graph, ForkReduction& reduction, int32_t a,
                        int32_t b) {
  if (reduction.row_stamp[a] != reduction.graph_stamp) fill_distance_row(graph, reduction, a);
  return reduction.distances[a][b];
}

// The reduced graph without the centres and all their neighbours. Ends the program with
// the failure report when more vertices remain than a search can hold.
void build_reduced_graph(const graphtext::InputGraph& graph, ForkReduction& reduction,
                         const int32_t* centres, int32_t count);

// The two neighbours of a other than c, in slot order.
void other_two_neighbours(const graphtext::InputGraph& graph, int32_t a, int32_t c, int32_t& first,
                          int32_t& second);

// The exception pair (p, q) with one middle vertex (input numbers).
void add_exception_pair(ForkReduction& reduction, int32_t p, int32_t q, int32_t middle);

// One fork: for each neighbour a of the centre, the pair of a's two other neighbours.
void add_fork_pairs(const graphtext::InputGraph& graph, ForkReduction& reduction, int32_t centre);
// Far neighbours of `centre`: a neighbour a at distance at least 4 from every vertex of
// far_from[0..count-1] gives the pair of its two other neighbours.
void add_far_pairs(const graphtext::InputGraph& graph, ForkReduction& reduction, int32_t centre,
                   const int32_t* far_from, int32_t count);
// Neighbours a of `outer` and b of `inner` at distance 2: the two pairs through their
// shared neighbour, and the edge from that neighbour to its third one removed.
void add_bridged_pairs(const graphtext::InputGraph& graph, ForkReduction& reduction, int32_t outer,
                       int32_t inner);
// Neighbours a of `outer` and b of `inner` that are adjacent: one pair through a and b.
void add_adjacent_pairs(const graphtext::InputGraph& graph, ForkReduction& reduction, int32_t outer,
                        int32_t inner);

// start := the smallest reduced vertex that ends no exception pair; false if none.
bool choose_start_vertex(ForkReduction& reduction);
// The three-fork fallback: the smallest input vertex at distance 2 from near and at least 3
// from other, renumbered; false if there is none.
bool choose_fallback_start(const graphtext::InputGraph& graph, ForkReduction& reduction,
                           int32_t near, int32_t other);

// Ends the program with the failure report exactly when its search of `graph` would: when
// the first fork choice leaves more vertices than a search can hold. The choices of a
// simple cubic graph leave out disjoint closed neighbourhoods, so every choice leaves as
// many vertices as the first; a graph without a choice is not searched.
void require_searchable_graph(const graphtext::InputGraph& graph, ForkReduction& reduction,
                              int32_t forks);

// True when no cycle of the prepared graph passes through exactly its vertices other than
// the centres: the graph is bipartite and those vertices are not half of either colour (a
// cycle alternates the colours). A fork choice gives a cycle only when its built cycle is a
// dominating cycle, which holds every vertex but the centres (the edges from a centre to
// its neighbours need those on it) and no centre: so such a choice gives none, whatever
// its path search would find, and the search need not run.
bool parity_rules_out_cycle(const ForkReduction& reduction, const int32_t* centre, int32_t forks);

// Builds the search graph of one fork choice: the reduced graph, the exception pairs and
// the start. False, with the fault saying why, when a step of the construction is not
// defined for this choice.
bool prepare_fork_choice(const graphtext::InputGraph& graph, ForkReduction& reduction,
                         const int32_t* centre, int32_t forks);

// Calls visit(centres) for the fork choices of the graph in their order, until it returns
// false: one centre 1..n; pairs at distance at least 3; triples whose middle centre is at
// distance at least 3 from both others and whose outer two are at distance at least 5.
template <typename Visit>
void for_each_fork_choice(const graphtext::InputGraph& graph, ForkReduction& reduction,
                          int32_t forks, Visit visit);

// Turns the found sequence from reduced numbers into the cycle of the input graph: maps it
// back, puts the middle vertices of every exception pair between its ends (a pair whose
// ends are not next to each other is passed over). False when the middles would not fit
// the table; the sequence is then no cycle.
bool build_cycle(const ForkReduction& reduction, CycleSequence& cycle);

template <typename Visit>
void for_each_fork_choice(const graphtext::InputGraph& graph, ForkReduction& reduction,
                          int32_t forks, Visit visit) {
  const int32_t n = graph.vertex_count;
  auto apart = [&](int32_t a, int32_t b) { return distance(graph, reduction, a, b); };
  int32_t c[3];
  if (forks == 1) {
    for (c[0] = 1; c[0] <= n; ++c[0]) {
      if (!visit(c)) return;
    }
  } else if (forks == 2) {
    for (c[0] = 1; c[0] <= n - 1; ++c[0]) {
      for (c[1] = c[0] + 1; c[1] <= n; ++c[1]) {
        if (apart(c[0], c[1]) >= 3 && !visit(c)) return;
      }
    }
  } else {
    for (c[0] = 1; c[0] <= n - 2; ++c[0]) {
      // Third centres far enough from the first one; most triples end here.
      int32_t far_from_first[101];
      int32_t far_count = 0;
      for (int32_t v = c[0] + 2; v <= n; ++v) {
        if (apart(c[0], v) >= 5) far_from_first[far_count++] = v;
      }
      if (far_count == 0) continue;
      for (c[1] = c[0] + 1; c[1] <= n - 1; ++c[1]) {
        if (apart(c[0], c[1]) < 3) continue;
        for (int32_t i = 0; i < far_count; ++i) {
          c[2] = far_from_first[i];
          if (c[2] > c[1] && apart(c[1], c[2]) >= 3 && !visit(c)) return;
        }
      }
    }
  }
}
