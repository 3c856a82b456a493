// The family generators and the graph properties they are checked by: girth, cyclic
// 4-edge-connectivity and 3-edge-colourability against the published counts of the
// exhaustive test collections, the two colouring searches against each other, every
// committed family graph against its family's defining properties, and graphfamilies
// against the committed lists.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cubic_families.h"
#include "e2e/e2e.h"

namespace {

using families::Graph;

struct NumberedGraph {
  int32_t number;
  Graph graph;
};

// The records of a collection file (graph number, then three neighbour rows).
std::vector<NumberedGraph> collection(const std::string& relative) {
  std::istringstream in(e2e::test_data(relative));
  std::vector<NumberedGraph> graphs;
  std::string number;
  while (in >> number) {
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<int32_t>> rows(3);
    for (auto& row : rows) {
      std::getline(in, line);
      std::istringstream values(line);
      for (int32_t v; values >> v;) row.push_back(v);
    }
    Graph g(static_cast<int32_t>(rows[0].size()));
    for (int32_t v = 1; v <= g.n; ++v) {
      for (const auto& row : rows) {
        const int32_t w = row[static_cast<std::size_t>(v - 1)];
        if (v < w) g.join(v - 1, w - 1);
      }
    }
    graphs.push_back({std::stoi(number), g});
  }
  return graphs;
}

// A colouring gives the three edges of every vertex three different colours.
bool proper(const Graph& g, const std::vector<int8_t>& colours) {
  const auto edges = g.edges();
  if (colours.size() != edges.size()) return false;
  std::vector<int32_t> seen(static_cast<std::size_t>(g.n), 0);
  for (std::size_t e = 0; e < edges.size(); ++e) {
    if (colours[e] < 0 || colours[e] > 2) return false;
    for (int32_t v : {edges[e].first, edges[e].second}) {
      int32_t& mask = seen[static_cast<std::size_t>(v)];
      if ((mask & (1 << colours[e])) != 0) return false;
      mask |= 1 << colours[e];
    }
  }
  return true;
}

// ------------------------------------------------------------------ properties

struct Named {
  const char* name;
  Graph graph;
  int32_t girth;
  bool cyclically_4_connected;
  bool colourable;
};

// Two copies of the Petersen graph less a vertex, joined at their free ends: girth 5, not
// colourable, but with a cyclic 3-edge-cut, so no snark.
Graph two_petersen_halves() {
  const Graph p = families::generalized_petersen(5, 2);
  Graph g(18);
  std::vector<int32_t> ends;
  for (int32_t copy = 0; copy < 2; ++copy) {
    for (const auto& [a, b] : p.edges()) {
      if (a != 0 && b != 0) g.join(copy * 9 + a - 1, copy * 9 + b - 1);
    }
  }
  for (int32_t w : p.around[0]) g.join(w - 1, 9 + w - 1);
  return g;
}

Graph complete_4() {
  Graph g(4);
  for (int32_t a = 0; a < 4; ++a) {
    for (int32_t b = a + 1; b < 4; ++b) g.join(a, b);
  }
  return g;
}

TEST(GraphProperties, KnownGraphs) {
  using families::generalized_petersen;
  const Named cases[] = {
      {"K4: no two disjoint cycles", complete_4(), 3, true, true},
      {"prism P(6,1)", generalized_petersen(6, 1), 4, true, true},
      {"Petersen P(5,2)", generalized_petersen(5, 2), 5, true, false},
      {"dodecahedron P(10,2)", generalized_petersen(10, 2), 5, true, true},
      {"Desargues P(10,3)", generalized_petersen(10, 3), 6, true, true},
      {"Moebius-Kantor P(8,3)", generalized_petersen(8, 3), 6, true, true},
      {"Nauru P(12,5)", generalized_petersen(12, 5), 6, true, true},
      {"P(12,3), inner 4-cycles", generalized_petersen(12, 3), 4, true, true},
      {"two Petersen halves", two_petersen_halves(), 5, false, false},
      {"flower J3", families::flower_snark(3), 3, false, false},
  };
  for (const Named& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.graph.cubic());
    EXPECT_EQ(families::girth(c.graph), c.girth);
    EXPECT_EQ(families::cyclically_4_edge_connected(c.graph), c.cyclically_4_connected);
    std::vector<int8_t> colours;
    EXPECT_EQ(families::three_edge_colourable(c.graph, &colours), c.colourable);
    if (c.colourable) {
      EXPECT_TRUE(proper(c.graph, colours));
    }
  }
}

// Published counts: connected cubic graphs of girth at least 5 (2 on 12 vertices, 9 on
// 14), snarks of girth at least 5 (1 on 10, none on 12 to 16, 2 on 18, 6 on 20, 280 on 26).
TEST(GraphProperties, CountsOfTheExhaustiveCollections) {
  struct Count {
    const char* file;
    int girth_5 = 0;
    int snarks = 0;
  };
  const Count expected[] = {{"cubic_12.c", 2, 0},      {"cubic_14.c", 9, 0},
                            {"cubic_g5_10.c", 1, 1},   {"cubic_g5_16.c", 49, 0},
                            {"cubic_g5_18.c", 455, 2}, {"cubic_g5_20.c", 5783, 6},
                            {"snarks_26.c", 280, 280}};
  for (const Count& c : expected) {
    Count found{c.file};
    for (const auto& [number, g] : collection(std::string("graphs/") + c.file)) {
      found.girth_5 += families::girth(g) >= 5;
      found.snarks += families::is_snark(g);
    }
    EXPECT_EQ(found.girth_5, c.girth_5) << c.file;
    EXPECT_EQ(found.snarks, c.snarks) << c.file;
  }
}

// The two colouring searches share no code but the edge list: they must agree, and every
// colouring they give must be proper. (Each is slow where the other is quick on larger
// graphs: the matching search on long rings, the frontier search on random snarks.)
TEST(GraphProperties, ColouringSearchesAgree) {
  int colourable = 0;
  int not_colourable = 0;
  for (const char* file :
       {"graphs/cubic_14.c", "graphs/cubic_g5_18.c", "graphs/cubic_g4_22_slice.c",
        "graphs/snarks_26.c", "families/flower.c", "families/dot_snarks.c"}) {
    for (const auto& [number, g] : collection(file)) {
      if (g.n > 50) continue;
      std::vector<int8_t> by_frontiers;
      std::vector<int8_t> by_matchings;
      const bool a = families::colourable_by_frontiers(g, &by_frontiers);
      const bool b = families::colourable_by_matchings(g, &by_matchings);
      ASSERT_EQ(a, b) << file << " graph " << number;
      if (a) {
        EXPECT_TRUE(proper(g, by_frontiers)) << file << " graph " << number;
        EXPECT_TRUE(proper(g, by_matchings)) << file << " graph " << number;
      }
      (a ? colourable : not_colourable)++;
    }
  }
  EXPECT_GT(colourable, 500);
  EXPECT_GT(not_colourable, 280);
}

// ------------------------------------------------------------------ the families

struct Family {
  const char* file;
  int32_t (*vertices)(int32_t number);  // from the graph number
  bool snarks;                          // every graph a snark, or none
  int32_t least_girth;
  bool cyclically_4_connected;
};

const Family FAMILIES[] = {
    {"goldberg.c", [](int32_t k) { return 8 * k; }, true, 5, true},
    {"flower.c", [](int32_t k) { return 4 * k; }, true, 5, true},
    {"loupekine.c", [](int32_t k) { return 8 * k - 2; }, true, 5, true},
    {"random.c", [](int32_t number) { return number / 1000; }, false, 5, true},
    {"dot_snarks.c", [](int32_t number) { return number / 1000; }, true, 5, true},
};

TEST(FamilyGraphs, DefiningProperties) {
  for (const Family& f : FAMILIES) {
    const auto graphs = collection(std::string("families/") + f.file);
    EXPECT_FALSE(graphs.empty()) << f.file;
    for (const auto& [number, g] : graphs) {
      SCOPED_TRACE(std::string(f.file) + " graph " + std::to_string(number));
      EXPECT_EQ(g.n, f.vertices(number));
      EXPECT_TRUE(g.cubic());
      EXPECT_GE(families::girth(g), f.least_girth);
      EXPECT_EQ(families::cyclically_4_edge_connected(g), f.cyclically_4_connected);
      std::vector<int8_t> colours;
      EXPECT_EQ(families::three_edge_colourable(g, &colours), !f.snarks);
      if (!f.snarks) {
        EXPECT_TRUE(proper(g, colours));
      }
    }
  }
}

// P(n, k) numbered 100 n + k: 2n vertices, the outer cycle, spokes and inner edges; the
// Petersen graph the one snark.
TEST(FamilyGraphs, GeneralizedPetersenGraphs) {
  for (const auto& [number, g] : collection("families/petersen.c")) {
    SCOPED_TRACE("P(" + std::to_string(number / 100) + "," + std::to_string(number % 100) + ")");
    const int32_t n = number / 100;
    const int32_t k = number % 100;
    ASSERT_EQ(g.n, 2 * n);
    EXPECT_TRUE(g.cubic());
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_TRUE(g.adjacent(i, (i + 1) % n));
      EXPECT_TRUE(g.adjacent(i, n + i));
      EXPECT_TRUE(g.adjacent(n + i, n + (i + k) % n));
    }
    EXPECT_EQ(families::is_snark(g), n == 5 && k == 2);
  }
}

// The committed lists are what the generator and graphimport make today.
TEST(FamilyGraphs, CommittedListsAreReproduced) {
  e2e::Scratch scratch;
  const std::string command = "BIN='" + e2e::program_dir() + "' bash '" + e2e::source_dir() +
                              "/tests/data/families/make_families.sh' '" + scratch.path() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* file : {"goldberg", "flower", "loupekine", "petersen", "random", "dot_snarks"}) {
    for (const char* kind : {".g6", ".c"}) {
      const std::string name = std::string(file) + kind;
      EXPECT_EQ(scratch.read(name), e2e::test_data("families/" + name)) << name;
    }
  }
}

// ------------------------------------------------------------------ the tool

// The first `count` lines of a committed list.
std::string first_lines(const std::string& list, int count) {
  const std::string text = e2e::test_data("families/" + list);
  std::size_t end = 0;
  for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

TEST(GraphfamiliesTool, WritesTheListsAndCountsTheSnarks) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string summary;
  };
  const Case cases[] = {
      {{"flower", "5", "7"},
       first_lines("flower.g6", 2),
       "graphs written: 2, snarks among them: 2"},
      {{"random", "40", "--count", "2"},
       first_lines("random.g6", 2),
       "graphs written: 2, snarks among them: 0"},
      {{"petersen", "10:2", "5:2", "--only-snarks"},
       first_lines("petersen.g6", 1),
       "graphs written: 1, snarks among them: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    e2e::Scratch scratch;
    const e2e::Run run = scratch.run("graphfamilies", c.args);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_NE(run.err.find(c.summary), std::string::npos) << run.err;
  }
}

TEST(GraphfamiliesTool, RefusesBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{}, "no family given"},
      {{"cubes"}, "unknown family 'cubes'"},
      {{"flower", "6"}, "flower needs an odd K from 3 to 23, not 6"},
      {{"goldberg", "13"}, "goldberg needs an odd K from 5 to 11, not 13"},
      {{"petersen", "10:5"}, "petersen needs 1 <= K < N/2 and N <= 49, not 10:5"},
      {{"petersen", "10"}, "petersen needs N:K, not '10'"},
      {{"random", "41"}, "random needs an even N from 40 to 98, not 41"},
      {{"dot-snarks", "40"}, "dot-snarks needs N = 10 + 8M from 18 to 98, not 40"},
      {{"random", "--count", "0"}, "the count must be at least 1"},
      {{"random", "--seed", "x"}, "the seed must be a number, not 'x'"},
      {{"flower", "--colour"}, "unknown option --colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    e2e::Scratch scratch;
    const e2e::Run run = scratch.run("graphfamilies", c.args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
