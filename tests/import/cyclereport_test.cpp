// cyclereport: the summary of the bundled samples as the search programs leave them (a
// first-success search with its 2DBP run, an all-choices search with its position-
// numbered 2DBP run), protocols that agree and that do not, the plots, and the files it
// must refuse with the failure report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/e2e.h"
#include "tool_run.h"

using e2e::crlf;
using import_test::run_tool;

namespace {

std::string sample(const char* name) {
  return e2e::read_file(e2e::source_dir() + "/samples/" + name);
}

// The files a run of `program` on `inputs` leaves.
e2e::Files run_search(const std::string& program, const e2e::Files& inputs) {
  e2e::Run run = e2e::run_with(program, inputs);
  EXPECT_EQ(run.exit_code, 0) << program;
  return run.files;
}

// The summary with the elapsed times of the protocols left out.
std::string without_times(const std::string& text) {
  std::string result;
  for (const std::string& line : import_test::lines_of(text)) {
    result += line.starts_with("  elapsed time") ? "  elapsed time <time>" : line;
    result += '\n';
  }
  return result;
}

// The 30-vertex sample through cyclesearch2 and pairsearch, as the demo runs them.
struct FirstSuccessRun {
  e2e::Scratch scratch;
  FirstSuccessRun() {
    e2e::Files cycles = run_search("cyclesearch2", {{"s30_c4.c", sample("s30_c4.c")}});
    e2e::Files pairs = run_search("pairsearch", {{"s30_c4_dom_vyb.c", cycles["s30_c4_dom.c"]}});
    scratch.write("dom.c", cycles["s30_c4_dom.c"]);
    scratch.write("cycles.txt", cycles["protokol.txt"]);
    scratch.write("2dbp.c", pairs["s30_c4_2dbp_vyb.c"]);
    scratch.write("pairs.txt", pairs["protokol_vyb.txt"]);
  }
};

TEST(CycleReport, SummarisesAFirstSuccessSearchWithItsProtocolsAnd2dbp) {
  FirstSuccessRun run;
  const auto outcome = run_tool(run.scratch, "cyclereport",
                                {"-p", "cycles.txt", "--protocol", "pairs.txt", "dom.c", "2dbp.c"});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(without_times(outcome.out),
            "Dominating cycles: dom.c\n"
            "  records                       30\n"
            "  graphs                        30 (graph numbers 1 to 2715, 30 vertices)\n"
            "  with a cycle                  30\n"
            "  without a cycle               0\n"
            "  cycle lengths                 28 (2 off the cycle): 30 cycles\n"
            "  checked                       every cycle is a dominating cycle of its graph\n"
            "\n"
            "2DBP: 2dbp.c\n"
            "  blocks                        30, one for every record\n"
            "  2DBP found                    20 cycles\n"
            "  no 2DBP                       10 cycles\n"
            "  no cycle                      0 records\n"
            "  by cycle length               28 (2 off the cycle): 20 with 2DBP, 10 without\n"
            "\n"
            "Protocol: cycles.txt (dominating-cycle search)\n"
            "  found, not found              30, 0\n"
            "  listed                        0\n"
            "  elapsed time <time>\n"
            "  agrees with                   dom.c\n"
            "\n"
            "Protocol: pairs.txt (2DBP search)\n"
            "  found, not found              20, 10\n"
            "  listed                        10\n"
            "  elapsed time <time>\n"
            "  agrees with                   2dbp.c\n"
            "\n"
            "Graphs without a result\n"
            "  without a dominating cycle    none\n"
            "  cycle without 2DBP            928 931 1082 1845 2468 2472 2477 2487 2530 2715\n");
}

// snarks 928 and 26251 over every fork pair: 180 and 170 cycles, of which 3 and 1 have no
// 2DBP; pairsearchx numbers its blocks by position.
TEST(CycleReport, CountsTheForkChoicesAndThe2dbpOfEveryCyclePerGraph) {
  e2e::Files cycles = run_search("cyclesearch2x", {{"s30_26251.c", sample("s30_26251.c")}});
  e2e::Files pairs = run_search("pairsearchx", {{"s30_26251_dom.c", cycles["s30_26251_dom.c"]}});
  e2e::Scratch scratch;
  scratch.write("dom.c", cycles["s30_26251_dom.c"]);
  scratch.write("cycles.txt", cycles["protokol_26251.txt"]);
  scratch.write("2dbp.c", pairs["s30_26251_2dbp.c"]);
  scratch.write("pairs.txt", pairs["protokol_26251.txt"]);
  const auto outcome =
      run_tool(scratch, "cyclereport", {"-p", "cycles.txt", "-p", "pairs.txt", "dom.c", "2dbp.c"});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  const std::string text = without_times(outcome.out);
  for (const char* line : {
           "  records                       350, one for every fork choice that gave a cycle\n",
           "  graphs                        2 (graph numbers 928 to 26251, 30 vertices)\n",
           "  fork choices with a cycle     170: 1 graph\n"
           "                                180: 1 graph\n",
           "  2DBP found                    346 cycles\n",
           "  no 2DBP                       4 cycles\n",
           "  graphs with a cycle           0 with 2DBP for every cycle, 2 for some, 0 for none\n",
           "  cycles without 2DBP           1: 1 graph\n"
           "                                3: 1 graph\n",
           "Protocol: cycles.txt (dominating-cycle search)\n"
           "  found, not found              350, 0\n",
           "  agrees with                   dom.c\n",
           "  agrees with                   2dbp.c\n",
           "  no cycle with 2DBP            none\n"
           "  some cycles without 2DBP      928 26251\n"
           "  records without 2DBP          1 2 4 210\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << "missing:\n" << line << "in:\n" << text;
  }
}

// A protocol of another run is named as differing; one of a run that stopped is incomplete.
TEST(CycleReport, ProtocolsThatDoNotFitTheFilesAreNamed) {
  FirstSuccessRun run;
  run.scratch.write("other.txt",
                    crlf({"928 931",
                          "Bolo najdenych 28 dvojic dizjunktnych bipartizujucich pareni, "
                          "nebolo najdenych 2",
                          "Trvalo to celkovo: 00:01:00.00"}));
  run.scratch.write("stopped.txt", crlf({"2 3 5"}));
  const auto outcome = run_tool(run.scratch, "cyclereport",
                                {"-p", "other.txt", "-p", "stopped.txt", "dom.c", "2dbp.c"});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_NE(
      outcome.out.find(
          "Protocol: other.txt (2DBP search)\n"
          "  found, not found              28, 2\n"
          "  listed                        2\n"
          "  elapsed time                  00:01:00.00\n"
          "  differs from                  2dbp.c: found 28 in the protocol, 20 in the file; not "
          "found 2 in the protocol, 10 in the file; its list is not the blocks without 2DBP\n"),
      std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find(
                "Protocol: stopped.txt (dominating-cycle search)\n"
                "  incomplete                    no count line: the run stopped before its end\n"
                "  listed so far                 3\n"),
            std::string::npos)
      << outcome.out;
}

bool gnuplot_installed() { return ::access("/usr/bin/gnuplot", X_OK) == 0; }

TEST(CycleReport, DrawsItsPlotsAsPngSvgAndPdfTitledByTheStudy) {
  FirstSuccessRun run;
  const e2e::Run bare = run.scratch.run(
      "/usr/bin/env", {"PATH=/nonexistent", "/bin/sh", "-c", "exec \"$0\" \"$@\" 2>.stderr",
                       e2e::program_path("cyclereport"), "--plots", "study", "dom.c"});
  EXPECT_EQ(bare.exit_code, 1);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(run.scratch.read(".stderr"),
            "cyclereport: gnuplot is needed for --plots and is not installed (Debian package "
            "gnuplot-nox)\n");
  const auto untitled = run_tool(run.scratch, "cyclereport", {"--title", "Snarks", "dom.c"});
  EXPECT_EQ(untitled.exit_code, 2);
  EXPECT_EQ(untitled.err, "cyclereport: --title needs --plots\nTry 'cyclereport --help'.\n");

  if (!gnuplot_installed()) GTEST_SKIP() << "gnuplot is not installed";
  const auto outcome =
      run_tool(run.scratch, "cyclereport", {"--plots", "study", "dom.c", "2dbp.c"});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_NE(
      outcome.out.find(
          "\nPlots\n  study-cycle-lengths.png  study-cycle-lengths.svg  study-cycle-lengths.pdf\n"),
      std::string::npos)
      << outcome.out;
  EXPECT_EQ(run.scratch.read("study-cycle-lengths.png").substr(1, 3), "PNG");
  EXPECT_EQ(run.scratch.read("study-cycle-lengths.pdf").substr(0, 4), "%PDF");
  const std::string svg = run.scratch.read("study-cycle-lengths.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // Titled by the study, named by its file without the ending, not by the file.
  EXPECT_NE(svg.find(">dom: cycle lengths<"), std::string::npos);
  EXPECT_EQ(svg.find("dom.c"), std::string::npos);
  // The two series of the bars with their totals, and the 10 cycles without 2DBP in a
  // panel of their own, the count on the bar.
  EXPECT_NE(svg.find(">with 2DBP (20)<"), std::string::npos);
  EXPECT_NE(svg.find(">without 2DBP (10)<"), std::string::npos);
  EXPECT_NE(svg.find(">dom: cycles without 2DBP<"), std::string::npos);
  EXPECT_NE(svg.find(">10<"), std::string::npos);
  // No plot of fork choices for a first-success file.
  EXPECT_FALSE(run.scratch.exists("study-fork-choices.png"));

  const auto titled =
      run_tool(run.scratch, "cyclereport",
               {"--plots", "named", "--title", "Snarks on 30 vertices", "dom.c", "2dbp.c"});
  ASSERT_EQ(titled.exit_code, 0) << titled.err;
  EXPECT_NE(
      run.scratch.read("named-cycle-lengths.svg").find(">Snarks on 30 vertices: cycle lengths<"),
      std::string::npos);
}

// Plots that cannot be written whole (a file-size limit that cuts the first, a full disk
// under the second) fail the report with status 1, and no plot is written or listed: the
// plot of an earlier run stays as it was, and no temporary file is left.
TEST(CycleReport, PlotsThatCannotBeWrittenFailTheReportAndLeaveNoPlot) {
  if (!gnuplot_installed()) GTEST_SKIP() << "gnuplot is not installed";
  // A wrapper (valgrind) does not start under the small file-size limit.
  if (std::getenv("E2E_WRAPPER") != nullptr) GTEST_SKIP() << "not under a wrapper";
  FirstSuccessRun run;
  const e2e::Files inputs = run.scratch.files();
  struct Case {
    const char* name;
    long limit;  // the file-size limit; -1 for none, the SVG file then a link to /dev/full
    const char* error;
  };
  for (const Case& c :
       {Case{"file_size_limit", 4000, "cannot write study-cycle-lengths.png: File too large"},
        Case{"full_disk", -1, "cannot write study-cycle-lengths.svg: No space left on device"}}) {
    e2e::Scratch folder;
    for (const auto& [name, bytes] : inputs) folder.write(name, bytes);
    folder.write("study-cycle-lengths.png", "an earlier plot\n");
    if (c.limit < 0) {
      ASSERT_EQ(::symlink("/dev/full", folder.file("study-cycle-lengths.svg").c_str()), 0);
    }
    const e2e::Run report = folder.run("cyclereport", {"--plots", "study", "dom.c", "2dbp.c"}, "",
                                       {.file_size_limit = c.limit});
    EXPECT_EQ(report.exit_code, 1) << c.name;
    EXPECT_EQ(report.out, "") << c.name;
    EXPECT_EQ(report.err, std::string("cyclereport: ") + c.error + "; no plot was written\n")
        << c.name;
    e2e::Files expected = inputs;
    expected["study-cycle-lengths.png"] = "an earlier plot\n";
    EXPECT_EQ(report.files, expected) << c.name;
  }
}

struct BadReport {
  const char* name;
  std::vector<std::string> args;
  int code;
  std::string message;  // part of the failure report's statement
};

// dom.c and 2dbp.c are the sample's files; short.c its first 29 records, bad.c a record
// with a letter in a row, renumbered.c 2dbp.c with its first block numbered 99,
// short_2dbp.c without its last block, broken_2dbp.c a block without its outcome line,
// foreign.txt a count line of something else.
const std::vector<BadReport> BAD_REPORTS = {
    {"missing_file", {"none.c"}, 2, "\"none.c\""},
    {"malformed_record", {"bad.c"}, 106, "\"bad.c\", record 2"},
    {"pairs_of_another_file",
     {"short.c", "renumbered.c"},
     106,
     "\"renumbered.c\", block 1: not the 2DBP result of record 1 (graph 1)"},
    {"more_blocks_than_records",
     {"short.c", "2dbp.c"},
     106,
     "\"2dbp.c\", block 30: more blocks than the 29 records"},
    {"fewer_blocks_than_records",
     {"dom.c", "short_2dbp.c"},
     106,
     "\"short_2dbp.c\" ends before the block of record 30"},
    {"block_layout", {"dom.c", "broken_2dbp.c"}, 106, "\"broken_2dbp.c\", block 1, line 3:"},
    {"foreign_protocol",
     {"-p", "foreign.txt", "dom.c"},
     106,
     "\"foreign.txt\", line 2: the count line names neither dominating cycles nor 2DBP"},
};

class BadReports : public ::testing::TestWithParam<BadReport> {};

TEST_P(BadReports, StopWithTheFailureReport) {
  FirstSuccessRun run;
  e2e::Scratch& scratch = run.scratch;
  const std::string dom = scratch.read("dom.c");
  const std::vector<std::string> lines = import_test::lines_of(dom);
  std::vector<std::string> first_29(lines.begin(), lines.end() - 7);
  scratch.write("short.c", crlf(first_29));
  std::vector<std::string> bad = lines;
  bad[9][4] = 'x';
  scratch.write("bad.c", crlf(bad));
  const std::string pairs = scratch.read("2dbp.c");
  scratch.write("renumbered.c", "99" + pairs.substr(pairs.find("\r\n")));
  scratch.write("short_2dbp.c", pairs.substr(0, pairs.rfind("\r\n\r\n", pairs.size() - 5) + 4));
  scratch.write("broken_2dbp.c", crlf({"1", "Dominujuca kruznica: (0)", "x"}));
  scratch.write("foreign.txt", crlf({"12", "Bolo najdenych 3 grafov"}));

  const BadReport& report = GetParam();
  const auto outcome = run_tool(scratch, "cyclereport", report.args);
  EXPECT_EQ(outcome.exit_code, report.code);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err.rfind("Runtime error " + std::to_string(report.code) + " at $", 0), 0u)
      << outcome.err;
  EXPECT_NE(outcome.err.find(report.message), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Report, BadReports, ::testing::ValuesIn(BAD_REPORTS),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
