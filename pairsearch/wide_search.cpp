#include "wide_search.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <vector>

// How the first candidate is found without tables.
//
// A candidate is a pair of indices x (M1) and y (M2) without a common bit, one state per
// item. On a dominating cycle of a simple cubic graph, x passes exactly when for every
// item i the parity of x & a equals gama for the condition that item i sets for its own
// bit x_i (verdicts.h), and the same for y. Once an item's bit is known its condition is
// a linear equation over GF(2) in the bits of the index; so with some states fixed, the
// fixed bits and their conditions form two linear systems, one over x and one over y.
//
// The search fixes the states of the items one at a time. After each choice it
// propagates: for every item still open it rules out each state whose bit or whose
// condition contradicts the systems (a state of item i sets x_i and y_i; it cannot pass
// when x_i = b, or b's condition, follows from the system as the opposite value); when
// the states left to an item agree on x_i (or on y_i), that bit and its condition join
// the system; an item left without states ends the branch. Then it probes: each state
// still open is tried and propagated, and ruled out when that ends in a contradiction;
// the states no try of an item left open are ruled out too. Only states without a
// passing completion are ruled out, so a branch that reaches every item fixed holds a
// passing candidate. The next item to branch on is the one whose states, by the bits
// each joins in its probe, promise the smallest tree below it; that order leaves the
// answer unchanged, it only decides how soon a branch without a candidate ends.
//
// The first candidate in counter order then comes digit by digit from item N down: the
// lowest state of the item that still has a passing completion with the digits above it,
// each asked of the search. The candidate in hand answers for its own state, so only the
// states below it are searched.

namespace {

// Bit 63 of an equation is its right side; bits 0..62 its mask over the index bits.
constexpr uint64_t SIDE = uint64_t{1} << 63;
constexpr int MAX_ITEMS = MAX_CYCLE_ITEMS;
static_assert(MAX_ITEMS <= 63, "bit 63 holds an equation's right side");

// The equations of one matching's items, each kept reduced against a growing system of
// linear equations over GF(2) in the bits of the index: vector 3(i-1) is the bit of item
// i (x_i = 0), vectors 3(i-1)+1 and 3(i-1)+2 its conditions for bit 0 and bit 1 (0 = 0
// when it sets none). Every equation that joins the system is one of them, so the
// system needs no rows of its own: joining eliminates the new pivot from every vector
// still needed, and an equation contradicts the system exactly when it reduces to 0 = 1.
struct MatchingSystem {
  uint64_t open;   // items whose bit has not joined (bit i-1)
  uint64_t value;  // the bits that have joined
  uint64_t vector[3 * MAX_ITEMS];
};

constexpr int unit_of(int i) { return 3 * (i - 1); }
constexpr int condition_of(int i, int b) { return 3 * (i - 1) + 1 + b; }

// Whether x_i = b and the condition of bit b can join the system together: neither, nor
// their sum, reduces to 0 = 1.
bool bit_fits(const MatchingSystem& system, int i, int b) {
  const uint64_t unit = system.vector[unit_of(i)] ^ (b != 0 ? SIDE : 0);
  const uint64_t condition = system.vector[condition_of(i, b)];
  return unit != SIDE && condition != SIDE && (unit ^ condition) != SIDE;
}

// Adds vector k (its side flipped by `flip`) to the system; false when it contradicts
// it. The pivot is eliminated from all `count` vectors in one branch-free pass: those
// of items whose bit has joined never hold it again (their unit vector is 0 = 0 or 0 = 1
// and the condition that joined with it 0 = 0), and the other condition of such an item
// is never read, so touching them changes nothing and lets the pass run on whole words.
bool add_vector(MatchingSystem& system, int k, bool flip, int count) {
  const uint64_t equation = system.vector[k] ^ (flip ? SIDE : 0);
  if ((equation & ~SIDE) == 0) return equation == 0;
  const int pivot = std::countr_zero(equation);
  uint64_t* v = system.vector;
  for (int j = 0; j < count; ++j) v[j] ^= equation & (0 - ((v[j] >> pivot) & 1u));
  return true;
}

// Adds x_i = b and the condition of bit b to the system of `items` items; false on a
// contradiction.
bool join(MatchingSystem& system, int i, int b, int items) {
  const bool fits = add_vector(system, unit_of(i), b != 0, 3 * items) &&
                    add_vector(system, condition_of(i, b), false, 3 * items);
  system.open &= ~(uint64_t{1} << (i - 1));
  system.value |= uint64_t(b) << (i - 1);
  return fits;
}

// Per kind of item (0: vertex off the cycle, 1: chord): the bit of each matching in each
// state, and the states whose bit is 1.
struct StateBits {
  uint8_t bit[2][3];
  uint8_t ones[2];
};

constexpr StateBits state_bits_of(int chord) {
  StateBits bits{};
  for (int s = 0; s < 3; ++s) {
    bits.bit[0][s] = BITS_OF_STATE[chord][s].m1;
    bits.bit[1][s] = BITS_OF_STATE[chord][s].m2;
    bits.ones[0] = static_cast<uint8_t>(bits.ones[0] | BITS_OF_STATE[chord][s].m1 << s);
    bits.ones[1] = static_cast<uint8_t>(bits.ones[1] | BITS_OF_STATE[chord][s].m2 << s);
  }
  return bits;
}

constexpr StateBits STATE_BITS[2] = {state_bits_of(0), state_bits_of(1)};

// The search's state after some choices: per matching the system, per item the states
// still open (bit s for state s).
struct Node {
  MatchingSystem system[2];
  uint64_t dirty;  // items to look at again (bit i-1): their vectors or states changed
  uint8_t states[MAX_ITEMS + 1];
};

void (*heartbeat)() = nullptr;

struct WideSearch {
  const Items& items;
  WideSearchCounts counts;
  std::vector<Node> nodes;  // one per depth, and one for probing
  // Per open item and state, after probing: how many bits that state joins.
  int progress[MAX_ITEMS + 1][3] = {};

  static int joined_bits(const Node& node) {
    return 128 - std::popcount(node.system[0].open) - std::popcount(node.system[1].open);
  }

  bool open_in_both(const Node& node, int i) const {
    return ((node.system[0].open | node.system[1].open) >> (i - 1)) & 1u;
  }

  // Rules out the states the systems contradict and joins the bits the states left agree
  // on, until nothing changes. False when an item has no state left.
  bool propagate(Node& node) const {
    while (node.dirty != 0) {
      const int i = std::countr_zero(node.dirty) + 1;
      node.dirty &= node.dirty - 1;
      if (!open_in_both(node, i)) continue;
      const bool fit_x[2] = {bit_fits(node.system[0], i, 0), bit_fits(node.system[0], i, 1)};
      const bool fit_y[2] = {bit_fits(node.system[1], i, 0), bit_fits(node.system[1], i, 1)};
      const StateBits& bits = STATE_BITS[items.is_chord[i]];
      uint8_t left = 0;
      for (int s = 0; s < 3; ++s) {
        if (fit_x[bits.bit[0][s]] && fit_y[bits.bit[1][s]])
          left = static_cast<uint8_t>(left | 1u << s);
      }
      left &= node.states[i];
      if (left == 0) return false;
      node.states[i] = left;
      for (int m = 0; m < 2; ++m) {
        if (!((node.system[m].open >> (i - 1)) & 1u)) continue;
        const uint8_t ones = left & bits.ones[m];
        if (ones != 0 && ones != left) continue;  // the states left differ in this bit
        if (!join(node.system[m], i, ones != 0, items.count)) return false;
        node.dirty |= node.system[m].open;  // their vectors in this system may have changed
      }
    }
    return true;
  }

  // Tries every state still open with propagation and rules out those that end in a
  // contradiction, one round over the items (another round finds a little more, but
  // costs more than the search nodes it saves). After the states of an item are tried,
  // every other item keeps only the states that some try of them left open: a passing
  // completion puts the item in one of the states tried, and that try kept every state
  // of it. False when an item has no state left.
  bool probe(Node& node, Node& scratch) {
    for (int i = items.count; i >= 1; --i) {
      if (std::popcount(node.states[i]) < 2) continue;
      uint8_t kept[MAX_ITEMS + 1] = {};
      for (int s = 0; s < 3; ++s) {
        if (!((node.states[i] >> s) & 1u)) continue;
        scratch = node;
        scratch.states[i] = static_cast<uint8_t>(1u << s);
        scratch.dirty |= uint64_t{1} << (i - 1);
        ++counts.probes;
        if (propagate(scratch)) {
          progress[i][s] = joined_bits(scratch) - joined_bits(node);
          for (int j = 1; j <= items.count; ++j) kept[j] |= scratch.states[j];
          continue;
        }
        node.states[i] = static_cast<uint8_t>(node.states[i] & ~(1u << s));
        node.dirty |= uint64_t{1} << (i - 1);
        if (!propagate(node)) return false;
      }
      if (!narrow_to(node, kept, i) || !propagate(node)) return false;
    }
    return true;
  }

  // Keeps of every item but `tried` only the states in `kept`, marking the items that
  // lose some. False when one loses all.
  bool narrow_to(Node& node, const uint8_t* kept, int tried) const {
    for (int j = 1; j <= items.count; ++j) {
      const auto left = static_cast<uint8_t>(node.states[j] & kept[j]);
      if (j == tried || left == node.states[j]) continue;
      if (left == 0) return false;
      node.states[j] = left;
      node.dirty |= uint64_t{1} << (j - 1);
    }
    return true;
  }

  // The logarithm t = ln tau of the growth rate of the search tree if every node branched
  // like item i: tau > 1 with sum over its states s of tau^(-d_s) = 1, d_s the bits state
  // s joins (at least 1: a try joins the bit it fixes). Newton's method on the convex,
  // decreasing sum of exp(-d_s t) starts at t = 0, left of the root, and climbs to it
  // without overshooting.
  double branching_rate(const Node& node, int i) const {
    double t = 0;
    for (int step = 0; step < 50; ++step) {
      double sum = -1;
      double slope = 0;
      for (int s = 0; s < 3; ++s) {
        if (!((node.states[i] >> s) & 1u)) continue;
        const double d = std::max(1, progress[i][s]);
        const double term = std::exp(-d * t);
        sum += term;
        slope -= d * term;
      }
      const double next = t - sum / slope;
      if (next - t < 1e-9) break;
      t = next;
    }
    return t;
  }

  // The item whose states are tried next, or 0 when every state is fixed: the one whose
  // states, by the bits each joins, promise the smallest search tree below it.
  int open_item(const Node& node) const {
    int best = 0;
    double best_rate = 0;
    for (int i = items.count; i >= 1; --i) {
      if (std::popcount(node.states[i]) < 2) continue;
      const double rate = branching_rate(node, i);
      if (best == 0 || rate < best_rate) {
        best = i;
        best_rate = rate;
      }
    }
    return best;
  }

  // Some candidate that passes and agrees with nodes[depth], depth first; nodes[depth] is
  // left propagated and probed.
  bool search(int depth, WidePair& pair) {
    Node& node = nodes[depth];
    if ((++counts.nodes & 0x3FF) == 0 && heartbeat != nullptr) heartbeat();
    if (!propagate(node) || !probe(node, nodes.back())) {
      ++counts.dead_ends;
      return false;
    }
    const int i = open_item(node);
    if (i == 0) {
      // Every state fixed: both systems hold every bit and its condition.
      pair = {node.system[0].value, node.system[1].value};
      return true;
    }
    for (int s = 0; s < 3; ++s) {
      if (!((node.states[i] >> s) & 1u)) continue;
      Node& child = nodes[depth + 1];
      child = node;
      child.states[i] = static_cast<uint8_t>(1u << s);
      child.dirty |= uint64_t{1} << (i - 1);
      if (search(depth + 1, pair)) return true;
    }
    return false;
  }

  int state_of(const WidePair& pair, int i) const {
    const StateBits& bits = STATE_BITS[items.is_chord[i]];
    const auto x = static_cast<int>((pair.m1 >> (i - 1)) & 1u);
    const auto y = static_cast<int>((pair.m2 >> (i - 1)) & 1u);
    int s = 0;
    while (bits.bit[0][s] != x || bits.bit[1][s] != y) ++s;
    return s;
  }

  // The first passing candidate in counter order, from nodes[0]: some passing candidate
  // first, then from item N down the lowest state that still has one. Only the states
  // below the state of the candidate in hand need a search: that candidate shows its own
  // state has a completion.
  bool first(WidePair& pair) {
    if (!search(0, pair)) return false;
    Node fixed = nodes[0];  // the digits settled so far, propagated
    for (int i = items.count; i >= 1; --i) {
      int chosen = state_of(pair, i);
      for (int s = 0; s < chosen; ++s) {
        if (!((fixed.states[i] >> s) & 1u)) continue;
        nodes[0] = fixed;
        nodes[0].states[i] = static_cast<uint8_t>(1u << s);
        nodes[0].dirty |= uint64_t{1} << (i - 1);
        WidePair other{0, 0};
        if (search(0, other)) {
          pair = other;
          fixed = nodes[0];
          chosen = s;
        }
      }
      if (fixed.states[i] != 1u << chosen) {
        fixed.states[i] = static_cast<uint8_t>(1u << chosen);
        fixed.dirty |= uint64_t{1} << (i - 1);
        const bool consistent = propagate(fixed);  // `pair` agrees with it
        assert(consistent);
        (void)consistent;
      }
    }
    return true;
  }
};

}  // namespace

bool find_first_wide_pair(const Items& items, const Requirements& requirements, WidePair& pair,
                          WideSearchCounts* counts) {
  const int N = items.count;
  assert(N >= 1 && N <= MAX_ITEMS);
  WideSearch search{items, {}, std::vector<Node>(N + 2)};
  Node& root = search.nodes[0];
  const uint64_t all_items = (uint64_t{1} << N) - 1;
  root.dirty = all_items;
  for (int m = 0; m < 2; ++m) {
    MatchingSystem& system = root.system[m];
    system.open = all_items;
    system.value = 0;
    for (int i = 1; i <= N; ++i) {
      system.vector[unit_of(i)] = uint64_t{1} << (i - 1);
      const Requirement& r = requirements.of[m][i];
      for (int b = 0; b < 2; ++b) {
        system.vector[condition_of(i, b)] =
            r.has[b] ? (r.condition[b].mask | (r.condition[b].parity ? SIDE : 0)) : 0;
      }
    }
  }
  for (int i = 1; i <= N; ++i) root.states[i] = 7;
  const bool found = search.first(pair);
  if (counts != nullptr) *counts = search.counts;
  return found;
}

void set_wide_search_heartbeat(void (*beat)()) { heartbeat = beat; }
