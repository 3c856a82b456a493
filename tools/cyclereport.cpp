// cyclereport: the summary of a study that a researcher would otherwise script by hand,
// from a dominating-cycle file and, optionally, its 2DBP result file and run protocols;
// as text, and as gnuplot plots on request.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "dominating_cycle.h"
#include "external_program.h"
#include "failure.h"
#include "graph6_tool.h"
#include "graph_record.h"
#include "pair_blocks.h"
#include "study_report.h"
#include "whole_file.h"

namespace {

const char USAGE[] =
    "Usage: cyclereport [-p PROTOCOL]... [--plots PREFIX [--title TITLE]] [-a] CYCLEFILE "
    "[PAIRFILE]\n"
    "Summarises a dominating-cycle file and, given PAIRFILE, its 2DBP result file.\n"
    "\n"
    "Writes to standard output: the records and graphs of CYCLEFILE, the graphs with and\n"
    "without a dominating cycle, for a file of the all-choices searches (consecutive\n"
    "records of one graph) the number of fork choices with a cycle per graph, the cycle\n"
    "lengths, whether every cycle is a dominating cycle of its graph; with PAIRFILE the\n"
    "cycles with and without 2DBP, by cycle length and per graph; each protocol's counts\n"
    "and time, checked against the files; and the graphs without a result.\n"
    "\n"
    "PAIRFILE must be the 2DBP result written from CYCLEFILE (pairsearch or pairsearchx):\n"
    "one block per record, in order, with the record's cycle.\n"
    "\n"
    "  -p, --protocol FILE  a run protocol of the search that wrote CYCLEFILE or PAIRFILE;\n"
    "                       may be given more than once\n"
    "      --plots PREFIX   also draw plots with gnuplot (Debian package gnuplot-nox), each\n"
    "                       as PREFIX-NAME.png, PREFIX-NAME.svg and PREFIX-NAME.pdf (the PDF\n"
    "                       made for a column 8 cm wide): cycle-lengths (with 2DBP found and\n"
    "                       not found when PAIRFILE is given, the cycles without 2DBP also in\n"
    "                       a panel of their own), and for all-choices files fork-choices and\n"
    "                       cycles-without-2dbp (per graph). The files appear only when all\n"
    "                       of them are written whole; otherwise none is written or changed\n"
    "      --title TITLE    the study's name in the plots' titles (default: the name of\n"
    "                       CYCLEFILE without its folder and ending)\n"
    "  -a, --all            list every graph of a list, not only the first hundred\n"
    "  -h, --help           show this help and exit\n"
    "\n"
    "Exit status: 0 on success; the code of the tool chain's failure report (on standard\n"
    "error) when a file cannot be read or does not fit (2 for a missing file, 106 for a\n"
    "malformed record or a 2DBP file of another cycle file); 1 when the plots cannot be\n"
    "drawn; 2 on a bad command line.\n";

struct Options {
  const char* cycle_file = nullptr;
  const char* pair_file = nullptr;
  std::vector<const char*> protocols;
  const char* plots = nullptr;
  const char* title = nullptr;
  bool every_number = false;
};

// Scans the arguments in order. The first argument that is not an option becomes the cycle file,
// the second the pair file, and a third fails. The checks after the loop make option order free,
// so --title may come before --plots.
Options parse_options(int argc, char** argv) {
  Options options;
  graphtext::CommandLine args(argc, argv, "cyclereport");
  while (args.next()) {
    const char* value = nullptr;
    if (args.is("-h", "--help")) {
      std::fputs(USAGE, stdout);
      std::exit(0);
    } else if (args.take("-p", "--protocol", "a file name", value)) {
      options.protocols.push_back(value);
    } else if (args.take(nullptr, "--plots", "a file name", value)) {
      options.plots = value;
    } else if (args.take(nullptr, "--title", "a title", value)) {
      options.title = value;
    } else if (args.is("-a", "--all")) {
      options.every_number = true;
    } else if (args.is_option()) {
      args.unknown_option();
    } else if (options.cycle_file == nullptr) {
      options.cycle_file = args.argument();
    } else if (options.pair_file == nullptr) {
      options.pair_file = args.argument();
    } else {
      args.fail("too many files");
    }
  }
  if (options.cycle_file == nullptr) args.fail("a dominating-cycle file is needed");
  if (options.title != nullptr && options.plots == nullptr) args.fail("--title needs --plots");
  return options;
}

// A study is named by its dominating-cycle file without folder and ending: s30_c4_dom.
std::string study_name(const std::string& file) {
  // Example: "data/s30_c4_dom.c" has its slash at 4, giving "s30_c4_dom.c", whose last dot is cut
  // to "s30_c4_dom". Since the dot must follow at least one character, ".hidden" stays whole. A
  // name left empty, as for "dir/", falls back to the whole path.
  const std::size_t slash = file.rfind('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name.empty() ? file : name;
}

// Whether cycle[1..length] is a dominating cycle of `graph`.
bool dominates(const graphtext::InputGraph& graph, const int32_t* cycle, int32_t length) {
  // cycle is 1-based. A length above the vertex count, or a vertex outside 1..vertex_count, gives
  // false here, so is_dominating_cycle only sees vertices of the graph.
  if (length > graph.vertex_count) return false;
  for (int32_t i = 1; i <= length; ++i) {
    if (cycle[i] < 1 || cycle[i] > graph.vertex_count) return false;
  }
  return graphtext::is_dominating_cycle(graph, cycle, length);
}

// The block read for record `position` must be its 2DBP result: labelled by the graph
// number (pairsearch) or the position (pairsearchx), with the record's cycle.
void require_block_of_record(const graphtext::TextReader& pairs, const tools::PairBlock& block,
                             int64_t position, int32_t number, const int32_t* cycle,
                             int32_t length) {
  // The block reader keeps at most 99 cycle vertices, all of which the record's table holds.
  bool same = block.cycle_length == length && (block.number == number || block.number == position);
  // Both block labels are accepted: for record 3 of graph 17, a block numbered 17 or 3 matches.
  // Only the first cycle_known vertices can be compared; the lengths must be equal in every case.
  for (int32_t i = 1; same && i <= block.cycle_known; ++i) same = block.cycle[i] == cycle[i];
  if (!same) {
    graphtext::fail(
        graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
        "\"%s\", block %d: not the 2DBP result of record %lld (graph %d): give the 2DBP file "
        "written from the dominating-cycle file",
        pairs.name(), pairs.record_number(), static_cast<long long>(position), number);
  }
}

// Reads the cycle file record by record and, with a pair file, takes the next block for each
// record. So the two files must correspond one to one and in the same order.
void read_files(const Options& options, report::Study& study) {
  graphtext::TextReader cycles;
  graphtext::TextReader pairs;
  cycles.open(options.cycle_file);
  if (options.pair_file != nullptr) pairs.open(options.pair_file);
  // Static, so one graph, cycle table and block are reused and overwritten by each read;
  // add_record gets the block's address only for the record just read.
  static graphtext::InputGraph graph;
  static int32_t cycle[graphtext::MAX_CYCLE_LENGTH + 1];
  static tools::PairBlock block;
  while (graphtext::more_graph_records(cycles)) {
    // A length of 0 is a record without a cycle. Below it counts as dominating, so only a present
    // cycle can fail the check.
    const int32_t length = graphtext::read_dominating_cycle_record(cycles, graph, cycle);
    // The record's 1-based position, taken before add_record adds the record to the study.
    const int64_t position = study.records + 1;
    if (options.pair_file != nullptr) {
      // The pair file ended first, so it has fewer blocks than there are cycle records.
      if (!tools::read_pair_block(pairs, block)) {
        graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                        "\"%s\" ends before the block of record %lld of \"%s\"", options.pair_file,
                        static_cast<long long>(position), options.cycle_file);
      }
      require_block_of_record(pairs, block, position, graph.number, cycle, length);
    }
    report::add_record(study, graph.number, graph.vertex_count, length,
                       length == 0 || dominates(graph, cycle, length),
                       options.pair_file != nullptr ? &block : nullptr);
  }
  report::finish_records(study);
  // Runs after finish_records: any block still readable once the cycle file is exhausted means the
  // pair file is longer than the cycle file.
  if (options.pair_file != nullptr && tools::read_pair_block(pairs, block)) {
    graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                    "\"%s\", block %d: more blocks than the %lld records of \"%s\"",
                    options.pair_file, pairs.record_number(), static_cast<long long>(study.records),
                    options.cycle_file);
  }
}

// Draws every plot in every format, each through a pipe from its own gnuplot run, and
// writes the files only when all of them are drawn and written: a failure leaves no plot
// and no temporary file behind, and files of earlier runs stay as they were. Returns
// the names of the plots, for the summary.
std::vector<std::string> draw_plots(const std::string& gnuplot, const report::Study& study,
                                    const std::string& prefix) {
  // Each plot is drawn once per format, by its own gnuplot run reading a temporary script. The
  // script is unlinked right after the run, whether or not gnuplot succeeded.
  const std::vector<report::Plot> plots = report::plots(study, prefix);
  std::vector<std::unique_ptr<tools::WholeFile>> files;
  std::string error;
  for (const report::Plot& plot : plots) {
    for (const char* format : report::PLOT_FORMATS) {
      const std::string script_file =
          tools::write_temporary_file("cyclereport", report::plot_script(plot, format));
      std::string picture;
      const bool drawn = tools::run_program_capturing(gnuplot, {"gnuplot", script_file}, picture);
      ::unlink(script_file.c_str());
      const std::string name = plot.name + "." + format;
      // An empty capture is treated like a failed run, since it would give an empty picture file.
      if (!drawn || picture.empty()) {
        // Clearing the list destroys every WholeFile opened so far before the failure is reported,
        // so none of the plots drawn before it is committed.
        files.clear();
        graph6::fail_input("gnuplot failed to draw the plot %s", name.c_str());
      }
      auto& file = files.emplace_back(std::make_unique<tools::WholeFile>());
      if (!file->open(name, error) || !file->write(picture, error) || !file->finish(error)) {
        files.clear();
        graph6::fail_input("%s; no plot was written", error.c_str());
      }
    }
  }
  // Commits only after every plot in every format has been finished. With &&, the first failed
  // commit stops the later ones and leaves its message in error.
  bool committed = true;
  for (const auto& file : files) {
    committed = committed && file->commit(error);
  }
  if (!committed) {
    files.clear();
    graph6::fail_input("%s", error.c_str());
  }
  // Plot names only, without formats; main appends each format when listing them.
  std::vector<std::string> names;
  names.reserve(plots.size());
  for (const report::Plot& plot : plots) names.push_back(plot.name);
  return names;
}

}  // namespace

// The order matters here. gnuplot is looked up before any reading, and the plots are drawn before
// the summary is written, so a plot failure comes before any summary output.
int main(int argc, char** argv) {
  graph6::set_tool_name("cyclereport");
  tools::prepare_whole_files();
  const Options options = parse_options(argc, argv);
  // Checked first, so that a missing gnuplot costs no reading.
  const std::string gnuplot = options.plots != nullptr ? tools::find_on_path("gnuplot") : "";
  if (options.plots != nullptr && gnuplot.empty()) {
    graph6::fail_input(
        "gnuplot is needed for --plots and is not installed (Debian package gnuplot-nox)");
  }
  std::FILE* out = graph6::take_standard_output();

  static report::Study study;
  study.cycle_file = options.cycle_file;
  // Without --title, the study's name from the cycle file's path, e.g. "s30_c4_dom".
  study.title = options.title != nullptr ? options.title : study_name(options.cycle_file);
  if (options.pair_file != nullptr) study.pair_file = options.pair_file;
  read_files(options, study);
  // Protocols are read after both data files, in command-line order. Each is stored whole for the
  // summary, which checks it against the files.
  for (const char* protocol : options.protocols)
    study.protocols.push_back(report::read_protocol(protocol));

  const std::vector<std::string> plots = options.plots != nullptr
                                             ? draw_plots(gnuplot, study, options.plots)
                                             : std::vector<std::string>();
  report::write_summary(out, study, options.every_number);
  // Empty when --plots was not given. Otherwise each plot gets one line, listing its file in every
  // format after the summary.
  if (!plots.empty()) {
    std::fprintf(out, "\nPlots\n");
    for (const std::string& name : plots) {
      for (const char* format : report::PLOT_FORMATS)
        std::fprintf(out, "  %s.%s", name.c_str(), format);
      std::fputc('\n', out);
    }
  }
  graph6::finish_output(out);
  return 0;
}
