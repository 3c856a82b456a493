// The fast path search against its references on every fork choice of every graph of
// the test collections: same verdict, same sequence. The literal level-by-level search
// holds 2^n * n states, so it serves the small reduced graphs; the unbounded depth-first
// search serves every size up to 32 vertices, and where both run they agree as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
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
// The references run on every so many searches (the first, then every stride-th).
int reference_stride = 1;

using cycle_test::answer_of;
using cycle_test::sequence_text;

void compare(const char* reference, const std::string& expected, const std::string& fast,
             const SearchGraph& graph, int32_t start) {
  if (expected == fast || tally.mismatches++ > 0) return;
  tally.first_mismatch = "start " + std::to_string(start) + ", n " +
                         std::to_string(graph.vertex_count) + ": " + reference + " [" + expected +
                         "] fast [" + fast + "]";
}

// Runs the searches on the search graph the program built and keeps the fast answer.
bool comparing_search(const SearchGraph& graph, int32_t start, CycleSequence& found) {
  const References run = tally.searches++ % reference_stride == 0 ? references : References{};
  std::string literal = run & LITERAL ? answer_of(literal_path_search, graph, start) : "";
  std::string unbounded = run & UNBOUNDED ? answer_of(unbounded_path_search, graph, start) : "";
  bool fast = find_dominating_path(graph, start, found);
  std::string fast_sequence = fast ? sequence_text(found) : "";
  tally.found += fast;
  if (run & LITERAL) compare("literal", literal, fast_sequence, graph, start);
  if (run & UNBOUNDED) compare("unbounded", unbounded, fast_sequence, graph, start);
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
  const char* folder = "graphs/";
  // Only the graphs of least_vertices to most_vertices vertices.
  int32_t least_vertices = 1;
  int32_t most_vertices = 99;
  int reference_stride = 1;  // the references on every so many searches, the fast one on all
};

// Every fork choice of the case's graphs, each search compared; returns the tally.
Tally compare_on_every_choice(const Case& c) {
  std::string collection = cycle_test::records_with_vertices(
      cycle_test::every_nth_record(e2e::test_data(std::string(c.folder) + c.collection), c.stride),
      c.least_vertices, c.most_vertices);
  if (c.shuffled) collection = cycle_test::shuffled_collection(collection, 20261211);
  tally = Tally{};
  references = c.references;
  reference_stride = c.reference_stride;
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
         (info.param.stride > 1 ? "_every" + std::to_string(info.param.stride) : "") +
         (info.param.least_vertices > 1 ? "_from" + std::to_string(info.param.least_vertices)
                                        : "") +
         (info.param.most_vertices < 99 ? "_upto" + std::to_string(info.param.most_vertices) : "") +
         (info.param.reference_stride > 1 ? "_ref" + std::to_string(info.param.reference_stride)
                                          : "");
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
    ::testing::Values(
        Case{"cubic_g5_10.c", 1, false, 1, BOTH}, Case{"cubic_g5_12.c", 1, false, 1, BOTH},
        Case{"cubic_g5_14.c", 1, false, 1, BOTH}, Case{"cubic_g5_16.c", 1, false, 1, BOTH},
        Case{"cubic_g5_16.c", 1, true, 1, BOTH}, Case{"cubic_g5_18.c", 1, false, 2},
        Case{"cubic_g5_18.c", 1, true, 2}, Case{"cubic_g5_20.c", 1, true, 50},
        Case{"cubic_g5_16.c", 2, false, 1, BOTH}, Case{"cubic_g5_18.c", 2, false, 1},
        Case{"cubic_g5_18.c", 2, true, 1}, Case{"cubic_g5_20.c", 2, false, 10},
        Case{"cubic_g5_20.c", 2, true, 10}, Case{"snarks_26.c", 3, false, 1, BOTH},
        Case{"snarks_26.c", 3, true, 1, BOTH}, Case{"snarks_28.c", 3, false, 50},
        Case{"snarks_28.c", 3, true, 50},
        // Short cycles through the centres: exception pairs that share ends
        // or have equal ends, starts with fewer than two plain neighbours,
        // vertices without neighbours, tiny and disconnected reduced graphs.
        Case{"cubic_14.c", 1, false, 1, BOTH}, Case{"cubic_14.c", 2, false, 1, BOTH},
        Case{"cubic_14.c", 2, true, 1, BOTH}, Case{"cubic_16_slice.c", 1, true, 1, BOTH},
        Case{"cubic_20_slice.c", 2, true, 1, BOTH}, Case{"cubic_20_slice.c", 3, false, 1, BOTH},
        Case{"cubic_g4_22_slice.c", 2, false, 1, BOTH},
        Case{"cubic_g4_22_slice.c", 3, false, 1, BOTH},
        Case{"cubic_g4_22_slice.c", 3, true, 1, BOTH}),
    case_name);

// Reduced graphs of 22 to 32 vertices, beyond the literal search: one fork of the snarks on
// 28 (24 vertices), 30 (26) and 36 (32), two forks of those on 30 (22) and 36 (28), three
// forks of those on 36 (24).
INSTANTIATE_TEST_SUITE_P(LargeReducedGraphs, FastSearchMatchesReferences,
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

// The family graphs beyond 32 reduced vertices, where the search takes 64-bit and 128-bit
// vertex sets, up to the sizes at which the unbounded reference finishes in the test's time.
constexpr References U = UNBOUNDED;
constexpr const char* F = "families/";
INSTANTIATE_TEST_SUITE_P(FamilyGraphs, FastSearchMatchesReferences,
                         ::testing::Values(Case{"random.c", 1, false, 1, U, F, 40, 40},
                                           Case{"loupekine.c", 1, true, 1, U, F, 38, 38, 2},
                                           Case{"goldberg.c", 1, false, 1, U, F, 40, 40, 4},
                                           Case{"petersen.c", 1, false, 1, U, F, 40, 40, 4},
                                           Case{"dot_snarks.c", 1, false, 1, U, F, 42, 42, 8},
                                           Case{"flower.c", 1, true, 1, U, F, 44, 44, 4},
                                           Case{"flower.c", 2, false, 1, U, F, 44, 44, 50},
                                           Case{"dot_snarks.c", 2, true, 1, U, F, 42, 42, 80},
                                           Case{"random.c", 2, false, 1, U, F, 48, 48, 40},
                                           Case{"random.c", 3, true, 1, U, F, 48, 48, 40},
                                           Case{"flower.c", 3, false, 1, U, F, 52, 52, 400}),
                         case_name);

// 64-bit and 128-bit sets on small search graphs, against both references: the wide code
// on the fork choices that the 32-bit code is checked on.
bool search_with_sets_of(int32_t bits, const SearchGraph& graph, int32_t start,
                         CycleSequence& found) {
  ++tally.searches;
  const std::string literal = answer_of(literal_path_search, graph, start);
  const bool wide = find_dominating_path_with_sets_of(bits, graph, start, found);
  tally.found += wide;
  compare("literal", literal, wide ? sequence_text(found) : "", graph, start);
  return wide;
}

struct WideCase {
  int32_t bits;
  const char* collection;
  int32_t forks;
};

class WideVertexSets : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideVertexSets, MatchTheLiteralSearchOnSmallGraphs) {
  const WideCase& c = GetParam();
  tally = Tally{};
  const std::string collection = cycle_test::shuffled_collection(
      e2e::test_data(std::string("graphs/") + c.collection), 20261214);
  const PathSearch search =
      c.bits == 64
          ? +[](const SearchGraph& graph, int32_t start,
                CycleSequence& found) { return search_with_sets_of(64, graph, start, found); }
          : +[](const SearchGraph& graph, int32_t start, CycleSequence& found) {
              return search_with_sets_of(128, graph, start, found);
            };
  cycle_test::run_in_process(every_choice(c.forks), collection, search);
  EXPECT_EQ(tally.mismatches, 0) << tally.first_mismatch;
  EXPECT_GT(tally.found, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, WideVertexSets,
    ::testing::Values(WideCase{64, "cubic_g5_16.c", 1}, WideCase{64, "cubic_14.c", 2},
                      WideCase{64, "cubic_g5_18.c", 2}, WideCase{128, "cubic_g5_16.c", 1},
                      WideCase{128, "cubic_14.c", 2}, WideCase{128, "cubic_20_slice.c", 3}),
    [](const auto& test) {
      std::string name = test.param.collection;
      return std::to_string(test.param.bits) + "_" + name.substr(0, name.find('.')) + "_forks" +
             std::to_string(test.param.forks);
    });

// The answer does not depend on the names of the vertices, only on the order of the slots
// and pairs: the search graph of every fork choice, its vertices renamed at random (slots
// and pairs kept in order), gives the same sequence once the names are turned back. On
// graphs of up to 98 vertices this moves every vertex between the words of the 128-bit sets.
// The graph with vertex v named name[v].
SearchGraph renamed_graph(const SearchGraph& graph, const int32_t* name) {
  SearchGraph renamed;
  renamed.vertex_count = graph.vertex_count;
  renamed.pair_count = graph.pair_count;
  for (int32_t v = 1; v <= graph.vertex_count; ++v) {
    renamed.degree[name[v]] = graph.degree[v];
    for (int32_t l = 1; l <= graph.degree[v]; ++l) {
      renamed.neighbours[name[v]][l] = name[graph.neighbours[v][l]];
    }
  }
  for (int32_t k = 1; k <= graph.pair_count; ++k) {
    renamed.pair_first[k] = name[graph.pair_first[k]];
    renamed.pair_second[k] = name[graph.pair_second[k]];
  }
  return renamed;
}

bool renamed_search(const SearchGraph& graph, int32_t start, CycleSequence& found) {
  ++tally.searches;
  const bool any = find_dominating_path(graph, start, found);
  const std::string answer = any ? sequence_text(found) : "";
  tally.found += any;
  // A random renaming, fixed by the graph's size and the start.
  const int32_t n = graph.vertex_count;
  int32_t name[MAX_SEARCH_VERTICES + 1];
  int32_t back[MAX_SEARCH_VERTICES + 1];
  for (int32_t v = 0; v <= n; ++v) name[v] = v;
  std::mt19937 random(static_cast<uint32_t>(n * 1000 + start));
  std::shuffle(name + 1, name + n + 1, random);
  for (int32_t v = 1; v <= n; ++v) back[name[v]] = v;
  static SearchGraph renamed;
  renamed = renamed_graph(graph, name);
  CycleSequence renamed_found;
  std::string renamed_answer;
  if (find_dominating_path(renamed, name[start], renamed_found)) {
    for (int32_t i = 1; i <= renamed_found.length; ++i) {
      renamed_answer += std::to_string(back[renamed_found.vertex[i]]) + " ";
    }
  }
  compare("renamed", answer, renamed_answer, graph, start);
  return any;
}

struct RenamingCase {
  const char* collection;
  int32_t forks;
  int stride;
};

class RenamedVertices : public ::testing::TestWithParam<RenamingCase> {};

TEST_P(RenamedVertices, GiveTheSameAnswer) {
  const RenamingCase& c = GetParam();
  tally = Tally{};
  cycle_test::run_in_process(every_choice(c.forks),
                             cycle_test::every_nth_record(
                                 e2e::test_data(std::string("families/") + c.collection), c.stride),
                             renamed_search);
  EXPECT_EQ(tally.mismatches, 0) << tally.first_mismatch;
  EXPECT_GT(tally.found, 0);
  RecordProperty("searches", tally.searches);
}

INSTANTIATE_TEST_SUITE_P(FamilyGraphs, RenamedVertices,
                         ::testing::Values(RenamingCase{"goldberg.c", 1, 2},
                                           RenamingCase{"random.c", 1, 8},
                                           RenamingCase{"dot_snarks.c", 1, 15},
                                           RenamingCase{"petersen.c", 1, 6},
                                           RenamingCase{"random.c", 2, 8}),
                         [](const auto& test) {
                           std::string name = test.param.collection;
                           return name.substr(0, name.find('.')) + "_forks" +
                                  std::to_string(test.param.forks) + "_every" +
                                  std::to_string(test.param.stride);
                         });

// A dead-state table of 16 slots fills in nearly every search and is forgotten again and
// again; the answers stay the same, only slower.
TEST(DeadStateTable, ForgettingWhenFullKeepsTheAnswers) {
  limit_dead_state_slots(16);
  const Tally result = compare_on_every_choice(Case{"snarks_36_first10.c", 2, true, 10, UNBOUNDED});
  EXPECT_EQ(last_dead_state_slot_count(), 16u);
  limit_dead_state_slots(DEAD_STATE_SLOTS_MAX);
  EXPECT_EQ(result.mismatches, 0) << result.first_mismatch;
  EXPECT_GT(result.found, 0);
  EXPECT_LT(result.found, result.searches);
}

}  // namespace
