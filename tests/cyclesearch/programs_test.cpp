// The five search programs end to end: what they leave in their folder and print, against
// the same programs built on the literal path search, against stored outputs of those
// literal programs on the larger collections, and in the cases their behaviour names.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cycle_search_test_support.h"
#include "e2e/e2e.h"
#include "fork_search.h"

using cycle_test::expect_verified;
using e2e::crlf;

namespace {

using cycle_test::Program;
using cycle_test::PROGRAMS;

// Looks up PROGRAMS by exact name. An unknown name throws, so the test that asked for it fails
// with the exception and never runs another program in its place.
const Program& program_named(const std::string& name) {
  for (const auto& p : PROGRAMS) {
    if (name == p.name) return p;
  }
  throw std::runtime_error("no program " + name);
}

std::string graphs(const char* file) { return e2e::test_data(std::string("graphs/") + file); }

// The lines of a text with CR LF ends.
std::vector<std::string> lines_of(const std::string& text) {
  // Splits at each CR LF and drops the separator. "a\r\n\r\nb\r\n" gives "a", "" and "b"; a
  // closing CR LF adds no empty line, and an empty text gives no lines.
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find("\r\n", pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// ------------------------------------------------------------ against the literal programs

struct Comparison {
  // Name of the executable under test, also looked up in PROGRAMS for its file names.
  const char* program;
  const char* collection;
  bool shuffled;
  // Handed to every_nth_record together with the collection text, so larger collections are
  // thinned before the run.
  int stride;
};

class MatchesLiteralProgram : public ::testing::TestWithParam<Comparison> {};

// Both executables get the same single input file. The fast run's stdout must equal the
// reference's byte for byte, and the reference run's files serve as the expected set.
TEST_P(MatchesLiteralProgram, SameFilesAndConsole) {
  const Comparison& c = GetParam();
  const Program& p = program_named(c.program);
  std::string input = cycle_test::every_nth_record(graphs(c.collection), c.stride);
  // The seed is fixed, so the shuffled input is the same on every run. It is built once, so both
  // programs below see identical text.
  if (c.shuffled) input = cycle_test::shuffled_collection(input, 7);
  e2e::Run fast = e2e::run_with(p.name, {{p.data.input, input}});
  e2e::Run literal = e2e::run_with(std::string(p.name) + "_literal", {{p.data.input, input}});
  // Only the fast program's exit code is checked; the reference counts here only through its
  // output and files.
  EXPECT_EQ(fast.exit_code, 0);
  EXPECT_EQ(fast.out, literal.out);
  e2e::expect_files(fast, literal.files);
  // Besides agreeing with the reference, the result file must pass the cycle verifier on its own.
  expect_verified(fast.files[p.data.result]);
}

INSTANTIATE_TEST_SUITE_P(Collections, MatchesLiteralProgram,
                         ::testing::Values(Comparison{"cyclesearch1", "cubic_g5_14.c", false, 1},
                                           Comparison{"cyclesearch1", "cubic_g5_16.c", true, 1},
                                           Comparison{"cyclesearch2", "cubic_g5_18.c", false, 3},
                                           Comparison{"cyclesearch2", "cubic_g5_18.c", true, 3},
                                           Comparison{"cyclesearch2x", "cubic_g5_16.c", false, 1},
                                           Comparison{"cyclesearch2x", "cubic_g5_16.c", true, 1},
                                           Comparison{"cyclesearch3", "snarks_26.c", false, 7},
                                           Comparison{"cyclesearch3", "snarks_26.c", true, 7},
                                           Comparison{"cyclesearch3x", "snarks_26.c", false, 20},
                                           Comparison{"cyclesearch3x", "snarks_26.c", true, 20}),
                         [](const auto& test) {
                           // Program and collection are joined and cut at the first dot. Program
                           // names in these rows have none, so the cut falls at the collection's
                           // extension: cyclesearch1 with cubic_g5_14.c gives
                           // cyclesearch1_cubic_g5_14. Shuffled rows add _shuffled, so each row
                           // gets a distinct name.
                           std::string name =
                               std::string(test.param.program) + "_" + test.param.collection;
                           name = name.substr(0, name.find('.'));
                           return name + (test.param.shuffled ? "_shuffled" : "");
                         });

// The same with the unbounded reference, on the larger collections whose reduced graphs the
// literal search cannot hold: 24 to 32 vertices (28-vertex snarks: one fork leaves 24;
// 30: 26 and 22; 36: 32, 28 and 24).
class MatchesUnboundedProgram : public ::testing::TestWithParam<Comparison> {};

TEST_P(MatchesUnboundedProgram, SameFilesAndConsole) {
  const Comparison& c = GetParam();
  const Program& p = program_named(c.program);
  std::string input = cycle_test::every_nth_record(graphs(c.collection), c.stride);
  // Seed 11 differs from the literal comparison's 7, so the two suites shuffle differently.
  if (c.shuffled) input = cycle_test::shuffled_collection(input, 11);
  e2e::Run fast = e2e::run_with(p.name, {{p.data.input, input}});
  // Same checks as the literal comparison, against the executable named with the _unbounded
  // suffix.
  e2e::Run unbounded = e2e::run_with(std::string(p.name) + "_unbounded", {{p.data.input, input}});
  EXPECT_EQ(fast.exit_code, 0);
  EXPECT_EQ(fast.out, unbounded.out);
  e2e::expect_files(fast, unbounded.files);
  expect_verified(fast.files[p.data.result]);
}

// On the 28- and 30-vertex collections, the all-choices programs get the largest strides (1450 and
// 100), since they write a record for each successful choice.
INSTANTIATE_TEST_SUITE_P(
    Collections, MatchesUnboundedProgram,
    ::testing::Values(Comparison{"cyclesearch1", "snarks_28.c", false, 290},
                      Comparison{"cyclesearch1", "snarks_30_first200.c", true, 40},
                      Comparison{"cyclesearch1", "snarks_36_first10.c", false, 5},
                      Comparison{"cyclesearch2", "snarks_28.c", true, 290},
                      Comparison{"cyclesearch2", "snarks_30_first200.c", false, 20},
                      Comparison{"cyclesearch2", "snarks_36_first10.c", true, 1},
                      Comparison{"cyclesearch2x", "snarks_28.c", false, 1450},
                      Comparison{"cyclesearch2x", "snarks_30_first200.c", true, 100},
                      Comparison{"cyclesearch2x", "snarks_36_first10.c", false, 10},
                      Comparison{"cyclesearch3", "snarks_28.c", false, 290},
                      Comparison{"cyclesearch3", "snarks_30_first200.c", true, 20},
                      Comparison{"cyclesearch3", "snarks_36_first10.c", false, 1},
                      Comparison{"cyclesearch3x", "snarks_28.c", true, 1450},
                      Comparison{"cyclesearch3x", "snarks_30_first200.c", false, 100},
                      Comparison{"cyclesearch3x", "snarks_36_first10.c", true, 5}),
    [](const auto& test) {
      std::string name = std::string(test.param.program) + "_" + test.param.collection;
      name = name.substr(0, name.find('.'));
      return name + (test.param.shuffled ? "_shuffled" : "");
    });

// ------------------------------------------------------------ against stored outputs

std::vector<std::string> golden_cases() {
  std::vector<std::string> cases;
  // Each entry of this folder is one stored case. Its name is also the test name and, up to its
  // first '-', the program name.
  std::string dir = e2e::test_data_dir() + "/cyclesearch/golden";
  // A folder that cannot be opened gives no cases rather than an error.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* entry = readdir(d)) {
      // Skips "." and "..", and any other name starting with a dot.
      if (entry->d_name[0] != '.') cases.push_back(entry->d_name);
    }
    closedir(d);
  }
  // readdir order is unspecified; sorting keeps the list of tests and their order stable.
  std::sort(cases.begin(), cases.end());
  return cases;
}

// The input of a stored case: the records its input.txt names ("snarks_28.c 1-300,1101-1200")
// of a test collection.
std::string stored_input(const std::string& folder) {
  // input.txt holds two words: the collection file, then a comma list of record ranges.
  std::istringstream naming(e2e::test_data(folder + "/input.txt"));
  std::string source;
  std::string ranges;
  naming >> source >> ranges;
  std::vector<std::string> lines = lines_of(graphs(source.c_str()));
  std::string input;
  std::istringstream parts(ranges);
  for (std::string range; std::getline(parts, range, ',');) {
    const int first = std::stoi(range.substr(0, range.find('-')));
    const int last = std::stoi(range.substr(range.find('-') + 1));
    // The chosen lines are joined again with CR LF ends, in the order the ranges are listed.
    input += crlf({lines.begin() + 4 * (first - 1), lines.begin() + 4 * last});
  }
  return input;
}

class MatchesStoredLiteralOutput : public ::testing::TestWithParam<std::string> {};

TEST_P(MatchesStoredLiteralOutput, SameFilesAndConsole) {
  const std::string folder = "cyclesearch/golden/" + GetParam();
  // The folder name up to its first '-' picks the program; its input, result and protocol file
  // names then come from PROGRAMS.
  const Program& p = program_named(GetParam().substr(0, GetParam().find('-')));
  e2e::Files expected;
  expected[p.data.input] = stored_input(folder);
  // Only the result and protocol are stored. The input is rebuilt from input.txt, and it too must
  // be left unchanged by the run.
  for (const char* name : {p.data.result, p.data.protocol}) {
    expected[name] = e2e::test_data(folder + "/" + name);
  }
  e2e::Run run = e2e::run_with(p.name, {{p.data.input, expected[p.data.input]}});
  EXPECT_EQ(run.exit_code, 0);
  // stdout is compared raw against stdout.txt, with no masking.
  EXPECT_EQ(run.out, e2e::test_data(folder + "/stdout.txt"));
  e2e::expect_files(run, expected);
  expect_verified(run.files[p.data.result]);
}

INSTANTIATE_TEST_SUITE_P(Samples, MatchesStoredLiteralOutput, ::testing::ValuesIn(golden_cases()),
                         [](const auto& test) {
                           std::string name = test.param;
                           // gtest accepts only letters, digits and underscores in parameter
                           // names, so dashes from folder names become underscores.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// ------------------------------------------------------------ named behaviour

std::string petersen_numbered(int number) {
  // Keeps the Petersen record from its first CR LF on and puts the given number in place of the
  // first line, so petersen_numbered(7) starts with "7\r\n" followed by the rest of the record.
  std::string g = graphs("cubic_g5_10.c");
  return std::to_string(number) + g.substr(g.find("\r\n"));
}

TEST(TwoForkSearch, PetersenHasNoPairFarEnoughApart) {
  // cyclesearch2 reads s30_c4.c. This test then reads its result from s30_c4_dom.c and its summary
  // from protokol.txt.
  e2e::Run run = e2e::run_with("cyclesearch2", {{"s30_c4.c", petersen_numbered(7)}});
  EXPECT_EQ(run.out, crlf({"Pre 7 nebolo nic najdene!"}));
  std::vector<std::string> record = lines_of(run.files["s30_c4_dom.c"]);
  // A result record is seven lines: the first is the graph number, the sixth the cycle length, the
  // seventh the cycle. With nothing found, both of the last two are "0".
  ASSERT_EQ(record.size(), 7u);
  EXPECT_EQ(record[0], "7");
  EXPECT_EQ(record[5], "0");
  EXPECT_EQ(record[6], "0");
  // The protocol lists the unfound graph numbers first, then the counts; the duration is masked
  // before comparing.
  EXPECT_EQ(e2e::without_duration(run.files["protokol.txt"]),
            crlf({"7", "Bolo najdenych 0 dominujucich kruznic, nebolo najdenych 1",
                  "Trvalo to celkovo: <time>"}));
}

TEST(OneForkSearch, PetersenSucceedsAtTheFirstCentre) {
  e2e::Run run = e2e::run_with("cyclesearch1", {{"s26_c4.c", petersen_numbered(7)}});
  EXPECT_EQ(run.out, crlf({"7 Nasla sa dominujuca kruznica pre jednu vidlu."}));
  std::vector<std::string> record = lines_of(run.files["s26_c4_dom.c"]);
  ASSERT_EQ(record.size(), 7u);
  // 9 of the 10 vertices, that is every vertex but the fork centre.
  EXPECT_EQ(record[5], "9");
  std::istringstream cycle(record[6]);
  std::vector<int> vertices;
  for (int v; cycle >> v;) vertices.push_back(v);
  ASSERT_EQ(vertices.size(), 9u);
  EXPECT_EQ(std::count(vertices.begin(), vertices.end(), 1), 0) << "vertex 1 is the centre";
  // The neighbours of vertex 1 are 4, 7 and 10: the cycle starts at 2.
  EXPECT_EQ(vertices[0], 2);
  // With nothing unfound the list is empty, so the protocol opens with an empty line.
  EXPECT_EQ(e2e::without_duration(run.files["protokol.txt"]),
            crlf({"", "Bolo najdenych 1 dominujucich kruznic, nebolo najdenych 0",
                  "Trvalo to celkovo: <time>"}));
}

class UnfoundList : public ::testing::TestWithParam<int> {};

TEST_P(UnfoundList, TenToALine) {
  // Graph numbers run from 101 upwards, one Petersen record each, and the two-fork search finds
  // none of them.
  const int count = GetParam();
  std::string input;
  std::string list;
  for (int i = 1; i <= count; ++i) {
    input += petersen_numbered(100 + i);
    // No space before the first number of a line, which is at i = 1, 11 and 21.
    if (i % 10 != 1) list += ' ';
    list += std::to_string(100 + i);
    // A line ends after each tenth number: count 11 gives "101 … 110\r\n111", and count 10 already
    // ends the list with CR LF.
    if (i % 10 == 0) list += "\r\n";
  }
  e2e::Run run = e2e::run_with("cyclesearch2", {{"s30_c4.c", input}});
  // One more CR LF closes the list, so for count 10 an empty line follows the ten numbers; count
  // 23 gives lines of 10, 10 and 3.
  EXPECT_EQ(
      e2e::without_duration(run.files["protokol.txt"]),
      list + "\r\n" +
          crlf({"Bolo najdenych 0 dominujucich kruznic, nebolo najdenych " + std::to_string(count),
                "Trvalo to celkovo: <time>"}));
}

// 10 fills exactly one line, 11 spills one number, and 23 leaves a partial third line.
INSTANTIATE_TEST_SUITE_P(Counts, UnfoundList, ::testing::Values(10, 11, 23),
                         [](const auto& test) { return "unfound_" + std::to_string(test.param); });

TEST(EveryChoiceSearch, ARecordForEverySuccessfulPair) {
  // The stride thins the collection to the graph searched below; the checks after the run require
  // all its records to describe that one graph.
  std::string one_snark = cycle_test::every_nth_record(graphs("snarks_30_first200.c"), 1000);
  // This program reads s30_26251.c and writes s30_26251_dom.c and protokol_26251.txt.
  e2e::Run run = e2e::run_with("cyclesearch2x", {{"s30_26251.c", one_snark}});
  std::vector<std::string> lines = lines_of(run.files["s30_26251_dom.c"]);
  ASSERT_EQ(lines.size() % 7, 0u);
  const std::size_t records = lines.size() / 7;
  ASSERT_GT(records, 1u);
  for (std::size_t r = 1; r < records; ++r) {
    // Every later record repeats the first five lines of the first, so the records differ only in
    // cycle length and cycle.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(lines[7 * r + i], lines[i]) << "record " << r;
  }
  std::vector<std::string> console = lines_of(run.out);
  // One console line per record written.
  EXPECT_EQ(console.size(), records);
  EXPECT_EQ(console[0], "1 Nasla sa dominujuca kruznica pre dve vidly.");
  // The found count equals the number of records, and unlike the other programs no line precedes
  // the counts.
  EXPECT_EQ(e2e::without_duration(run.files["protokol_26251.txt"]),
            crlf({"Bolo najdenych " + std::to_string(records) +
                      " dominujucich kruznic, nebolo najdenych 0",
                  "Trvalo to celkovo: <time>"}));
}

TEST(EveryChoiceSearch, OneEmptyRecordForAGraphWithoutCycle) {
  // Both all-choices programs, each with the file names PROGRAMS gives it.
  for (const char* name : {"cyclesearch2x", "cyclesearch3x"}) {
    const Program& p = program_named(name);
    e2e::Run run = e2e::run_with(name, {{p.data.input, petersen_numbered(5)}});
    EXPECT_EQ(run.out, crlf({"Pre 5 nebolo nic najdene!"})) << name;
    std::vector<std::string> record = lines_of(run.files[p.data.result]);
    ASSERT_EQ(record.size(), 7u) << name;
    // Cycle length and cycle are both "0".
    EXPECT_EQ(record[5] + record[6], "00") << name;
    // The single graph is counted as unfound.
    EXPECT_NE(run.files[p.data.protocol].find("nebolo najdenych 1\r\n"), std::string::npos);
  }
}

TEST(EveryChoiceSearch, AFallbackStartBeginsTheWrittenCycle) {
  // In snark 3 on 28 vertices the choice 1, 11, 14 leaves every reduced vertex at an
  // exception pair; the search starts at 6, at distance 2 from 14 and 3 from 11.
  std::vector<std::string> collection = lines_of(graphs("snarks_28.c"));
  std::string input = crlf({collection.begin() + 8, collection.begin() + 12});
  e2e::Run run = e2e::run_with("cyclesearch3x", {{"s30_26251.c", input}});
  std::vector<std::string> lines = lines_of(run.files["s30_26251_dom.c"]);
  bool found = false;
  for (std::size_t r = 0; r + 7 <= lines.size(); r += 7) {
    std::istringstream cycle(lines[r + 6]);
    std::vector<int> vertices;
    for (int v; cycle >> v;) vertices.push_back(v);
    // Indexed by vertex number 1 to 28; slot 0 is unused.
    std::vector<bool> on_cycle(29, false);
    for (int v : vertices) on_cycle[v] = true;
    std::vector<int> off;
    // Built in ascending order, so it compares directly with the sorted triple below.
    for (int v = 1; v <= 28; ++v) {
      if (!on_cycle[v]) off.push_back(v);
    }
    // Only the record whose cycle leaves out exactly 1, 11 and 14 is checked; the other records
    // are ignored.
    if (off == std::vector<int>{1, 11, 14}) {
      found = true;
      EXPECT_EQ(vertices[0], 6);
    }
  }
  EXPECT_TRUE(found) << "the choice 1, 11, 14 gives a cycle";
}

// What an empty input leaves: an empty result file and the protocol's closing lines.
struct EmptyRun {
  const char* program;
  // What the protocol holds before the closing lines: an empty line, except for cyclesearch2x,
  // which writes nothing there.
  const char* protocol_opening;
};

class EmptyInput : public ::testing::TestWithParam<EmptyRun> {};

TEST_P(EmptyInput, EmptyResultAndTheClosingLines) {
  const Program& p = program_named(GetParam().program);
  // An empty line and a line of two spaces: blank lines make no record, so nothing is searched.
  e2e::Run run = e2e::run_with(p.name, {{p.data.input, "\r\n  \r\n"}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "");
  // The input must come back unchanged, and the result file must exist but be empty.
  e2e::expect_files(
      run, {{p.data.input, "\r\n  \r\n"},
            {p.data.result, ""},
            {p.data.protocol, std::string(GetParam().protocol_opening) +
                                  crlf({"Bolo najdenych 0 dominujucich kruznic, nebolo najdenych 0",
                                        "Trvalo to celkovo: <time>"})}});
}

INSTANTIATE_TEST_SUITE_P(Programs, EmptyInput,
                         ::testing::Values(EmptyRun{"cyclesearch1", "\r\n"},
                                           EmptyRun{"cyclesearch2", "\r\n"},
                                           EmptyRun{"cyclesearch2x", ""},
                                           EmptyRun{"cyclesearch3", "\r\n"},
                                           EmptyRun{"cyclesearch3x", "\r\n"}),
                         [](const auto& test) { return std::string(test.param.program); });

// ------------------------------------------------------------ failures

class MissingInput : public ::testing::TestWithParam<const char*> {};

// The input is opened before anything is created: the results of an earlier run stay.
TEST_P(MissingInput, LeavesTheFilesOfAnEarlierRun) {
  // The run gets only old result and protocol files, so its input file is absent.
  const Program& p = program_named(GetParam());
  const e2e::Files earlier = {{p.data.result, "earlier result\r\n"},
                              {p.data.protocol, "earlier protocol\r\n"}};
  e2e::Run run = e2e::run_with(p.name, earlier);
  // Exit code 2 and the first output line are fixed, and the output must also name the missing
  // input file.
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out.substr(0, run.out.find("\r\n")), "Runtime error 2 at $00401A10");
  EXPECT_NE(run.out.find(p.data.input), std::string::npos) << run.out;
  // Both earlier files keep their contents, so neither was truncated or rewritten.
  e2e::expect_files(run, earlier);
}

INSTANTIATE_TEST_SUITE_P(Programs, MissingInput,
                         ::testing::Values("cyclesearch1", "cyclesearch2", "cyclesearch2x",
                                           "cyclesearch3", "cyclesearch3x"),
                         [](const auto& test) { return std::string(test.param); });

// The generalized Petersen graph GP(k, 2) as a collection record: outer cycle 1..k, inner
// vertices k+1..2k with k+1+i joined to k+1+(i+2 mod k), spoke i+1 to k+1+i. Cubic, girth 5.
std::string generalized_petersen(int number, int k) {
  // Adjacency lists indexed 1 to 2k; slot 0 is unused.
  std::vector<std::vector<int>> around(2 * k + 1);
  auto join = [&](int a, int b) {
    around[a].push_back(b);
    around[b].push_back(a);
  };
  // Each i adds an outer edge, an inner edge two steps on, and a spoke. For k = 5, vertex 1 gets 2
  // (i = 0), 6 (its spoke) and 5 (i = 4, wrapping to 1).
  for (int i = 0; i < k; ++i) {
    join(1 + i, 1 + (i + 1) % k);
    join(k + 1 + i, k + 1 + (i + 2) % k);
    join(1 + i, k + 1 + i);
  }
  // rows[slot] holds, for vertices 1 to 2k in order, each vertex's slot-th smallest neighbour;
  // vertex 1 of GP(5, 2) gives 2, 5 and 6 down the three rows.
  std::vector<std::string> rows(3);
  for (int v = 1; v <= 2 * k; ++v) {
    std::sort(around[v].begin(), around[v].end());
    for (int slot = 0; slot < 3; ++slot) {
      // A space goes before every entry except vertex 1's.
      if (v > 1) rows[slot] += ' ';
      rows[slot] += std::to_string(around[v][slot]);
    }
  }
  return crlf({std::to_string(number), rows[0], rows[1], rows[2]});
}

// The records of a family collection with these graph numbers.
std::string family_records(const char* file, const std::vector<std::string>& numbers) {
  // Reads four-line records. getline strips only the LF, which is put back, so each line keeps its
  // CR.
  std::istringstream in(e2e::test_data(std::string("families/") + file));
  std::string records;
  for (std::string line; std::getline(in, line);) {
    std::string record = line + "\n";
    for (int i = 0; i < 3 && std::getline(in, line); ++i) record += line + "\n";
    // The first line up to its CR is the graph number. Kept records follow the file's order, not
    // the order of numbers.
    if (std::find(numbers.begin(), numbers.end(), record.substr(0, record.find('\r'))) !=
        numbers.end()) {
      records += record;
    }
  }
  return records;
}

TEST(GraphBeyondTheFormat, StopsWith106KeepingEarlierRecords) {
  // The searches take every graph a record holds; a graph of 100 vertices is none.
  std::string input = petersen_numbered(3) + generalized_petersen(1, 50);
  e2e::Run run = e2e::run_with("cyclesearch1", {{"s26_c4.c", input}});
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_EQ(
      run.out.rfind("3 Nasla sa dominujuca kruznica pre jednu vidlu.\r\nRuntime error 106 at $", 0),
      0u)
      << run.out;
  EXPECT_NE(run.out.find("more than 99"), std::string::npos) << run.out;
  std::vector<std::string> lines = lines_of(run.files["s26_c4_dom.c"]);
  // The result holds record 3 whole and nothing from the 100-vertex record.
  ASSERT_EQ(lines.size(), 7u) << "the earlier record whole, nothing of the refused one";
  EXPECT_EQ(lines[0], "3");
  // After the failure the protocol is left empty.
  EXPECT_EQ(run.files["protokol.txt"], "") << "no closing lines after a failure";
}

TEST(ReducedGraphOf32Vertices, IsSearched) {
  // One fork of a 36-vertex snark leaves 32 vertices, the most a search takes.
  std::string input = cycle_test::every_nth_record(graphs("snarks_36_first10.c"), 10);
  e2e::Run run = e2e::run_with("cyclesearch1", {{"s26_c4.c", input}});
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> lines = lines_of(run.files["s26_c4_dom.c"]);
  ASSERT_EQ(lines.size(), 7u);
  // Cycle length 35 of the 36 vertices.
  EXPECT_EQ(lines[5], "35") << "every vertex but the fork centre";
  expect_verified(run.files["s26_c4_dom.c"]);
}

// Graphs of up to 92 vertices, reduced graphs of up to 88: every program writes its records
// (a record per cycle for the all-choices ones), whose cycles the verifier accepts and leave
// out exactly the fork centres, and stops with code 106 nowhere.
TEST(LargeGraphs, AreSearchedAtEverySize) {
  // Flower snarks on 20, 44, 76 and 92 vertices: vertex sets of 32, 64 and 128 bits. The
  // all-choices programs take the two smaller ones, to keep the test short.
  const std::string all = family_records("flower.c", {"5", "11", "19", "23"});
  // The all-choices programs get only graphs 5 and 11.
  const std::string smaller = family_records("flower.c", {"5", "11"});
  for (const Program& p : PROGRAMS) {
    // Each failure message carries the program name.
    SCOPED_TRACE(p.name);
    e2e::Run run = e2e::run_with(p.name, {{p.data.input, p.data.every_choice ? smaller : all}});
    ASSERT_EQ(run.exit_code, 0) << run.out;
    const std::vector<std::string> lines = lines_of(run.files[p.data.result]);
    ASSERT_EQ(lines.size() % 7, 0u);
    // At least one record per input graph: four, or two for the all-choices programs.
    EXPECT_GE(lines.size(), 7u * (p.data.every_choice ? 2 : 4));
    for (std::size_t r = 0; r < lines.size(); r += 7) {
      // A record with length 0 found no cycle and is skipped.
      if (lines[r + 5] == "0") continue;
      // A found cycle's length must be exactly the program's fork count less than the record's
      // second line, read as a number.
      EXPECT_EQ(std::stoi(lines[r + 5]), std::stoi(lines[r + 1]) - p.data.forks)
          << "graph " << lines[r];
    }
    expect_verified(run.files[p.data.result]);
  }
}

}  // namespace
