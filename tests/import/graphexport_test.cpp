// graphexport: collections and dominating-cycle files to graph6, the round trip through
// graphimport, and the records it must refuse.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/e2e.h"
#include "tool_run.h"

using e2e::crlf;
using e2e::test_data;
using import_test::run_tool;

namespace {

TEST(GraphExport, RoundTripGivesBackEveryCommittedCollection) {
  e2e::Scratch scratch;
  for (const char* name :
       {"cubic_g5_10.c", "cubic_g5_12.c", "cubic_g5_14.c", "cubic_g5_16.c", "cubic_g5_18.c",
        "cubic_g5_20.c", "snarks_26.c", "snarks_28.c", "snarks_30_first200.c"}) {
    const std::string collection = test_data(std::string("graphs/") + name);
    scratch.write("in.c", collection);
    const auto exported = run_tool(scratch, "graphexport", {"-q", "in.c"});
    ASSERT_EQ(exported.exit_code, 0) << name << exported.err;
    const auto imported = run_tool(scratch, "graphimport", {"-q"}, exported.out);
    ASSERT_EQ(imported.exit_code, 0) << name << imported.err;
    EXPECT_TRUE(imported.out == collection) << name << " does not come back unchanged";
  }
}

TEST(GraphExport, WritesWhatGengWrote) {
  e2e::Scratch scratch;
  // The girth-5 collection was made from this geng output; the cubic graphs on 12
  // vertices go in and come back out through standard input.
  scratch.write("in.c", test_data("graphs/cubic_g5_14.c"));
  const auto girth5 = run_tool(scratch, "graphexport", {"in.c"});
  EXPECT_EQ(girth5.out, test_data("import/geng_cubic_g5_14.g6"));
  EXPECT_EQ(girth5.err, "graphexport: 9 graphs written\n");

  const auto imported =
      run_tool(scratch, "graphimport", {"-q"}, test_data("import/geng_cubic_12.g6"));
  const auto piped = run_tool(scratch, "graphexport", {"-q"}, imported.out);
  EXPECT_EQ(piped.exit_code, 0) << piped.err;
  EXPECT_EQ(piped.out, test_data("import/geng_cubic_12.g6"));

  scratch.write("in.c", test_data("import/prism98.c"));
  EXPECT_EQ(run_tool(scratch, "graphexport", {"-q", "in.c"}).out, test_data("import/prism98.g6"));
}

// cycles.c: graph 1 twice (two cycles, as the all-choices search writes it), graph 7
// without a cycle, graphs 2 and 3.
TEST(GraphExport, DominatingCycleFileGivesEachGraphOnce) {
  e2e::Scratch scratch;
  scratch.write("cycles.c", test_data("import/cycles.c"));
  const auto all = run_tool(scratch, "graphexport", {"cycles.c"});
  EXPECT_EQ(all.exit_code, 0) << all.err;
  EXPECT_EQ(all.out, test_data("import/cycles_export.g6"));
  EXPECT_EQ(all.err, "graphexport: 4 graphs written\n");

  const auto without =
      run_tool(scratch, "graphexport", {"--without-cycle"}, test_data("import/cycles.c"));
  EXPECT_EQ(without.exit_code, 0) << without.err;
  EXPECT_EQ(without.out, test_data("import/cycles_without_cycle.g6"));

  scratch.write("graphs.c", test_data("graphs/cubic_g5_10.c"));
  const auto collection = run_tool(scratch, "graphexport", {"--without-cycle", "graphs.c"});
  EXPECT_EQ(collection.exit_code, 1);
  EXPECT_EQ(collection.out, "");
  EXPECT_EQ(collection.err,
            "graphexport: --without-cycle needs a dominating-cycle file; graphs.c is a graph "
            "collection\n");
}

TEST(GraphExport, EmptyInputWritesNothing) {
  e2e::Scratch scratch;
  const auto outcome = run_tool(scratch, "graphexport", {}, "\r\n\r\n");
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.out, "");
}

const std::string K4_RECORD = crlf({"1", "2 1 1 1", "3 3 2 2", "4 4 4 3"});

struct BadRecord {
  const char* name;
  std::string second_record;
  std::string message;  // after "in.c, record 2 (graph 2): "
  // 1: a message of the tool's own; 106: a record that is not one of the layout, refused
  // by the shared record reader with the failure report (on standard error).
  int code = 1;
};

// The first record is K4 and is written before the second one stops the run.
const std::vector<BadRecord> BAD_RECORDS = {
    {"asymmetric", crlf({"2", "2 1 1 1 2 3", "3 3 2 5 4 4", "5 5 6 6 6 5"}),
     "vertex 1 lists 5 as a neighbour, but 5 does not list 1", 106},
    {"neighbour_twice", crlf({"2", "2 1 1 1", "2 3 2 2", "4 4 4 3"}),
     "vertex 1 lists neighbour 2 twice", 106},
    {"loop", crlf({"2", "1 1 1 1", "3 3 2 2", "4 4 4 3"}), "vertex 1 lists itself as a neighbour",
     106},
    {"cycle_record_vertex_count", crlf({"2", "100", "", "", "", "0", "0"}),
     "vertex count 100 is outside 1..99", 106},
    {"cycle_record_neighbour",
     crlf({"2", "4", "  2  1  1  1", "  3  3  2  2", "  4  4  9  3", "0", "0"}),
     "neighbour 9 of vertex 3 in row 3 is outside 1..4", 106},
    {"cycle_record_asymmetric",
     crlf({"2", "4", "  2  1  1  1", "  3  3  2  2", "  4  4  4  2", "0", "0"}),
     "vertex 3 lists 4 as a neighbour, but 4 does not list 3", 106},
    {"cycle_record_length",
     crlf({"2", "4", "  2  1  1  1", "  3  3  2  2", "  4  4  4  3", "5", "1 2 3 4 1"}),
     "cycle length 5 is outside 0..4"},
    {"cycle_record_cut_short", crlf({"2", "4", "  2  1  1  1", "  3  3  2  2"}),
     "neighbour 0 of vertex 1 in row 3 is outside 1..4", 106},
    // Without lines 6 and 7 the record would pass for one of a graph without a cycle.
    {"cycle_record_without_cycle_lines",
     crlf({"2", "4", "  2  1  1  1", "  3  3  2  2", "  4  4  4  3"}),
     "the file ends before its cycle length", 106},
};

class BadRecords : public ::testing::TestWithParam<BadRecord> {};

TEST_P(BadRecords, StopTheRunNamingTheRecord) {
  const BadRecord& bad = GetParam();
  const bool cycle_file = std::string(bad.name).starts_with("cycle_record");
  const std::string first =
      cycle_file ? crlf({"1", "4", "  2  1  1  1", "  3  3  2  2", "  4  4  4  3", "0", "0"})
                 : K4_RECORD;
  e2e::Scratch scratch;
  scratch.write("in.c", first + bad.second_record);
  // The file by its name, and the same bytes on standard input, which is named so.
  for (const std::string name : {"in.c", "standard input"}) {
    const auto outcome = name == "in.c"
                             ? run_tool(scratch, "graphexport", {"in.c"})
                             : run_tool(scratch, "graphexport", {}, first + bad.second_record);
    EXPECT_EQ(outcome.exit_code, bad.code);
    EXPECT_EQ(outcome.out, "C~\n");
    if (bad.code == 1) {
      EXPECT_EQ(outcome.err,
                "graphexport: " + name + ", record 2 (graph 2): " + bad.message + "\n");
    } else {
      EXPECT_EQ(outcome.err.rfind("Runtime error 106 at $", 0), 0u) << outcome.err;
      EXPECT_NE(outcome.err.find("\"" + name + "\", record 2 (graph 2): " + bad.message),
                std::string::npos)
          << outcome.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Export, BadRecords, ::testing::ValuesIn(BAD_RECORDS),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GraphExport, UnreadableRecordGetsTheFailureReportOnStandardError) {
  e2e::Scratch scratch;
  scratch.write("in.c", K4_RECORD + crlf({"2", "2 1 1 x", "3 3 2 2", "4 4 4 3"}));
  const auto outcome = run_tool(scratch, "graphexport", {"in.c"});
  EXPECT_EQ(outcome.exit_code, 106);
  EXPECT_EQ(outcome.out, "C~\n");  // flushed before the report
  EXPECT_EQ(outcome.err.rfind("Runtime error 106 at $", 0), 0u) << outcome.err;
  // Read from standard input, through a copy: the report names standard input.
  const auto piped = run_tool(scratch, "graphexport", {}, scratch.read("in.c"));
  EXPECT_EQ(piped.exit_code, 106);
  EXPECT_NE(piped.err.find("\"standard input\", record 2, line 6: \"x\" is not a decimal integer"),
            std::string::npos)
      << piped.err;

  const auto missing = run_tool(scratch, "graphexport", {"none.c"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "graphexport: cannot open none.c: No such file or directory\n");
}

// ------------------------------------------------------------ results as JSON Lines and CSV

std::string sample(const char* name) {
  return e2e::read_file(e2e::source_dir() + "/samples/" + name);
}

// What a program leaves after a run on `inputs`.
e2e::Files run_program(const std::string& program, const e2e::Files& inputs) {
  e2e::Run run = e2e::run_with(program, inputs);
  EXPECT_EQ(run.exit_code, 0) << program;
  return run.files;
}

// Writes both tables of dom.c (joined with 2dbp.c when it is there) and has the
// independent checker (tests/import/check_result_tables.py: Python's json and csv modules
// and networkx) read them back; returns its summary line.
std::string checked_tables(const e2e::Scratch& scratch) {
  std::vector<std::string> pairs;
  if (scratch.exists("2dbp.c")) pairs = {"--pairs", "2dbp.c"};
  for (const char* form : {"--jsonl", "--csv"}) {
    std::vector<std::string> args = {"-q", form, "-o", std::string("results.") + (form + 2),
                                     "dom.c"};
    args.insert(args.begin() + 1, pairs.begin(), pairs.end());
    const auto outcome = run_tool(scratch, "graphexport", args);
    EXPECT_EQ(outcome.exit_code, 0) << form << outcome.err;
    EXPECT_EQ(outcome.out + outcome.err, "") << form;
  }
  const e2e::Run check =
      scratch.run("/usr/bin/python3", {e2e::source_dir() + "/tests/import/check_result_tables.py",
                                       "dom.c", "results.jsonl", "results.csv"});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
  return check.out;
}

// The samples through a first-success search and pairsearch (blocks by graph number), an
// all-choices search and pairsearchx (blocks by position), pairsearch on a selection of
// the records (the others without a 2DBP search), and records without a cycle and of one
// graph twice: every row read back and checked independently.
TEST(GraphExport, TablesOfEveryKindOfStudyAreReadBackAndCheckedWithNetworkx) {
  const e2e::Files first = run_program("cyclesearch2", {{"s30_c4.c", sample("s30_c4.c")}});
  const std::string first_cycles = first.at("s30_c4_dom.c");
  const e2e::Files all = run_program("cyclesearch2x", {{"s30_26251.c", sample("s30_26251.c")}});
  const std::string all_cycles = all.at("s30_26251_dom.c");
  // Records 21 to 30 of the first-success file: the graphs without 2DBP.
  const std::vector<std::string> lines = import_test::lines_of(first_cycles);
  const std::string selection = crlf(std::vector<std::string>(lines.begin() + 20 * 7, lines.end()));
  const std::string cycles = test_data("import/cycles.c");

  struct Study {
    const char* name;
    std::string cycles;
    const char* pair_program;  // nullptr: no 2DBP file
    std::string pair_input;
    const char* summary;
  };
  const Study studies[] = {
      {"first_success", first_cycles, "pairsearch", first_cycles,
       "records 30, cycles 30, 2DBP found 20, not found 10, not searched 0\n"},
      {"all_choices", all_cycles, "pairsearchx", all_cycles,
       "records 350, cycles 350, 2DBP found 346, not found 4, not searched 0\n"},
      {"selection", first_cycles, "pairsearch", selection,
       "records 30, cycles 30, 2DBP found 0, not found 10, not searched 20\n"},
      {"without_pairs", all_cycles, nullptr, "",
       "records 350, cycles 350, 2DBP found 0, not found 0, not searched 350\n"},
      {"no_cycle_by_number", cycles, "pairsearch", cycles,
       "records 5, cycles 4, 2DBP found 4, not found 0, not searched 1\n"},
      {"no_cycle_by_position", cycles, "pairsearchx", cycles,
       "records 5, cycles 4, 2DBP found 4, not found 0, not searched 1\n"},
  };
  std::map<std::string, std::string> jsonl;
  for (const Study& study : studies) {
    e2e::Scratch scratch;
    scratch.write("dom.c", study.cycles);
    if (study.pair_program != nullptr) {
      const bool x = std::string(study.pair_program) == "pairsearchx";
      e2e::Files pairs = run_program(
          study.pair_program, {{x ? "s30_26251_dom.c" : "s30_c4_dom_vyb.c", study.pair_input}});
      scratch.write("2dbp.c", pairs[x ? "s30_26251_2dbp.c" : "s30_c4_2dbp_vyb.c"]);
    }
    EXPECT_EQ(checked_tables(scratch), study.summary) << study.name;
    jsonl[study.name] = scratch.read("results.jsonl");
  }
  // Blocks numbered by position and by graph number give the same rows.
  EXPECT_EQ(jsonl["no_cycle_by_number"], jsonl["no_cycle_by_position"]);
  EXPECT_NE(jsonl["no_cycle_by_number"].find("{\"graph\": 7, \"record\": 3, \"graph6\": "
                                             "\"ICOf@pSb?\", \"vertices\": 10, \"cycle\": [], "
                                             "\"dbp\": null}\n"),
            std::string::npos);
}

// The checker is no rubber stamp: a matching with an edge left out, a cycle turned round
// at one vertex and CSV rows that disagree with the JSON rows are each found.
TEST(GraphExport, TheTableCheckerFindsTamperedRows) {
  e2e::Scratch scratch;
  scratch.write("dom.c", test_data("import/s26_first3_dom.c"));
  scratch.write("2dbp.c", test_data("import/s26_first3_2dbp.c"));
  ASSERT_EQ(checked_tables(scratch),
            "records 3, cycles 3, 2DBP found 3, not found 0, not searched 0\n");
  const std::string jsonl = scratch.read("results.jsonl");
  const std::string csv = scratch.read("results.csv");
  struct Tamper {
    const char* file;
    std::string from;
    std::string to;
    const char* finding;
  };
  const Tamper tampers[] = {
      {"results.jsonl", "\"m1\": [[4, 23], ", "\"m1\": [",
       "record 1 (graph 1): the graph minus m1, degree-2 vertices suppressed, is not bipartite"},
      {"results.csv", ",4-23 6-13", ",6-13", "record 1 (graph 1): the CSV row says"},
      {"results.jsonl", "\"cycle\": [1, 3, 24,", "\"cycle\": [3, 1, 24,",
       "record 1 (graph 1): the cycle steps from 1 to 24, which are not adjacent"},
      {"results.jsonl", "\"m2\": [[3, 26]", "\"m2\": [[4, 23]",
       "record 1 (graph 1): m1 and m2 share an edge"},
  };
  for (const Tamper& tamper : tampers) {
    std::string text = tamper.file == std::string("results.csv") ? csv : jsonl;
    ASSERT_NE(text.find(tamper.from), std::string::npos) << tamper.from;
    text.replace(text.find(tamper.from), tamper.from.size(), tamper.to);
    scratch.write("results.jsonl", jsonl);
    scratch.write("results.csv", csv);
    scratch.write(tamper.file, text);
    const e2e::Run check =
        scratch.run("/usr/bin/python3", {e2e::source_dir() + "/tests/import/check_result_tables.py",
                                         "dom.c", "results.jsonl", "results.csv"});
    EXPECT_EQ(check.exit_code, 1) << tamper.finding;
    EXPECT_NE(check.out.find(tamper.finding), std::string::npos) << check.out;
  }
}

struct BadTable {
  const char* name;
  std::vector<std::string> args;
  int code;
  std::string message;  // the whole standard error after "graphexport: "
};

// dom.c and 2dbp.c are the three snarks with their 2DBP result (blocks numbered 1, 2, 3:
// taken by position); turned.c has block 1's cycle turned round at its first vertex,
// nonedge.c the matching edge 4-23 of block 1 as 4-5, and swapped.c blocks 2 and 1 in
// this order (taken by graph number, block 1 then follows no record of graph 1).
const std::vector<BadTable> BAD_TABLES = {
    {"pairs_of_another_cycle",
     {"--jsonl", "--pairs", "turned.c", "dom.c"},
     1,
     "turned.c, block 1: not the 2DBP result of record 1 (graph 1), whose cycle it does not carry"},
    {"matching_edge_not_in_the_graph",
     {"--csv", "--pairs", "nonedge.c", "dom.c"},
     1,
     "nonedge.c, block 1: the matching edge 4-5 is not an edge of graph 1"},
    {"blocks_out_of_order",
     {"--jsonl", "--pairs", "swapped.c", "dom.c"},
     1,
     "swapped.c, block 2: no record of graph 1 with its cycle follows in dom.c (the blocks must be "
     "the 2DBP "
     "results of its records, in their order)"},
    {"collection",
     {"--csv", "graphs.c"},
     1,
     "--csv needs a dominating-cycle file; graphs.c is a graph collection"},
    {"pairs_without_a_table",
     {"--pairs", "2dbp.c", "dom.c"},
     2,
     "--pairs needs --jsonl or --csv\nTry 'graphexport --help'."},
    {"two_tables",
     {"--jsonl", "--csv", "dom.c"},
     2,
     "--jsonl and --csv cannot be given together\nTry 'graphexport --help'."},
};

class BadTables : public ::testing::TestWithParam<BadTable> {};

// Refused with a message; with -o the output file is neither created nor changed, and
// nothing goes to standard output. (Without -o the lines before the refusal stand on
// standard output, as a filter writes them.)
TEST_P(BadTables, AreRefusedAndWriteNothing) {
  const std::string pairs = test_data("import/s26_first3_2dbp.c");
  e2e::Scratch scratch;
  scratch.write("dom.c", test_data("import/s26_first3_dom.c"));
  scratch.write("2dbp.c", pairs);
  scratch.write("graphs.c", test_data("graphs/cubic_g5_10.c"));
  std::string turned = pairs;
  turned.replace(turned.find("(25) 1 3 24"), 11, "(25) 3 1 24");
  scratch.write("turned.c", turned);
  std::string nonedge = pairs;
  nonedge.replace(nonedge.find("\r\n4 23\r\n"), 8, "\r\n4 5\r\n");
  scratch.write("nonedge.c", nonedge);
  const std::size_t second = pairs.find("\r\n\r\n") + 4;
  const std::size_t third = pairs.find("\r\n\r\n", second) + 4;
  scratch.write("swapped.c", pairs.substr(second, third - second) + pairs.substr(0, second) +
                                 pairs.substr(third));
  scratch.write("out.txt", "an earlier table\n");
  const e2e::Files before = scratch.files();

  const BadTable& bad = GetParam();
  for (const bool to_file : {false, true}) {
    std::vector<std::string> args = bad.args;
    if (to_file) args.insert(args.begin(), {"-o", "out.txt"});
    const auto outcome = run_tool(scratch, "graphexport", args);
    EXPECT_EQ(outcome.exit_code, bad.code);
    EXPECT_EQ(outcome.err, "graphexport: " + bad.message + "\n");
    if (!to_file) continue;
    EXPECT_EQ(outcome.out, "");
    e2e::Files after = scratch.files();
    after.erase(".stderr");
    EXPECT_EQ(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Export, BadTables, ::testing::ValuesIn(BAD_TABLES),
                         [](const auto& test) { return std::string(test.param.name); });

// A table that cannot be written whole (here a file-size limit cuts it) fails, and a file
// of its name stays as it was; no temporary file is left.
TEST(GraphExport, ATableThatCannotBeWrittenLeavesTheEarlierFile) {
  e2e::Scratch scratch;
  scratch.write("dom.c", test_data("import/s26_first3_dom.c"));
  scratch.write("2dbp.c", test_data("import/s26_first3_2dbp.c"));
  scratch.write("results.jsonl", "an earlier table\n");
  const e2e::Files before = scratch.files();
  const e2e::Run run =
      scratch.run("graphexport", {"--jsonl", "--pairs", "2dbp.c", "-o", "results.jsonl", "dom.c"},
                  "", {.file_size_limit = 500});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "graphexport: cannot write results.jsonl: File too large\n");
  EXPECT_EQ(run.files, before);
}

}  // namespace
