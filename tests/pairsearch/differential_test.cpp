// The search against the literal reference: the same outcome, pair and edge order, on
// every record of the generated sets and on random malformed records.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "e2e/e2e.h"
#include "literal_search.h"
#include "pair_test_support.h"
#include "search.h"

namespace {

int64_t power_of_3(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 3;
  return p;
}

struct DataSet {
  const char* file;
  int records;
  int no_pair;  // records whose search finds nothing
  int late;     // records whose first pair lies in the last third of the counter
};

class GeneratedSet : public ::testing::TestWithParam<DataSet> {};

// All cubic graphs of girth 5 on 14, 16 and 18 vertices (nauty-geng -c -d3 -D3 -tf),
// each with a Hamiltonian cycle and with dominating cycles leaving out one and two
// fork centres where they exist; once with neighbours in increasing order, once
// relabelled with shuffled slots. The expected counts pin down that the set keeps its
// hard cases: graphs without a pair (the search must exhaust all 3^N candidates), and
// graphs whose first pair has the highest digit at 2 (only a late candidate passes).
TEST_P(GeneratedSet, SearchGivesTheLiteralPair) {
  const auto records = pairtest::read_records(e2e::test_data(GetParam().file));
  int no_pair = 0;
  int late = 0;
  for (const auto& record : records) {
    const PairResult fast = pairtest::search(record.graph);
    const PairResult literal = literal::VYHLADAVANIE(record.graph);
    ASSERT_EQ(pairtest::outcome(fast), pairtest::outcome(literal)) << "graph " << record.number;
    const int64_t all = power_of_3(count_items(record.graph));
    if (!literal.found) {
      ASSERT_EQ(literal::POCET_KANDIDATOV, all) << "graph " << record.number;
      ++no_pair;
    } else if (literal::POCET_KANDIDATOV > 2 * all / 3) {
      ++late;
    }
  }
  EXPECT_EQ(static_cast<int>(records.size()), GetParam().records);
  EXPECT_EQ(no_pair, GetParam().no_pair);
  EXPECT_EQ(late, GetParam().late);
}

INSTANTIATE_TEST_SUITE_P(Girth5, GeneratedSet,
                         ::testing::Values(DataSet{"pairsearch/girth5_14_18.c", 1530, 9, 15},
                                           DataSet{"pairsearch/girth5_14_18_shuffled.c", 1530, 7,
                                                   17}),
                         [](const auto& test) { return test.index == 0 ? "Sorted" : "Shuffled"; });

// Every dominating cycle of every connected cubic graph on 4 to 12 vertices, shuffled
// (see verdicts_test.cpp): the smallest cases, 1 to 6 items, with triangles and
// 4-cycles.
INSTANTIATE_TEST_SUITE_P(SmallCubic, GeneratedSet,
                         ::testing::Values(DataSet{"pairsearch/cubic_4_12_every_cycle.c", 2738, 73,
                                                   93}),
                         [](const auto&) { return "EveryCycle"; });

// Three snarks on 30 vertices with dominating cycles of 29 vertices (14 items), the
// real workload: their first pairs lie 170 000 to 330 000 candidates deep.
INSTANTIATE_TEST_SUITE_P(Snarks, GeneratedSet,
                         ::testing::Values(DataSet{"pairsearch/s30_snarks_3.c", 3, 0, 0}),
                         [](const auto&) { return "ThirtyVertices"; });

// Random records outside the format: lists that are not symmetric, loops, parallel
// entries, cycles that are not cycles of the graph or not dominating. The search must
// still agree with the literal one (its shortcuts hold for any lists) and neither crash
// nor loop. Records with more than 9 items are skipped to keep the literal search short.
TEST(Malformed, SearchGivesTheLiteralOutcome) {
  std::mt19937 rng(20240611);
  int searched = 0;
  int found = 0;
  for (int round = 0; round < 4000; ++round) {
    const int16_t n = static_cast<int16_t>(2 + rng() % 9);
    std::vector<std::vector<int16_t>> lists(n);
    for (auto& list : lists) {
      for (int k = 0; k < 3; ++k) list.push_back(static_cast<int16_t>(1 + rng() % n));
    }
    std::vector<int16_t> cycle;
    const int L = 1 + static_cast<int>(rng() % n);
    for (int i = 0; i < L; ++i) cycle.push_back(static_cast<int16_t>(1 + rng() % n));
    const CycleGraph G = pairtest::graph(lists, cycle);
    if (count_items(G) > 9) continue;
    ++searched;
    const PairResult fast = pairtest::search(G);
    ASSERT_EQ(pairtest::outcome(fast), pairtest::outcome(literal::VYHLADAVANIE(G)))
        << "round " << round;
    found += fast.found ? 1 : 0;
  }
  EXPECT_GT(searched, 1000);
  EXPECT_GT(found, 100);
  EXPECT_LT(found, searched);
}

}  // namespace
