// The five searches reading a graph6 or sparse6 file directly: the files they write are
// those of a run on the collection graphimport makes of the same file, and a line that
// graphimport refuses stops them with code 106 and graphimport's words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e.h"
#include "tool_run.h"

using e2e::test_data;

namespace {

struct Search {
  const char* name;
  const char* result;
  const char* protocol;
};

const std::vector<Search> SEARCHES = {
    {"cyclesearch1", "s26_c4_dom.c", "protokol.txt"},
    {"cyclesearch2", "s30_c4_dom.c", "protokol.txt"},
    {"cyclesearch2x", "s30_26251_dom.c", "protokol_26251.txt"},
    {"cyclesearch3", "s28_c4_dom.c", "protokol.txt"},
    {"cyclesearch3x", "s30_26251_dom.c", "protokol_26251.txt"},
};

// graphimport's collection of the file.
std::string imported(const std::string& graph6_text) {
  e2e::Scratch scratch;
  const auto outcome = import_test::run_tool(scratch, "graphimport", {"-q"}, graph6_text);
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  return outcome.out;
}

// A run of the search on `input`, given as "in.g6" by -i.
e2e::Run search(const Search& s, const std::string& input) {
  e2e::Scratch scratch;
  scratch.write("in.g6", input);
  e2e::Run run = scratch.run(s.name, {"-i", "in.g6"});
  run.files.erase("in.g6");
  return run;
}

std::string with_header_and_blank_lines(const std::string& text) {
  std::string out = "\r\n";
  for (const std::string& line : import_test::lines_of(text))
    out += ">>graph6<<" + line + "\r\n\r\n";
  return out;
}

struct Form {
  const char* name;
  std::string text;
};

const std::vector<Form> FORMS = {
    {"graph6", test_data("import/geng_cubic_g5_14.g6")},
    {"sparse6", test_data("import/geng_cubic_g5_14.s6")},
    {"headers_blank_lines_crlf",
     with_header_and_blank_lines(test_data("import/geng_cubic_g5_14.g6"))},
    {"sparse6_header_alone", ">>sparse6<<\n" + test_data("import/geng_cubic_12.s6")},
    {"header_without_graphs", ">>graph6<<\n"},
};

struct Case {
  Search search;
  Form form;
};

std::vector<Case> every_case() {
  std::vector<Case> cases;
  for (const Search& s : SEARCHES) {
    for (const Form& f : FORMS) cases.push_back({s, f});
  }
  return cases;
}

class Graph6Input : public ::testing::TestWithParam<Case> {};

TEST_P(Graph6Input, WritesWhatTheImportedCollectionGives) {
  const Case& c = GetParam();
  const e2e::Run direct = search(c.search, c.form.text);
  const e2e::Run via_import = search(c.search, imported(c.form.text));
  EXPECT_EQ(direct.exit_code, 0) << direct.out;
  EXPECT_EQ(via_import.exit_code, 0) << via_import.out;
  EXPECT_EQ(direct.out, via_import.out);
  ASSERT_EQ(direct.files.size(), 2u);
  for (const char* name : {c.search.result, c.search.protocol}) {
    EXPECT_EQ(e2e::without_duration(direct.files.at(name)),
              e2e::without_duration(via_import.files.at(name)))
        << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Searches, Graph6Input, ::testing::ValuesIn(every_case()),
                         [](const auto& test) {
                           return std::string(test.param.search.name) + "_" + test.param.form.name;
                         });

struct BadLine {
  const char* name;
  std::string input;
  std::string good_part;  // the graphs before the bad line
  std::string trace;      // after "in.g6", in the report's trace
};

const std::string LONG_LINE = "C~\n" + std::string(70000, '~') + "\n";

const std::vector<BadLine> BAD_LINES = {
    {"bad_character", "C~\nC!\n", "C~\n",
     "line 2: character '!' at column 2 is not a graph6/sparse6 character"},
    {"after_lone_cr", "C~\n\rC!\r", "C~\n",
     "line 3: character '!' at column 2 is not a graph6/sparse6 character"},
    {"not_cubic", "C~\n\nC}\n", "C~\n",
     "line 3: the graph is not cubic: vertex 3 has 2 neighbours"},
    {"too_short", "IheA@GUA\n", "",
     "line 1: a graph6 line of 10 vertices needs 8 characters after the vertex count, this one has "
     "7"},
    {"sparse6_double_edge", ">>sparse6<<\n:C_\n", "", "line 2: the edge 1-2 is given twice"},
    {"digraph6", "&C~\n", "",
     "line 1: digraph6 ('&') is not supported: the graphs must be undirected"},
    {"hundred_vertices", test_data("import/prism100.g6"), "",
     "line 1: the graph has 100 vertices, more than 99"},
    {"endless_line", LONG_LINE, "C~\n",
     "line 2: the line is longer than any graph6 or sparse6 line of a graph the programs take"},
};

class Graph6BadLine : public ::testing::TestWithParam<BadLine> {};

// The run stops at the bad line with the failure report naming the file and the line; the
// graphs before it are in the result file as a run on them alone writes them.
TEST_P(Graph6BadLine, StopsNamingTheLine) {
  const BadLine& bad = GetParam();
  const Search& s = SEARCHES.front();
  const e2e::Run run = search(s, bad.input);
  EXPECT_EQ(run.exit_code, 106);
  const std::string trace = "\"in.g6\", " + bad.trace;
  EXPECT_NE(run.out.find(trace + "\r\n"), std::string::npos) << run.out;
  const e2e::Run good = search(s, bad.good_part);
  if (bad.good_part.empty()) {
    EXPECT_EQ(run.files.count(s.result), 0u) << "made before the first graph";
  } else {
    EXPECT_EQ(run.files.at(s.result), good.files.at(s.result));
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, Graph6BadLine, ::testing::ValuesIn(BAD_LINES),
                         [](const auto& test) { return std::string(test.param.name); });

// The largest graph a line can hold (the prism on 98 vertices) is searched, or refused,
// as the same graph in a record is.
TEST(Graph6Input, LargestGraphAsARecordIs) {
  const Search& s = SEARCHES.front();
  const e2e::Run direct = search(s, test_data("import/prism98.g6"));
  const e2e::Run via_import = search(s, imported(test_data("import/prism98.g6")));
  EXPECT_EQ(direct.exit_code, via_import.exit_code) << direct.out;
  EXPECT_EQ(direct.out, via_import.out);
  ASSERT_EQ(direct.files.size(), via_import.files.size());
  for (const auto& [name, bytes] : via_import.files) {
    ASSERT_EQ(direct.files.count(name), 1u) << name;
    EXPECT_EQ(e2e::without_duration(direct.files.at(name)), e2e::without_duration(bytes)) << name;
  }
}

}  // namespace
