#include "cubic_families.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "graph6.h"

namespace families {

void Graph::join(int32_t a, int32_t b) {
  around[static_cast<std::size_t>(a)].push_back(b);
  around[static_cast<std::size_t>(b)].push_back(a);
}

bool Graph::adjacent(int32_t a, int32_t b) const {
  const auto& list = around[static_cast<std::size_t>(a)];
  return std::find(list.begin(), list.end(), b) != list.end();
}

bool Graph::cubic() const {
  for (int32_t v = 0; v < n; ++v) {
    const auto& list = around[static_cast<std::size_t>(v)];
    if (list.size() != 3) return false;
    for (int32_t w : list) {
      if (w == v || std::count(list.begin(), list.end(), w) != 1) return false;
    }
  }
  return true;
}

std::vector<std::pair<int32_t, int32_t>> Graph::edges() const {
  std::vector<std::pair<int32_t, int32_t>> list;
  for (int32_t v = 0; v < n; ++v) {
    for (int32_t w : around[static_cast<std::size_t>(v)]) {
      if (v < w) list.emplace_back(v, w);
    }
  }
  std::sort(list.begin(), list.end());
  return list;
}

uint64_t Random::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Random::below(uint32_t bound) {
  // Rejection of the top values that would favour the small remainders.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t x = next();
  while (x >= limit) x = next();
  return static_cast<uint32_t>(x % bound);
}

// ------------------------------------------------------------------ constructions

Graph generalized_petersen(int32_t n, int32_t k) {
  Graph g(2 * n);
  for (int32_t i = 0; i < n; ++i) {
    g.join(i, (i + 1) % n);
    g.join(i, n + i);
  }
  for (int32_t i = 0; i < n; ++i) {
    // Each inner edge once: for k = n/2 the two ends would name it twice.
    g.join(n + i, n + (i + k) % n);
  }
  return g;
}

Graph flower_snark(int32_t k) {
  // Per i: the centre a, and b, c, d around it; the b form a k-cycle, the c and d one
  // cycle of length 2k that passes from the last c to the first d and back.
  Graph g(4 * k);
  auto a = [](int32_t i) { return 4 * i; };
  auto b = [](int32_t i) { return 4 * i + 1; };
  auto c = [](int32_t i) { return 4 * i + 2; };
  auto d = [](int32_t i) { return 4 * i + 3; };
  for (int32_t i = 0; i < k; ++i) {
    g.join(a(i), b(i));
    g.join(a(i), c(i));
    g.join(a(i), d(i));
  }
  for (int32_t i = 0; i < k; ++i) g.join(b(i), b((i + 1) % k));
  for (int32_t i = 0; i + 1 < k; ++i) {
    g.join(c(i), c(i + 1));
    g.join(d(i), d(i + 1));
  }
  g.join(c(k - 1), d(0));
  g.join(d(k - 1), c(0));
  return g;
}

namespace {

// The Petersen graph less the path 0-1-2 of its outer cycle: seven vertices (3..9 of the
// Petersen graph, numbered 0..6 here) and five free ends, two on the side of vertex 0
// (left), two on the side of vertex 2 (right) and one where vertex 1 was (central).
struct Block {
  static constexpr int32_t SIZE = 7;
  static constexpr std::array<std::pair<int32_t, int32_t>, 8> EDGES = {
      {{0, 1}, {0, 5}, {1, 6}, {2, 4}, {2, 5}, {3, 5}, {3, 6}, {4, 6}}};
  static constexpr int32_t LEFT[2] = {1, 2};   // Petersen vertices 4 and 5
  static constexpr int32_t RIGHT[2] = {0, 4};  // Petersen vertices 3 and 7
  static constexpr int32_t CENTRAL = 3;        // Petersen vertex 6
};

// k blocks, block i on the vertices base(i)..base(i)+6, the right ends of each joined to
// the left ends of the next one round the ring; returns the central end of every block.
std::vector<int32_t> ring_of_blocks(Graph& g, int32_t k, int32_t stride) {
  std::vector<int32_t> central;
  for (int32_t i = 0; i < k; ++i) {
    const int32_t base = i * stride;
    const int32_t next = ((i + 1) % k) * stride;
    for (const auto& [x, y] : Block::EDGES) g.join(base + x, base + y);
    g.join(base + Block::RIGHT[0], next + Block::LEFT[0]);
    g.join(base + Block::RIGHT[1], next + Block::LEFT[1]);
    central.push_back(base + Block::CENTRAL);
  }
  return central;
}

}  // namespace

Graph goldberg_snark(int32_t k) {
  // Each block with a hub of its own after it; the hubs form a k-cycle.
  Graph g(8 * k);
  // A block and its hub: Block::SIZE + 1 vertices a unit, the hub last.
  const int32_t unit = Block::SIZE + 1;
  const std::vector<int32_t> central = ring_of_blocks(g, k, unit);
  for (int32_t i = 0; i < k; ++i) {
    const int32_t hub = unit * i + Block::SIZE;
    g.join(hub, central[static_cast<std::size_t>(i)]);
    g.join(hub, unit * ((i + 1) % k) + Block::SIZE);
  }
  return g;
}

Graph loupekine_snark(int32_t k) {
  // The central ends gathered by a path of k - 2 vertices: its first and last vertex take
  // two central ends each, every other one takes one.
  Graph g(8 * k - 2);
  const std::vector<int32_t> central = ring_of_blocks(g, k, Block::SIZE);
  const int32_t first = Block::SIZE * k;
  const int32_t last = first + k - 3;
  for (int32_t z = first; z < last; ++z) g.join(z, z + 1);
  g.join(first, central[0]);
  for (int32_t i = 1; i + 1 < k; ++i) g.join(first + i - 1, central[static_cast<std::size_t>(i)]);
  g.join(last, central[static_cast<std::size_t>(k - 1)]);
  return g;
}

Graph dot_product(const Graph& g, std::pair<int32_t, int32_t> ab, std::pair<int32_t, int32_t> cd,
                  const Graph& h, int32_t x, int32_t y) {
  Graph result(g.n + h.n - 2);
  auto removed = [&](std::pair<int32_t, int32_t> e) {
    auto same = [&](std::pair<int32_t, int32_t> f) {
      return (e.first == f.first && e.second == f.second) ||
             (e.first == f.second && e.second == f.first);
    };
    return same(ab) || same(cd);
  };
  for (const auto& e : g.edges()) {
    if (!removed(e)) result.join(e.first, e.second);
  }
  // h's vertices other than x and y follow g's, in their order.
  std::vector<int32_t> name(static_cast<std::size_t>(h.n), -1);
  int32_t next = g.n;
  for (int32_t v = 0; v < h.n; ++v) {
    if (v != x && v != y) name[static_cast<std::size_t>(v)] = next++;
  }
  for (const auto& [v, w] : h.edges()) {
    if (v == x || v == y || w == x || w == y) continue;
    result.join(name[static_cast<std::size_t>(v)], name[static_cast<std::size_t>(w)]);
  }
  auto others = [&](int32_t v, int32_t besides) {
    std::vector<int32_t> list;
    for (int32_t w : h.around[static_cast<std::size_t>(v)]) {
      if (w != besides) list.push_back(name[static_cast<std::size_t>(w)]);
    }
    return list;
  };
  const std::vector<int32_t> of_x = others(x, y);
  const std::vector<int32_t> of_y = others(y, x);
  result.join(ab.first, of_x[0]);
  result.join(ab.second, of_x[1]);
  result.join(cd.first, of_y[0]);
  result.join(cd.second, of_y[1]);
  return result;
}

Graph random_cubic_girth5(int32_t n, Random& random) {
  std::vector<int32_t> points(static_cast<std::size_t>(3 * n));
  for (;;) {
    for (int32_t i = 0; i < 3 * n; ++i) points[static_cast<std::size_t>(i)] = i / 3;
    random.shuffle(points);
    Graph g(n);
    bool simple = true;
    for (std::size_t i = 0; i < points.size() && simple; i += 2) {
      const int32_t a = points[i];
      const int32_t b = points[i + 1];
      simple = a != b && !g.adjacent(a, b);
      if (simple) g.join(a, b);
    }
    if (simple && girth(g) >= 5 && cyclically_4_edge_connected(g)) return g;
  }
}

Graph random_dot_product_snark(int32_t n, Random& random) {
  const Graph petersen = generalized_petersen(5, 2);
  for (;;) {
    Graph g = petersen;
    while (g.n < n) {
      const auto edges = g.edges();
      auto ab = edges[random.below(static_cast<uint32_t>(edges.size()))];
      auto cd = edges[random.below(static_cast<uint32_t>(edges.size()))];
      // Independent and not joined by an edge, or the product gets a short cycle at once.
      if (ab.first == cd.first || ab.first == cd.second || ab.second == cd.first ||
          ab.second == cd.second || g.adjacent(ab.first, cd.first) ||
          g.adjacent(ab.first, cd.second) || g.adjacent(ab.second, cd.first) ||
          g.adjacent(ab.second, cd.second)) {
        continue;
      }
      if (random.below(2) != 0) std::swap(ab.first, ab.second);
      const auto xy = petersen.edges()[random.below(15)];
      g = dot_product(g, ab, cd, petersen, xy.first, xy.second);
    }
    if (g.n == n && girth(g) >= 5 && cyclically_4_edge_connected(g)) return g;
  }
}

// ------------------------------------------------------------------ properties

int32_t girth(const Graph& g) {
  int32_t best = 0;
  std::vector<int32_t> depth(static_cast<std::size_t>(g.n));
  std::vector<int32_t> parent(static_cast<std::size_t>(g.n));
  std::vector<int32_t> queue;
  for (int32_t root = 0; root < g.n; ++root) {
    std::fill(depth.begin(), depth.end(), -1);
    depth[static_cast<std::size_t>(root)] = 0;
    parent[static_cast<std::size_t>(root)] = -1;
    queue.assign(1, root);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int32_t v = queue[head];
      for (int32_t w : g.around[static_cast<std::size_t>(v)]) {
        if (depth[static_cast<std::size_t>(w)] < 0) {
          depth[static_cast<std::size_t>(w)] = depth[static_cast<std::size_t>(v)] + 1;
          parent[static_cast<std::size_t>(w)] = v;
          queue.push_back(w);
        } else if (w != parent[static_cast<std::size_t>(v)]) {
          // A closed walk through the root of this length holds a cycle no longer.
          const int32_t length =
              depth[static_cast<std::size_t>(v)] + depth[static_cast<std::size_t>(w)] + 1;
          if (best == 0 || length < best) best = length;
        }
      }
    }
  }
  return best;
}

namespace {

// Most vertices and edges of a graph the properties below take: every record's graph.
constexpr std::size_t VERTICES_MAX = 100;
constexpr std::size_t EDGES_MAX = 3 * VERTICES_MAX / 2;

// The graph's edges by number, for cutting some of them away and colouring them.
struct EdgeList {
  std::vector<std::pair<int32_t, int32_t>> ends;
  std::vector<std::vector<std::pair<int32_t, int32_t>>> at;  // (neighbour, edge) per vertex

  explicit EdgeList(const Graph& g) : ends(g.edges()), at(static_cast<std::size_t>(g.n)) {
    for (std::size_t e = 0; e < ends.size(); ++e) {
      const auto edge = static_cast<int32_t>(e);
      at[static_cast<std::size_t>(ends[e].first)].emplace_back(ends[e].second, edge);
      at[static_cast<std::size_t>(ends[e].second)].emplace_back(ends[e].first, edge);
    }
  }
};

// Looks for a set of at most three edges whose removal leaves two components that both
// hold a cycle (have at least as many edges as vertices). Such a cut, once two of its
// edges (or fewer) are gone, leaves either the two cyclic parts already or a bridge whose
// removal gives them; so every pair of edges is cut, and then each bridge of the rest.
class CyclicCutSearch {
 public:
  explicit CyclicCutSearch(const Graph& g)
      : edges_(g),
        n_(static_cast<std::size_t>(g.n)),
        cut_(edges_.ends.size(), 0),
        part_(n_),
        order_(n_),
        low_(n_) {}

  bool found() {
    if (separated()) return true;
    for (std::size_t e = 0; e < cut_.size(); ++e) {
      cut_[e] = 1;
      if (separated()) return true;
      for (std::size_t f = e + 1; f < cut_.size(); ++f) {
        cut_[f] = 1;
        if (separated()) return true;
        cut_[f] = 0;
      }
      cut_[e] = 0;
    }
    return false;
  }

 private:
  bool separated() {
    if (two_cyclic_parts()) return true;
    find_bridges();
    for (int32_t bridge : bridges_) {
      cut_[static_cast<std::size_t>(bridge)] = 1;
      const bool split = two_cyclic_parts();
      cut_[static_cast<std::size_t>(bridge)] = 0;
      if (split) return true;
    }
    return false;
  }

  bool two_cyclic_parts() {
    std::fill(part_.begin(), part_.end(), 0);
    int32_t cyclic = 0;
    for (std::size_t s = 0; s < n_; ++s) {
      if (part_[s]) continue;
      part_[s] = 1;
      stack_.assign(1, static_cast<int32_t>(s));
      int32_t vertices = 0;
      int32_t ends = 0;  // edge ends inside the part: twice its edges
      while (!stack_.empty()) {
        const auto v = static_cast<std::size_t>(stack_.back());
        stack_.pop_back();
        ++vertices;
        for (const auto& [w, e] : edges_.at[v]) {
          if (cut_[static_cast<std::size_t>(e)]) continue;
          ++ends;
          if (!part_[static_cast<std::size_t>(w)]) {
            part_[static_cast<std::size_t>(w)] = 1;
            stack_.push_back(w);
          }
        }
      }
      if (ends / 2 >= vertices && ++cyclic == 2) return true;
    }
    return false;
  }

  // The bridges of the graph without the cut edges, by Tarjan's low points.
  void find_bridges() {
    bridges_.clear();
    std::fill(order_.begin(), order_.end(), -1);
    int32_t counter = 0;
    for (std::size_t s = 0; s < n_; ++s) {
      if (order_[s] >= 0) continue;
      order_[s] = low_[s] = counter++;
      steps_.assign(1, Step{static_cast<int32_t>(s), -1, 0});
      while (!steps_.empty()) {
        Step& top = steps_.back();
        const auto v = static_cast<std::size_t>(top.v);
        if (top.next < edges_.at[v].size()) {
          const auto [w, e] = edges_.at[v][top.next++];
          if (cut_[static_cast<std::size_t>(e)] || e == top.via) continue;
          const auto wi = static_cast<std::size_t>(w);
          if (order_[wi] < 0) {
            order_[wi] = low_[wi] = counter++;
            steps_.push_back(Step{w, e, 0});
          } else {
            low_[v] = std::min(low_[v], order_[wi]);
          }
        } else {
          const int32_t via = top.via;
          steps_.pop_back();
          if (steps_.empty()) continue;
          const auto parent = static_cast<std::size_t>(steps_.back().v);
          low_[parent] = std::min(low_[parent], low_[v]);
          if (low_[v] > order_[parent]) bridges_.push_back(via);
        }
      }
    }
  }

  struct Step {
    int32_t v;
    int32_t via;  // the edge it was entered by
    std::size_t next;
  };

  EdgeList edges_;
  std::size_t n_;
  std::vector<char> cut_;
  std::vector<char> part_;
  std::vector<int32_t> stack_;
  std::vector<int32_t> order_;
  std::vector<int32_t> low_;
  std::vector<Step> steps_;
  std::vector<int32_t> bridges_;
};

}  // namespace

bool cyclically_4_edge_connected(const Graph& g) { return !CyclicCutSearch(g).found(); }

namespace {

// Colours the edges vertex by vertex in a fixed order: placing a vertex colours its edges
// to the vertices not placed yet. What is left to do depends only on the colours of the
// edges between the placed vertices and the others (the frontier), up to renaming the
// colours, so a frontier colouring from which the search failed is remembered. The work
// grows with 3 to the power of the widest frontier: the search for graphs built as rings
// and chains of small pieces, whose frontier stays narrow.
class FrontierColouring {
 public:
  // The most frontier edges a remembered colouring holds (two bits an edge).
  static constexpr int32_t WIDTH_MAX = 32;

  explicit FrontierColouring(const Graph& g) : edges_(g), colour_(edges_.ends.size(), -1) {
    const auto n = static_cast<int32_t>(edges_.at.size());
    for (int32_t start = 0; start < n; ++start) {
      std::vector<int32_t> order = greedy_order(start);
      const int32_t order_width = widest_frontier(order);
      if (order_.empty() || order_width < width_) {
        order_ = order;
        width_ = order_width;
      }
    }
    find_frontiers();
    failed_.resize(order_.size() + 1);
  }

  // The most edges between the placed vertices and the others at any step.
  int32_t width() const { return width_; }
  // Only for width() <= WIDTH_MAX.
  bool solve() { return place(0); }
  const std::vector<int8_t>& colours() const { return colour_; }

 private:
  // From `start`, each next vertex the one with the most placed neighbours (the lowest
  // number on a tie).
  std::vector<int32_t> greedy_order(int32_t start) const {
    const std::size_t n = edges_.at.size();
    std::vector<int32_t> placed_neighbours(n, 0);
    std::vector<char> placed(n, 0);
    std::vector<int32_t> order;
    for (std::size_t step = 0; step < n; ++step) {
      std::size_t best = static_cast<std::size_t>(start);
      if (step > 0) {
        best = n;
        for (std::size_t v = 0; v < n; ++v) {
          if (!placed[v] && (best == n || placed_neighbours[v] > placed_neighbours[best])) best = v;
        }
      }
      placed[best] = 1;
      order.push_back(static_cast<int32_t>(best));
      for (const auto& [w, e] : edges_.at[best]) ++placed_neighbours[static_cast<std::size_t>(w)];
    }
    return order;
  }

  int32_t widest_frontier(const std::vector<int32_t>& order) const {
    std::vector<char> placed(order.size(), 0);
    int32_t frontier = 0;
    int32_t widest = 0;
    for (int32_t v : order) {
      int32_t to_placed = 0;
      for (const auto& [w, e] : edges_.at[static_cast<std::size_t>(v)]) {
        to_placed += placed[static_cast<std::size_t>(w)];
      }
      placed[static_cast<std::size_t>(v)] = 1;
      frontier +=
          static_cast<int32_t>(edges_.at[static_cast<std::size_t>(v)].size()) - 2 * to_placed;
      widest = std::max(widest, frontier);
    }
    return widest;
  }

  // The frontier before each step, its edges in ascending order.
  void find_frontiers() {
    std::vector<int32_t> position(order_.size(), 0);
    for (std::size_t i = 0; i < order_.size(); ++i) {
      position[static_cast<std::size_t>(order_[i])] = static_cast<int32_t>(i);
    }
    frontier_.resize(order_.size() + 1);
    for (std::size_t step = 0; step <= order_.size(); ++step) {
      const auto placed = static_cast<int32_t>(step);
      for (std::size_t e = 0; e < edges_.ends.size(); ++e) {
        const bool p = position[static_cast<std::size_t>(edges_.ends[e].first)] < placed;
        const bool q = position[static_cast<std::size_t>(edges_.ends[e].second)] < placed;
        if (p != q) frontier_[step].push_back(static_cast<int32_t>(e));
      }
    }
  }

  // The frontier's colours before `step`, renamed in order of first appearance, two bits
  // an edge.
  uint64_t key(std::size_t step) const {
    uint64_t k = 0;
    int8_t name[3] = {-1, -1, -1};
    int8_t names = 0;
    for (int32_t e : frontier_[step]) {
      int8_t& renamed = name[colour_[static_cast<std::size_t>(e)]];
      if (renamed < 0) renamed = names++;
      k = k << 2 | static_cast<uint64_t>(renamed);
    }
    return k;
  }

  // The colours already on the edges of v, as bits.
  int32_t used_at(int32_t v) const {
    int32_t used = 0;
    for (const auto& [w, e] : edges_.at[static_cast<std::size_t>(v)]) {
      const int8_t c = colour_[static_cast<std::size_t>(e)];
      if (c >= 0) used |= 1 << c;
    }
    return used;
  }

  bool place(std::size_t step) {
    if (step == order_.size()) return true;
    const uint64_t state = key(step);
    if (failed_[step].count(state) != 0) return false;
    const int32_t v = order_[step];
    int32_t fresh[3];  // v's edges to vertices not placed yet
    int32_t fresh_count = 0;
    for (const auto& [w, e] : edges_.at[static_cast<std::size_t>(v)]) {
      if (colour_[static_cast<std::size_t>(e)] < 0) fresh[fresh_count++] = e;
    }
    int8_t free[3];
    int32_t free_count = 0;
    const int32_t used = used_at(v);
    for (int8_t c = 0; c < 3; ++c) {
      if ((used & (1 << c)) == 0) free[free_count++] = c;
    }
    // Renaming the colours changes nothing: the first vertex takes them in one order.
    do {
      if (try_colours(step, v, fresh, fresh_count, free)) return true;
    } while (step > 0 && std::next_permutation(free, free + free_count));
    failed_[step].insert(state);
    return false;
  }

  bool try_colours(std::size_t step, int32_t v, const int32_t* fresh, int32_t count,
                   const int8_t* free) {
    bool fits = true;
    for (int32_t i = 0; i < count && fits; ++i) {
      const auto& [a, b] = edges_.ends[static_cast<std::size_t>(fresh[i])];
      fits = (used_at(a == v ? b : a) & (1 << free[i])) == 0;
      colour_[static_cast<std::size_t>(fresh[i])] = free[i];
    }
    if (fits && place(step + 1)) return true;
    for (int32_t i = 0; i < count; ++i) colour_[static_cast<std::size_t>(fresh[i])] = -1;
    return false;
  }

  EdgeList edges_;
  std::vector<int8_t> colour_;
  std::vector<int32_t> order_;
  int32_t width_ = 0;
  std::vector<std::vector<int32_t>> frontier_;
  std::vector<std::unordered_set<uint64_t>> failed_;  // per step
};

// A 3-edge-colouring is a perfect matching (one colour) whose complement, a set of
// disjoint cycles, has only cycles of even length (the other two colours alternate).
// The search picks the matching edge of one vertex at a time, the vertex with the fewest
// choices left, and draws the consequences at once: the other edges of both ends leave
// the matching, a vertex with one undecided edge left takes it, and a cycle of edges left
// out that closes with an odd length ends the branch.
class MatchingColouring {
 public:
  explicit MatchingColouring(const Graph& g) : edges_(g) {
    const std::size_t n = edges_.at.size();
    State s{};
    std::fill(s.edge.begin(), s.edge.end(), UNDECIDED);
    for (std::size_t v = 0; v < n; ++v) s.chain_end[v] = static_cast<int16_t>(v);
    found_ = n <= VERTICES_MAX && search(s);
  }

  bool found() const { return found_; }
  // The colours: 0 for the matching, 1 and 2 alternating round each cycle of the rest.
  std::vector<int8_t> colours() const {
    std::vector<int8_t> colour(edges_.ends.size(), -1);
    for (std::size_t e = 0; e < colour.size(); ++e) {
      if (solution_.edge[e] == IN) colour[e] = 0;
    }
    for (std::size_t e = 0; e < colour.size(); ++e) {
      if (colour[e] >= 0) continue;
      // Round the cycle of e, alternating the colours.
      int8_t c = 1;
      std::size_t at = e;
      int32_t v = edges_.ends[e].second;
      while (colour[at] < 0) {
        colour[at] = c;
        c = static_cast<int8_t>(3 - c);
        for (const auto& [w, f] : edges_.at[static_cast<std::size_t>(v)]) {
          if (static_cast<std::size_t>(f) != at && colour[static_cast<std::size_t>(f)] != 0) {
            at = static_cast<std::size_t>(f);
            v = w;
            break;
          }
        }
      }
    }
    return colour;
  }

 private:
  static constexpr int8_t UNDECIDED = -1;
  static constexpr int8_t OUT = 0;
  static constexpr int8_t IN = 1;

  struct State {
    std::array<int8_t, EDGES_MAX> edge;             // UNDECIDED, OUT or IN
    std::array<int8_t, VERTICES_MAX> matched;       // the vertex has its matching edge
    std::array<int8_t, VERTICES_MAX> out;           // edges of the vertex left out
    std::array<int16_t, VERTICES_MAX> chain_end;    // at an end of a path left out: the other end
    std::array<int16_t, VERTICES_MAX> chain_edges;  // that path's length, kept at its ends
  };

  bool set_in(State& s, std::size_t e) const {
    if (s.edge[e] != UNDECIDED) return s.edge[e] == IN;
    s.edge[e] = IN;
    for (const int32_t u : {edges_.ends[e].first, edges_.ends[e].second}) {
      if (s.matched[static_cast<std::size_t>(u)]) return false;
      s.matched[static_cast<std::size_t>(u)] = 1;
    }
    for (const int32_t u : {edges_.ends[e].first, edges_.ends[e].second}) {
      for (const auto& [w, f] : edges_.at[static_cast<std::size_t>(u)]) {
        if (static_cast<std::size_t>(f) != e && !set_out(s, static_cast<std::size_t>(f)))
          return false;
      }
    }
    return true;
  }

  bool set_out(State& s, std::size_t e) const {
    if (s.edge[e] != UNDECIDED) return s.edge[e] == OUT;
    s.edge[e] = OUT;
    const auto x = static_cast<std::size_t>(edges_.ends[e].first);
    const auto y = static_cast<std::size_t>(edges_.ends[e].second);
    if (++s.out[x] > 2 || ++s.out[y] > 2) return false;
    if (static_cast<std::size_t>(s.chain_end[x]) == y) {
      // The path closes into a cycle, which must be even.
      if ((s.chain_edges[x] + 1) % 2 != 0) return false;
    } else {
      const auto a = static_cast<std::size_t>(s.chain_end[x]);
      const auto b = static_cast<std::size_t>(s.chain_end[y]);
      const auto length = static_cast<int16_t>(s.chain_edges[x] + s.chain_edges[y] + 1);
      s.chain_end[a] = static_cast<int16_t>(b);
      s.chain_end[b] = static_cast<int16_t>(a);
      s.chain_edges[a] = s.chain_edges[b] = length;
    }
    return settle(s, x) && settle(s, y);
  }

  // An unmatched vertex needs one undecided edge at least; the last one is its matching edge.
  bool settle(State& s, std::size_t u) const {
    if (s.matched[u]) return true;
    std::size_t last = 0;
    int32_t open = 0;
    for (const auto& [w, f] : edges_.at[u]) {
      if (s.edge[static_cast<std::size_t>(f)] == UNDECIDED) {
        ++open;
        last = static_cast<std::size_t>(f);
      }
    }
    if (open == 0) return false;
    return open > 1 || set_in(s, last);
  }

  bool search(const State& s) {
    // The unmatched vertex with the fewest undecided edges.
    const std::size_t n = edges_.at.size();
    std::size_t pick = n;
    int32_t fewest = 4;
    for (std::size_t v = 0; v < n && fewest > 2; ++v) {
      if (s.matched[v]) continue;
      int32_t open = 0;
      for (const auto& [w, f] : edges_.at[v])
        open += s.edge[static_cast<std::size_t>(f)] == UNDECIDED;
      if (open < fewest) {
        fewest = open;
        pick = v;
      }
    }
    if (pick == n) {
      solution_ = s;
      return true;
    }
    for (const auto& [w, f] : edges_.at[pick]) {
      if (s.edge[static_cast<std::size_t>(f)] != UNDECIDED) continue;
      State next = s;
      if (set_in(next, static_cast<std::size_t>(f)) && search(next)) return true;
    }
    return false;
  }

  EdgeList edges_;
  State solution_{};
  bool found_ = false;
};

}  // namespace

bool colourable_by_matchings(const Graph& g, std::vector<int8_t>* colours) {
  if (!g.cubic()) return false;
  MatchingColouring search(g);
  if (search.found() && colours != nullptr) *colours = search.colours();
  return search.found();
}

bool colourable_by_frontiers(const Graph& g, std::vector<int8_t>* colours) {
  if (!g.cubic()) return false;
  FrontierColouring search(g);
  if (search.width() > FrontierColouring::WIDTH_MAX) return colourable_by_matchings(g, colours);
  const bool found = search.solve();
  if (found && colours != nullptr) *colours = search.colours();
  return found;
}

bool three_edge_colourable(const Graph& g, std::vector<int8_t>* colours) {
  if (!g.cubic()) return false;
  // Rings and chains of small pieces (the snark families) have narrow frontiers, where
  // remembering them beats the matching search, whose work grows with the ring; random
  // graphs have wide ones.
  FrontierColouring frontiers(g);
  if (frontiers.width() <= FRONTIER_WIDTH_MAX) {
    const bool found = frontiers.solve();
    if (found && colours != nullptr) *colours = frontiers.colours();
    return found;
  }
  return colourable_by_matchings(g, colours);
}

bool is_snark(const Graph& g) {
  // The colouring of a colourable graph is found at once; the cut test takes longer.
  return g.cubic() && girth(g) >= 5 && !three_edge_colourable(g) && cyclically_4_edge_connected(g);
}

std::string graph6_line(const Graph& g) {
  graph6::Graph out;
  out.n = g.n;
  for (const auto& [a, b] : g.edges())
    out.adjacent[a + 1][b + 1] = out.adjacent[b + 1][a + 1] = true;
  return graph6::encode_graph6(out);
}

}  // namespace families
