#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e.h"
#include "tool_run.h"

using e2e::crlf;

namespace {

using Rows = std::vector<std::vector<int>>;  // three neighbour rows of n entries
using Cycle = std::vector<int>;

// K4: every vertex is adjacent to the three others.
const Rows K4 = {{2, 1, 1, 1}, {3, 3, 2, 2}, {4, 4, 4, 3}};
// The prism: triangles 1 2 3 and 4 5 6 joined by 1-4, 2-5, 3-6.
const Rows PRISM = {{2, 1, 1, 1, 2, 3}, {3, 3, 2, 5, 4, 4}, {4, 5, 6, 6, 6, 5}};

// The Moebius ladder on eight vertices, numbered so that 7 is beside 1 and beside 5: the
// 8-cycle 1 7 5 2 3 4 6 8 with the chords 1-3, 7-4, 5-6, 2-8.
const Rows EIGHT = {{7, 5, 2, 3, 7, 4, 1, 6}, {8, 3, 4, 6, 2, 8, 5, 1}, {3, 8, 1, 7, 6, 5, 4, 2}};

// A dominating-cycle record as the search programs write it.
std::string record(int number, const Rows& rows, const Cycle& cycle) {
  std::string text = std::to_string(number) + "\r\n" + std::to_string(rows[2].size()) + "\r\n";
  for (const auto& row : rows) {
    for (int w : row) {
      std::string digits = std::to_string(w);
      text += std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
    }
    text += "\r\n";
  }
  if (cycle.empty()) return text + "0\r\n0\r\n";
  text += std::to_string(cycle.size()) + "\r\n";
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    if (i > 0) text += ' ';
    text += std::to_string(cycle[i]);
  }
  return text + "\r\n";
}

// A record of the prism with a cycle of `length` vertices numbered 1, 2, ...: too long
// for the tables when it passes 100.
std::string oversized_record(int number, int length) {
  Cycle cycle;
  for (int i = 1; i <= length; ++i) cycle.push_back(i);
  return record(number, PRISM, cycle);
}

const std::string ALL_VALID = "Vsetky grafy maju platne dominujuce kruznice.";

std::string failing(int number) {
  return "V pripade grafu " + std::to_string(number) +
         " nie je dana kruznica dominujucou kruznicou.";
}

// How a run ends: its status, and what standard error then says (nothing on status 0).
struct Outcome {
  int status;
  std::string note;
};
const Outcome ALL_PASS{0, ""};
Outcome failing_cycles(int failing, int cycles) {
  return {1, "cyclecheck: failing cycles: " + std::to_string(failing) + " of " +
                 std::to_string(cycles) + " (their graphs are named in \"protokol.txt\")\n"};
}

struct Case {
  const char* name;
  std::string input;
  std::vector<std::string> report;
  Outcome outcome;
};

// Failure messages name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CyclecheckTest : public ::testing::TestWithParam<Case> {};

// The report file, and a status that tells a script whether every record holds a valid
// cycle, with the reason on standard error when not.
TEST_P(CyclecheckTest, WritesItsReportAndTellsTheOutcome) {
  const Case& c = GetParam();
  e2e::Run run = e2e::run_with("cyclecheck", {{"s30_26251_dom.c", c.input}});
  EXPECT_EQ(run.exit_code, c.outcome.status) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.outcome.note);
  e2e::expect_files(run, {{"s30_26251_dom.c", c.input}, {"protokol.txt", crlf(c.report)}});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CyclecheckTest,
    ::testing::Values(
        // Nothing was checked: no line says that every graph has a valid cycle.
        Case{"EmptyInput",
             "",
             {},
             {1, "cyclecheck: \"s30_26251_dom.c\" holds no record: no cycle was checked\n"}},
        Case{"OnlyBlankLines",
             "\r\n  \r\n\t\r\n",
             {},
             {1, "cyclecheck: \"s30_26251_dom.c\" holds no record: no cycle was checked\n"}},
        Case{"OnlyRecordsWithoutCycle",
             record(1, PRISM, {}) + record(2, K4, {}),
             {},
             {1,
              "cyclecheck: no record of \"s30_26251_dom.c\" carries a cycle (2 records, each of "
              "length 0): "
              "no cycle was checked\n"}},
        Case{"ValidCycles",
             record(1, PRISM, {1, 2, 3, 6, 5, 4}) + record(2, K4, {1, 2, 3}) +
                 record(3, PRISM, {4, 5, 6, 3, 2, 1}),
             {ALL_VALID},
             ALL_PASS},
        // Every cycle is valid, as the report says, but not every graph has one.
        Case{"ValidCyclesAndARecordWithout",
             record(1, PRISM, {1, 2, 3, 6, 5, 4}) + record(2, K4, {1, 2, 3}) +
                 record(3, PRISM, {4, 5, 6, 3, 2, 1}) + record(4, PRISM, {}),
             {ALL_VALID},
             {1, "cyclecheck: records without a cycle (length 0): 1 of 4\n"}},
        // Every step is an edge, the closing one too; only the repetition fails.
        Case{"RepeatedVertex",
             record(7, K4, {1, 2, 3, 4, 1, 2, 3, 4}),
             {failing(7)},
             failing_cycles(1, 1)},
        // 1 2 3 6 5 dominates every edge but 5 and 1 are not adjacent.
        Case{"MissingClosingEdge",
             record(8, PRISM, {1, 2, 3, 6, 5}),
             {failing(8)},
             failing_cycles(1, 1)},
        Case{"OneVertexCycle", record(9, K4, {1}), {failing(9)}, failing_cycles(1, 1)},
        // A true cycle, but the edges of the triangle 4 5 6 have no end on it.
        Case{"UndominatedEdge", record(10, PRISM, {1, 2, 3}), {failing(10)}, failing_cycles(1, 1)},
        // Two adjacent vertices pass the cycle checks; no cubic graph has every edge at
        // one of two vertices, so the domination check fails (edge 3-4).
        Case{"TwoAdjacentVertices", record(11, K4, {1, 2}), {failing(11)}, failing_cycles(1, 1)},
        Case{"SeveralFailingInInputOrder",
             record(30, PRISM, {1, 2, 3}) + record(20, PRISM, {1, 2, 3, 6, 5, 4}) +
                 record(10, K4, {1}) + record(40, K4, {}),
             {failing(30), failing(10)},
             {1, failing_cycles(2, 3).note +
                     "cyclecheck: records without a cycle (length 0): 1 of 4\n"}},
        // One record per successful fork choice: each is verified on its own.
        Case{"RecordsOfOneGraphRepeated",
             record(5, PRISM, {1, 2, 3, 6, 5, 4}) + record(5, PRISM, {1, 2, 3}) +
                 record(5, PRISM, {4, 5, 6, 3, 2, 1}) + record(5, PRISM, {1, 2, 4}),
             {failing(5), failing(5)},
             failing_cycles(2, 4)},
        // An earlier graph of eight vertices leaves 1-7 and 5-7 in the adjacency table;
        // vertex 7 of a six-vertex graph must not borrow them.
        Case{"CycleVertexOutsideTheGraph",
             record(1, EIGHT, {1, 7, 5}) + record(2, PRISM, {1, 2, 3, 6, 5, 7}) +
                 record(3, PRISM, {1, 2, 3, 6, 5, 4, 0}),
             {failing(1), failing(2), failing(3)},
             failing_cycles(3, 3)},
        // A cycle too long for the tables fails, and the next record is read in step.
        Case{"TooLongCycle",
             oversized_record(14, 101) + record(15, PRISM, {1, 2, 3, 6, 5, 4}),
             {failing(14)},
             failing_cycles(1, 2)}),
    [](const auto& test) { return std::string(test.param.name); });

struct Refused {
  const char* name;
  std::string record;  // record 2 of the input, after one whose cycle fails
  const char* trace;   // what the report's trace says after "record 2 (graph N): "
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class RefusedRecord : public ::testing::TestWithParam<Refused> {};

// A record that is not one of the layout was not checked, so it must not pass: the run
// stops with code 106 naming it; the report keeps the lines of the records before it.
TEST_P(RefusedRecord, StopsTheRunNamingTheRecord) {
  const Refused& r = GetParam();
  std::string input =
      record(19, PRISM, {1, 2, 3}) + r.record + record(20, PRISM, {1, 2, 3, 6, 5, 4});
  e2e::Run run = e2e::run_with("cyclecheck", {{"s30_26251_dom.c", input}});
  tool_run::expect_failure(run, 106, "\"s30_26251_dom.c\", record 2 (graph ");
  EXPECT_NE(run.out.find(r.trace), std::string::npos) << run.out;
  e2e::expect_files(run, {{"s30_26251_dom.c", input}, {"protokol.txt", crlf({failing(19)})}});
}

INSTANTIATE_TEST_SUITE_P(
    Records, RefusedRecord,
    ::testing::Values(
        // Graphs that are not simple cubic graphs on 1..n, and could pass as one.
        Refused{"NotSymmetric",
                record(4, {{2, 1, 1, 1, 2, 3}, {3, 3, 2, 5, 4, 4}, {5, 5, 6, 6, 6, 5}},
                       {1, 2, 3, 6, 5, 4}),
                "vertex 1 lists 5 as a neighbour, but 5 does not list 1"},
        // Neighbour 101 of vertex 1 lies past the tables; the cycle would pass otherwise.
        Refused{"NeighbourOutsideTheTables",
                "4\r\n6\r\n" + crlf({"101  1  1  1  2  3", "  3  3  2  5  4  4",
                                     "  4  5  6  6  6  5", "6", "2 1 4 5 6 3"}),
                "neighbour 101 of vertex 1 in row 1 is outside 1..6"},
        Refused{"NeighbourOutsideTheGraph",
                record(5, {{2, 1, 1, 1, 2, 3}, {3, 3, 2, 5, 4, 9}, {4, 5, 6, 6, 6, 5}},
                       {1, 2, 3, 6, 5, 4}),
                "neighbour 9 of vertex 6 in row 2 is outside 1..6"},
        Refused{"TooManyVertices", crlf({"17", "2147483647", "  1  2"}),
                "vertex count 2147483647 is outside 1..99"},
        // Cycle lines that do not hold the cycle their length gives.
        Refused{
            "NegativeCycleLength",
            "16\r\n4\r\n" + crlf({"  2  1  1  1", "  3  3  2  2", "  4  4  4  3", "-3", "1 2 3"}),
            "cycle length -3 is negative"},
        // The first three of the four vertices are a dominating cycle of K4: checked as
        // the length says, the record would pass with a line 7 that lists another cycle.
        Refused{
            "LengthShorterThanTheList",
            "16\r\n4\r\n" + crlf({"  2  1  1  1", "  3  3  2  2", "  4  4  4  3", "3", "1 2 3 4"}),
            "line 7 lists more than the 3 cycle vertices of line 6"},
        // Read as numbers across lines, the missing vertices would come from the next
        // record, and every record after it would be read out of step.
        Refused{"LengthLongerThanTheList",
                "21\r\n6\r\n" + crlf({"  2  1  1  1  2  3", "  3  3  2  5  4  4",
                                      "  4  5  6  6  6  5", "6", "1 2 3 6"}),
                "line 7 lists 4 cycle vertices, line 6 gives 6"},
        Refused{"HugeCycleLength",
                "18\r\n6\r\n" + crlf({"  2  1  1  1  2  3", "  3  3  2  5  4  4",
                                      "  4  5  6  6  6  5", "2000000000", "1 2 3 6 5 4"}),
                "line 7 lists 6 cycle vertices, line 6 gives 2000000000"},
        Refused{
            "NoCycleButAList",
            "22\r\n4\r\n" + crlf({"  2  1  1  1", "  3  3  2  2", "  4  4  4  3", "0", "1 2 3"}),
            "cycle length 0, but line 7 is not \"0\""}),
    [](const auto& test) { return std::string(test.param.name); });

// Four 30-vertex snarks with dominating cycles found by an independent search; in the
// broken copy two cycle vertices of graph 1002 are swapped and graph 1004 lost the last
// vertex of its cycle.
TEST(Cyclecheck, SnarksOfThirtyVertices) {
  std::string valid = e2e::test_data("tools/four_dom.c");
  e2e::Run run = e2e::run_with("cyclecheck", {{"s30_26251_dom.c", valid}});
  tool_run::expect_clean(run);
  e2e::expect_files(run, {{"s30_26251_dom.c", valid}, {"protokol.txt", crlf({ALL_VALID})}});

  std::string broken = e2e::test_data("tools/four_dom_broken.c");
  run = e2e::run_with("cyclecheck", {{"s30_26251_dom.c", broken}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, failing_cycles(2, 4).note);
  e2e::expect_files(
      run, {{"s30_26251_dom.c", broken}, {"protokol.txt", crlf({failing(1002), failing(1004)})}});
}

TEST(Cyclecheck, ReplacesAnEarlierProtocol) {
  e2e::Scratch scratch;
  std::string input = record(1, PRISM, {1, 2, 3, 6, 5, 4});
  scratch.write("s30_26251_dom.c", input);
  scratch.write("protokol.txt", "1 2 3\r\nBolo najdenych 0 dominujucich kruznic\r\n");
  e2e::Run run = scratch.run("cyclecheck");
  tool_run::expect_clean(run);
  e2e::expect_files(run, {{"s30_26251_dom.c", input}, {"protokol.txt", crlf({ALL_VALID})}});
}

TEST(Cyclecheck, MissingInputStopsBeforeTheReportIsCreated) {
  e2e::Run run = e2e::run_with("cyclecheck", {});
  tool_run::expect_failure(run, 2, "s30_26251_dom.c");
  e2e::expect_files(run, {});
}

// A record that ends before its cycle length would read as one without a cycle and pass
// unchecked: the file was cut short (or a vertex count took every number left).
TEST(Cyclecheck, RecordEndingBeforeItsCycleLengthStops) {
  // The rows of the prism and the end of the file; or the file ends after line 6 of a
  // record without a cycle.
  const std::string rows = crlf({"  2  1  1  1  2  3", "  3  3  2  5  4  4", "  4  5  6  6  6  5"});
  for (const auto& [last, trace] :
       {std::pair<std::string, std::string>{"20\r\n6\r\n" + rows,
                                            "the file ends before its cycle length"},
        {"20\r\n6\r\n" + rows + "0\r\n", "the file ends before its cycle (line 7)"}}) {
    std::string input = record(19, PRISM, {1, 2, 3}) + last;
    e2e::Run run = e2e::run_with("cyclecheck", {{"s30_26251_dom.c", input}});
    tool_run::expect_failure(run, 106, "record 2");
    EXPECT_NE(run.out.find(trace), std::string::npos) << run.out;
    e2e::expect_files(run, {{"s30_26251_dom.c", input}, {"protokol.txt", crlf({failing(19)})}});
  }
}

TEST(Cyclecheck, BadNumberStopsWithTheReportIncomplete) {
  std::string input = record(1, PRISM, {1, 2, 3}) + record(2, PRISM, {1, 2, 3, 6, 5, 4}) +
                      "3\r\n6\r\n  2  1  x  1  2  3\r\n";
  e2e::Run run = e2e::run_with("cyclecheck", {{"s30_26251_dom.c", input}});
  tool_run::expect_failure(run, 106, "\"x\"");
  e2e::expect_files(run, {{"s30_26251_dom.c", input}, {"protokol.txt", crlf({failing(1)})}});
}

}  // namespace
