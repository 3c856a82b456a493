#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e.h"
#include "tool_run.h"

using e2e::crlf;

namespace {

// The neighbour rows of the prism (triangles 1 2 3 and 4 5 6 joined by 1-4, 2-5, 3-6), as
// the search programs write them.
const std::vector<std::string> PRISM_ROWS = {"  2  1  1  1  2  3", "  3  3  2  5  4  4",
                                             "  4  5  6  6  6  5"};
// Three of its dominating cycles, so that records of one graph number can be told apart.
const std::vector<std::string> PRISM_CYCLES = {"1 2 3 6 5 4", "1 2 5 4 6 3", "1 3 2 5 6 4"};

// A dominating-cycle record of the prism with cycle `variant`; `row_tail` follows each row
// (blanks, which the reader passes over and the copy keeps).
std::string record(const std::string& number_line, int variant, const std::string& row_tail = "") {
  std::vector<std::string> lines = {number_line, "6"};
  for (const std::string& row : PRISM_ROWS) lines.push_back(row + row_tail);
  lines.emplace_back("6");
  lines.push_back(PRISM_CYCLES.at(variant));
  return crlf(lines);
}
std::string record(long long number) {
  return record(std::to_string(number), static_cast<int>((number % 3 + 3) % 3));
}

std::string records(const std::vector<long long>& numbers) {
  std::string text;
  for (long long n : numbers) text += record(n);
  return text;
}

std::string count_line(int unfound) {
  return "Bolo najdenych 40 dominujucich kruznic, nebolo najdenych " + std::to_string(unfound);
}
std::string pair_count_line(int unfound) {
  return "Bolo najdenych 3 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych " +
         std::to_string(unfound);
}
const std::string TIME_LINE = "Trvalo to celkovo: 00:01:02.03";

// The record file of most cases: graph numbers in file order.
const std::string DOM_FILE = records({3, 5, 10, 17, 23, 42});

struct Case {
  const char* name;
  std::string protocol;
  std::string dom_file;
  std::string selected;
};

// Failure messages name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GraphpickTest : public ::testing::TestWithParam<Case> {};

TEST_P(GraphpickTest, CopiesTheListedRecords) {
  const Case& c = GetParam();
  e2e::Run run =
      e2e::run_with("graphpick", {{"protokol.txt", c.protocol}, {"s30_c4_dom.c", c.dom_file}});
  tool_run::expect_clean(run);
  e2e::expect_files(run, {{"protokol.txt", c.protocol},
                          {"s30_c4_dom.c", c.dom_file},
                          {"s30_c4_dom_vyb.c", c.selected}});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphpickTest,
    ::testing::Values(
        Case{"EmptyList", crlf({count_line(0), TIME_LINE}), DOM_FILE, ""},
        Case{"EmptyLineBeforeTheCountLine", crlf({"", count_line(0), TIME_LINE}), DOM_FILE, ""},
        Case{"SingleBlanks", crlf({"5 17 23", count_line(3), TIME_LINE}), DOM_FILE,
             records({5, 17, 23})},
        Case{"DoubledLeadingAndTrailingBlanks", crlf({"  5  17   23  ", count_line(3), TIME_LINE}),
             DOM_FILE, records({5, 17, 23})},
        // The file's order, not the list's; two list lines; lone LF and CR line ends.
        Case{"FileOrderKept", "23 5\n17\r" + crlf({"", count_line(3), TIME_LINE}), DOM_FILE,
             records({5, 17, 23})},
        Case{"NumberListedTwice", crlf({"17 5 17", "17", count_line(4), TIME_LINE}), DOM_FILE,
             records({5, 17})},
        Case{"NumberAbsentFromTheFile", crlf({"99 42", count_line(2), TIME_LINE}), DOM_FILE,
             records({42})},
        // Each record is copied on its own: two records of one graph both go.
        Case{"RecordsOfOneGraph", crlf({"5", count_line(1), TIME_LINE}),
             record("5", 0) + records({3}) + record("5", 1), record("5", 0) + record("5", 1)},
        Case{"PairSearchProtocol", crlf({"10 3", pair_count_line(2), TIME_LINE}), DOM_FILE,
             records({3, 10})},
        // Numbers after the count line are not part of the list.
        Case{"CountLineEndsTheList", crlf({"5", count_line(1), TIME_LINE, "17 23"}), DOM_FILE,
             records({5})},
        // A run that stopped before its closing lines still names what it had not found.
        Case{"ProtocolWithoutCountLine", crlf({"3 4 5 6 7 8 9 10 11 12", "17"}), DOM_FILE,
             records({3, 5, 10, 17})},
        Case{"ProtocolWithoutAnything", "", DOM_FILE, ""},
        // Numbers of every size select their records, 0 and negative ones too.
        Case{"NumbersOfEverySize",
             crlf({"1000001 -5 2147483647 -2147483648 0 1000000", count_line(6)}),
             records({1000000, 7, 1000001, -5, 3000000, 2147483647, 0, -2147483648LL}),
             records({1000000, 1000001, -5, 2147483647, 0, -2147483648LL})},
        // Any character up to code 32 separates numbers, tabs too.
        Case{"TabSeparatedList", crlf({"5\t17 \t 23\t", count_line(3)}), DOM_FILE,
             records({5, 17, 23})},
        // A list line is read whole: the number that straddles character 255 is 1000017,
        // not 100.
        Case{"LongListLine", crlf({std::string(252, ' ') + "1000017", count_line(1)}),
             records({17, 100, 1000017}), records({1000017})},
        // Records are copied whole: rows of 290 characters and more.
        Case{"LongRecordLines", crlf({"5", count_line(1)}),
             record("5", 0, std::string(290, ' ')) + records({17}),
             record("5", 0, std::string(290, ' '))},
        // Past the end of the record file nothing is read: no record of graph 0 appears.
        Case{"NoRecordsBeyondTheFile", crlf({"0 5", count_line(2)}), records({3, 5}), records({5})},
        Case{"EmptyRecordFile", crlf({"0 5", count_line(2)}), "", ""},
        // The number line is written anew; the other lines are copied as they are.
        Case{"NumberLineWrittenAnew", crlf({"17", count_line(1)}),
             record("  017 extra words", 1) + records({5}) + record("\t17", 2),
             record("17", 1) + record("17", 2)},
        Case{"LastLineWithoutLineEnd", crlf({"5", count_line(1)}),
             records({3}) + record("5", 0).substr(0, record("5", 0).size() - 2), record("5", 0)},
        // A record is what every reader of the file takes for one: a blank line among its
        // rows and lone CR line ends do not put the records after it out of step, and
        // the record is copied as it stands.
        Case{"BlankLineAmongTheRows", crlf({"17 23", count_line(2)}),
             records({5}) + "17\r\n6\r\n" + PRISM_ROWS[0] + "\r\n\r\n" + PRISM_ROWS[1] + "\r\n" +
                 PRISM_ROWS[2] + "\r\n6\r\n1 3 2 5 6 4\r\n" + records({23}),
             "17\r\n6\r\n" + PRISM_ROWS[0] + "\r\n\r\n" + PRISM_ROWS[1] + "\r\n" + PRISM_ROWS[2] +
                 "\r\n6\r\n1 3 2 5 6 4\r\n" + records({23})},
        Case{"LoneCarriageReturns", crlf({"17", count_line(1)}),
             "17\r6\r" + PRISM_ROWS[0] + "\r" + PRISM_ROWS[1] + "\r" + PRISM_ROWS[2] + "\r0\r0\r" +
                 records({23}),
             crlf({"17", "6", PRISM_ROWS[0], PRISM_ROWS[1], PRISM_ROWS[2], "0", "0"})}),
    [](const auto& test) { return std::string(test.param.name); });

// The whole record file is read: the marked records past the 28400th are selected too.
TEST(Graphpick, SelectsFromTheWholeFile) {
  std::string dom_file;
  for (int i = 1; i <= 28402; ++i) dom_file += record(i);
  std::string protocol = crlf({"1 28400 28402", count_line(3), TIME_LINE});
  e2e::Run run =
      e2e::run_with("graphpick", {{"protokol.txt", protocol}, {"s30_c4_dom.c", dom_file}});
  tool_run::expect_clean(run);
  e2e::expect_files(run, {{"protokol.txt", protocol},
                          {"s30_c4_dom.c", dom_file},
                          {"s30_c4_dom_vyb.c", records({1, 28400, 28402})}});
}

// The result files of the five searches on real collections, every graph listed: the
// selection is the file itself, byte for byte.
TEST(Graphpick, SelectionOfEveryGraphIsTheFileItself) {
  for (const char* file :
       {"cyclesearch1-snarks_26/s26_c4_dom.c", "cyclesearch2-snarks_30_first200/s30_c4_dom.c",
        "cyclesearch2x-snarks_30_first4/s30_26251_dom.c",
        "cyclesearch3-snarks_28_slices/s28_c4_dom.c",
        "cyclesearch3x-snarks_30_first20/s30_26251_dom.c"}) {
    SCOPED_TRACE(file);
    const std::string dom_file = e2e::test_data(std::string("cyclesearch/golden/") + file);
    // The number lines: every seventh line from the first.
    std::vector<std::string> numbers;
    for (std::size_t at = 0, line = 0; at < dom_file.size();
         at = dom_file.find("\r\n", at) + 2, ++line) {
      if (line % 7 == 0) numbers.push_back(dom_file.substr(at, dom_file.find("\r\n", at) - at));
    }
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i)
      list += (i == 0 ? "" : i % 10 == 0 ? "\r\n" : " ") + numbers[i];
    const int listed = static_cast<int>(numbers.size());
    const std::string protocol = list + "\r\n" + crlf({count_line(listed), TIME_LINE});
    e2e::Run run =
        e2e::run_with("graphpick", {{"protokol.txt", protocol}, {"s30_c4_dom.c", dom_file}});
    tool_run::expect_clean(run);
    EXPECT_TRUE(run.files["s30_c4_dom_vyb.c"] == dom_file) << listed << " records listed";
  }
}

// Both inputs are opened, and the protocol read, before the output is created: a missing
// input, a list entry that is no number or a list that its count line contradicts leaves
// the selection of an earlier run.
TEST(Graphpick, BadInputLeavesAnEarlierSelection) {
  const std::string earlier = records({3});
  struct Bad {
    e2e::Files inputs;
    int code;
    std::string mentions;
  };
  for (const Bad& bad :
       {Bad{{{"s30_c4_dom.c", DOM_FILE}}, 2, "protokol.txt"},
        Bad{{{"protokol.txt", crlf({"5", count_line(1)})}}, 2, "s30_c4_dom.c"},
        Bad{{{"protokol.txt", crlf({"5 17", "x7 23", count_line(4)})}, {"s30_c4_dom.c", DOM_FILE}},
            106,
            "\"protokol.txt\", line 2: \"x7\" is not a decimal integer"},
        Bad{{{"protokol.txt", crlf({"99999999999", count_line(1)})}, {"s30_c4_dom.c", DOM_FILE}},
            106,
            "\"protokol.txt\", line 1: \"99999999999\""},
        // An entry lost from the list, or the protocol of an all-choices
        // search, which counts its graphs without a cycle but lists none.
        Bad{{{"protokol.txt", crlf({"5 17", count_line(3), TIME_LINE})},
             {"s30_c4_dom.c", DOM_FILE}},
            106,
            "\"protokol.txt\", line 2: the count line says 3 graphs were not found"},
        Bad{{{"protokol.txt", crlf({count_line(2), TIME_LINE})}, {"s30_c4_dom.c", DOM_FILE}},
            106,
            "but the list before it holds 0"},
        // The verifier's report, which shares the name.
        Bad{{{"protokol.txt", crlf({"Vsetky grafy maju platne dominujuce kruznice."})},
             {"s30_c4_dom.c", DOM_FILE}},
            106,
            "\"protokol.txt\", line 1: \"Vsetky\""},
        Bad{{{"protokol.txt",
              crlf({"5", "Bolo najdenych 4 grafov, nebolo najdenych 1", TIME_LINE})},
             {"s30_c4_dom.c", DOM_FILE}},
            106,
            "\"Bolo najdenych 4 grafov, nebolo najdenych 1\" is not the count line of a run "
            "protocol"}}) {
    e2e::Files files = bad.inputs;
    files["s30_c4_dom_vyb.c"] = earlier;
    e2e::Run run = e2e::run_with("graphpick", files);
    tool_run::expect_failure(run, bad.code, bad.mentions);
    e2e::expect_files(run, files);
  }
}

TEST(Graphpick, RecordWithoutNumberStopsAfterTheRecordsBeforeIt) {
  std::string protocol = crlf({"5 17", count_line(2)});
  std::string dom_file = records({5}) + record("g17", 0) + records({17});
  e2e::Run run =
      e2e::run_with("graphpick", {{"protokol.txt", protocol}, {"s30_c4_dom.c", dom_file}});
  tool_run::expect_failure(run, 106, "\"g17\"");
  e2e::expect_files(
      run,
      {{"protokol.txt", protocol}, {"s30_c4_dom.c", dom_file}, {"s30_c4_dom_vyb.c", records({5})}});
}

struct Refused {
  const char* name;
  std::string record;  // record 2 of the file, between graphs 5 and 17
  const char* trace;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class GraphpickRefusedRecord : public ::testing::TestWithParam<Refused> {};

// A record the other readers refuse is refused here too, selected or not: copying by a
// count of lines would put out fragments and take the lines after it for records. The
// selection keeps the records before it, whole.
TEST_P(GraphpickRefusedRecord, StopsTheSelectionNamingTheRecord) {
  const Refused& r = GetParam();
  const std::string protocol = crlf({"5 17 18", count_line(3)});
  const std::string dom_file = records({5}) + r.record + records({17});
  e2e::Run run =
      e2e::run_with("graphpick", {{"protokol.txt", protocol}, {"s30_c4_dom.c", dom_file}});
  tool_run::expect_failure(run, 106, "\"s30_c4_dom.c\", record 2");
  EXPECT_NE(run.out.find(r.trace), std::string::npos) << run.out;
  e2e::expect_files(
      run,
      {{"protokol.txt", protocol}, {"s30_c4_dom.c", dom_file}, {"s30_c4_dom_vyb.c", records({5})}});
}

INSTANTIATE_TEST_SUITE_P(
    Records, GraphpickRefusedRecord,
    ::testing::Values(
        // Four-line collection records where seven-line records belong.
        Refused{
            "CollectionRecords",
            crlf({"18", "2 1 1 1", "3 3 2 2", "4 4 4 3", "19", "2 1 1 1", "3 3 2 2", "4 4 4 3"}),
            "(graph 18): neighbour 3 of vertex 1 in row 1 is outside 1..2"},
        // A blank line between the cycle length and the cycle: line 7 lists nothing.
        Refused{
            "BlankLineBeforeTheCycle",
            crlf({"18", "6", PRISM_ROWS[0], PRISM_ROWS[1], PRISM_ROWS[2], "6", "", "1 2 3 6 5 4"}),
            "(graph 18): line 7 lists 0 cycle vertices, line 6 gives 6"},
        Refused{"CycleLengthZeroWithVertices",
                crlf({"18", "6", PRISM_ROWS[0], PRISM_ROWS[1], PRISM_ROWS[2], "0", "1 2 3 6 5 4"}),
                "(graph 18): cycle length 0, but line 7 is not \"0\""},
        Refused{"NegativeCycleLength",
                crlf({"18", "6", PRISM_ROWS[0], PRISM_ROWS[1], PRISM_ROWS[2], "-6", "1 2 3 6 5 4"}),
                "(graph 18): cycle length -6 is negative"},
        Refused{"NotSymmetric",
                crlf({"18", "6", "  2  1  1  1  2  3", "  3  3  2  5  4  4", "  5  5  6  6  6  5",
                      "6", "1 2 3 6 5 4"}),
                "(graph 18): vertex 1 lists 5 as a neighbour, but 5 does not list 1"},
        Refused{"ByteOrderMark", "\xEF\xBB\xBF" + record("18", 0),
                "record 2, line 8: \"\\xEF\\xBB\\xBF18\" is not a decimal integer"}),
    [](const auto& test) { return std::string(test.param.name); });

// The file ends inside a record: refused at the end, the records before it selected.
TEST(Graphpick, RecordCutShortAtTheEndStops) {
  const std::string protocol = crlf({"5 17", count_line(2)});
  const std::string whole = record("17", 2);
  for (const auto& [lines, trace] :
       {std::pair<std::size_t, std::string>{1, "the file ends before its vertex count"},
        {2, "neighbour 0 of vertex 1 in row 1 is outside 1..6"},
        {5, "the file ends before its cycle length"},
        {6, "the file ends before its cycle (line 7)"}}) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines; ++i) at = whole.find("\r\n", at) + 2;
    const std::string dom_file = records({5}) + whole.substr(0, at);
    e2e::Run run =
        e2e::run_with("graphpick", {{"protokol.txt", protocol}, {"s30_c4_dom.c", dom_file}});
    tool_run::expect_failure(run, 106, "\"s30_c4_dom.c\", record 2 (graph 17): " + trace);
    e2e::expect_files(run, {{"protokol.txt", protocol},
                            {"s30_c4_dom.c", dom_file},
                            {"s30_c4_dom_vyb.c", records({5})}});
  }
}

}  // namespace
