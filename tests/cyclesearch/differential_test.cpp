// The fast path search against its references on every fork choice of every graph of
// the test collections: same verdict, same sequence. The literal level-by-level search
// holds 2^n * n states, so it serves the small reduced graphs; the unbounded depth-first
// search serves every size up to 32 vertices, and where both run they agree as well.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cycle_search_test_support.h"
#include "dead_states.h"
#include "e2e/e2e.h"
#include "literal_path_search.h"
#include "path_search.h"
#include "search_graph.h"
#include "unbounded_path_search.h"

namespace {

struct Tally {
  int searches = 0;
  int found = 0;
  int mismatches = 0;
  std::string first_mismatch;
};
Tally tally;

// Which references a case runs beside the fast search.
enum References { LITERAL = 1, UNBOUNDED = 2, BOTH = LITERAL | UNBOUNDED };
References references = LITERAL;

using cycle_test::answer_of;
using cycle_test::sequence_text;

void compare(const char* reference, const std::string& expected, const std::string& fast,
             int32_t start) {
  if (expected == fast || tally.mismatches++ > 0) return;
  tally.first_mismatch = "start " + std::to_string(start) + ", n " +
                         std::to_string(POCET_VRCHOLOV) + ": " + reference + " [" + expected +
                         "] fast [" + fast + "]";
}

// Runs the searches on the search graph the program built and keeps the fast answer.
bool comparing_search(int32_t start) {
  ++tally.searches;
  std::string literal = references & LITERAL ? answer_of(LITERAL_PATH_SEARCH, start) : "";
  std::string unbounded = references & UNBOUNDED ? answer_of(UNBOUNDED_PATH_SEARCH, start) : "";
  bool fast = FIND_DOMINATING_PATH(start);
  std::string fast_sequence = fast ? sequence_text() : "";
  tally.found += fast;
  if (references & LITERAL) compare("literal", literal, fast_sequence, start);
  if (references & UNBOUNDED) compare("unbounded", unbounded, fast_sequence, start);
  return fast;
}

// The search programs' fork rules, trying every choice of every graph.
CycleSearchProgram every_choice(int32_t forks) {
  CycleSearchProgram p = forks == 1 ? CYCLESEARCH1 : forks == 2 ? CYCLESEARCH2X : CYCLESEARCH3X;
  p.every_choice = true;
  p.lists_unfound = false;
  return p;
}

struct Case {
  const char* collection;
  int32_t forks;
  bool shuffled;
  int stride;  // every stride-th graph of the collection, to keep the reference runs short
  References references = LITERAL;
};

// Every fork choice of the case's graphs, each search compared; returns the tally.
Tally compare_on_every_choice(const Case& c) {
  std::string collection =
      cycle_test::every_nth_record(e2e::test_data(std::string("graphs/") + c.collection),
                                   c.stride);
  if (c.shuffled) collection = cycle_test::shuffled_collection(collection, 20261211);
  tally = Tally{};
  references = c.references;
  cycle_test::run_in_process(every_choice(c.forks), collection, comparing_search);
  std::printf("%s, %d forks%s: %d searches, %d found\n", c.collection, c.forks,
              c.shuffled ? ", shuffled" : "", tally.searches, tally.found);
  return tally;
}

class FastSearchMatchesReferences : public ::testing::TestWithParam<Case> {};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.collection;
  name = name.substr(0, name.find('.'));
  return name + "_forks" + std::to_string(info.param.forks) +
         (info.param.shuffled ? "_shuffled" : "") +
         (info.param.stride > 1 ? "_every" + std::to_string(info.param.stride) : "");
}

TEST_P(FastSearchMatchesReferences, OnEveryForkChoice) {
  const Tally result = compare_on_every_choice(GetParam());
  EXPECT_EQ(result.mismatches, 0) << result.first_mismatch;
  EXPECT_GT(result.searches, 0);
  RecordProperty("searches", result.searches);
  RecordProperty("found", result.found);
}

INSTANTIATE_TEST_SUITE_P(
    Collections, FastSearchMatchesReferences,
    ::testing::Values(Case{"cubic_g5_10.c", 1, false, 1, BOTH}, Case{"cubic_g5_12.c", 1, false, 1, BOTH},
                      Case{"cubic_g5_14.c", 1, false, 1, BOTH}, Case{"cubic_g5_16.c", 1, false, 1, BOTH},
                      Case{"cubic_g5_16.c", 1, true, 1, BOTH}, Case{"cubic_g5_18.c", 1, false, 2},
                      Case{"cubic_g5_18.c", 1, true, 2}, Case{"cubic_g5_20.c", 1, true, 50},
                      Case{"cubic_g5_16.c", 2, false, 1, BOTH},
                      Case{"cubic_g5_18.c", 2, false, 1}, Case{"cubic_g5_18.c", 2, true, 1},
                      Case{"cubic_g5_20.c", 2, false, 10}, Case{"cubic_g5_20.c", 2, true, 10},
                      Case{"snarks_26.c", 3, false, 1, BOTH}, Case{"snarks_26.c", 3, true, 1, BOTH},
                      Case{"snarks_28.c", 3, false, 50}, Case{"snarks_28.c", 3, true, 50},
                      // Short cycles through the centres: exception pairs that share ends
                      // or have equal ends, starts with fewer than two plain neighbours,
                      // vertices without neighbours, tiny and disconnected reduced graphs.
                      Case{"cubic_14.c", 1, false, 1, BOTH}, Case{"cubic_14.c", 2, false, 1, BOTH},
                      Case{"cubic_14.c", 2, true, 1, BOTH}, Case{"cubic_16_slice.c", 1, true, 1, BOTH},
                      Case{"cubic_20_slice.c", 2, true, 1, BOTH},
                      Case{"cubic_20_slice.c", 3, false, 1, BOTH},
                      Case{"cubic_g4_22_slice.c", 2, false, 1, BOTH},
                      Case{"cubic_g4_22_slice.c", 3, false, 1, BOTH},
                      Case{"cubic_g4_22_slice.c", 3, true, 1, BOTH}),
    case_name);

// Reduced graphs of 22 to 32 vertices, beyond the literal search: one fork of the snarks on
// 28 (24 vertices), 30 (26) and 36 (32), two forks of those on 30 (22) and 36 (28), three
// forks of those on 36 (24).
INSTANTIATE_TEST_SUITE_P(
    LargeReducedGraphs, FastSearchMatchesReferences,
    ::testing::Values(Case{"snarks_28.c", 1, false, 145, UNBOUNDED},
                      Case{"snarks_28.c", 1, true, 145, UNBOUNDED},
                      Case{"snarks_30_first200.c", 1, false, 10, UNBOUNDED},
                      Case{"snarks_30_first200.c", 1, true, 10, UNBOUNDED},
                      Case{"snarks_30_first200.c", 2, false, 10, UNBOUNDED},
                      Case{"snarks_30_first200.c", 2, true, 10, UNBOUNDED},
                      Case{"snarks_36_first10.c", 1, false, 10, UNBOUNDED},
                      Case{"snarks_36_first10.c", 1, true, 10, UNBOUNDED},
                      Case{"snarks_36_first10.c", 2, false, 5, UNBOUNDED},
                      Case{"snarks_36_first10.c", 2, true, 5, UNBOUNDED},
                      Case{"snarks_36_first10.c", 3, false, 2, UNBOUNDED},
                      Case{"snarks_36_first10.c", 3, true, 2, UNBOUNDED}),
    case_name);

// A dead-state table of 16 slots fills in nearly every search and is forgotten again and
// again; the answers stay the same, only slower.
TEST(DeadStateTable, ForgettingWhenFullKeepsTheAnswers) {
  LIMIT_DEAD_STATE_SLOTS(16);
  const Tally result = compare_on_every_choice(Case{"snarks_36_first10.c", 2, true, 10, UNBOUNDED});
  EXPECT_EQ(DEAD_STATE_SLOTS(), 16u);
  LIMIT_DEAD_STATE_SLOTS(DEAD_STATE_SLOTS_MAX);
  EXPECT_EQ(result.mismatches, 0) << result.first_mismatch;
  EXPECT_GT(result.found, 0);
  EXPECT_LT(result.found, result.searches);
}

}  // namespace
