// The checks of a listed cycle against the input graph: the three that the verifier
// cyclecheck makes, and the stricter whole that a search demands before it writes a cycle.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "dominating_cycle.h"
#include "graph_record.h"

namespace {

using Fault = graphtext::CycleFault;
using Rows = std::vector<std::vector<int>>;  // three neighbour rows of n entries

// K4: every vertex is adjacent to the three others.
const Rows K4 = {{2, 1, 1, 1}, {3, 3, 2, 2}, {4, 4, 4, 3}};
// The prism: triangles 1 2 3 and 4 5 6 joined by 1-4, 2-5, 3-6.
const Rows PRISM = {{2, 1, 1, 1, 2, 3}, {3, 3, 2, 5, 4, 4}, {4, 5, 6, 6, 6, 5}};
// K4 where vertex 2 lists 3, 4, 4: 1 lists 2, but 2 does not list 1.
const Rows K4_ONE_WAY = {{2, 3, 1, 1}, {3, 4, 2, 2}, {4, 4, 4, 3}};
// Two vertices joined by three edges.
const Rows THREE_EDGES = {{2, 1}, {2, 1}, {2, 1}};

struct Case {
  const char* name;
  const Rows& rows;
  std::vector<int32_t> cycle;
  bool distinct;
  bool steps_listed;
  bool dominates;
  bool dominating_cycle;
  graphtext::CycleFault fault;  // the first fault of the whole, and where
  int32_t where;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CycleChecks : public ::testing::TestWithParam<Case> {};

TEST_P(CycleChecks, OnTheInputGraph) {
  const Case& c = GetParam();
  graphtext::InputGraph graph;
  graph.vertex_count = static_cast<int32_t>(c.rows[2].size());
  for (int32_t v = 1; v <= graph.vertex_count; ++v) {
    graph.degree[v] = 3;
    for (int k = 1; k <= 3; ++k) graph.neighbours[v][k] = c.rows[k - 1][v - 1];
  }
  std::vector<int32_t> cycle = {0};
  cycle.insert(cycle.end(), c.cycle.begin(), c.cycle.end());
  const auto length = static_cast<int32_t>(c.cycle.size());
  EXPECT_EQ(graphtext::cycle_vertices_distinct(cycle.data(), length), c.distinct);
  EXPECT_EQ(graphtext::cycle_steps_listed(graph, cycle.data(), length), c.steps_listed);
  EXPECT_EQ(graphtext::cycle_dominates(graph, cycle.data(), length), c.dominates);
  EXPECT_EQ(graphtext::is_dominating_cycle(graph, cycle.data(), length), c.dominating_cycle);
  const graphtext::CycleCheck check =
      graphtext::check_dominating_cycle(graph, cycle.data(), length);
  EXPECT_EQ(check.fault, c.fault);
  EXPECT_EQ(check.vertex, c.where);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CycleChecks,
    ::testing::Values(
        Case{"Hamiltonian", PRISM, {1, 2, 3, 6, 5, 4}, true, true, true, true, Fault::none, 0},
        // The fourth vertex of K4 has every edge on the triangle.
        Case{"TriangleOfK4", K4, {1, 2, 3}, true, true, true, true, Fault::none, 0},
        Case{"UndominatedEdge",
             PRISM,
             {1, 2, 3},
             true,
             true,
             false,
             false,
             Fault::edge_off_cycle,
             4},
        Case{"RepeatedVertex",
             K4,
             {1, 2, 3, 4, 1, 2, 3, 4},
             false,
             true,
             true,
             false,
             Fault::vertex_twice,
             1},
        Case{"MissingClosingEdge",
             PRISM,
             {1, 2, 3, 6, 5},
             true,
             false,
             true,
             false,
             Fault::step_not_listed,
             1},
        Case{"StepNotAnEdge",
             PRISM,
             {1, 2, 6, 5, 4},
             true,
             false,
             true,
             false,
             Fault::step_not_listed,
             2},
        // A "cycle" of two adjacent vertices passes the three checks alone.
        Case{"TwoVertices", THREE_EDGES, {1, 2}, true, true, true, false, Fault::too_short, 2},
        Case{"OneVertex", K4, {1}, true, false, false, false, Fault::too_short, 1},
        // Listed forwards, not backwards: 2 does not list 1.
        Case{"ListedOneWay",
             K4_ONE_WAY,
             {1, 2, 3},
             true,
             true,
             true,
             false,
             Fault::step_not_listed,
             2}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
