// The five search programs on cubic graphs with cycles of length 3 and 4 through fork
// centres, where the construction of a fork choice may not be defined and a found path
// may not give a dominating cycle: against the literal construction of the reference
// (construction, literal path search, check of the cycle, program run), whole outputs
// byte for byte; and the rows that show what such graphs give.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cycle_search_test_support.h"
#include "e2e/e2e.h"
#include "fork_search.h"
#include "literal_fork_search.h"
#include "literal_path_search.h"
#include "path_search.h"

using e2e::crlf;

namespace {

using cycle_test::Program;
using cycle_test::PROGRAMS;

std::string graphs(const std::string& file) { return e2e::test_data("graphs/" + file); }

// "" when the texts are equal, else the first line where they differ.
std::string first_difference(const std::string& fast, const std::string& literal) {
  if (fast == literal) return "";
  std::istringstream a(fast);
  std::istringstream b(literal);
  std::string line_a;
  std::string line_b;
  for (int line = 1;; ++line) {
    bool more_a = static_cast<bool>(std::getline(a, line_a));
    bool more_b = static_cast<bool>(std::getline(b, line_b));
    if (!more_a || !more_b || line_a != line_b) {
      return "line " + std::to_string(line) + ": [" + (more_a ? line_a : "<end>") + "] against [" +
             (more_b ? line_b : "<end>") + "]";
    }
  }
}

int count_of(const std::string& text, const std::string& word) {
  int count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    ++count;
  }
  return count;
}

// ------------------------------------------------------------ against the reference

struct Collection {
  const char* file;
  bool shuffled;
};

class ProgramsMatchLiteralConstruction : public ::testing::TestWithParam<Collection> {};

TEST_P(ProgramsMatchLiteralConstruction, EveryProgramByteForByte) {
  const Collection& c = GetParam();
  std::string input = graphs(c.file);
  if (c.shuffled) input = cycle_test::shuffled_collection(input, 20261212);
  std::string summary = c.file + std::string(c.shuffled ? " shuffled:" : ":");
  for (const Program& p : PROGRAMS) {
    const cycle_test::ProgramOutput fast =
        cycle_test::run_program_in_process(run_cycle_search, p.data, input, find_dominating_path);
    const cycle_test::ProgramOutput literal = cycle_test::run_program_in_process(
        run_literal_cycle_search, p.data, input, literal_path_search);
    EXPECT_EQ(first_difference(fast.console, literal.console), "") << p.name << ", console";
    EXPECT_EQ(first_difference(fast.result, literal.result), "") << p.name << ", result file";
    EXPECT_EQ(fast.protocol, literal.protocol) << p.name << ", protocol";
    cycle_test::expect_verified(fast.result);
    summary += std::string(" ") + p.name + " " + std::to_string(count_of(fast.console, "Nasla"));
  }
  std::printf("%s\n", summary.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Collections, ProgramsMatchLiteralConstruction,
    ::testing::Values(
        Collection{"cubic_4.c", false}, Collection{"cubic_6.c", false},
        Collection{"cubic_8.c", false}, Collection{"cubic_8.c", true},
        Collection{"cubic_10.c", false}, Collection{"cubic_10.c", true},
        Collection{"cubic_12.c", false}, Collection{"cubic_12.c", true},
        Collection{"cubic_14.c", false}, Collection{"cubic_14.c", true},
        Collection{"cubic_16_slice.c", false}, Collection{"cubic_16_slice.c", true},
        Collection{"cubic_18_slice.c", false}, Collection{"cubic_18_slice.c", true},
        Collection{"cubic_20_slice.c", false}, Collection{"cubic_20_slice.c", true},
        Collection{"cubic_g4_18_slice.c", false}, Collection{"cubic_g4_18_slice.c", true},
        Collection{"cubic_g4_20_slice.c", false}, Collection{"cubic_g4_20_slice.c", true},
        Collection{"cubic_g4_22_slice.c", false}, Collection{"cubic_g4_22_slice.c", true}),
    [](const auto& test) {
      std::string name = test.param.file;
      return name.substr(0, name.find('.')) + (test.param.shuffled ? "_shuffled" : "");
    });

// ------------------------------------------------------------ what such graphs give

// The `index`-th record (from 1) of a test collection.
std::string record_of(const std::string& file, int index) {
  std::istringstream in(graphs(file));
  std::string out;
  std::string line;
  for (int seen = 0; seen < 4 * index && std::getline(in, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (++seen > 4 * (index - 1)) out += line + "\n";
  }
  return out;
}

// Lines 6 and 7 of every record of a result file.
std::vector<std::string> cycle_lines(const std::string& result) {
  std::vector<std::string> lines;
  std::istringstream in(result);
  std::string line;
  for (int i = 0; std::getline(in, line); ++i) {
    if (i % 7 >= 5) lines.push_back(line.substr(0, line.find('\r')));
  }
  return lines;
}

struct Row {
  const char* name;
  const Program& program;
  const char* file;
  int index;
  std::vector<std::string> console;
  std::vector<std::string> cycles;  // lines 6 and 7 of each record
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// Graphs where the programs found no cycle while every fork choice with a short cycle
// through a centre was skipped; each now gets the cycle of the first choice that gives one.
// The built programs are run (under valgrind too, by scripts/valgrind.sh).
class ShortCyclesThroughCentres : public ::testing::TestWithParam<Row> {};

TEST_P(ShortCyclesThroughCentres, GiveTheCycleOfTheFirstGoodChoice) {
  const Row& r = GetParam();
  e2e::Run run =
      e2e::run_with(r.program.name, {{r.program.data.input, record_of(r.file, r.index)}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, crlf(r.console));
  EXPECT_EQ(cycle_lines(run.files[r.program.data.result]), r.cycles);
  cycle_test::expect_verified(run.files[r.program.data.result]);
}

const std::string ONE_FOUND = "2 Nasla sa dominujuca kruznica pre jednu vidlu.";
const std::string TWO_FOUND = "8 Nasla sa dominujuca kruznica pre dve vidly.";
const std::string THREE_FOUND = "3 Nasla sa dominujuca kruznica pre tri vidly.";

INSTANTIATE_TEST_SUITE_P(
    Rows, ShortCyclesThroughCentres,
    ::testing::Values(
        // The smallest graphs with a cycle for one fork that was missed are on 8 vertices.
        // Here centres 1 and 2 give paths whose cycles leave an edge at the centre with no
        // end on them; centre 3 gives a cycle through the other 7 vertices.
        Row{"OneFork8Vertices", PROGRAMS[0], "cubic_8.c", 2, {ONE_FOUND}, {"7", "1 5 8 4 7 2 6"}},
        // Two forks: nothing on 12 vertices or fewer; 68 graphs more on 14 vertices.
        Row{"TwoForks14Vertices",
            PROGRAMS[1],
            "cubic_14.c",
            8,
            {TWO_FOUND},
            {"12", "7 11 3 8 2 9 4 14 6 10 5 13"}},
        Row{"TwoForksEveryPair14Vertices",
            PROGRAMS[2],
            "cubic_14.c",
            8,
            std::vector<std::string>(7, TWO_FOUND),
            {"12", "7 11 3 8 2 9 4 14 6 10 5 13", "12", "5 10 6 13 7 11 3 8 1 9 4 12", "12",
             "9 1 8 2 11 7 14 6 10 5 12 4", "12", "11 2 9 1 8 3 12 5 13 6 14 7", "12",
             "10 1 9 2 8 3 12 5 13 7 14 6", "12", "3 11 2 8 1 10 5 13 7 14 4 12", "12",
             "1 8 3 11 2 9 4 14 6 13 5 10"}},
        // Three forks: nothing on 18 vertices or fewer (every connected cubic graph tried).
        Row{"ThreeForks20Vertices",
            PROGRAMS[3],
            "cubic_g4_20_slice.c",
            3,
            {THREE_FOUND},
            {"17", "14 3 13 2 12 4 15 7 18 8 16 9 20 6 19 1 10"}},
        Row{"ThreeForksEveryTriple20Vertices",
            PROGRAMS[4],
            "cubic_g4_20_slice.c",
            3,
            {THREE_FOUND},
            {"17", "14 3 13 2 12 4 15 7 18 8 16 9 20 6 19 1 10"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
