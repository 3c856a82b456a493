// read_cycle_record: what it reads, where it leaves the file, what it leaves alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/e2e.h"
#include "pair_records.h"
#include "pair_test_support.h"

using e2e::crlf;

namespace {

const std::string ROWS_OF_K4 = crlf({"  2  1  1  1", "  3  3  2  2", "  4  4  4  3"});

TEST(ReadCycleRecord, ReadsTheRowsAsSlotsAndTheCycle) {
  const auto records =
      pairtest::read_records(crlf({"-12", "4"}) + ROWS_OF_K4 + crlf({"4", "1 2 3 4"}));
  ASSERT_EQ(records.size(), 1u);
  const CycleGraph& G = records[0].graph;
  EXPECT_EQ(records[0].number, -12);
  EXPECT_EQ(G.vertex_count, 4);
  EXPECT_EQ(G.cycle_length, 4);
  for (int v = 1; v <= 4; ++v) EXPECT_EQ(G.degree[v], 3);
  EXPECT_EQ(G.neighbours[1][1], 2);
  EXPECT_EQ(G.neighbours[1][2], 3);
  EXPECT_EQ(G.neighbours[1][3], 4);
  EXPECT_EQ(G.neighbours[4][1], 1);
  EXPECT_EQ(G.neighbours[4][3], 3);
  EXPECT_EQ(G.cycle[1], 1);
  EXPECT_EQ(G.cycle[4], 4);
}

// Each case is followed by a second record, which must be read whole: the first left
// the file at its start.
struct RecordLayout {
  const char* name;
  std::string text;
};

class NextRecordStart : public ::testing::TestWithParam<RecordLayout> {};

TEST_P(NextRecordStart, IsWhereTheRecordEnds) {
  const std::string second = crlf({"9", "4"}) + ROWS_OF_K4 + crlf({"3", "1 2 3"});
  const auto records = pairtest::read_records(GetParam().text + second);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].number, 9);
  EXPECT_EQ(records[1].graph.cycle_length, 3);
  EXPECT_EQ(records[1].graph.cycle[3], 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextRecordStart,
    ::testing::Values(
        // Without a cycle: line 6 ends at once and line 7 is skipped whole.
        RecordLayout{"without_cycle", crlf({"8", "4"}) + ROWS_OF_K4 + crlf({"0", "0"})},
        // Trailing blanks after the cycle are skipped with the line (a word there is one
        // vertex too many: refused, as the program tests show).
        RecordLayout{"blanks_after_the_cycle",
                     crlf({"8", "4"}) + ROWS_OF_K4 + crlf({"2", "1 2   \t", "", " "})},
        // The numbers of the rows and the count may lie over more lines, blank ones among
        // them; the number line, the count line and the cycle line count as lines.
        RecordLayout{"numbers_over_more_lines", crlf({"8 and text", "", "4 more text", "2 1", "1 1",
                                                      "3 3 2 2", "", "4 4 4 3", " ", "2", "1 2"})},
        // Lone CR and LF line ends.
        RecordLayout{"lone_cr_and_lf", std::string("8\r4\n 2 1 1 1\r3 3 2 2\n4 4 4 3\r0\n0\r")}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ReadCycleRecord, LeavesEntriesBeyondTheRecordAsTheyWere) {
  e2e::Scratch scratch;
  // The prism: triangles 1 2 3 and 4 5 6 joined by 1-4, 2-5, 3-6.
  scratch.write("in.c", crlf({"1", "6", "  2  1  1  5  4  4", "  3  3  2  6  6  5",
                              "  4  5  6  1  2  3", "6", "1 2 3 4 5 6"}) +
                            crlf({"2", "4"}) + ROWS_OF_K4 + crlf({"3", "1 2 3"}));
  auto file = std::make_unique<graphtext::TextReader>();
  file->open(scratch.file("in.c").c_str());
  auto G = std::make_unique<CycleGraph>();
  int32_t number = 0;
  read_cycle_record(*file, number, *G);
  G->bipartite = true;
  G->colour[1] = 1;
  read_cycle_record(*file, number, *G);
  EXPECT_EQ(G->vertex_count, 4);
  EXPECT_EQ(G->neighbours[5][1], 4) << "vertex 5 of the first record";
  EXPECT_EQ(G->neighbours[6][3], 3);
  EXPECT_EQ(G->degree[6], 3);
  EXPECT_EQ(G->cycle[4], 4) << "cycle entries beyond L";
  EXPECT_TRUE(G->bipartite);
  EXPECT_EQ(G->colour[1], 1);
  EXPECT_FALSE(file->more_records());
}

}  // namespace
