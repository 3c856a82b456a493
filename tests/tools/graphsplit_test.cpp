#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e.h"
#include "tool_run.h"

using e2e::crlf;

namespace {

constexpr int PARTS = 29;

std::string part_name(int part) { return "s30_c4_dom_" + std::to_string(part) + ".c"; }

int part_lines(int part) { return part < PARTS ? 7000 : 2800; }

std::string empty_lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\r\n";
  return text;
}

// Record i (from 1): seven lines that tell which record and line they are.
std::string numbered_records(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) {
    text += std::to_string(i) + "\r\n30\r\n";
    for (int k = 3; k <= 7; ++k)
      text += "record " + std::to_string(i) + " line " + std::to_string(k) + "\r\n";
  }
  return text;
}

TEST(Graphsplit, CutsExactly28400RecordsIntoTheirParts) {
  std::string input = numbered_records(1, 28400);
  e2e::Run run = e2e::run_with("graphsplit", {{"s30_c4_dom.c", input + "\r\n \r\n"}});
  tool_run::expect_clean(run);

  e2e::Files expected = {{"s30_c4_dom.c", input + "\r\n \r\n"}};
  for (int part = 1, first = 1; part <= PARTS; ++part) {
    int count = part_lines(part) / 7;
    expected[part_name(part)] = numbered_records(first, first + count - 1);
    first += count;
  }
  e2e::expect_files(run, expected);

  std::string joined;
  for (int part = 1; part <= PARTS; ++part) joined += run.files[part_name(part)];
  EXPECT_EQ(joined, input);
  EXPECT_EQ(run.files["s30_c4_dom_10.c"].substr(0, 6), "9001\r\n")
      << "part 10 starts with record 9001";
}

// No record is dropped: past the 28400th they go on into parts 30, 31, ... of 1000
// records, the last one holding the rest.
TEST(Graphsplit, RecordsPast28400GoIntoFurtherParts) {
  std::string input = numbered_records(1, 30802);
  e2e::Run run = e2e::run_with("graphsplit", {{"s30_c4_dom.c", input}});
  tool_run::expect_clean(run);
  ASSERT_EQ(run.files.size(), 1u + PARTS + 3);
  EXPECT_EQ(run.files[part_name(29)], numbered_records(28001, 28400));
  EXPECT_EQ(run.files[part_name(30)], numbered_records(28401, 29400));
  EXPECT_EQ(run.files[part_name(31)], numbered_records(29401, 30400));
  EXPECT_EQ(run.files[part_name(32)], numbered_records(30401, 30802));
}

// Parts of an earlier, longer split past the last part written are removed, so that none
// passes for this split's overflow; names not exactly of that form stay.
TEST(Graphsplit, RemovesTheLaterPartsOfAnEarlierSplit) {
  e2e::Scratch scratch;
  const std::string input = numbered_records(1, 29400);  // parts 1 to 30
  scratch.write("s30_c4_dom.c", input);
  const std::string earlier = "an earlier split\r\n";
  const char* later_parts[] = {"s30_c4_dom_30.c", "s30_c4_dom_31.c", "s30_c4_dom_45.c",
                               "s30_c4_dom_300.c"};
  const char* kept[] = {"s30_c4_dom_031.c", "s30_c4_dom_31.c.bak", "s30_c4_dom_31.txt",
                        "s30_c4_dom_3x.c", "s28_c4_dom_31.c"};
  for (const char* name : later_parts) scratch.write(name, earlier);
  for (const char* name : kept) scratch.write(name, earlier);
  e2e::Run run = scratch.run("graphsplit");
  tool_run::expect_clean(run);
  EXPECT_TRUE(run.files[part_name(30)] == numbered_records(28401, 29400)) << "part 30 written anew";
  for (int part : {31, 45, 300}) EXPECT_EQ(run.files.count(part_name(part)), 0u) << part;
  for (const char* name : kept) EXPECT_EQ(run.files[name], earlier) << name;
  EXPECT_EQ(run.files.size(), 1u + 30 + std::size(kept));
}

TEST(Graphsplit, EmptyInputGivesPartsOfEmptyLines) {
  e2e::Run run = e2e::run_with("graphsplit", {{"s30_c4_dom.c", ""}});
  tool_run::expect_clean(run);
  e2e::Files expected = {{"s30_c4_dom.c", ""}};
  for (int part = 1; part <= PARTS; ++part)
    expected[part_name(part)] = empty_lines(part_lines(part));
  e2e::expect_files(run, expected);
}

// Lines are copied whole, however long (rows of a 99-vertex record have 297
// characters); any line end is written as CR LF; a short input is filled up with empty
// lines.
TEST(Graphsplit, CopiesLongLinesWholeAndFillsShortInput) {
  std::string long_line = std::string(255, 'a') + "bcd";
  std::string input = long_line + "\n" + "7\r" + std::string(300, 'x') + "\r\n" + "last";
  e2e::Run run = e2e::run_with("graphsplit", {{"s30_c4_dom.c", input}});
  tool_run::expect_clean(run);
  e2e::Files expected = {{"s30_c4_dom.c", input}};
  expected[part_name(1)] =
      crlf({long_line, "7", std::string(300, 'x'), "last"}) + empty_lines(6996);
  for (int part = 2; part <= PARTS; ++part)
    expected[part_name(part)] = empty_lines(part_lines(part));
  e2e::expect_files(run, expected);
}

TEST(Graphsplit, MissingInputCreatesNoPart) {
  e2e::Run run = e2e::run_with("graphsplit", {});
  tool_run::expect_failure(run, 2, "s30_c4_dom.c");
  e2e::expect_files(run, {});
}

// Every part is opened before the first is written: when part 3 cannot be created, no
// part is written and a part of an earlier split stays as it was.
TEST(Graphsplit, PartThatCannotBeCreatedStopsTheRunBeforeAnyPartIsWritten) {
  e2e::Scratch scratch;
  std::string input = numbered_records(1, 2500);
  scratch.write("s30_c4_dom.c", input);
  scratch.write(part_name(1), "part 1 of an earlier split\r\n");
  ASSERT_EQ(::system(("mkdir '" + scratch.file(part_name(3)) + "'").c_str()), 0);
  e2e::Run run = scratch.run("graphsplit");
  tool_run::expect_failure(run, 5, part_name(3));
  e2e::expect_files(run,
                    {{"s30_c4_dom.c", input}, {part_name(1), "part 1 of an earlier split\r\n"}});
}

}  // namespace
