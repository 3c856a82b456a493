// The verdict tables the search reads, against the literal operations: for every index of
// M1 and of M2 (every matching a candidate can hold), the table's bit must be the verdict
// of the literal removal, suppression and colouring of the matching that the literal
// candidate order builds.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "e2e/e2e.h"
#include "items.h"
#include "literal_search.h"
#include "pair_test_support.h"
#include "verdicts.h"

namespace {

bool table_bit(const uint64_t* table, uint32_t index) {
  return (table[index >> 6] >> (index & 63)) & 1u;
}

// A candidate whose M1 has index x: a chord in M1 where x has its bit (state 1), a
// vertex off the cycle with v-s2 in M1 there (state 2), every other item in state 0.
void states_of_m1(const literal::POLOZKY_LITERAL& items, uint32_t x, int16_t* P) {
  for (int16_t i = 1; i <= items.N; ++i) {
    const bool bit = (x >> (i - 1)) & 1u;
    P[i] = static_cast<int16_t>(!bit ? 0 : items.CHORDA[i] ? 1 : 2);
  }
}

// A candidate whose M2 has index y: a chord in M2 where y has its bit (state 2); a
// vertex off the cycle with v-s2 in M2 there (state 0) and v-s3 elsewhere (state 1).
void states_of_m2(const literal::POLOZKY_LITERAL& items, uint32_t y, int16_t* P) {
  for (int16_t i = 1; i <= items.N; ++i) {
    const bool bit = (y >> (i - 1)) & 1u;
    P[i] = static_cast<int16_t>(items.CHORDA[i] ? (bit ? 2 : 0) : (bit ? 0 : 1));
  }
}

// What the literal operations make of a matching, tallied to show that a set holds the
// corner cases of the parity rule.
struct Tally {
  int64_t matchings = 0;
  int64_t no_vertex_of_degree_3 = 0;  // nothing but the cycle is left
  int64_t two_of_degree_3 = 0;        // the reduced graph has two vertices
  int64_t merged = 0;                 // suppression made parallel edges, merged
};

bool literal_verdict(const CycleGraph& G, const Matching& M, Tally& tally) {
  const auto removed = std::make_unique<CycleGraph>(literal::ODOBER_PARENIE(G, M));
  int16_t degree_3 = 0;
  for (int16_t v = 1; v <= removed->vertex_count; ++v) degree_3 += removed->degree[v] == 3;
  auto H = std::make_unique<CycleGraph>(literal::HOMEOMORFNY(*removed));
  int ends = 0;
  for (int16_t v = 1; v <= H->vertex_count; ++v) ends += H->degree[v];
  ++tally.matchings;
  tally.no_vertex_of_degree_3 += degree_3 == 0;
  tally.two_of_degree_3 += degree_3 == 2;
  tally.merged += degree_3 > 0 && ends < 3 * degree_3;
  return literal::JE_BIPARTITNY(*H);
}

struct VerdictSet {
  const char* name;
  const char* file;
  int step;           // every step-th record
  int records;        // records checked
  int by_parities;    // of them, records whose tables come from the cycle's parities
  bool corner_cases;  // every corner case occurs
};

class EveryMatching : public ::testing::TestWithParam<VerdictSet> {};

TEST_P(EveryMatching, TableEqualsTheLiteralOperations) {
  const auto tables = std::make_unique<VerdictTables>();
  const auto records = pairtest::read_records(e2e::test_data(GetParam().file));
  int checked = 0;
  int by_parities = 0;
  Tally tally;
  for (std::size_t r = 0; r < records.size(); r += GetParam().step) {
    const CycleGraph& G = records[r].graph;
    Items items;
    prepare_items(G, items);
    const literal::POLOZKY_LITERAL literal_items = literal::POLOZKY(G);
    ASSERT_EQ(items.count, literal_items.N) << "record " << r;
    ASSERT_EQ(count_items(G), literal_items.N) << "record " << r;
    by_parities += fill_verdicts(G, items, *tables) ? 1 : 0;
    ++checked;
    int16_t P[MAX_COUNTER_ITEMS + 2] = {};
    Matching M1;
    Matching M2;
    for (uint32_t index = 0; index < (uint32_t{1} << items.count); ++index) {
      states_of_m1(literal_items, index, P);
      literal::KANDIDAT(literal_items, P, M1, M2);
      ASSERT_EQ(table_bit(tables->passes_m1, index), literal_verdict(G, M1, tally))
          << "record " << r << " (graph " << records[r].number << "), M1 " << pairtest::edges(M1);
      states_of_m2(literal_items, index, P);
      literal::KANDIDAT(literal_items, P, M1, M2);
      ASSERT_EQ(table_bit(tables->passes_m2, index), literal_verdict(G, M2, tally))
          << "record " << r << " (graph " << records[r].number << "), M2 " << pairtest::edges(M2);
    }
    // Past 2^N the table of a small N holds nothing.
    if (items.count < 6) {
      EXPECT_EQ(tables->passes_m1[0] >> (1u << items.count), 0u) << "record " << r;
      EXPECT_EQ(tables->passes_m2[0] >> (1u << items.count), 0u) << "record " << r;
    }
  }
  EXPECT_EQ(checked, GetParam().records);
  EXPECT_EQ(by_parities, GetParam().by_parities);
  if (GetParam().corner_cases) {
    EXPECT_GT(tally.no_vertex_of_degree_3, 0);
    EXPECT_GT(tally.two_of_degree_3, 0);
    EXPECT_GT(tally.merged, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, EveryMatching,
    ::testing::Values(
        // Every dominating cycle of every connected cubic graph on 4 to 12 vertices,
        // relabelled, slots shuffled, each cycle from a random vertex in a random
        // direction: triangles and 4-cycles, whose suppression makes double edges;
        // Hamiltonian cycles, where a matching of every chord leaves no vertex of
        // degree 3; cycles of 3 to 12 vertices, 1 to 6 items. Made by
        //   for n in 4 6 8 10 12; do nauty-geng -q -c -d3 -D3 $n; done |
        //     tests/pairsearch/make_cycle_records.py --every-cycle --shuffle 1
        VerdictSet{"SmallCubicEveryCycle", "pairsearch/cubic_4_12_every_cycle.c", 1, 2738, 2738,
                   true},
        // Girth-5 graphs on 14 to 18 vertices with shuffled slots (every fifth record):
        // up to 9 items.
        VerdictSet{"Girth5", "pairsearch/girth5_14_18_shuffled.c", 5, 306, 306, true},
        // Snarks on 30 vertices with 29-vertex cycles: 14 items, tables of 256 words.
        VerdictSet{"Snarks30", "pairsearch/s30_snarks_3.c", 1, 3, 3, false},
        // Two cycles of cyclesearch2x on the first snarks on 36 vertices, the first and
        // the first without a pair: 16 items (records 1 and 102 of
        // bench/pairsearch/data/s36_first10_dom.c).
        VerdictSet{"Snark36", "pairsearch/s36_all_choices_2.c", 1, 2, 2, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Records outside the shape (lists not symmetric, loops, parallel entries, cycles that
// are no cycles of the graph or not dominating) are tested matching by matching, by the
// same operations: the tables must still be the literal verdicts.
TEST(EveryMatching, RecordsOutsideTheShapeGetTheLiteralVerdicts) {
  const auto tables = std::make_unique<VerdictTables>();
  std::mt19937 rng(7);
  int checked = 0;
  int by_operations = 0;
  for (int round = 0; round < 300; ++round) {
    const int16_t n = static_cast<int16_t>(2 + rng() % 9);
    std::vector<std::vector<int16_t>> lists(n);
    for (auto& list : lists) {
      for (int k = 0; k < 3; ++k) list.push_back(static_cast<int16_t>(1 + rng() % n));
    }
    std::vector<int16_t> cycle;
    const int L = 1 + static_cast<int>(rng() % n);
    for (int i = 0; i < L; ++i) cycle.push_back(static_cast<int16_t>(1 + rng() % n));
    const CycleGraph G = pairtest::graph(lists, cycle);
    Items items;
    prepare_items(G, items);
    if (items.count == 0 || items.count > 8) continue;
    by_operations += fill_verdicts(G, items, *tables) ? 0 : 1;
    const literal::POLOZKY_LITERAL literal_items = literal::POLOZKY(G);
    int16_t P[MAX_COUNTER_ITEMS + 2] = {};
    Matching M1;
    Matching M2;
    for (uint32_t index = 0; index < (uint32_t{1} << items.count); ++index) {
      states_of_m1(literal_items, index, P);
      literal::KANDIDAT(literal_items, P, M1, M2);
      ASSERT_EQ(table_bit(tables->passes_m1, index), literal::PRECHADZA(G, M1))
          << "round " << round;
      states_of_m2(literal_items, index, P);
      literal::KANDIDAT(literal_items, P, M1, M2);
      ASSERT_EQ(table_bit(tables->passes_m2, index), literal::PRECHADZA(G, M2))
          << "round " << round;
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
  EXPECT_EQ(by_operations, checked);
}

}  // namespace
