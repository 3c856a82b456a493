/*
 * Builds the inputs and checks that the 2DBP tests share: records read from text through a scratch
 * file, graphs copied from 0-based lists into the 1-based CycleGraph arrays, and random cubic
 * graphs around a known dominating cycle. search builds its tables at the first call and keeps
 * them for the whole test program. edges and outcome turn results into text, so an assertion can
 * compare whole pairs.
 */
#include "pair_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <set>
#include <utility>

#include "e2e/e2e.h"
#include "literal_search.h"

namespace pairtest {

// The reader opens a path, so the bytes are written to a file in the scratch directory, which
// lasts until this function returns.
std::vector<Record> read_records(const std::string& bytes) {
  e2e::Scratch scratch;
  scratch.write("records.c", bytes);
  auto file = std::make_unique<graphtext::TextReader>();
  file->open(scratch.file("records.c").c_str());
  std::vector<Record> records;
  while (file->more_records()) {
    auto record = std::make_unique<Record>();
    read_cycle_record(*file, record->number, record->graph);
    records.push_back(*record);
  }
  file->close();
  return records;
}

std::string edges(const Matching& M) {
  std::string text;
  // Matching entries are indexed from 1, and an empty matching gives an empty string.
  for (int16_t k = 1; k <= M.edge_count; ++k) {
    if (k > 1) text += ' ';
    text += std::to_string(M.end1[k]) + "-" + std::to_string(M.end2[k]);
  }
  return text;
}

std::string outcome(const PairResult& v) {
  if (!v.found) return "none";
  return "M1: " + edges(v.m1) + " / M2: " + edges(v.m2);
}

CycleGraph graph(const std::vector<std::vector<int16_t>>& lists,
                 const std::vector<int16_t>& cycle) {
  // G{} zeroes every slot, so index 0 and the entries of vertices past the lists stay 0.
  CycleGraph G{};
  G.vertex_count = static_cast<int16_t>(lists.size());
  for (size_t v = 1; v <= lists.size(); ++v) {
    G.degree[v] = static_cast<int16_t>(lists[v - 1].size());
    for (size_t k = 1; k <= lists[v - 1].size(); ++k) G.neighbours[v][k] = lists[v - 1][k - 1];
  }
  G.cycle_length = static_cast<int16_t>(cycle.size());
  for (size_t i = 1; i <= cycle.size(); ++i) G.cycle[i] = cycle[i - 1];
  return G;
}

PairResult search(const CycleGraph& G) {
  // A function-local static is built on the first call and reused by every later one.
  static const std::unique_ptr<SearchTables> tables = make_search_tables();
  return find_pair(G, *tables);
}

CycleGraph random_cycle_graph(std::mt19937& rng, int chords, int forks) {
  // The first 3 * forks shuffled positions go three to each fork centre, and the rest go in pairs
  // to chords; with chords 1 and forks 1, L = 5 and positions[3], positions[4] are the chord's
  // ends.
  const int L = 2 * chords + 3 * forks;
  std::vector<int> positions(L);
  bool apart = false;
  while (!apart) {
    std::iota(positions.begin(), positions.end(), 0);
    std::shuffle(positions.begin(), positions.end(), rng);
    apart = true;
    for (int c = 0; c < chords; ++c) {
      const int d = std::abs(positions[3 * forks + 2 * c] - positions[3 * forks + 2 * c + 1]);
      // A chord must not join cycle neighbours across the wrap either: with L = 5, positions 0 and
      // 4 give d = 4 = L - 1 and force another shuffle.
      apart = apart && d != 1 && d != L - 1;
    }
  }
  const int n = L + forks;
  std::vector<std::vector<int16_t>> lists(n);
  auto join = [&lists](int a, int b) {
    lists[a].push_back(static_cast<int16_t>(b));
    lists[b].push_back(static_cast<int16_t>(a));
  };
  for (int i = 0; i < L; ++i) join(i, (i + 1) % L);
  for (int c = 0; c < chords; ++c)
    join(positions[3 * forks + 2 * c], positions[3 * forks + 2 * c + 1]);
  for (int f = 0; f < forks; ++f) {
    for (int k = 0; k < 3; ++k) join(L + f, positions[3 * f + k]);
  }
  std::vector<int16_t> label(n);
  // Vertex v becomes label[v], a random permutation of 1..n, and each list is shuffled so slot
  // order carries nothing.
  std::iota(label.begin(), label.end(), int16_t{1});
  std::shuffle(label.begin(), label.end(), rng);
  std::vector<std::vector<int16_t>> relabelled(n);
  for (int v = 0; v < n; ++v) {
    for (int16_t w : lists[v]) relabelled[label[v] - 1].push_back(label[w]);
    std::shuffle(relabelled[label[v] - 1].begin(), relabelled[label[v] - 1].end(), rng);
  }
  std::vector<int16_t> cycle;
  for (int i = 0; i < L; ++i) cycle.push_back(label[i]);
  return graph(relabelled, cycle);
}

void expect_valid_pair(const CycleGraph& G, const PairResult& pair, const std::string& what) {
  // Each edge is stored with its smaller end first, so either orientation matches.
  std::set<std::pair<int, int>> edges_of_g;
  for (int v = 1; v <= G.vertex_count; ++v) {
    for (int k = 1; k <= G.degree[v]; ++k)
      edges_of_g.insert(
          {std::min<int>(v, G.neighbours[v][k]), std::max<int>(v, G.neighbours[v][k])});
  }
  // taken spans both matchings to catch a shared edge, while ends is reset for each matching.
  std::set<std::pair<int, int>> taken;
  for (const Matching* M : {&pair.m1, &pair.m2}) {
    std::set<int> ends;
    for (int16_t k = 1; k <= M->edge_count; ++k) {
      const std::pair<int, int> edge{std::min(M->end1[k], M->end2[k]),
                                     std::max(M->end1[k], M->end2[k])};
      EXPECT_TRUE(edges_of_g.count(edge))
          << what << ": " << edge.first << "-" << edge.second << " is no edge";
      EXPECT_TRUE(ends.insert(edge.first).second && ends.insert(edge.second).second)
          << what << ": two edges at a vertex of " << edges(*M);
      EXPECT_TRUE(taken.insert(edge).second) << what << ": an edge in both matchings";
    }
    EXPECT_TRUE(literal::PRECHADZA(G, *M)) << what << ": " << edges(*M) << " does not bipartize";
  }
}

}  // namespace pairtest
