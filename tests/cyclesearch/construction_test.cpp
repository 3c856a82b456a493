// The way from a fork choice to the search graph and from the found sequence back to a
// cycle, on hand-worked examples: which exception pairs arise in which order and
// orientation, which edges go, where the search starts, and where middles are inserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cycle_search_test_support.h"
#include "dominating_cycle.h"
#include "e2e/e2e.h"
#include "fork_construction.h"
#include "fork_search.h"
#include "path_search.h"
#include "text_file.h"

namespace {

// The objects a program keeps, reused from test to test as a program reuses them from
// graph to graph.
graphtext::InputGraph graph;
ForkReduction reduction;
SearchGraph& search = reduction.search;
CycleSequence cycle;

// Loads the `index`-th graph (from 0) of a test collection into the input graph.
void load_graph(const char* collection, int index) {
  e2e::Scratch scratch;
  scratch.write("in.c", e2e::test_data(std::string("graphs/") + collection));
  graphtext::TextReader in;
  in.open(scratch.file("in.c").c_str());
  for (int i = 0; i <= index; ++i) graphtext::read_graph_record(in, graph);
  in.close();
}

using Pairs = std::vector<std::pair<int, int>>;

Pairs exception_pairs() {
  Pairs pairs;
  for (int k = 1; k <= search.pair_count; ++k)
    pairs.emplace_back(search.pair_first[k], search.pair_second[k]);
  return pairs;
}

std::vector<int> plain_list(int v) {
  return {search.neighbours[v] + 1, search.neighbours[v] + 1 + search.degree[v]};
}

TEST(ForkConstruction, AdjacentAndBridgedPairsBetweenForksAtDistanceThree) {
  // Graph 2 on 14 vertices: 1 [7 9 11], 3 [8 13 14]. Neighbours 9-8, 9-13, 11-13 and 11-14
  // are at distance 2, 7-14 are adjacent. The reduced graph keeps 2 4 5 6 10 12 as 1..6.
  load_graph("cubic_g5_14.c", 1);
  prepare_graph(graph, reduction);
  const int32_t centres[2] = {1, 3};
  EXPECT_FALSE(prepare_fork_choice(graph, reduction, centres, 2))
      << "every reduced vertex ends a pair";
  EXPECT_EQ(search.vertex_count, 6);
  EXPECT_EQ(reduction.fault, ChoiceFault::NO_START);
  // 9-8 share 2 in place; 9-13 share 4 (a's pair swapped); 11-13 share 5 (b's pair
  // swapped); 11-14 share 6, whose pair with 7 is left out as 7 is removed; 7-14 adjacent.
  EXPECT_EQ(exception_pairs(),
            (Pairs{{1, 2}, {1, 6}, {2, 1}, {2, 3}, {3, 4}, {3, 2}, {4, 3}, {5, 4}}));
  EXPECT_EQ(reduction.middle[2][4], 9);
  EXPECT_EQ(reduction.middle[2][12], 8);
  EXPECT_EQ(reduction.middle[4][5], 13);
  EXPECT_EQ(reduction.middle[5][6], 11);
  EXPECT_EQ(reduction.middle[10][6], 714);
  EXPECT_EQ(reduction.middle[6][10], 1407);
  // Every shared neighbour lost the edge to its third neighbour: 2-10, 4-12, 5-10, 6-12.
  for (int v = 1; v <= 6; ++v) EXPECT_EQ(plain_list(v), std::vector<int>{}) << "vertex " << v;
}

TEST(ForkConstruction, FarAndBridgedPairsBetweenForksAtDistanceFour) {
  // Snark 1 on 26 vertices, centres 1 [2 3 4] and 6 [13 17 19]: 4 and 13 are far, 2-19 and
  // 3-17 are at distance 2. Reduced: 5 7 8 9 10 11 12 14 15 16 18 20 21 .. 26 as 1..18.
  load_graph("snarks_26.c", 0);
  prepare_graph(graph, reduction);
  const int32_t centres[2] = {1, 6};
  ASSERT_TRUE(prepare_fork_choice(graph, reduction, centres, 2));
  EXPECT_EQ(search.vertex_count, 18);
  EXPECT_EQ(exception_pairs(), (Pairs{{15, 17}, {7, 9}, {13, 14}, {13, 8}, {18, 16}, {18, 4}}));
  EXPECT_EQ(reduction.middle[23][25], 4);
  EXPECT_EQ(reduction.middle[12][15], 13);
  EXPECT_EQ(reduction.middle[21][14], 19);
  EXPECT_EQ(reduction.middle[26][9], 17);
  EXPECT_EQ(reduction.start, 1);
  EXPECT_EQ(plain_list(1), (std::vector<int>{8, 9, 12})) << "5 keeps 14 15 20";
  EXPECT_EQ(plain_list(9), (std::vector<int>{1})) << "15 lost 21";
  EXPECT_EQ(plain_list(13), (std::vector<int>{})) << "21 lost 15";
  EXPECT_EQ(plain_list(15), (std::vector<int>{12})) << "23 lost 26";
  EXPECT_EQ(plain_list(18), (std::vector<int>{})) << "26 lost 23";
}

TEST(ForkConstruction, OneForkPairsAreTheOtherNeighboursOfEachNeighbour) {
  // Petersen as numbered in the collection: 1 [4 7 10]; 4 [1 8 9], 7 [1 2 3], 10 [1 5 6].
  load_graph("cubic_g5_10.c", 0);
  prepare_graph(graph, reduction);
  const int32_t centre[1] = {1};
  ASSERT_TRUE(prepare_fork_choice(graph, reduction, centre, 1));
  // Reduced: 2 3 5 6 8 9 as 1..6.
  EXPECT_EQ(exception_pairs(), (Pairs{{5, 6}, {1, 2}, {3, 4}}));
  EXPECT_EQ(reduction.middle[8][9], 4);
  EXPECT_EQ(reduction.start, 1);
}

TEST(ForkConstruction, ThreeForksFallBackToAStartNearTheThirdCentre) {
  // Snark 3 on 28 vertices, centres 1, 11, 14: every reduced vertex ends a pair, and the
  // smallest vertex at distance 2 from 14 and at least 3 from 11 is 6.
  load_graph("snarks_28.c", 2);
  prepare_graph(graph, reduction);
  const int32_t centres[3] = {1, 11, 14};
  ASSERT_TRUE(prepare_fork_choice(graph, reduction, centres, 3));
  EXPECT_FALSE(choose_start_vertex(reduction));
  ASSERT_TRUE(reduction.fallback_start_used);
  EXPECT_EQ(reduction.input_number[reduction.start], 6);
  ASSERT_TRUE(find_dominating_path(search, reduction.start, cycle));
  ASSERT_TRUE(build_cycle(reduction, cycle));
  EXPECT_EQ(cycle.vertex[1], 6) << "the written cycle starts at the fallback vertex";
}

// A fork choice on a graph with short cycles through its centres: whether each step of
// the construction is defined, and if not, the first that is not. The last three graphs
// have one neighbour entry changed (a vertex listing itself or a neighbour twice, or lists
// that do not agree), which no collection record has.
struct DefinednessRow {
  const char* name;
  const char* collection;
  int index;                 // from 0
  std::vector<int> changed;  // {v, k, w}: graph.neighbours[v][k] := w, or nothing
  std::vector<int32_t> centres;
  ChoiceFault fault;
};

void PrintTo(const DefinednessRow& r, std::ostream* os) { *os << r.name; }

class ForkChoiceDefinedness : public ::testing::TestWithParam<DefinednessRow> {};

TEST_P(ForkChoiceDefinedness, FirstUndefinedStep) {
  const DefinednessRow& r = GetParam();
  load_graph(r.collection, r.index);
  if (!r.changed.empty()) graph.neighbours[r.changed[0]][r.changed[1]] = r.changed[2];
  prepare_graph(graph, reduction);
  const auto forks = static_cast<int32_t>(r.centres.size());
  EXPECT_EQ(prepare_fork_choice(graph, reduction, r.centres.data(), forks),
            r.fault == ChoiceFault::DEFINED);
  EXPECT_EQ(reduction.fault, r.fault);
  if (r.fault != ChoiceFault::DEFINED) return;
  // The search may now meet every such graph: its pairs and lists are in range.
  ASSERT_GE(reduction.start, 1);
  ASSERT_LE(reduction.start, search.vertex_count);
  for (int k = 1; k <= search.pair_count; ++k) {
    EXPECT_TRUE(search.pair_first[k] >= 1 && search.pair_first[k] <= search.vertex_count &&
                search.pair_second[k] >= 1 && search.pair_second[k] <= search.vertex_count);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ForkChoiceDefinedness,
    ::testing::Values(
        // K4: the other neighbours of a neighbour of the centre are neighbours too.
        DefinednessRow{
            "TriangleAtTheCentre", "cubic_4.c", 0, {}, {1}, ChoiceFault::PAIR_END_REMOVED},
        // Every vertex of this 8-vertex graph lies on 4-cycles; the pairs share ends.
        DefinednessRow{"FourCyclesAtTheCentre", "cubic_8.c", 1, {}, {1}, ChoiceFault::DEFINED},
        // Two forks 1 [5 6 7] and 8 [2 3 4]: 5 and 2 are adjacent, and the other neighbour
        // 3 of 5, the end of their pair, is a neighbour of 8. Then an adjacent pair whose
        // ends c and d are one vertex (a triangle a, b, c): still defined.
        DefinednessRow{"AdjacentPairIntoTheOtherFork",
                       "cubic_8.c",
                       0,
                       {},
                       {1, 8},
                       ChoiceFault::PAIR_END_REMOVED},
        DefinednessRow{
            "AdjacentPairOfEqualEnds", "cubic_10.c", 18, {}, {2, 8}, ChoiceFault::DEFINED},
        DefinednessRow{"TwoForksNoStart", "cubic_g5_14.c", 1, {}, {1, 3}, ChoiceFault::NO_START},
        // Three forks: every reduced vertex ends a pair and no vertex is at distance 2
        // from 13 and at least 3 from 11.
        DefinednessRow{
            "ThreeForksNoFallback", "cubic_18_slice.c", 9, {}, {7, 11, 13}, ChoiceFault::NO_START},
        DefinednessRow{"VertexListsItself",
                       "cubic_10.c",
                       0,
                       {1, 1, 1},
                       {1, 9},
                       ChoiceFault::NO_SHARED_NEIGHBOUR},
        DefinednessRow{"SharedNeighbourWithoutThird",
                       "cubic_10.c",
                       2,
                       {1, 2, 5},
                       {2, 9},
                       ChoiceFault::NO_THIRD_NEIGHBOUR},
        DefinednessRow{"AdjacentPairWithoutEnd",
                       "cubic_10.c",
                       0,
                       {1, 1, 7},
                       {4, 8},
                       ChoiceFault::NO_ADJACENT_PAIR_END}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ForkConstruction, ACycleThatDoesNotDominateIsRejectedAndTheSearchGoesOn) {
  // Graph 2 on 8 vertices: 1 [4 5 6], 2 [5 6 7], 3 [6 7 8], 4 [1 7 8], 5 [1 2 8], ...
  load_graph("cubic_8.c", 1);
  prepare_graph(graph, reduction);
  const int32_t first[1] = {1};
  ASSERT_TRUE(prepare_fork_choice(graph, reduction, first, 1));
  ASSERT_TRUE(find_dominating_path(search, reduction.start, cycle));
  ASSERT_TRUE(build_cycle(reduction, cycle));
  // A cycle of the graph, but without 5: its pair (2, 8) shares both ends with other pairs
  // and the path did not cross it, so the edge 1-5 has no end on the cycle.
  EXPECT_EQ(std::vector<int>(cycle.vertex + 1, cycle.vertex + 1 + cycle.length),
            (std::vector<int>{2, 7, 4, 8, 3, 6}));
  EXPECT_FALSE(graphtext::is_dominating_cycle(graph, cycle.vertex, cycle.length));
  EXPECT_FALSE(fork_choice_gives_cycle(graph, reduction, first, 1, find_dominating_path, cycle));
  const int32_t second[1] = {2};
  EXPECT_FALSE(fork_choice_gives_cycle(graph, reduction, second, 1, find_dominating_path, cycle));
  const int32_t third[1] = {3};
  ASSERT_TRUE(fork_choice_gives_cycle(graph, reduction, third, 1, find_dominating_path, cycle));
  EXPECT_EQ(std::vector<int>(cycle.vertex + 1, cycle.vertex + 1 + cycle.length),
            (std::vector<int>{1, 5, 8, 4, 7, 2, 6}));
}

// A cycle through every vertex but the centres alternates the colours of a bipartite graph,
// so the colours left must be even. Where parity_rules_out_cycle says they are not, the
// choice's own search and building give no dominating cycle either; the bipartite graphs of
// the collections (the cube, the prisms, the 40-vertex prism with its 36-vertex reduced
// graphs) have such choices for one and two forks.
TEST(ForkConstruction, ParityRulesOutOnlyChoicesWithoutCycle) {
  int ruled_out = 0;
  int searched = 0;
  for (const char* collection :
       {"graphs/cubic_8.c", "graphs/cubic_12.c", "graphs/cubic_14.c", "families/petersen.c"}) {
    e2e::Scratch scratch;
    scratch.write("in.c", e2e::test_data(collection));
    graphtext::TextReader in;
    in.open(scratch.file("in.c").c_str());
    while (graphtext::more_graph_records(in)) {
      graphtext::read_graph_record(in, graph);
      if (graph.vertex_count > 40) continue;
      prepare_graph(graph, reduction);
      for (int32_t forks = 1; forks <= 2; ++forks) {
        for_each_fork_choice(graph, reduction, forks, [&](const int32_t* centre) {
          if (!parity_rules_out_cycle(reduction, centre, forks)) return true;
          ++ruled_out;
          const bool gives_cycle =
              prepare_fork_choice(graph, reduction, centre, forks) && ++searched > 0 &&
              find_dominating_path(search, reduction.start, cycle) &&
              build_cycle(reduction, cycle) &&
              graphtext::is_dominating_cycle(graph, cycle.vertex, cycle.length);
          EXPECT_FALSE(gives_cycle)
              << collection << ", graph " << graph.number << ", centre " << centre[0];
          return true;
        });
      }
    }
    in.close();
  }
  EXPECT_GT(ruled_out, 100);
  EXPECT_GT(searched, 100);
}

// Distances by Floyd-Warshall over the edges of the input graph taken both ways.
std::vector<std::vector<int>> floyd_warshall_distances() {
  const int n = graph.vertex_count;
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(n + 1, 1000));
  for (int v = 1; v <= n; ++v) d[v][v] = 0;
  for (int v = 1; v <= n; ++v) {
    for (int k = 1; k <= graph.degree[v]; ++k) {
      int w = graph.neighbours[v][k];
      if (w == v) continue;
      d[v][w] = d[w][v] = 1;
    }
  }
  for (int m = 1; m <= n; ++m) {
    for (int a = 1; a <= n; ++a) {
      for (int b = 1; b <= n; ++b) d[a][b] = std::min(d[a][b], d[a][m] + d[m][b]);
    }
  }
  for (int v = 1; v <= n; ++v) {
    for (int k = 1; k <= graph.degree[v]; ++k) {
      if (graph.neighbours[v][k] == v) d[v][v] = 1;  // a loop: one edge away from itself
    }
  }
  return d;
}

// Rows are filled when first read, so they are read here in a scrambled order, after rows
// of an earlier graph were read, and for graphs on both sides of the one-word masks.
void expect_distances_of_current_graph(const char* what) {
  prepare_graph(graph, reduction);
  const int n = graph.vertex_count;
  const auto expected = floyd_warshall_distances();
  for (int i = 0; i < n; ++i) {
    int a = (i * 7) % n + 1;
    for (int b = 1; b <= n; ++b) {
      ASSERT_EQ(distance(graph, reduction, a, b), expected[a][b])
          << what << ": " << a << " to " << b;
    }
  }
}

TEST(ForkConstruction, DistancesEqualAllPairsShortestPaths) {
  const std::pair<const char*, int> graphs[] = {
      {"cubic_g5_10.c", 0}, {"cubic_g5_14.c", 0}, {"cubic_g5_14.c", 1}, {"snarks_28.c", 2}};
  for (const auto& [collection, index] : graphs) {
    load_graph(collection, index);
    expect_distances_of_current_graph(collection);
  }
  // Two components (a loop on 1, a double edge 2-3; a path 4-5-6), 1000 between them.
  graph.vertex_count = 6;
  const int rows[6][3] = {{1, 2, 0}, {1, 3, 3}, {2, 2, 0}, {5, 0, 0}, {4, 6, 0}, {5, 0, 0}};
  for (int v = 1; v <= 6; ++v) {
    graph.degree[v] = 0;
    for (int k = 0; k < 3 && rows[v - 1][k] != 0; ++k) {
      graph.neighbours[v][++graph.degree[v]] = rows[v - 1][k];
    }
  }
  expect_distances_of_current_graph("two components");
  // A ring of 90 vertices with chords v to v + 45: masks of two words.
  graph.vertex_count = 90;
  for (int v = 1; v <= 90; ++v) {
    graph.degree[v] = 3;
    graph.neighbours[v][1] = v % 90 + 1;
    graph.neighbours[v][2] = (v + 88) % 90 + 1;
    graph.neighbours[v][3] = (v + 44) % 90 + 1;
  }
  expect_distances_of_current_graph("90 vertices");
}

TEST(ForkChoices, InLexicographicOrderWithTheDistanceConditions) {
  load_graph("snarks_28.c", 2);
  prepare_graph(graph, reduction);
  for (int forks = 1; forks <= 3; ++forks) {
    std::vector<std::vector<int>> visited;
    for_each_fork_choice(graph, reduction, forks, [&](const int32_t* c) {
      visited.emplace_back(c, c + forks);
      return true;
    });
    std::vector<std::vector<int>> expected;
    const int n = graph.vertex_count;
    for (int a = 1; a <= n; ++a) {
      if (forks == 1) expected.push_back({a});
      for (int b = a + 1; forks >= 2 && b <= n; ++b) {
        if (distance(graph, reduction, a, b) < 3) continue;
        if (forks == 2) expected.push_back({a, b});
        for (int c = b + 1; forks == 3 && c <= n; ++c) {
          if (distance(graph, reduction, b, c) >= 3 && distance(graph, reduction, a, c) >= 5)
            expected.push_back({a, b, c});
        }
      }
    }
    EXPECT_EQ(visited, expected) << forks << " forks";
    EXPECT_FALSE(visited.empty());
  }
  // Outer centres closer than 5 rule a triple out even when both are far from the middle.
  bool seen_close_outer_pair = false;
  for_each_fork_choice(graph, reduction, 3, [&](const int32_t* c) {
    EXPECT_GE(distance(graph, reduction, c[0], c[2]), 5);
    return true;
  });
  for (int a = 1; a <= graph.vertex_count && !seen_close_outer_pair; ++a) {
    for (int b = a + 1; b <= graph.vertex_count; ++b) {
      for (int c = b + 1; c <= graph.vertex_count; ++c) {
        seen_close_outer_pair |= distance(graph, reduction, a, b) >= 3 &&
                                 distance(graph, reduction, b, c) >= 3 &&
                                 distance(graph, reduction, a, c) < 5;
      }
    }
  }
  EXPECT_TRUE(seen_close_outer_pair) << "the graph has triples that the last condition skips";
  int stops = 0;
  for_each_fork_choice(graph, reduction, 2, [&](const int32_t*) { return ++stops < 3; });
  EXPECT_EQ(stops, 3) << "a false from the visitor ends the run";
}

// ------------------------------------------------------------ back to the input graph

// Sets up a reduced graph of `n` vertices named 10, 20, 30, ... in input numbers.
void name_reduced_vertices(int n) {
  search.vertex_count = n;
  for (int v = 1; v <= n; ++v) reduction.input_number[v] = 10 * v;
  search.pair_count = 0;
}

void add_pair(int v1, int v2) {
  ++search.pair_count;
  search.pair_first[search.pair_count] = v1;
  search.pair_second[search.pair_count] = v2;
}

std::vector<int> built_cycle(const std::vector<int>& sequence) {
  cycle.length = static_cast<int32_t>(sequence.size());
  for (std::size_t i = 0; i < sequence.size(); ++i) cycle.vertex[i + 1] = sequence[i];
  EXPECT_TRUE(build_cycle(reduction, cycle));
  return {cycle.vertex + 1, cycle.vertex + 1 + cycle.length};
}

TEST(CycleBuilding, TwoVertexMiddlesFollowTheDirection) {
  name_reduced_vertices(3);
  add_pair(1, 2);  // 10 next to a = 5, 20 next to b = 6
  reduction.middle[10][20] = 506;
  reduction.middle[20][10] = 605;
  EXPECT_EQ(built_cycle({1, 2, 3}), (std::vector<int>{10, 5, 6, 20, 30}));
  EXPECT_EQ(built_cycle({2, 1, 3}), (std::vector<int>{20, 6, 5, 10, 30}));
  EXPECT_EQ(built_cycle({1, 3, 2}), (std::vector<int>{10, 30, 20, 6, 5}))
      << "a pair of the last and the first vertex ends the cycle with its middle";
}

TEST(CycleBuilding, MiddlesThatWouldNotFitMakeNoCycle) {
  // 99 reduced vertices (as the table allows), a two-vertex middle between the last two.
  name_reduced_vertices(99);
  for (int v = 1; v <= 99; ++v) reduction.input_number[v] = v;
  add_pair(98, 99);
  reduction.middle[98][99] = reduction.middle[99][98] = 9999;
  cycle.length = 99;
  for (int i = 1; i <= 99; ++i) cycle.vertex[i] = i;
  EXPECT_FALSE(build_cycle(reduction, cycle));
  EXPECT_LE(cycle.length, 100);
  name_reduced_vertices(4);
  add_pair(1, 2);
  reduction.middle[10][20] = reduction.middle[20][10] = 7;
  cycle.length = 4;
  for (int i = 1; i <= 4; ++i) cycle.vertex[i] = i;
  ASSERT_TRUE(build_cycle(reduction, cycle));
  EXPECT_EQ(cycle.length, 5);
}

TEST(CycleBuilding, APairAddedTwiceIsInsertedOnce) {
  name_reduced_vertices(4);
  add_pair(1, 2);
  add_pair(2, 1);
  add_pair(3, 4);
  reduction.middle[10][20] = reduction.middle[20][10] = 7;
  reduction.middle[30][40] = reduction.middle[40][30] = 8;
  EXPECT_EQ(built_cycle({1, 2, 4, 3}), (std::vector<int>{10, 7, 20, 40, 8, 30}));
}

// ------------------------------------------------------------ the path search itself

void set_plain(int v, std::vector<int> neighbours) {
  search.degree[v] = static_cast<int32_t>(neighbours.size());
  for (std::size_t l = 0; l < neighbours.size(); ++l) search.neighbours[v][l + 1] = neighbours[l];
}

std::vector<int> found_sequence(int start) {
  if (!find_dominating_path(search, start, cycle)) return {};
  return {cycle.vertex + 1, cycle.vertex + 1 + cycle.length};
}

TEST(PathSearch, TheFirstSlotOfTheStartClosesTheCycle) {
  // A square 1-2-3-4: with 2 in the first slot of 1 the path must end at 2.
  search.vertex_count = 4;
  search.pair_count = 0;
  set_plain(1, {2, 4});
  set_plain(2, {1, 3});
  set_plain(3, {2, 4});
  set_plain(4, {3, 1});
  EXPECT_EQ(found_sequence(1), (std::vector<int>{1, 2, 3, 4}));
  set_plain(1, {4, 2});
  EXPECT_EQ(found_sequence(1), (std::vector<int>{1, 4, 3, 2}));
}

TEST(PathSearch, AnEndOfAPairJumpsFirst) {
  // Plain 1-2, 3-4, 4-1, pair (2, 3): reaching 2 forces the jump to 3.
  search.vertex_count = 4;
  search.pair_count = 0;
  set_plain(1, {2, 4});
  set_plain(2, {1});
  set_plain(3, {4});
  set_plain(4, {3, 1});
  add_pair(2, 3);
  // Both goals are reachable (1 2 3 4 ends at 4, 1 4 3 2 ends at 2); slot 1 of the start wins.
  EXPECT_EQ(found_sequence(1), (std::vector<int>{1, 2, 3, 4}));
  // From 2 the first move is the jump: 2 3 4 1, closing to 2 through the plain edge 1-2.
  EXPECT_EQ(found_sequence(2), (std::vector<int>{2, 1, 4, 3}));
}

TEST(PathSearch, NoCycleAndTooFewSlots) {
  search.vertex_count = 4;
  search.pair_count = 0;
  set_plain(1, {2});
  set_plain(2, {1, 3});
  set_plain(3, {2, 4});
  set_plain(4, {3});
  EXPECT_EQ(found_sequence(1), std::vector<int>{}) << "a path, not a cycle";
  set_plain(1, {});
  EXPECT_EQ(found_sequence(1), std::vector<int>{}) << "a start without plain neighbours";
}

}  // namespace
