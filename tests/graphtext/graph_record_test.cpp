/*
 * Tests the reader and writer of graph records. A record is a number line and three neighbour
 * rows, and the reader fills an InputGraph whose vertex count comes from row 3. The fixture writes
 * bytes to a scratch file and opens its one reader over them. Tests then call more_graph_records
 * and read_graph_record in turn, as a reading loop would. A malformed second record must end the
 * process with code 106 and a report naming record 2 and its fault. The last test checks the exact
 * text that the cycle-file writers produce.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e.h"
#include "graph_record.h"

using e2e::crlf;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

// The Petersen graph: outer 5-cycle 1..5, spokes i-(i+5), inner pentagram 6..10.
const std::string PETERSEN =
    crlf({"7", "2 1 2 3 4 1 2 3 4 7", "5 3 4 5 1 8 9 6 6 8", "6 7 8 9 10 9 10 10 7 5"});

class RecordTest : public ::testing::Test {
 protected:
  // Writes the bytes to in.c and opens the fixture's own reader over that file; the returned
  // reference is that reader, so the fixture's graph_ is what the reads fill.
  TextReader& reader_over(const std::string& bytes) {
    scratch_.write("in.c", bytes);
    reader_.open(scratch_.file("in.c").c_str());
    return reader_;
  }
  e2e::Scratch scratch_;
  TextReader reader_;
  graphtext::InputGraph graph_;
};

// Renders neighbour rows 1 to 3 for vertices 1..vertex_count, with a "|" after each row, so that
// two reads can be compared in one equality regardless of the record number.
std::string rows_of(const graphtext::InputGraph& graph) {
  std::string rows;
  for (int k = 1; k <= 3; ++k) {
    for (int v = 1; v <= graph.vertex_count; ++v)
      rows += std::to_string(graph.neighbours[v][k]) + " ";
    rows += "|";
  }
  return rows;
}

// Vertex 1's slots come from the first column of the three rows (2, 5, 6), and vertex 10's third
// slot from the last entry of row 3; after the only record, more_graph_records must report nothing
// more.
TEST_F(RecordTest, ReadsNumberRowsAndSlots) {
  auto& f = reader_over(PETERSEN);
  ASSERT_TRUE(graphtext::more_graph_records(f));
  graphtext::read_graph_record(f, graph_);
  EXPECT_EQ(graph_.number, 7);
  EXPECT_EQ(graph_.vertex_count, 10);
  EXPECT_EQ(graph_.neighbours[1][1], 2);
  EXPECT_EQ(graph_.neighbours[1][2], 5);
  EXPECT_EQ(graph_.neighbours[1][3], 6);
  EXPECT_EQ(graph_.neighbours[10][3], 5);
  for (int v = 1; v <= 10; ++v) EXPECT_EQ(graph_.degree[v], 3);
  EXPECT_FALSE(graphtext::more_graph_records(f));
}

TEST_F(RecordTest, LayoutVariationsReadTheSame) {
  // Trailing blanks and tabs, text after the number, blank lines between and after
  // records, LF and lone CR ends: all read as the plain record.
  std::string plain = PETERSEN;
  // The varied copy comes first and a plain PETERSEN follows it, so the second read gives the
  // reference rows that the first, varied read must equal.
  std::string varied =
      "\r\n\r\n  7 extra words\n 2 1 2 3 4 1 2 3 4 7 \t\n5 3 4 5 1 8 9 6 6 8\t\r"
      "\t6 7 8 9 10 9 10 10 7 5   \r\n\r\n\t\r\n" +
      PETERSEN + "\n\n  \n";
  auto& f = reader_over(varied);
  ASSERT_TRUE(graphtext::more_graph_records(f));
  graphtext::read_graph_record(f, graph_);
  std::string first = rows_of(graph_);
  EXPECT_EQ(graph_.number, 7);
  ASSERT_TRUE(graphtext::more_graph_records(f));
  graphtext::read_graph_record(f, graph_);
  EXPECT_EQ(rows_of(graph_), first);
  EXPECT_FALSE(graphtext::more_graph_records(f)) << "trailing blank lines hold no record";
}

TEST_F(RecordTest, RowThreeDecidesTheVertexCount) {
  // Row 1 longer than row 3: its extra entries are read, the count is row 3's.
  auto& f = reader_over(
      crlf({"3", "2 1 2 3 4 1 2 3 4 7 9 9", "5 3 4 5 1 8 9 6 6 8", "6 7 8 9 10 9 10 10 7 5"}));
  graphtext::read_graph_record(f, graph_);
  EXPECT_EQ(graph_.vertex_count, 10);
}

TEST_F(RecordTest, OnlyBlankLinesHoldNoRecord) {
  EXPECT_FALSE(graphtext::more_graph_records(reader_over("\r\n \r\n\t\r\n")));
}

struct BadRecord {
  const char* name;
  std::string bytes;
  const char* statement;
};

class BadRecordTest : public ::testing::TestWithParam<BadRecord> {};

// The bad bytes follow a valid record, so the fault always lands in record 2; inside the
// death-test child, standard output goes to report.txt, and the parent reads the report from there
// after the exit.
TEST_P(BadRecordTest, StopsWith106NamingTheRecord) {
  e2e::Scratch scratch;
  scratch.write("in.c", PETERSEN + GetParam().bytes);
  std::string in = scratch.file("in.c");
  std::string out = scratch.file("report.txt");
  EXPECT_EXIT(
      {
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        TextReader f;
        graphtext::InputGraph graph;
        f.open(in.c_str());
        while (graphtext::more_graph_records(f)) graphtext::read_graph_record(f, graph);
      },
      ::testing::ExitedWithCode(106), "");
  std::string report = scratch.read("report.txt");
  EXPECT_EQ(report.rfind("Runtime error 106 at $", 0), 0u) << report;
  EXPECT_NE(report.find("record 2"), std::string::npos) << report;
  EXPECT_NE(report.find(GetParam().statement), std::string::npos) << report;
}

// Row of `entries` copies of 1, used with 100 to pass the reader's limit of 99 entries per row.
std::string long_row(int entries) {
  std::string row;
  for (int i = 0; i < entries; ++i) row += "1 ";
  return row;
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadRecordTest,
    ::testing::Values(
        BadRecord{"EmptyLineBeforeRow1", crlf({"8", "", "2 1 2", "3 3 1"}),
                  "row 1 has 0 entries, fewer than the 3 of row 3"},
        BadRecord{"EmptyRow3", crlf({"8", "2 3 1", "3 1 2", "", "9"}), "neighbour row 3 is empty"},
        BadRecord{"CutAfterTheNumber", "8\r\n", "neighbour row 3 is empty"},
        BadRecord{"ShortRow2", crlf({"8", "2 3 1", "3 1", "3 1 2"}),
                  "row 2 has 2 entries, fewer than the 3 of row 3"},
        BadRecord{"NeighbourTooLarge", crlf({"8", "2 3 1", "3 1 2", "2 1 4"}),
                  "neighbour 4 of vertex 3 in row 3 is outside 1..3"},
        BadRecord{"NeighbourZero", crlf({"8", "2 0 1", "3 1 2", "2 3 1"}),
                  "neighbour 0 of vertex 2 in row 1"},
        BadRecord{"RowOfHundredEntries", crlf({"8", long_row(100), "1", "1"}),
                  "row 1 has more than 99 entries"},
        BadRecord{"BadToken", crlf({"8", "2 x 1", "3 1 2", "2 3 1"}),
                  "\"x\" is not a decimal integer"},
        // Graphs that are not simple and cubic: a typo in one row of the prism, a loop, a
        // neighbour listed twice.
        BadRecord{"NotSymmetric", crlf({"8", "2 1 1 1 2 3", "3 3 2 5 4 4", "5 5 6 6 6 5"}),
                  "record 2 (graph 8): vertex 1 lists 5 as a neighbour, but 5 does not list 1"},
        BadRecord{"ListsItself", crlf({"8", "1 1 1 1", "3 3 2 2", "4 4 4 3"}),
                  "record 2 (graph 8): vertex 1 lists itself as a neighbour"},
        BadRecord{"NeighbourTwice", crlf({"8", "2 1 1 1", "3 3 2 2", "2 4 4 3"}),
                  "record 2 (graph 8): vertex 1 lists neighbour 2 twice (rows 1 and 3)"}),
    [](const auto& test) { return std::string(test.param.name); });

// The graph is built in memory and never validated: row 1 holds v's successor on 1..26, row 2 its
// predecessor, row 3 is always 5. A graph record is written as the number, the vertex count and
// three rows of width-3 fields. A cycle record is its length, then its vertices separated by
// single spaces. The lines of the no-cycle record are "0" and "0".
TEST(CycleRecordLayout, GraphLinesUseFieldsOfWidthThree) {
  e2e::Scratch scratch;
  graphtext::InputGraph graph;
  graph.number = 123;
  graph.vertex_count = 26;
  for (int v = 1; v <= 26; ++v) {
    graph.neighbours[v][1] = v % 26 + 1;
    graph.neighbours[v][2] = (v + 24) % 26 + 1;
    graph.neighbours[v][3] = 5;
  }
  // Vertices are taken from index 1 to the given length 3, so the leading 0 is not written and the
  // line reads "1 2 10".
  int32_t cycle[4] = {0, 1, 2, 10};
  TextWriter w;
  w.create(scratch.file("dom.c").c_str());
  graphtext::write_graph_lines(w, graph);
  graphtext::write_cycle_lines(w, 3, cycle);
  graphtext::write_graph_lines(w, graph);
  graphtext::write_no_cycle_lines(w);
  w.close();

  std::string text = scratch.read("dom.c");
  std::string row1, row2, row3;
  for (int v = 1; v <= 26; ++v) {
    char field[8];
    std::snprintf(field, sizeof field, "%3d", v % 26 + 1);
    row1 += field;
    std::snprintf(field, sizeof field, "%3d", (v + 24) % 26 + 1);
    row2 += field;
    row3 += "  5";
  }
  // 26 fields of three characters give 78; values are right-aligned, so vertices 1 to 3 show as "
  // 2  3  4".
  EXPECT_EQ(row1.size(), 78u);
  EXPECT_EQ(row1.substr(0, 9), "  2  3  4");
  std::string record = crlf({"123", "26", row1, row2, row3});
  EXPECT_EQ(text, record + crlf({"3", "1 2 10"}) + record + crlf({"0", "0"}));
}

}  // namespace
