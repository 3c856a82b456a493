#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e.h"
#include "tool_run.h"

using e2e::crlf;

namespace {

// A 2DBP run protocol as the search programs write it: the list ten to a line, the
// closing line end, the count line and the time line.
std::string protocol(const std::vector<std::string>& list, int found, const std::string& time) {
  std::string text;
  for (std::size_t i = 1; i <= list.size(); ++i) {
    if (i % 10 != 1) text += ' ';
    text += list[i - 1];
    if (i % 10 == 0) text += "\r\n";
  }
  text += "\r\n";
  return text + crlf({"Bolo najdenych " + std::to_string(found) +
                          " dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych " +
                          std::to_string(list.size()),
                      "Trvalo to celkovo: " + time});
}

std::string count_line(int found, int unfound) {
  return "Bolo najdenych " + std::to_string(found) +
         " dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych " + std::to_string(unfound);
}

e2e::Files inputs_of(const std::string& first, const std::string& second,
                     const std::string& third) {
  return {{"protokol_1.txt", first}, {"protokol_2.txt", second}, {"protokol_3.txt", third}};
}

struct Case {
  const char* name;
  e2e::Files inputs;
  std::string merged;
};

// Failure messages name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LogmergeTest : public ::testing::TestWithParam<Case> {};

// The merged protocol is compared whole, its time line included.
TEST_P(LogmergeTest, MergesTheProtocols) {
  const Case& c = GetParam();
  e2e::Run run = e2e::run_with("logmerge", c.inputs);
  tool_run::expect_clean(run);
  e2e::Files expected = c.inputs;
  expected["protokol.txt"] = c.merged;
  e2e::expect_files(run, expected);
  EXPECT_EQ(run.files["protokol.txt"], c.merged);
}

const std::string ZERO = "00:00:00.00";

INSTANTIATE_TEST_SUITE_P(
    Cases, LogmergeTest,
    ::testing::Values(
        // 3 + 0 + 8 numbers: a line of ten, a line of one, then the count line directly.
        Case{"ListsOfThreeNoneAndEight",
             inputs_of(protocol({"1", "2", "3"}, 5, "00:30:00.50"), protocol({}, 7, "01:45:10.60"),
                       protocol({"4", "5", "6", "7", "8", "9", "10", "11"}, 0, ZERO)),
             crlf({"1 2 3 4 5 6 7 8 9 10", "11", count_line(12, 11),
                   "Trvalo to celkovo: 02:15:11.10"})},
        // A list of ten in one input ends with an empty line, which adds nothing.
        Case{"MergedListOfTen",
             inputs_of(protocol({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 1, ZERO),
                       protocol({}, 0, ZERO), protocol({}, 0, ZERO)),
             crlf({"1 2 3 4 5 6 7 8 9 10", count_line(1, 10), "Trvalo to celkovo: " + ZERO})},
        Case{"NoListedGraph",
             inputs_of(protocol({}, 4, ZERO), protocol({}, 0, ZERO), protocol({}, 9, ZERO)),
             crlf({count_line(13, 0), "Trvalo to celkovo: " + ZERO})},
        Case{"TimesOverNinetyNineHours",
             inputs_of(protocol({}, 0, "99:59:59.99"), protocol({}, 0, "99:59:59.99"),
                       protocol({}, 0, "99:59:59.99")),
             crlf({count_line(0, 0), "Trvalo to celkovo: 299:59:59.97"})},
        // A three-digit hour is read as it stands, not as its first two digits.
        Case{"TimeOfAHundredHours",
             inputs_of(protocol({}, 0, "100:00:00.00"), protocol({}, 0, ZERO),
                       protocol({}, 0, "1234:05:06.07")),
             crlf({count_line(0, 0), "Trvalo to celkovo: 1334:05:06.07"})},
        // Tokens are written as plain decimals.
        Case{
            "TokensWrittenAnew",
            inputs_of(protocol({"007", "+7"}, 0, ZERO),
                      crlf({"  -3  05 ", "", count_line(2, 2), "Trvalo to celkovo: 00:00:01.00  "}),
                      protocol({}, 0, ZERO)),
            crlf({"7 7 -3 5", count_line(2, 4), "Trvalo to celkovo: 00:00:01.00"})},
        // Any character up to code 32 separates numbers, tabs too; a list line is read
        // whole, however long.
        Case{"TabsAndALongListLine",
             inputs_of(crlf({"1\t2 \t3", count_line(0, 3), "Trvalo to celkovo: " + ZERO}),
                       crlf({std::string(300, ' ') + "1000000 2000000", count_line(0, 2),
                             "Trvalo to celkovo: " + ZERO}),
                       protocol({}, 0, ZERO)),
             crlf({"1 2 3 1000000 2000000", count_line(0, 5), "Trvalo to celkovo: " + ZERO})},
        // The count line's words may stand apart by more blanks than one.
        Case{"CountLineWithMoreBlanks",
             inputs_of(crlf({"11 12",
                             "Bolo  najdenych 40 dvojic dizjunktnych\tbipartizujucich pareni,  "
                             "nebolo najdenych 2 ",
                             "Trvalo to celkovo: 00:00:10.00"}),
                       protocol({}, 0, ZERO), protocol({}, 0, ZERO)),
             crlf({"11 12", count_line(40, 2), "Trvalo to celkovo: 00:00:10.00"})}),
    [](const auto& test) { return std::string(test.param.name); });

// An input that ends before its count line or its time line is the protocol of a run
// that stopped early: no totals are written from it.
TEST(Logmerge, IncompleteInputStopsWithoutTotals) {
  struct Incomplete {
    std::string second;
    std::string missing;
    std::string merged_so_far;
  };
  for (const Incomplete& c : {Incomplete{crlf({"4 5 6", "7"}), "count line", "1 2 4 5 6 7"},
                              Incomplete{"", "count line", "1 2"},
                              Incomplete{crlf({"4", count_line(1, 1)}), "time line", "1 2 4"}}) {
    e2e::Files inputs = inputs_of(protocol({"1", "2"}, 3, ZERO), c.second, protocol({}, 0, ZERO));
    e2e::Run run = e2e::run_with("logmerge", inputs);
    tool_run::expect_failure(run, 106, "\"protokol_2.txt\" ends");
    EXPECT_NE(run.out.find(c.missing), std::string::npos) << run.out;
    e2e::Files expected = inputs;
    expected["protokol.txt"] = c.merged_so_far;
    e2e::expect_files(run, expected);
  }
}

// The three inputs are opened before the output is created: the merged protocol of an
// earlier run stays as it was.
TEST(Logmerge, MissingInputLeavesAnEarlierMergedProtocol) {
  e2e::Files inputs = {{"protokol_1.txt", protocol({"1", "2"}, 3, ZERO)},
                       {"protokol_2.txt", protocol({"3"}, 1, ZERO)},
                       {"protokol.txt", protocol({"9"}, 1, ZERO)}};
  e2e::Run run = e2e::run_with("logmerge", inputs);
  tool_run::expect_failure(run, 2, "protokol_3.txt");
  e2e::expect_files(run, inputs);
}

struct Refused {
  const char* name;
  std::string second;          // protokol_2.txt
  std::string trace;           // after "\"protokol_2.txt\", line "
  std::string merged = "1 2";  // what the merge wrote before it stopped
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

// The case's protokol_2.txt between two good protocols: the merge stops at it with code
// 106, naming its line, and leaves what it merged before.
void expect_refused(const Refused& r) {
  e2e::Files inputs = inputs_of(protocol({"1", "2"}, 3, ZERO), r.second, protocol({}, 0, ZERO));
  e2e::Run run = e2e::run_with("logmerge", inputs);
  tool_run::expect_failure(run, 106, "\"protokol_2.txt\", line " + r.trace);
  EXPECT_EQ(run.files["protokol.txt"], r.merged);
}

class RefusedNumber : public ::testing::TestWithParam<Refused> {};

// A number that is not one, or is out of range, would be summed or listed as something
// else: the merge stops there, naming the file and the line.
TEST_P(RefusedNumber, StopsTheMergeNamingTheLine) { expect_refused(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Numbers, RefusedNumber,
    ::testing::Values(
        Refused{"CountOutOfRange",
                crlf({"Bolo najdenych 99999999999 dvojic", "Trvalo to celkovo: " + ZERO}),
                "1: the found count \"99999999999\""},
        Refused{"CountNotANumber",
                crlf({"", "Bolo najdenych many dvojic", "Trvalo to celkovo: " + ZERO}),
                "2: the found count \"many\""},
        Refused{"NegativeTime", crlf({count_line(0, 0), "Trvalo to celkovo: -01:00:00.00"}),
                "2: \"-01:00:00.00\" is not an elapsed time"},
        Refused{"MinutesOutOfRange", crlf({count_line(0, 0), "Trvalo to celkovo: 00:75:00.00"}),
                "2: \"00:75:00.00\" is not an elapsed time"},
        Refused{"ListEntryNotANumber",
                crlf({"abc 5", count_line(0, 2), "Trvalo to celkovo: " + ZERO}),
                "1: \"abc\" is not a decimal integer"},
        // Bytes that do not show themselves are shown as \xHH in the report.
        Refused{"ByteOrderMark", "\xEF\xBB\xBF" + protocol({"4"}, 1, ZERO),
                "1: \"\\xEF\\xBB\\xBF4\" is not a decimal integer"},
        Refused{"NoBreakSpaceInTheTime",
                crlf({count_line(0, 0), "Trvalo to celkovo: 00:00:01.00\xA0"}),
                "2: \"00:00:01.00\\xA0\" is not an elapsed time"}),
    [](const auto& test) { return std::string(test.param.name); });

class RefusedProtocol : public ::testing::TestWithParam<Refused> {};

// Only 2DBP protocols are merged, and only whole ones: a cycle search's protocol would
// add its found cycles to the pairs found and list graphs that have a 2DBP, and a list
// that its own count line contradicts has lost or gained entries.
TEST_P(RefusedProtocol, StopsTheMergeNamingTheLine) { expect_refused(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Protocols, RefusedProtocol,
    ::testing::Values(
        Refused{"CycleSearchProtocol",
                crlf({"11 12", "Bolo najdenych 40 dominujucich kruznic, nebolo najdenych 2",
                      "Trvalo to celkovo: " + ZERO}),
                "2: this is the protocol of a dominating-cycle search", "1 2 11 12"},
        // cyclesearch2x writes no list and its count line first.
        Refused{"AllChoicesCycleSearchProtocol",
                crlf({"Bolo najdenych 170 dominujucich kruznic, nebolo najdenych 0",
                      "Trvalo to celkovo: " + ZERO}),
                "1: this is the protocol of a dominating-cycle search"},
        // The verifier's report, which shares the name "protokol.txt".
        Refused{"VerifierReport", crlf({"Vsetky grafy maju platne dominujuce kruznice."}),
                "1: \"Vsetky\" is not a decimal integer"},
        Refused{"CountLineOfNoKnownWording",
                crlf({"11", "Bolo najdenych 4 grafov, nebolo najdenych 1",
                      "Trvalo to celkovo: " + ZERO}),
                "2: \"Bolo najdenych 4 grafov, nebolo najdenych 1\" is not the count line of a run "
                "protocol",
                "1 2 11"},
        Refused{"CountLineWithMoreWords",
                crlf({"11", count_line(4, 1) + " a 3 dalsich", "Trvalo to celkovo: " + ZERO}),
                "2: \"" + count_line(4, 1) + " a 3 dalsich\" is not the count line", "1 2 11"},
        Refused{
            "UnfoundCountNotANumber",
            crlf({"11",
                  "Bolo najdenych 4 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych x",
                  "Trvalo to celkovo: " + ZERO}),
            "2: the unfound count \"x\" is not a number", "1 2 11"},
        Refused{
            "ListLongerThanItsCount",
            crlf({"11 12 13", count_line(4, 2), "Trvalo to celkovo: " + ZERO}),
            "2: the count line says 2 graphs were not found (\"nebolo najdenych 2\"), but the list "
            "before it holds 3",
            "1 2 11 12 13"},
        // An entry lost, a list line of ten with it: its count line still says 21.
        Refused{"ListShorterThanItsCount",
                crlf({"11 12 13 14 15 16 17 18 19 20", "21", count_line(4, 21),
                      "Trvalo to celkovo: " + ZERO}),
                "3: the count line says 21 graphs were not found",
                "1 2 11 12 13 14 15 16 17 18\r\n19 20 21"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Logmerge, TotalsThatDoNotFit32BitsStop) {
  e2e::Files inputs =
      inputs_of(protocol({}, 2147483647, ZERO), protocol({}, 1, ZERO), protocol({}, 0, ZERO));
  e2e::Run run = e2e::run_with("logmerge", inputs);
  tool_run::expect_failure(run, 106, "protokol_2.txt");
  // Stopped before its first list entry: no merged protocol is left.
  e2e::expect_files(run, inputs);
}

}  // namespace
