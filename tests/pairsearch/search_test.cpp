// The 2DBP search (find_pair) on small graphs whose outcome is known, and its invariances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "e2e/e2e.h"
#include "literal_search.h"
#include "pair_test_support.h"
#include "search.h"

using e2e::crlf;

namespace {

std::unique_ptr<CycleGraph> first_graph(const std::string& record) {
  return std::make_unique<CycleGraph>(pairtest::read_records(record).at(0).graph);
}

struct SearchCase {
  const char* name;
  std::string record;
  const char* outcome;
  int64_t candidates;  // tried by the literal search
};

class KnownOutcome : public ::testing::TestWithParam<SearchCase> {};

TEST_P(KnownOutcome, FirstPassingCandidate) {
  const auto G = first_graph(GetParam().record);
  EXPECT_EQ(pairtest::outcome(pairtest::search(*G)), GetParam().outcome);
  EXPECT_EQ(pairtest::outcome(literal::VYHLADAVANIE(*G)), GetParam().outcome);
  EXPECT_EQ(literal::POCET_KANDIDATOV, GetParam().candidates);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownOutcome,
    ::testing::Values(
        // Chord 2-9 and the vertices 1 and 7 off the cycle: the first candidate passes,
        // v-s1 in M1 and v-s2 in M2 for every v in increasing order, no chord.
        SearchCase{
            "FirstCandidate",
            crlf({"26", "10", "  6  8  1 10  7  1  8  5  3  4", "  3  9  5  2  3 10 10  2  6  7",
                  "  4  4  9  1  8  9  5  7  2  6", "8", "10 6 9 3 5 8 2 4"}),
            "M1: 1-6 7-8 / M2: 1-3 7-10", 1},
        // The chord between 7 and 3 is one item, taken from its lower end; the second
        // candidate puts it into M1.
        SearchCase{
            "ChordFromLowerEnd",
            crlf({"3", "10", "  8  8  7 10  9 10  4  2  5  6", "  7  5  4  3  8  9  1  1 10  4",
                  "  2  1  6  7  2  3  3  5  6  9", "8", "6 9 5 8 1 7 4 3"}),
            "M1: 3-7 2-8 10-6 / M2: 2-5 10-4", 2},
        // Two fork centres in triangles: none of the 3^2 candidates passes.
        SearchCase{"NoPair",
                   crlf({"2", "8", "  8  4  7  5  8  5  6  1", "  7  1  6  8  6  7  3  5",
                         "  2  3  2  2  4  3  1  4", "6", "3 2 1 8 5 6"}),
                   "none", 9}),
    [](const auto& test) { return std::string(test.param.name); });

// A graph outside the format (no reader takes it) without any item: the counter overflows
// before its first candidate, so nothing is tried and nothing is found.
TEST(KnownOutcome, NoItems) {
  const auto G = std::make_unique<CycleGraph>(pairtest::graph({{2, 2, 2}, {1, 1, 1}}, {1, 2}));
  EXPECT_EQ(pairtest::outcome(pairtest::search(*G)), "none");
  EXPECT_EQ(pairtest::outcome(literal::VYHLADAVANIE(*G)), "none");
  EXPECT_EQ(literal::POCET_KANDIDATOV, 0);
}

TEST(Vyhladavanie, LeavesTheGraphUnchanged) {
  const auto records = pairtest::read_records(e2e::test_data("pairsearch/girth5_14_18.c"));
  for (size_t r = 0; r < 40; ++r) {
    auto G = std::make_unique<CycleGraph>(records[r].graph);
    G->cycle[0] = -7;
    G->cycle[G->cycle_length + 1] = -8;
    const auto before = std::make_unique<CycleGraph>(*G);
    pairtest::search(*G);
    ASSERT_EQ(std::memcmp(G.get(), before.get(), sizeof(CycleGraph)), 0) << "record " << r;
  }
}

// Where the cycle starts and which way it runs does not change the items (the closing
// edge is a cycle edge like any other), so the pair stays the same.
TEST(Vyhladavanie, DoesNotDependOnTheCycleStartOrDirection) {
  const auto records = pairtest::read_records(e2e::test_data("pairsearch/girth5_14_18_shuffled.c"));
  int checked = 0;
  for (size_t r = 0; r < records.size(); r += 7) {
    auto G = std::make_unique<CycleGraph>(records[r].graph);
    const std::string expected = pairtest::outcome(pairtest::search(*G));
    int16_t* cycle = G->cycle + 1;
    std::rotate(cycle, cycle + 1, cycle + G->cycle_length);
    ASSERT_EQ(pairtest::outcome(pairtest::search(*G)), expected) << "record " << r << " rotated";
    std::reverse(cycle, cycle + G->cycle_length);
    ASSERT_EQ(pairtest::outcome(pairtest::search(*G)), expected) << "record " << r << " reversed";
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

// The most items the search takes: the Moebius ladder on 54 vertices, the cycle 1..54
// with the 27 chords v, v + 27. The whole verdict tables are in use; the pair found must
// be two disjoint matchings that each pass the literal test.
TEST(Vyhladavanie, TakesTheMostItemsItAllows) {
  const int16_t n = 2 * MAX_TABLE_ITEMS;
  std::vector<std::vector<int16_t>> lists(n);
  std::vector<int16_t> cycle;
  for (int16_t v = 1; v <= n; ++v) {
    lists[v - 1] = {static_cast<int16_t>(v == 1 ? n : v - 1),
                    static_cast<int16_t>(v == n ? 1 : v + 1),
                    static_cast<int16_t>((v + n / 2 - 1) % n + 1)};
    cycle.push_back(v);
  }
  const auto G = std::make_unique<CycleGraph>(pairtest::graph(lists, cycle));
  ASSERT_EQ(count_items(*G), MAX_TABLE_ITEMS);
  const PairResult pair = pairtest::search(*G);
  ASSERT_TRUE(pair.found);
  EXPECT_TRUE(literal::PRECHADZA(*G, pair.m1)) << pairtest::edges(pair.m1);
  EXPECT_TRUE(literal::PRECHADZA(*G, pair.m2)) << pairtest::edges(pair.m2);
  for (int16_t i = 1; i <= pair.m1.edge_count; ++i) {
    for (int16_t j = 1; j <= pair.m2.edge_count; ++j) {
      EXPECT_FALSE(pair.m1.end1[i] == pair.m2.end1[j] && pair.m1.end2[i] == pair.m2.end2[j])
          << "a common edge";
    }
  }
}

}  // namespace

// A record that is not a dominating cycle of a simple cubic graph (only tests and the
// fuzzer search one) has no parity rule to search by past the tables: beyond the most
// items the literal verdict tables take, the search refuses it with code 106 instead of
// running for ever or writing past its tables.
class RefusedOutsideTheShape : public ::testing::TestWithParam<int> {};

TEST_P(RefusedOutsideTheShape, EndsWithCode106) {
  const int off_cycle = GetParam();
  std::vector<std::vector<int16_t>> lists(off_cycle + 2, std::vector<int16_t>{1, 2, 1});
  const auto G = std::make_unique<CycleGraph>(pairtest::graph(lists, {1, 2}));
  ASSERT_EQ(count_items(*G), off_cycle);
  // The failure report goes to standard output; the exit status carries the code.
  EXPECT_EXIT(pairtest::search(*G), ::testing::ExitedWithCode(106), "");
}

INSTANTIATE_TEST_SUITE_P(Items, RefusedOutsideTheShape, ::testing::Values(28, 64, 97));
