// The search past the verdict tables: the same first pair as the tables on every record
// they take (up to 27 items), and beyond them the same pair as a SAT solver finds
// digit by digit, every reported pair checked on its own with the literal operations.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "e2e/e2e.h"
#include "items.h"
#include "pair_test_support.h"
#include "sat_search.h"
#include "search.h"
#include "verdicts.h"
#include "wide_search.h"

namespace {

struct Outcome {
  bool found;
  uint64_t m1;
  uint64_t m2;
};

Outcome wide_outcome(const CycleGraph& G, const Items& items, WideSearchCounts* counts = nullptr) {
  auto requirements = std::make_unique<Requirements>();
  EXPECT_TRUE(prepare_requirements(G, items, *requirements)) << "not a dominating cycle";
  WidePair pair{0, 0};
  const bool found = find_first_wide_pair(items, *requirements, pair, counts);
  return {found, found ? pair.m1 : 0, found ? pair.m2 : 0};
}

Outcome table_outcome(const CycleGraph& G, const Items& items) {
  static const std::unique_ptr<SearchTables> tables = make_search_tables();
  uint32_t x = 0;
  uint32_t y = 0;
  const bool found = first_pair_from_tables(G, items, *tables, x, y);
  return {found, found ? x : 0, found ? y : 0};
}

// Compares both searches on G; returns its item count (0 when it has none).
int compare_with_tables(const CycleGraph& G, const std::string& what, bool& found) {
  auto items = std::make_unique<Items>();
  prepare_items(G, *items);
  found = false;
  if (items->count == 0) return 0;
  const Outcome wide = wide_outcome(G, *items);
  const Outcome tables = table_outcome(G, *items);
  EXPECT_EQ(wide.found, tables.found) << what;
  EXPECT_EQ(wide.m1, tables.m1) << what;
  EXPECT_EQ(wide.m2, tables.m2) << what;
  found = wide.found;
  return items->count;
}

struct StoredSet {
  const char* name;
  const char* file;
  int records;
  int with_pair;
};

class AgainstTables : public ::testing::TestWithParam<StoredSet> {};

// Every record of the stored sets: every dominating cycle of every connected cubic
// graph on 4 to 12 vertices (triangles, 4-cycles, 1 to 6 items), the girth-5 graphs on
// 14 to 18 vertices sorted and shuffled, and snarks on 30 and 36 vertices.
TEST_P(AgainstTables, StoredRecords) {
  const auto records = pairtest::read_records(e2e::test_data(GetParam().file));
  int with_pair = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    bool found = false;
    compare_with_tables(records[r].graph, "record " + std::to_string(r + 1), found);
    with_pair += found;
  }
  EXPECT_EQ(static_cast<int>(records.size()), GetParam().records);
  EXPECT_EQ(with_pair, GetParam().with_pair);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, AgainstTables,
    ::testing::Values(StoredSet{"SmallCubicEveryCycle", "pairsearch/cubic_4_12_every_cycle.c", 2738,
                                2665},
                      StoredSet{"Girth5", "pairsearch/girth5_14_18.c", 1530, 1521},
                      StoredSet{"Girth5Shuffled", "pairsearch/girth5_14_18_shuffled.c", 1530, 1523},
                      StoredSet{"Snarks30", "pairsearch/s30_snarks_3.c", 3, 3},
                      StoredSet{"Snarks36", "pairsearch/s36_all_choices_2.c", 2, 1}),
    [](const auto& test) { return std::string(test.param.name); });

struct RandomSet {
  const char* name;
  int chords_from, chords_to;  // chords per graph
  int forks_from, forks_to;    // vertices off the cycle per graph
  int graphs;
  int min_without_pair;  // the set must hold graphs without a pair
};

class RandomAgainstTables : public ::testing::TestWithParam<RandomSet> {};

// Random cubic graphs around a dominating cycle, 19 to 27 items: Hamiltonian cycles
// (chords only) and cycles that leave vertices off them, where graphs without any pair
// (all 3^N candidates ruled out) are common.
TEST_P(RandomAgainstTables, RandomRecords) {
  const RandomSet& set = GetParam();
  std::mt19937 rng(1000 + set.chords_from + 100 * set.forks_to);
  int without_pair = 0;
  for (int g = 0; g < set.graphs; ++g) {
    const int chords =
        set.chords_from + static_cast<int>(rng() % (set.chords_to - set.chords_from + 1));
    const int forks =
        set.forks_from + static_cast<int>(rng() % (set.forks_to - set.forks_from + 1));
    const auto G = std::make_unique<CycleGraph>(pairtest::random_cycle_graph(rng, chords, forks));
    bool found = false;
    const int N = compare_with_tables(*G, "graph " + std::to_string(g), found);
    ASSERT_EQ(N, chords + forks);
    without_pair += !found;
  }
  EXPECT_GE(without_pair, set.min_without_pair);
}

INSTANTIATE_TEST_SUITE_P(Sets, RandomAgainstTables,
                         ::testing::Values(RandomSet{"Hamiltonian19to24", 19, 24, 0, 0, 24, 0},
                                           RandomSet{"Hamiltonian27", 27, 27, 0, 0, 2, 0},
                                           RandomSet{"FewForks", 16, 21, 1, 3, 24, 0},
                                           RandomSet{"ManyForks", 4, 12, 8, 14, 40, 10}),
                         [](const auto& test) { return std::string(test.param.name); });

struct WideCase {
  const char* name;
  int chords;
  int forks;
  unsigned seed;
  bool found;
};

class AgainstSat : public ::testing::TestWithParam<WideCase> {};

// Beyond the tables: 28 to 49 items (graphs of 56 to 98 vertices), the program's search
// against the SAT solver's first pair, and the pair checked on its own.
TEST_P(AgainstSat, SameFirstPair) {
  ASSERT_TRUE(sat::solver_available())
      << "the tests need the cadical program (Debian package cadical)";
  const WideCase& c = GetParam();
  std::mt19937 rng(c.seed);
  const auto G = std::make_unique<CycleGraph>(pairtest::random_cycle_graph(rng, c.chords, c.forks));
  ASSERT_EQ(count_items(*G), c.chords + c.forks);
  const PairResult fast = pairtest::search(*G);
  e2e::Scratch scratch;
  const PairResult reference = sat::first_pair(*G, scratch.path());
  EXPECT_EQ(pairtest::outcome(fast), pairtest::outcome(reference));
  EXPECT_EQ(fast.found, c.found);
  if (fast.found) pairtest::expect_valid_pair(*G, fast, c.name);
}

INSTANTIATE_TEST_SUITE_P(Random, AgainstSat,
                         ::testing::Values(WideCase{"Hamiltonian28", 28, 0, 1, true},
                                           WideCase{"Hamiltonian36", 36, 0, 2, true},
                                           WideCase{"Hamiltonian49", 49, 0, 3, true},
                                           WideCase{"OneFork48", 47, 1, 4, true},
                                           WideCase{"ThreeForks46", 43, 3, 5, true},
                                           WideCase{"SevenForks42", 35, 7, 6, true},
                                           WideCase{"TwelveForks37", 25, 12, 7, true},
                                           WideCase{"EighteenForks31", 13, 18, 8, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The records that took the search longest, now or before its branching rule on tree
// growth and the narrowing after probes: 98-vertex Hamiltonian cycles (49 chords) and
// one cycle of 45 chords and 2 vertices off it, thousands of search nodes each, most of
// them proving that no candidate below the answer passes. Each against the SAT solver's
// first pair, and the pair checked on its own. The node count (deterministic, unlike
// time) guards the pruning: about 167000 nodes before, 67000 now.
TEST(AgainstSatSlowRecords, SameFirstPair) {
  ASSERT_TRUE(sat::solver_available())
      << "the tests need the cadical program (Debian package cadical)";
  const auto records = pairtest::read_records(e2e::test_data("pairsearch/wide_slow_records.c"));
  ASSERT_EQ(records.size(), 8u);
  e2e::Scratch scratch;
  int64_t nodes = 0;
  // The beats a program's progress line hangs on: one every 1024 nodes of a search.
  static int64_t beats = 0;
  int64_t beats_due = 0;
  set_wide_search_heartbeat([] { ++beats; });
  for (const auto& record : records) {
    const std::string what = "record " + std::to_string(record.number);
    auto items = std::make_unique<Items>();
    prepare_items(record.graph, *items);
    WideSearchCounts counts;
    const Outcome wide = wide_outcome(record.graph, *items, &counts);
    nodes += counts.nodes;
    beats_due += counts.nodes / 1024;
    auto fast = std::make_unique<PairResult>();
    fast->found = wide.found;
    build_matching(*items, wide.m1, 1, fast->m1);
    build_matching(*items, wide.m2, 2, fast->m2);
    EXPECT_EQ(pairtest::outcome(*fast),
              pairtest::outcome(sat::first_pair(record.graph, scratch.path())))
        << what;
    EXPECT_TRUE(fast->found) << what;
    if (fast->found) pairtest::expect_valid_pair(record.graph, *fast, what);
  }
  set_wide_search_heartbeat(nullptr);
  EXPECT_LT(nodes, 100000);
  EXPECT_EQ(beats, beats_due);
  EXPECT_GT(beats, 0);
}

// The SAT reference itself against the literal search where both can run: it must
// give the literal pair, so that agreeing with it means agreeing with the definition.
TEST(SatReference, GivesTheLiteralPair) {
  ASSERT_TRUE(sat::solver_available())
      << "the tests need the cadical program (Debian package cadical)";
  const auto records = pairtest::read_records(e2e::test_data("pairsearch/girth5_14_18_shuffled.c"));
  e2e::Scratch scratch;
  int found = 0;
  int compared = 0;
  for (std::size_t r = 0; r < records.size(); r += 97) {
    const PairResult reference = sat::first_pair(records[r].graph, scratch.path());
    EXPECT_EQ(pairtest::outcome(reference),
              pairtest::outcome(literal::VYHLADAVANIE(records[r].graph)))
        << "record " << r;
    found += reference.found;
    ++compared;
  }
  EXPECT_EQ(compared, 16);
  EXPECT_GT(found, 10);
}

}  // namespace
