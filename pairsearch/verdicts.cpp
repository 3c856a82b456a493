#include "verdicts.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#include "dominating_cycle.h"
#include "graph_operations.h"

// Why parities of cycle positions decide a matching, when G is a simple cubic graph with
// the dominating cycle C (positions 1..L):
//
// Every cycle vertex has one edge off C: a chord, or an edge to a vertex off C, whose
// three neighbours are cycle vertices. A candidate matching M holds no cycle edge and
// exactly one edge of every vertex off C. Call a cycle vertex saturated when its edge
// off C is in M, and let U be the other cycle vertices. In G - M every vertex off C and
// every saturated vertex has degree 2 and every vertex of U degree 3. So G - M is a
// cubic multigraph on U with every edge subdivided: the arcs of C between vertices of U
// that follow each other around C, the chords not in M (both ends in U), and for every
// vertex v off C a path through v between its two neighbours whose edge is not in M
// (both in U). None of these is a loop when |U| >= 2 (U then has two vertices on every
// arc, the ends of a chord differ, and so do two neighbours of v), so reduce_homeomorphic
// suppresses every inner vertex of them and merges the parallel edges this makes: the
// result is the simple graph underlying that multigraph, connected through the arcs of
// C. Its vertices of U lie on a cycle in order of position, of even length |U| (L is
// twice the chords plus three times the vertices off C; M takes both ends of each chord
// in it and one neighbour of each vertex off C), so a 2-colouring must alternate along
// it: the result is bipartite exactly when every remaining chord, and every vertex off
// C through its two remaining edges, joins positions p < q with an odd number of
// positions of U in [p, q). When U is empty (no vertex off C and every chord in M), G - M
// is the cycle C alone; suppression leaves two vertices joined twice, merged into one
// edge: bipartite, as the rule with no condition says. A record that is not of this
// shape (only tests and a fuzzer search one) is tested matching by matching instead.
//
// The parity of |U ∩ [p, q)| is (q - p) minus the parity of the saturated positions in
// [p, q), and each item saturates its own positions (a chord both ends or none, a vertex
// off C one neighbour), depending on its bit only. So each condition is "the parity of
// x & mask is `parity`" for an index x, with mask and parity computed once per record, and
// a whole word of 64 indices is checked with a table of the parities of the low six bits
// and one popcount of the high ones.

namespace {

// The search's copy of the graph for the matching-by-matching test: the lists only,
// with room for the three entries a record gives each vertex (the operations only ever
// shorten lists).
struct WorkingGraph {
  int16_t vertex_count;
  bool bipartite;
  int16_t degree[MAX_VERTICES + 1];
  int16_t neighbours[MAX_VERTICES + 1][4];
  int16_t colour[MAX_VERTICES + 1];
};

// Cycle positions an item touches: a chord's ends in at[1..2], a vertex's neighbours s1,
// s2, s3 in at[1..3].
struct ItemPositions {
  int16_t at[4];
};

// True when every vertex lists three distinct vertices of the graph, none of them itself,
// each of which lists it back: a simple cubic graph, as every record reader requires (a
// record read by read_cycle_record always is one; a graph made otherwise need not be).
// Every test is made on every vertex and the verdict taken once at the end: the answer is
// nearly always yes, and a branch per test would cost more than the test.
bool is_simple_cubic(const CycleGraph& graph) {
  const int16_t n = graph.vertex_count;
  bool simple_cubic = true;
  for (int16_t v = 1; v <= n; ++v) {
    const int16_t* s = graph.neighbours[v];
    simple_cubic &= graph.degree[v] == 3;
    simple_cubic &= (s[1] != s[2]) & (s[1] != s[3]) & (s[2] != s[3]);
    for (int16_t k = 1; k <= 3; ++k) simple_cubic &= (s[k] >= 1) & (s[k] <= n) & (s[k] != v);
  }
  if (!simple_cubic) return false;  // a neighbour outside 1..n must not be followed below
  for (int16_t v = 1; v <= n; ++v) {
    for (int16_t k = 1; k <= 3; ++k) {
      simple_cubic &= graphtext::cycle_rules::lists(graph, graph.neighbours[v][k], v);
    }
  }
  return simple_cubic;
}

// True when the graph is a simple cubic graph and its cycle a dominating cycle of it, by
// the check the programs apply to every cycle they write (graphtext's). Fills
// position[1..n] (0 off the cycle).
bool has_cycle_shape(const CycleGraph& graph, int16_t* position) {
  const int16_t n = graph.vertex_count;
  const int16_t length = graph.cycle_length;
  if (length < 3 || length > n || !is_simple_cubic(graph)) return false;
  for (int16_t i = 1; i <= length; ++i) {
    if (graph.cycle[i] < 1 || graph.cycle[i] > n) return false;
  }
  if (!graphtext::is_dominating_cycle(graph, graph.cycle, length)) return false;
  for (int16_t v = 1; v <= n; ++v) position[v] = 0;
  for (int16_t i = 1; i <= length; ++i) position[graph.cycle[i]] = i;
  return true;
}

// Bit t of LOW_PARITY[m] is the parity of m & t.
constexpr std::array<uint64_t, 64> LOW_PARITY = [] {
  std::array<uint64_t, 64> table{};
  for (uint32_t m = 0; m < 64; ++m) {
    for (uint32_t t = 0; t < 64; ++t) {
      if (std::popcount(m & t) & 1) table[m] |= uint64_t{1} << t;
    }
  }
  return table;
}();

// Bit t of INDEX_BIT[j] is bit j of t.
constexpr uint64_t INDEX_BIT[6] = {0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
                                   0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};
constexpr uint64_t ALL_BITS = ~uint64_t{0};

// The condition that an odd number of positions of U lie in [p, q), p < q the positions x
// and y. Matching `which` saturates, for an item with bit 0, no position of a chord and
// neighbour s1 (M1) or s3 (M2) of a vertex; with bit 1 both ends of a chord and
// neighbour s2.
Condition odd_segment(const Items& items, const ItemPositions* positions, int which, int16_t x,
                      int16_t y) {
  const int16_t p = x < y ? x : y;
  const int16_t q = x < y ? y : x;
  auto in_segment = [p, q](int16_t position) { return p <= position && position < q; };
  const int16_t base = which == 1 ? 1 : 3;
  Condition condition{0, ((q - p) & 1) == 0};
  for (int16_t j = 1; j <= items.count; ++j) {
    const int16_t* at = positions[j].at;
    const bool by_bit_0 = !items.is_chord[j] && in_segment(at[base]);
    const bool by_bit_1 =
        items.is_chord[j] ? in_segment(at[1]) != in_segment(at[2]) : in_segment(at[2]);
    condition.parity ^= by_bit_0;
    if (by_bit_0 != by_bit_1) condition.mask |= uint64_t{1} << (j - 1);
  }
  return condition;
}

// The requirement of item i on the index of matching `which`: a chord not in the
// matching, and a vertex off the cycle through the two neighbours whose edges stay.
Requirement item_requirement(const Items& items, const ItemPositions* positions, int which,
                             int16_t i) {
  const int16_t* at = positions[i].at;
  Requirement requirement{};
  if (items.is_chord[i]) {
    requirement.has[0] = true;
    requirement.condition[0] = odd_segment(items, positions, which, at[1], at[2]);
    return requirement;
  }
  requirement.has[0] = requirement.has[1] = true;
  requirement.condition[0] = which == 1
                                 ? odd_segment(items, positions, 1, at[2], at[3])   // M1 took v-s1
                                 : odd_segment(items, positions, 2, at[1], at[2]);  // M2 took v-s3
  requirement.condition[1] = odd_segment(items, positions, which, at[1], at[3]);    // took v-s2
  return requirement;
}

// The indices 64 w .. 64 w + 63 that satisfy the condition, as a word.
uint64_t satisfying_word(const Condition& condition, uint32_t w) {
  const bool high = std::popcount((condition.mask >> 6) & w) & 1;
  return LOW_PARITY[condition.mask & 63] ^ (high != condition.parity ? 0 : ALL_BITS);
}

uint32_t word_count(int16_t n_items) { return n_items >= 6 ? uint32_t{1} << (n_items - 6) : 1; }

uint64_t valid_bits(int16_t n_items) {
  return n_items >= 6 ? ALL_BITS : (uint64_t{1} << (1u << n_items)) - 1;
}

void fill_by_cycle(int16_t n_items, const Requirement* requirements, uint64_t* table) {
  for (uint32_t w = 0; w < word_count(n_items); ++w) {
    uint64_t word = valid_bits(n_items);
    for (int16_t i = 1; i <= n_items && word != 0; ++i) {
      const Requirement& r = requirements[i];
      const int bit = i - 1;
      if (bit < 6) {
        const uint64_t with_1 = INDEX_BIT[bit];
        const uint64_t s0 = r.has[0] ? satisfying_word(r.condition[0], w) : ALL_BITS;
        const uint64_t s1 = r.has[1] ? satisfying_word(r.condition[1], w) : ALL_BITS;
        word &= (with_1 & s1) | (~with_1 & s0);
      } else {
        const uint32_t b = (w >> (bit - 6)) & 1u;
        if (r.has[b]) word &= satisfying_word(r.condition[b], w);
      }
    }
    table[w] = word;
  }
}

WorkingGraph working_copy(const CycleGraph& graph) {
  WorkingGraph copy;
  copy.vertex_count = graph.vertex_count;
  for (int16_t v = 1; v <= graph.vertex_count; ++v) {
    assert(graph.degree[v] <= 3);
    copy.degree[v] = graph.degree[v];
    for (int16_t k = 1; k <= graph.degree[v]; ++k) copy.neighbours[v][k] = graph.neighbours[v][k];
  }
  return copy;
}

// The definition itself, matching by matching. Whether a matching passes depends only
// on its set of edges: remove_matching removes, for each edge, the last occurrence of
// each end from the other end's list, and removals of different values from one list
// commute while k removals of one value take its last k occurrences whatever comes
// between. So the verdict of a matching is that of its index, for any record.
void fill_by_operations(const CycleGraph& graph, const Items& items, int which, uint64_t* table) {
  const WorkingGraph copy = working_copy(graph);
  std::memset(table, 0, word_count(items.count) * sizeof table[0]);
  Matching matching;
  for (uint32_t x = 0; x < (uint32_t{1} << items.count); ++x) {
    build_matching(items, x, which, matching);
    WorkingGraph reduced = reduce_homeomorphic(remove_matching(copy, matching));
    if (is_bipartite(reduced)) table[x >> 6] |= uint64_t{1} << (x & 63);
  }
}

}  // namespace

bool prepare_requirements(const CycleGraph& graph, const Items& items, Requirements& requirements) {
  int16_t position[MAX_VERTICES + 1];
  if (items.count > MAX_CYCLE_ITEMS || !has_cycle_shape(graph, position)) return false;
  ItemPositions positions[MAX_CYCLE_ITEMS + 1];
  for (int16_t i = 1; i <= items.count; ++i) {
    const int16_t* edges = items.edges[i];
    if (items.is_chord[i]) {
      positions[i] = {{0, position[edges[1]], position[edges[2]], 0}};
    } else {
      positions[i] = {{0, position[edges[2]], position[edges[4]], position[edges[6]]}};
    }
  }
  for (int which = 1; which <= 2; ++which) {
    for (int16_t i = 1; i <= items.count; ++i) {
      requirements.of[which - 1][i] = item_requirement(items, positions, which, i);
    }
  }
  return true;
}

bool fill_verdicts(const CycleGraph& graph, const Items& items, VerdictTables& tables) {
  assert(items.count >= 1 && items.count <= MAX_TABLE_ITEMS);
  Requirements requirements;
  if (!prepare_requirements(graph, items, requirements)) {
    fill_by_operations(graph, items, 1, tables.passes_m1);
    fill_by_operations(graph, items, 2, tables.passes_m2);
    return false;
  }
  fill_by_cycle(items.count, requirements.of[0], tables.passes_m1);
  fill_by_cycle(items.count, requirements.of[1], tables.passes_m2);
  return true;
}
