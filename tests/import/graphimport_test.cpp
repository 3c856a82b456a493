// graphimport: graph6 and sparse6 of known graphs, nauty-geng output, the accepted line
// forms, numbering, and the lines it must refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e.h"
#include "tool_run.h"

using e2e::crlf;
using e2e::test_data;
using import_test::run_tool;

namespace {

// Records written by hand from each graph's usual labelling (ascending neighbours).
const std::string K4 = crlf({"1", "2 1 1 1", "3 3 2 2", "4 4 4 3"});
// Petersen: outer cycle 1..5, spokes i-(i+5), inner pentagram 6-8-10-7-9.
const std::string PETERSEN =
    crlf({"1", "2 1 2 3 1 1 2 3 4 5", "5 3 4 5 4 8 9 6 6 7", "6 7 8 9 10 9 10 10 7 8"});
// The cube: vertices 1..8 are 0..7 plus one, adjacent when they differ in one bit.
const std::string CUBE = crlf({"1", "2 1 1 2 1 2 3 4", "3 4 4 3 6 5 5 6", "5 6 7 8 7 8 8 7"});

// One import case: a graph6 or sparse6 line, possibly with its header, and the exact CRLF record
// graphimport must write for it. An empty line and record stand for the prism98 cases, which the
// test fills from stored files.
struct Known {
  const char* name;
  std::string line;
  std::string record;
};

// The strings follow from the format's definition (the prism on 98 vertices, C49 x K2,
// takes the four-character vertex count); ":CcKI" is also what nauty-geng -s writes for K4.
const std::vector<Known> KNOWN = {
    {"K4_graph6", "C~", K4},
    {"K4_sparse6", ":CcKI", K4},
    {"K4_with_header", ">>graph6<<C~", K4},
    {"Petersen_graph6", "IheA@GUAo", PETERSEN},
    {"Petersen_sparse6", ":I`ES@obGkqegW~", PETERSEN},
    {"Petersen_sparse6_with_header", ">>sparse6<<:I`ES@obGkqegW~", PETERSEN},
    {"cube_graph6", "Gr`HOk", CUBE},
    {"cube_sparse6", ":GaHIHQclU", CUBE},
    {"prism98_graph6", "", ""},
    {"prism98_sparse6", "", ""},
};

// The fixture has no state of its own; the instantiation below turns each KNOWN entry into one
// test, named by its name field.
class KnownGraphs : public ::testing::TestWithParam<Known> {};

// Sends one line to graphimport on standard input with -q. It requires exit 0, exactly the record,
// and an empty standard error, so -q must also silence the count summary.
TEST_P(KnownGraphs, ComeOutAsTheirRecords) {
  // Taken by copy rather than by reference, because the prism98 cases fill in line and record
  // here.
  Known known = GetParam();
  // The name's sparse6 suffix picks which stored prism98 file supplies the line. Both forms must
  // give the same stored record.
  if (known.line.empty()) {
    const bool sparse = std::string(known.name).ends_with("sparse6");
    known.line =
        import_test::lines_of(test_data(sparse ? "import/prism98.s6" : "import/prism98.g6"))[0];
    known.record = test_data("import/prism98.c");
  }
  e2e::Scratch scratch;
  // The KNOWN lines carry no line end, so one is added here.
  const auto outcome = run_tool(scratch, "graphimport", {"-q"}, known.line + "\n");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, known.record);
  EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(Import, KnownGraphs, ::testing::ValuesIn(KNOWN),
                         [](const auto& test) { return std::string(test.param.name); });

// Stored nauty-geng output: the connected cubic graphs of girth at least 5 on 14 vertices
// and all connected cubic graphs on 12 vertices, in graph6 and in sparse6.
TEST(GraphImport, GengOutputInBothFormsGivesTheSameCollection) {
  e2e::Scratch scratch;
  const std::string girth5 = test_data("graphs/cubic_g5_14.c");
  // Both geng forms, run with -q, must reproduce the committed girth-5 collection byte for byte.
  for (const char* file : {"import/geng_cubic_g5_14.g6", "import/geng_cubic_g5_14.s6"}) {
    const auto outcome = run_tool(scratch, "graphimport", {"-q"}, test_data(file));
    EXPECT_EQ(outcome.exit_code, 0) << file;
    EXPECT_EQ(outcome.out, girth5) << file;
  }
  // Without -q each run reports its count and numbering on standard error, which is checked below
  // for the graph6 run.
  const auto from_graph6 =
      run_tool(scratch, "graphimport", {}, test_data("import/geng_cubic_12.g6"));
  const auto from_sparse6 =
      run_tool(scratch, "graphimport", {}, test_data("import/geng_cubic_12.s6"));
  EXPECT_EQ(from_graph6.out, from_sparse6.out);
  // Each record is four lines (its number, then three neighbour rows), so 85 graphs give 340
  // lines.
  EXPECT_EQ(import_test::lines_of(from_graph6.out).size(), 85u * 4);
  EXPECT_EQ(from_graph6.err, "graphimport: 85 graphs written, numbers 1 to 85\n");
}

TEST(GraphImport, LineEndsHeadersAndBlankLinesReadTheSame) {
  const std::string expected =
      K4 + crlf({"2", "2 1 2 3 1 1 2 3 4 5", "5 3 4 5 4 8 9 6 6 7", "6 7 8 9 10 9 10 10 7 8"});
  // The inputs cover LF, CRLF, no final line end, lone CRs, doubled CRs, mixed ends, blank and
  // whitespace-only lines, and headers. Every one must give K4 as graph 1 and Petersen as graph 2.
  // The last input puts a sparse6 line after a graph6 header.
  for (const std::string input :
       {"C~\nIheA@GUAo\n", "C~\r\nIheA@GUAo\r\n", "C~\nIheA@GUAo", "C~\rIheA@GUAo\r",
        "C~\r\rIheA@GUAo", "C~\r\n\rIheA@GUAo\n", "\n\r\nC~\n \t\n\nIheA@GUAo\n\n",
        ">>graph6<<C~\r\nIheA@GUAo\r\n", ">>graph6<<\nC~\n:I`ES@obGkqegW~\n"}) {
    // A fresh scratch for each input, so no run sees files left by another.
    e2e::Scratch scratch;
    const auto outcome = run_tool(scratch, "graphimport", {"-q"}, input);
    EXPECT_EQ(outcome.exit_code, 0) << input;
    EXPECT_EQ(outcome.out, expected) << input;
  }
}

TEST(GraphImport, ReadsAFileArgumentOrStandardInput) {
  e2e::Scratch scratch;
  // Two identical lines give two records, numbered 1 and 2. The "-" argument reads the same bytes
  // from standard input.
  scratch.write("in.g6", "C~\nC~\n");
  const std::string expected = K4 + crlf({"2", "2 1 1 1", "3 3 2 2", "4 4 4 3"});
  EXPECT_EQ(run_tool(scratch, "graphimport", {"in.g6"}).out, expected);
  EXPECT_EQ(run_tool(scratch, "graphimport", {"-"}, "C~\nC~\n").out, expected);
  // A missing file gives exit 1, a message naming it, and nothing on standard output.
  const auto missing = run_tool(scratch, "graphimport", {"none.g6"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "graphimport: cannot open none.g6: No such file or directory\n");
}

TEST(GraphImport, NumbersFromTheStartOption) {
  e2e::Scratch scratch;
  // The three spellings of the start option: a separate value, a long option with a space, and a
  // long option with '='.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-s", "1001"}, {"--start", "1001"}, {"--start=1001"}}) {
    const auto outcome = run_tool(scratch, "graphimport", args, "C~\nC~\n");
    EXPECT_EQ(import_test::lines_of(outcome.out)[0], "1001");
    EXPECT_EQ(import_test::lines_of(outcome.out)[4], "1002");
  }
  // The graph numbers are 32-bit: the last one that fits is written, the next refused.
  const auto overflow = run_tool(scratch, "graphimport", {"-s", "2147483647"}, "C~\nC~\n");
  // Starting at 2147483647, the first graph is written with that number. The second line then
  // fails with exit 1, and the first record stays on standard output.
  EXPECT_EQ(overflow.exit_code, 1);
  EXPECT_EQ(overflow.out, crlf({"2147483647", "2 1 1 1", "3 3 2 2", "4 4 4 3"}));
  EXPECT_NE(overflow.err.find("line 2: the graph number would pass 2147483647"), std::string::npos);
}

struct BadLine {
  const char* name;
  std::string input;
  std::string message;  // the whole message line after "graphimport: standard input, "
};

// The hundred_vertices entry has an empty input, which the test replaces with the stored
// prism100.g6.
const std::vector<BadLine> BAD_LINES = {
    {"blank_inside", "C~ \n",
     "line 1: character of code 32 at column 3 is not a graph6/sparse6 character"},
    {"bad_character", "C~\nC!\n",
     "line 2: character '!' at column 2 is not a graph6/sparse6 character"},
    {"bad_line_after_lone_cr", "C~\n\rC!\r",
     "line 3: character '!' at column 2 is not a graph6/sparse6 character"},
    {"too_long", "C~~\n",
     "line 1: a graph6 line of 4 vertices needs 1 character after the vertex count, this one has "
     "2"},
    {"too_short", "IheA@GUA\n",
     "line 1: a graph6 line of 10 vertices needs 8 characters after the vertex count, this one has "
     "7"},
    {"padding_not_zero", "IheA@GUAp\n",
     "line 1: the padding bits of the last character are not zero"},
    {"cut_vertex_count", "~?\n", "line 1: the line ends inside the vertex count"},
    {"not_cubic", "C~\n\nC}\n", "line 3: the graph is not cubic: vertex 3 has 2 neighbours"},
    {"path", "A_\n", "line 1: the graph is not cubic: vertex 1 has 1 neighbour"},
    {"empty_graph", "?\n", "line 1: the graph has no vertices"},
    {"sparse6_loop", ":CF\n", "line 1: the graph has a loop at vertex 1"},
    {"sparse6_double_edge", ":C_\n", "line 1: the edge 1-2 is given twice"},
    {"incremental_sparse6", ";CcKI\n",
     "line 1: incremental sparse6 (';') is not supported; write plain sparse6"},
    {"digraph6", "&C~\n", "line 1: digraph6 ('&') is not supported: the graphs must be undirected"},
    {"hundred_vertices", "", "line 1: the graph has 100 vertices, more than 99"},
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, StopTheRunNamingTheLine) {
  // Copied so that the empty hundred_vertices input can be replaced with the stored file.
  BadLine bad = GetParam();
  if (bad.input.empty()) bad.input = test_data("import/prism100.g6");
  e2e::Scratch scratch;
  const auto outcome = run_tool(scratch, "graphimport", {}, bad.input);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.err, "graphimport: standard input, " + bad.message + "\n");
  // The good graphs before the bad line are written; nothing after it.
  const auto good_before = bad.input.find("C~\n") == 0 ? K4 : std::string();
  EXPECT_EQ(outcome.out, good_before);
}

INSTANTIATE_TEST_SUITE_P(Import, BadLines, ::testing::ValuesIn(BAD_LINES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GraphTools, HelpAndBadCommandLines) {
  e2e::Scratch scratch;
  // Each tool must answer both --help and -h with exit 0 and standard output starting "Usage:
  // <tool> ".
  for (const char* tool : {"graphimport", "graphexport", "cycledraw"}) {
    for (const char* help : {"--help", "-h"}) {
      const auto outcome = run_tool(scratch, tool, {help});
      EXPECT_EQ(outcome.exit_code, 0) << tool;
      EXPECT_EQ(outcome.out.rfind(std::string("Usage: ") + tool + " ", 0), 0u) << tool;
    }
    // An unknown option gives exit 2 and a two-line message that points to --help.
    const auto unknown = run_tool(scratch, tool, {"--frobnicate"});
    EXPECT_EQ(unknown.exit_code, 2) << tool;
    EXPECT_EQ(unknown.err,
              std::string(tool) + ": unknown option --frobnicate\nTry '" + tool + " --help'.\n");
  }
  // These are graphimport usage errors, each giving exit 2: -s without a value, a non-numeric
  // value, a value beyond 32 bits, and two file arguments.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-s"}, {"-s", "x"}, {"-s", "99999999999"}, {"a.g6", "b.g6"}}) {
    EXPECT_EQ(run_tool(scratch, "graphimport", args).exit_code, 2) << args[0];
  }
  // Each of these cycledraw argument lists must be refused with exit 2.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"f.c"}, {"f.c", "x"}, {"f.c", "1", "p.c", "extra"}, {"-o"}}) {
    EXPECT_EQ(run_tool(scratch, "cycledraw", args).exit_code, 2) << args.size();
  }
}

// Standard output sent onto the file read (appended to it, so that the shell empties
// nothing) is refused before anything is written: the input stays whole.
TEST(GraphTools, OutputOntoTheInputIsRefused) {
  // One case: the tool, the file it reads, the bytes seeded into that file, and the shell
  // redirection appended to the program path.
  struct Case {
    const char* tool;
    const char* input;
    std::string bytes;
    const char* redirection;
  };
  // Each tool is run once with the file as an argument and once with it on standard input. Both
  // runs use >>, so the shell does not truncate the file before the tool starts.
  for (const Case& c : {Case{"graphimport", "in.g6", "C~\n", " in.g6 >> in.g6"},
                        Case{"graphimport", "in.g6", "C~\n", " < in.g6 >> in.g6"},
                        Case{"graphexport", "in.c", K4, " in.c >> in.c"},
                        Case{"graphexport", "in.c", K4, " < in.c >> in.c"}}) {
    e2e::Scratch scratch;
    scratch.write(c.input, c.bytes);
    // Run through /bin/sh, so the shell itself sets up the redirection the tool must detect.
    const e2e::Run run = scratch.run("/bin/sh", {"-c", e2e::program_path(c.tool) + c.redirection});
    EXPECT_EQ(run.exit_code, 1) << c.tool << c.redirection;
    EXPECT_NE(run.err.find("standard output is the same file as the input"), std::string::npos)
        << c.tool << c.redirection << ": " << run.err;
    // The input file must still hold exactly its seeded bytes.
    EXPECT_EQ(run.files.at(c.input), c.bytes) << c.tool << c.redirection;
  }
}

}  // namespace
