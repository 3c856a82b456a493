// The fast path search against both references on random search graphs, beyond what fork
// constructions build: any plain lists (one-way, repeated, a vertex listing itself), pairs
// sharing ends or with equal ends, and graphs built around a cycle with pairs on it, where
// paths read backwards are paths too and the search leaves out the first step to goal 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "cycle_search_test_support.h"
#include "literal_path_search.h"
#include "path_search.h"
#include "search_graph.h"
#include "unbounded_path_search.h"

namespace {

using cycle_test::answer_of;

std::string shown(const std::string& answer) { return answer.empty() ? "none" : answer; }

std::string graph_text(const SearchGraph& g, int32_t start) {
  std::string text = "n " + std::to_string(g.vertex_count);
  text += ", start " + std::to_string(start) + ":";
  for (int32_t v = 1; v <= g.vertex_count; ++v) {
    text += " " + std::to_string(v) + "[";
    for (int32_t l = 1; l <= g.degree[v]; ++l) text += " " + std::to_string(g.neighbours[v][l]);
    text += "]";
  }
  text += " pairs";
  for (int32_t k = 1; k <= g.pair_count; ++k) {
    text += " " + std::to_string(g.pair_first[k]) + "-" + std::to_string(g.pair_second[k]);
  }
  return text;
}

using Rng = std::mt19937;

int32_t pick(Rng& rng, int32_t low, int32_t high) {
  return std::uniform_int_distribution<int32_t>(low, high)(rng);
}

// Any lists and pairs the search's preconditions allow: returns the start.
int32_t anything_goes(Rng& rng, SearchGraph& g) {
  g.vertex_count = pick(rng, 1, 10);
  const int32_t n = g.vertex_count;
  for (int32_t v = 1; v <= n; ++v) {
    g.degree[v] = pick(rng, 0, 3);
    for (int32_t l = 1; l <= g.degree[v]; ++l) g.neighbours[v][l] = pick(rng, 1, n);
  }
  g.pair_count = pick(rng, 0, 3);
  for (int32_t k = 1; k <= g.pair_count; ++k) {
    g.pair_first[k] = pick(rng, 1, n);
    g.pair_second[k] = pick(rng, 1, n);
  }
  return pick(rng, 1, n);
}

// A cycle through every vertex in random order, chords up to three neighbours a vertex,
// some consecutive vertices of the cycle paired (their plain edge kept or not), slots in
// random order: mutual lists and pairs forming a matching, so paths mostly read backwards.
int32_t around_a_cycle(Rng& rng, SearchGraph& g) {
  g.vertex_count = pick(rng, 3, 12);
  const int32_t n = g.vertex_count;
  std::vector<int32_t> order(n);
  std::iota(order.begin(), order.end(), 1);
  std::shuffle(order.begin(), order.end(), rng);
  std::vector<std::vector<int32_t>> near(n + 1);
  auto join = [&](int32_t a, int32_t b) {
    if (a == b || near[a].size() >= 3 || near[b].size() >= 3) return;
    if (std::find(near[a].begin(), near[a].end(), b) != near[a].end()) return;
    near[a].push_back(b);
    near[b].push_back(a);
  };
  g.pair_count = 0;
  std::vector<bool> paired(n + 1, false);
  for (int32_t i = 0; i < n; ++i) {
    int32_t a = order[i];
    int32_t b = order[(i + 1) % n];
    if (!paired[a] && !paired[b] && pick(rng, 0, 5) == 0) {
      paired[a] = paired[b] = true;
      ++g.pair_count;
      g.pair_first[g.pair_count] = a;
      g.pair_second[g.pair_count] = b;
      if (pick(rng, 0, 1) == 0) continue;
    }
    join(a, b);
  }
  for (int32_t chords = pick(rng, 0, n); chords > 0; --chords) {
    join(pick(rng, 1, n), pick(rng, 1, n));
  }
  for (int32_t v = 1; v <= n; ++v) {
    std::shuffle(near[v].begin(), near[v].end(), rng);
    g.degree[v] = static_cast<int32_t>(near[v].size());
    for (int32_t l = 1; l <= g.degree[v]; ++l) g.neighbours[v][l] = near[v][l - 1];
  }
  return pick(rng, 1, n);
}

struct Tally {
  int graphs = 0;
  int found = 0;
  int mismatches = 0;
  std::string first_mismatch;
};

Tally compare_on_random_graphs(int32_t (*make)(Rng&, SearchGraph&), uint32_t seed, int graphs) {
  Rng rng(seed);
  Tally tally;
  // One graph for all: each graph overwrites what its vertices and pairs use.
  static SearchGraph g;
  for (; tally.graphs < graphs; ++tally.graphs) {
    const int32_t start = make(rng, g);
    const std::string literal = answer_of(literal_path_search, g, start);
    const std::string unbounded = answer_of(unbounded_path_search, g, start);
    const std::string fast = answer_of(find_dominating_path, g, start);
    tally.found += !fast.empty();
    if ((literal != fast || unbounded != fast) && tally.mismatches++ == 0) {
      tally.first_mismatch = graph_text(g, start);
      tally.first_mismatch += ": literal " + shown(literal);
      tally.first_mismatch += ", unbounded " + shown(unbounded);
      tally.first_mismatch += ", fast " + shown(fast);
    }
  }
  return tally;
}

TEST(RandomSearchGraphs, AnyListsAndPairs) {
  const uint64_t reversible = path_search_counters().reversible_searches;
  const Tally tally = compare_on_random_graphs(anything_goes, 20261213, 10000);
  EXPECT_EQ(tally.mismatches, 0) << tally.first_mismatch;
  EXPECT_GT(tally.found, 1000);
  EXPECT_GT(path_search_counters().reversible_searches, reversible);
}

TEST(RandomSearchGraphs, AroundACycleWithPairsOnIt) {
  const uint64_t reversible = path_search_counters().reversible_searches;
  const Tally tally = compare_on_random_graphs(around_a_cycle, 20261214, 10000);
  EXPECT_EQ(tally.mismatches, 0) << tally.first_mismatch;
  EXPECT_GT(tally.found, 3000);
  EXPECT_GT(path_search_counters().reversible_searches - reversible, 3000u);
}

}  // namespace
