// Infinite families of cubic graphs, built on the vertices 0..n-1, and the properties a
// study asks of them: girth, cyclic edge-connectivity and 3-edge-colourability.
//
// The families: Goldberg snarks, flower snarks, Loupekine snarks, generalized Petersen
// graphs, random cubic graphs of girth at least 5 and random snarks made by dot products
// of Petersen graphs. Random choices come from a generator of this file, not from the
// standard library's distributions, so a seed gives the same graphs with every compiler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace families {

// A simple undirected graph on the vertices 0..n-1, neighbours in the order the edges
// were added.
struct Graph {
  int32_t n = 0;
  std::vector<std::vector<int32_t>> around;

  explicit Graph(int32_t vertices = 0) : n(vertices), around(static_cast<std::size_t>(vertices)) {}
  void join(int32_t a, int32_t b);
  bool adjacent(int32_t a, int32_t b) const;
  bool cubic() const;
  // The edges (a, b), a < b, in ascending order.
  std::vector<std::pair<int32_t, int32_t>> edges() const;
};

// SplitMix64: small, fast and fully specified.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next();
  // Uniform in 0..bound-1 (bound > 0).
  uint32_t below(uint32_t bound);
  template <typename T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::swap(items[i - 1], items[below(static_cast<uint32_t>(i))]);
    }
  }

 private:
  uint64_t state_;
};

// P(n, k): the outer cycle u0..u(n-1), spokes ui-vi, inner edges vi-v(i+k); 1 <= k < n/2.
Graph generalized_petersen(int32_t n, int32_t k);
// The flower snark J_k (k odd, at least 3): 4k vertices.
Graph flower_snark(int32_t k);
// The Goldberg snark G_k (k odd, at least 5): 8k vertices.
Graph goldberg_snark(int32_t k);
// A Loupekine snark of k blocks (k odd, at least 3): 8k - 2 vertices.
Graph loupekine_snark(int32_t k);

// Isaacs' dot product: g without its independent edges (a, b) and (c, d), h without its
// adjacent vertices x and y; a, b joined to the other neighbours of x, c, d to those of y.
// The vertices of g keep their numbers, those of h follow.
Graph dot_product(const Graph& g, std::pair<int32_t, int32_t> ab, std::pair<int32_t, int32_t> cd,
                  const Graph& h, int32_t x, int32_t y);

// A uniformly random cubic multigraph on n vertices (n even) by the pairing model,
// redrawn until it is simple, of girth at least 5 and cyclically 4-edge-connected.
Graph random_cubic_girth5(int32_t n, Random& random);
// A random snark on n vertices (n = 10 + 8m): dot products of Petersen graphs at random
// edges, redrawn until the result has girth at least 5 and is cyclically 4-edge-connected.
Graph random_dot_product_snark(int32_t n, Random& random);

// The length of a shortest cycle, 0 for a forest.
int32_t girth(const Graph& g);
// False when some set of at most three edges separates two parts that both hold a cycle.
bool cyclically_4_edge_connected(const Graph& g);
// True when the edges can be coloured with three colours, no two edges of a vertex alike;
// the colouring found (0..2 per edge of edges()) into `colours` when given. Two exact
// searches: over the vertices in a fixed order, remembering the colourings of the edges
// between the placed vertices and the others from which it failed (fast while few edges
// lie between them), and over perfect matchings whose complement has only even cycles.
// three_edge_colourable uses the first where at most FRONTIER_WIDTH_MAX edges lie between;
// colourable_by_frontiers, where at most 32 do (its memory), else the second.
inline constexpr int32_t FRONTIER_WIDTH_MAX = 10;
bool three_edge_colourable(const Graph& g, std::vector<int8_t>* colours = nullptr);
bool colourable_by_frontiers(const Graph& g, std::vector<int8_t>* colours = nullptr);
bool colourable_by_matchings(const Graph& g, std::vector<int8_t>* colours = nullptr);
// Not 3-edge-colourable, girth at least 5, cyclically 4-edge-connected: a snark.
bool is_snark(const Graph& g);

// The graph6 line of g (at most 99 vertices), without a line end.
std::string graph6_line(const Graph& g);

}  // namespace families
