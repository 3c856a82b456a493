#include "fork_construction.h"

#include <bit>
#include <type_traits>
#include <utility>

#include "failure.h"
#include "graph_record.h"

using graphtext::InputGraph;

namespace {

// The last slot of `list` holding `value`, 0 if none.
int32_t last_position(const int32_t* list, int32_t count, int32_t value) {
  int32_t position = 0;
  for (int32_t k = 1; k <= count; ++k) {
    if (list[k] == value) position = k;
  }
  return position;
}

void remove_at(SearchGraph& search, int32_t v, int32_t position) {
  int32_t* list = search.neighbours[v];
  for (int32_t k = position; k < search.degree[v]; ++k) list[k] = list[k + 1];
  --search.degree[v];
}

// Removes the last g from the list of c. A list without g is left as it is: the edge
// went with an earlier bridged pair, or an end is not in the reduced graph (number 0).
void remove_from_list(SearchGraph& search, int32_t c, int32_t g) {
  if (c == 0 || g == 0) return;
  const int32_t position = last_position(search.neighbours[c], search.degree[c], g);
  if (position > 0) remove_at(search, c, position);
}

// Removes the reduced edge c-g from both lists, where it is.
void remove_reduced_edge(SearchGraph& search, int32_t c, int32_t g) {
  remove_from_list(search, c, g);
  remove_from_list(search, g, c);
}

// Marks the construction of this choice as not defined, keeping the first reason.
void undefined(ForkReduction& reduction, ChoiceFault fault) {
  if (reduction.fault == ChoiceFault::DEFINED) reduction.fault = fault;
}

// The neighbour of a, over its slots, that is neither x nor y (the last such slot wins);
// 0 when there is none.
int32_t neighbour_other_than(const InputGraph& graph, int32_t a, int32_t x, int32_t y) {
  int32_t found = 0;
  for (int32_t k = 1; k <= graph.degree[a]; ++k) {
    const int32_t w = graph.neighbours[a][k];
    if (w != x && w != y) found = w;
  }
  return found;
}

// A pair's two ends must be reduced vertices (the search knows no other); the ends may
// coincide (an adjacent pair in a triangle), which gives a pair the search never crosses.
void append_pair(ForkReduction& reduction, int32_t p, int32_t q) {
  const int32_t first = reduction.reduced_number[p];
  const int32_t second = reduction.reduced_number[q];
  if (first == 0 || second == 0) undefined(reduction, ChoiceFault::PAIR_END_REMOVED);
  SearchGraph& search = reduction.search;
  ++search.pair_count;
  search.pair_first[search.pair_count] = first;
  search.pair_second[search.pair_count] = second;
}

// The last entry of a cycle sequence.
constexpr int32_t LAST_CYCLE_INDEX = std::extent_v<decltype(CycleSequence::vertex)> - 1;

// Puts the middle of pair (p, q) between positions i and i + 1 of the cycle; false,
// changing nothing, when the longer sequence would not fit the table.
bool insert_middle(const ForkReduction& reduction, CycleSequence& cycle, int32_t i, int32_t p,
                   int32_t q) {
  int32_t* vertex = cycle.vertex;
  int32_t middle[2];
  int32_t count = 0;
  if (reduction.middle[p][q] < 100) {
    middle[count++] = reduction.middle[p][q];
  } else {
    const int32_t x =
        vertex[i] == p && vertex[i + 1] == q ? reduction.middle[p][q] : reduction.middle[q][p];
    middle[count++] = x / 100;
    middle[count++] = x % 100;
  }
  if (cycle.length + count > LAST_CYCLE_INDEX) return false;
  for (int32_t j = cycle.length; j > i; --j) vertex[j + count] = vertex[j];
  for (int32_t j = 0; j < count; ++j) vertex[i + 1 + j] = middle[j];
  cycle.length += count;
  return true;
}

template <typename Mask>
Mask vertex_bit(int32_t v) {
  return Mask{1} << v;
}

int32_t lowest_vertex(uint64_t m) { return std::countr_zero(m); }
int32_t lowest_vertex(WideMask m) {
  auto low = static_cast<uint64_t>(m);
  return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(m >> 64));
}

// The neighbours of every vertex, over the edges taken both ways.
template <typename Mask>
void find_neighbour_masks(const InputGraph& graph, Mask* around) {
  for (int32_t v = 1; v <= graph.vertex_count; ++v) around[v] = 0;
  for (int32_t v = 1; v <= graph.vertex_count; ++v) {
    for (int32_t k = 1; k <= graph.degree[v]; ++k) {
      const int32_t w = graph.neighbours[v][k];
      around[v] |= vertex_bit<Mask>(w);
      around[w] |= vertex_bit<Mask>(v);
    }
  }
}

bool fits_one_word(const InputGraph& graph) { return graph.vertex_count < 64; }

// Row s of the distances by breadth-first search over the edges taken both ways: the
// vertices entering the ball around s in round r are at distance r.
template <typename Mask>
void fill_row_by_masks(const InputGraph& graph, int32_t* row, int32_t s, const Mask* around) {
  Mask reached = vertex_bit<Mask>(s);
  row[s] = 0;
  Mask frontier = reached;
  for (int32_t r = 1; frontier != 0; ++r) {
    Mask next = 0;
    for (Mask rest = frontier; rest != 0; rest &= rest - 1) next |= around[lowest_vertex(rest)];
    next &= ~reached;
    for (Mask rest = next; rest != 0; rest &= rest - 1) row[lowest_vertex(rest)] = r;
    reached |= next;
    frontier = next;
  }
  // Vertices of other components are 1000 apart.
  const int32_t n = graph.vertex_count;
  const Mask all = (vertex_bit<Mask>(n) - 1) << 1 | vertex_bit<Mask>(n);
  for (Mask rest = all & ~reached; rest != 0; rest &= rest - 1) row[lowest_vertex(rest)] = 1000;
  // A vertex that lists itself is one edge away from itself.
  for (int32_t k = 1; k <= graph.degree[s]; ++k) {
    if (graph.neighbours[s][k] == s) row[s] = 1;
  }
}

// A new graph: its neighbour masks, and every row of distances out of date.
void start_graph(const InputGraph& graph, ForkReduction& reduction) {
  if (fits_one_word(graph)) {
    find_neighbour_masks(graph, reduction.around_narrow);
  } else {
    find_neighbour_masks(graph, reduction.around_wide);
  }
  // Before the stamp wraps round, every old stamp is cleared.
  if (reduction.graph_stamp == UINT32_MAX) {
    for (uint32_t& stamp : reduction.row_stamp) stamp = 0;
    reduction.graph_stamp = 0;
  }
  ++reduction.graph_stamp;
}

// distance(a, b) == 1 and distance(a, b) == 2 read off the neighbour masks, sparing the
// passes a row of distances for every neighbour of a centre. A vertex is one edge away
// from itself exactly when it lists itself, which puts it in its own mask.
template <typename Mask>
bool adjacent_by_mask(const Mask* around, int32_t a, int32_t b) {
  return (around[a] & vertex_bit<Mask>(b)) != 0;
}

bool at_distance_one(const InputGraph& graph, const ForkReduction& reduction, int32_t a,
                     int32_t b) {
  return fits_one_word(graph) ? adjacent_by_mask(reduction.around_narrow, a, b)
                              : adjacent_by_mask(reduction.around_wide, a, b);
}

template <typename Mask>
bool two_apart_by_mask(const Mask* around, int32_t a, int32_t b) {
  return a != b && !adjacent_by_mask(around, a, b) && (around[a] & around[b]) != 0;
}

bool at_distance_two(const InputGraph& graph, const ForkReduction& reduction, int32_t a,
                     int32_t b) {
  return fits_one_word(graph) ? two_apart_by_mask(reduction.around_narrow, a, b)
                              : two_apart_by_mask(reduction.around_wide, a, b);
}

}  // namespace

void fill_distance_row(const InputGraph& graph, ForkReduction& reduction, int32_t s) {
  reduction.row_stamp[s] = reduction.graph_stamp;
  if (fits_one_word(graph)) {
    fill_row_by_masks(graph, reduction.distances[s], s, reduction.around_narrow);
  } else {
    fill_row_by_masks(graph, reduction.distances[s], s, reduction.around_wide);
  }
}

void build_reduced_graph(const InputGraph& graph, ForkReduction& reduction, const int32_t* centres,
                         int32_t count) {
  const int32_t n = graph.vertex_count;
  bool stays[101];
  for (int32_t v = 1; v <= n; ++v) stays[v] = true;
  for (int32_t c = 0; c < count; ++c) {
    stays[centres[c]] = false;
    for (int32_t j = 1; j <= graph.degree[centres[c]]; ++j) {
      stays[graph.neighbours[centres[c]][j]] = false;
    }
  }

  SearchGraph& search = reduction.search;
  for (int32_t v = 0; v <= n; ++v) reduction.reduced_number[v] = 0;
  search.vertex_count = 0;
  for (int32_t v = 1; v <= n; ++v) {
    if (stays[v]) {
      ++search.vertex_count;
      reduction.reduced_number[v] = search.vertex_count;
      reduction.input_number[search.vertex_count] = v;
    }
  }
  if (search.vertex_count > MAX_SEARCH_VERTICES) {
    graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                    "graph %d of %d vertices leaves a reduced graph of %d vertices, more "
                    "than the %d a search can hold",
                    graph.number, n, search.vertex_count, MAX_SEARCH_VERTICES);
  }

  // Plain adjacency in reduced numbers: every remaining neighbour, in slot order.
  for (int32_t r = 1; r <= search.vertex_count; ++r) {
    const int32_t v = reduction.input_number[r];
    int32_t kept = 0;
    for (int32_t k = 1; k <= graph.degree[v]; ++k) {
      const int32_t a = reduction.reduced_number[graph.neighbours[v][k]];
      if (a != 0) search.neighbours[r][++kept] = a;
    }
    search.degree[r] = kept;
  }

  search.pair_count = 0;
  reduction.fault = ChoiceFault::DEFINED;
}

void other_two_neighbours(const InputGraph& graph, int32_t a, int32_t c, int32_t& first,
                          int32_t& second) {
  const int32_t* slot = graph.neighbours[a];
  if (slot[1] != c && slot[2] != c) {
    first = slot[1];
    second = slot[2];
  } else if (slot[1] != c && slot[3] != c) {
    first = slot[1];
    second = slot[3];
  } else {
    first = slot[2];
    second = slot[3];
  }
}

void add_exception_pair(ForkReduction& reduction, int32_t p, int32_t q, int32_t middle) {
  reduction.middle[p][q] = middle;
  reduction.middle[q][p] = middle;
  append_pair(reduction, p, q);
}

void add_fork_pairs(const InputGraph& graph, ForkReduction& reduction, int32_t centre) {
  for (int32_t j = 1; j <= 3; ++j) {
    const int32_t a = graph.neighbours[centre][j];
    int32_t b = 0;
    int32_t c = 0;
    other_two_neighbours(graph, a, centre, b, c);
    add_exception_pair(reduction, b, c, a);
  }
}

void add_far_pairs(const InputGraph& graph, ForkReduction& reduction, int32_t centre,
                   const int32_t* far_from, int32_t count) {
  for (int32_t j = 1; j <= graph.degree[centre]; ++j) {
    const int32_t a = graph.neighbours[centre][j];
    bool far = true;
    // Read from the centres' rows, which the fork-choice loop has filled already.
    for (int32_t i = 0; i < count; ++i)
      far = far && distance(graph, reduction, far_from[i], a) >= 4;
    if (!far) continue;
    int32_t b = 0;
    int32_t c = 0;
    other_two_neighbours(graph, a, centre, b, c);
    add_exception_pair(reduction, b, c, a);
  }
}

void add_bridged_pairs(const InputGraph& graph, ForkReduction& reduction, int32_t outer,
                       int32_t inner) {
  const int32_t* reduced = reduction.reduced_number;
  for (int32_t j = 1; j <= graph.degree[outer]; ++j) {
    for (int32_t k = 1; k <= graph.degree[inner]; ++k) {
      const int32_t a = graph.neighbours[outer][j];
      const int32_t b = graph.neighbours[inner][k];
      if (!at_distance_two(graph, reduction, a, b)) continue;
      int32_t c = 0, d = 0, e = 0, f = 0;
      other_two_neighbours(graph, a, outer, c, d);
      other_two_neighbours(graph, b, inner, e, f);
      // Align the shared neighbour to the front of both pairs.
      if (c == f) {
        std::swap(e, f);
      } else if (d == e) {
        std::swap(c, d);
      } else if (d == f) {
        std::swap(c, d);
        std::swap(e, f);
      }
      if (c != e) {
        undefined(reduction, ChoiceFault::NO_SHARED_NEIGHBOUR);
        continue;
      }
      if (reduced[c] != 0 && reduced[d] != 0) add_exception_pair(reduction, c, d, a);
      if (reduced[e] != 0 && reduced[f] != 0) add_exception_pair(reduction, e, f, b);
      const int32_t g = neighbour_other_than(graph, c, a, b);
      if (g == 0) {
        undefined(reduction, ChoiceFault::NO_THIRD_NEIGHBOUR);
        continue;
      }
      // An edge c-g that the reduced graph does not hold is not there to remove.
      remove_reduced_edge(reduction.search, reduced[c], reduced[g]);
    }
  }
}

void add_adjacent_pairs(const InputGraph& graph, ForkReduction& reduction, int32_t outer,
                        int32_t inner) {
  for (int32_t j = 1; j <= graph.degree[outer]; ++j) {
    for (int32_t k = 1; k <= graph.degree[inner]; ++k) {
      const int32_t a = graph.neighbours[outer][j];
      const int32_t b = graph.neighbours[inner][k];
      if (!at_distance_one(graph, reduction, a, b)) continue;
      const int32_t c = neighbour_other_than(graph, a, outer, b);
      const int32_t d = neighbour_other_than(graph, b, inner, a);
      if (c == 0 || d == 0) {
        undefined(reduction, ChoiceFault::NO_ADJACENT_PAIR_END);
        continue;
      }
      reduction.middle[c][d] = a * 100 + b;
      reduction.middle[d][c] = b * 100 + a;
      append_pair(reduction, c, d);
    }
  }
}

bool choose_start_vertex(ForkReduction& reduction) {
  const SearchGraph& search = reduction.search;
  for (int32_t j = 1; j <= search.vertex_count; ++j) {
    bool ends_no_pair = true;
    for (int32_t k = 1; k <= search.pair_count && ends_no_pair; ++k) {
      if (search.pair_first[k] == j || search.pair_second[k] == j) ends_no_pair = false;
    }
    if (ends_no_pair) {
      reduction.start = j;
      return true;
    }
  }
  return false;
}

bool choose_fallback_start(const InputGraph& graph, ForkReduction& reduction, int32_t near,
                           int32_t other) {
  for (int32_t j = 1; j <= graph.vertex_count; ++j) {
    if (distance(graph, reduction, near, j) == 2 && distance(graph, reduction, other, j) >= 3) {
      reduction.start = reduction.reduced_number[j];
      return reduction.start != 0;
    }
  }
  return false;
}

namespace {

void add_exception_pairs(const InputGraph& graph, ForkReduction& reduction, const int32_t* centre,
                         int32_t forks) {
  if (forks == 1) {
    add_fork_pairs(graph, reduction, centre[0]);
  } else if (forks == 2) {
    add_far_pairs(graph, reduction, centre[0], &centre[1], 1);
    add_far_pairs(graph, reduction, centre[1], &centre[0], 1);
    add_bridged_pairs(graph, reduction, centre[0], centre[1]);
    add_adjacent_pairs(graph, reduction, centre[0], centre[1]);
  } else {
    // The middle centre lies between the outer two, which are too far apart for pairs.
    const int32_t outer[2] = {centre[0], centre[2]};
    add_far_pairs(graph, reduction, centre[0], &centre[1], 1);
    add_far_pairs(graph, reduction, centre[1], outer, 2);
    add_far_pairs(graph, reduction, centre[2], &centre[1], 1);
    add_bridged_pairs(graph, reduction, centre[0], centre[1]);
    add_adjacent_pairs(graph, reduction, centre[0], centre[1]);
    add_bridged_pairs(graph, reduction, centre[2], centre[1]);
    add_adjacent_pairs(graph, reduction, centre[2], centre[1]);
  }
}

bool choose_start(const InputGraph& graph, ForkReduction& reduction, const int32_t* centre,
                  int32_t forks) {
  reduction.fallback_start_used = false;
  if (forks == 1) {
    // Reduced vertex 1: the smallest vertex outside the closed neighbourhood of the centre.
    reduction.start = 1;
    return reduction.search.vertex_count >= 1;
  }
  if (choose_start_vertex(reduction)) return true;
  reduction.fallback_start_used =
      forks == 3 && choose_fallback_start(graph, reduction, centre[2], centre[1]);
  return reduction.fallback_start_used;
}

// Colours every component from its lowest vertex by breadth-first search.
void colour_in_two(const InputGraph& graph, TwoColouring& c) {
  const int32_t n = graph.vertex_count;
  for (int32_t v = 1; v <= n; ++v) c.colour[v] = 0;
  c.bipartite = true;
  c.balance = 0;
  int32_t queue[101];
  for (int32_t root = 1; root <= n; ++root) {
    if (c.colour[root] != 0) continue;
    c.colour[root] = 1;
    int32_t head = 0;
    int32_t tail = 0;
    queue[tail++] = root;
    while (head < tail) {
      const int32_t v = queue[head++];
      c.balance += c.colour[v];
      for (int32_t k = 1; k <= graph.degree[v]; ++k) {
        const int32_t w = graph.neighbours[v][k];
        if (c.colour[w] == 0) {
          c.colour[w] = -c.colour[v];
          queue[tail++] = w;
        } else if (c.colour[w] == c.colour[v]) {
          c.bipartite = false;
        }
      }
    }
  }
}

}  // namespace

void prepare_graph(const InputGraph& graph, ForkReduction& reduction) {
  start_graph(graph, reduction);
  colour_in_two(graph, reduction.colouring);
}

bool parity_rules_out_cycle(const ForkReduction& reduction, const int32_t* centre, int32_t forks) {
  const TwoColouring& colouring = reduction.colouring;
  if (!colouring.bipartite) return false;
  int32_t balance = colouring.balance;
  for (int32_t i = 0; i < forks; ++i) balance -= colouring.colour[centre[i]];
  return balance != 0;
}

void require_searchable_graph(const InputGraph& graph, ForkReduction& reduction, int32_t forks) {
  prepare_graph(graph, reduction);
  for_each_fork_choice(graph, reduction, forks, [&](const int32_t* centre) {
    build_reduced_graph(graph, reduction, centre, forks);
    return false;
  });
}

bool prepare_fork_choice(const InputGraph& graph, ForkReduction& reduction, const int32_t* centre,
                         int32_t forks) {
  build_reduced_graph(graph, reduction, centre, forks);
  add_exception_pairs(graph, reduction, centre, forks);
  if (reduction.fault != ChoiceFault::DEFINED) return false;
  if (choose_start(graph, reduction, centre, forks)) return true;
  reduction.fault = ChoiceFault::NO_START;
  return false;
}

bool build_cycle(const ForkReduction& reduction, CycleSequence& cycle) {
  const int32_t* input = reduction.input_number;
  int32_t* vertex = cycle.vertex;
  for (int32_t j = 1; j <= cycle.length; ++j) vertex[j] = input[vertex[j]];
  // A closing copy of the first vertex lets a pair of the last and the first vertex be
  // found at the last position.
  ++cycle.length;
  vertex[cycle.length] = vertex[1];
  const SearchGraph& search = reduction.search;
  for (int32_t k = 1; k <= search.pair_count; ++k) {
    const int32_t p = input[search.pair_first[k]];
    const int32_t q = input[search.pair_second[k]];
    for (int32_t i = 1; i < cycle.length; ++i) {
      if ((vertex[i] == p && vertex[i + 1] == q) || (vertex[i] == q && vertex[i + 1] == p)) {
        if (!insert_middle(reduction, cycle, i, p, q)) return false;
        break;
      }
    }
  }
  --cycle.length;
  return true;
}
