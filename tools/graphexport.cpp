// graphexport: the graphs of a collection or of a dominating-cycle file as graph6 lines,
// for feeding other graph tools; the way back from graphimport.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "command_line.h"
#include "graph6.h"
#include "graph6_files.h"
#include "graph6_tool.h"
#include "graph_record.h"
#include "pair_blocks.h"
#include "result_rows.h"
#include "whole_file.h"

namespace {

// Printed to standard output by -h or --help, after which parse_options exits with status 0.
const char USAGE[] =
    "Usage: graphexport [--without-cycle] [-q] [-o OUTPUT] [FILE]\n"
    "       graphexport --jsonl|--csv [--pairs PAIRFILE] [--without-cycle] [-q] [-o OUTPUT] "
    "[FILE]\n"
    "Writes the graphs of a graph collection or of a dominating-cycle file as graph6, or\n"
    "the results of a dominating-cycle file as JSON Lines or CSV.\n"
    "\n"
    "Reads FILE, or standard input when FILE is missing or '-', and writes one graph6 line\n"
    "(LF line end, no header) per graph to standard output, in file order.\n"
    "\n"
    "The kind of file is told by line 2 of its first record: a dominating-cycle record\n"
    "has the vertex count alone there, a collection record its first neighbour row.\n"
    "Consecutive dominating-cycle records of the same graph (one per cycle found) give\n"
    "one line. The neighbour rows must describe a simple graph with a symmetric\n"
    "neighbour relation; graph6 keeps the edges, not the order of the rows.\n"
    "\n"
    "With --jsonl or --csv it writes one line per record of a dominating-cycle file instead\n"
    "(LF line ends), joined with the 2DBP result file PAIRFILE (pairsearch or pairsearchx)\n"
    "when given. JSON Lines: one object per record with the fields\n"
    "  \"graph\"     the graph number\n"
    "  \"record\"    the record's position in the file, from 1\n"
    "  \"graph6\"    the graph\n"
    "  \"vertices\"  the vertex count\n"
    "  \"cycle\"     the cycle's vertices in cycle order, [] when none was found\n"
    "  \"dbp\"       null when no 2DBP search was made for the record (none in PAIRFILE, or\n"
    "              no PAIRFILE, or a record without a cycle), false when the search found\n"
    "              no pair, otherwise {\"m1\": [[u, v], ...], \"m2\": [[u, v], ...]}: the\n"
    "              edges of the two bipartizing matchings, u < v\n"
    "CSV: a header line and the columns graph,record,graph6,vertices,cycle,dbp,m1,m2;\n"
    "cycle lists the vertices separated by blanks (empty when none was found); dbp is\n"
    "empty when no search was made, false when none was found, true otherwise; m1 and m2\n"
    "list the matchings' edges as u-v separated by blanks. Vertices are numbered 1..n as\n"
    "in the record: vertex i of the graph6 text is vertex i+1 of the record.\n"
    "The blocks of PAIRFILE belong to the records by position when they are numbered 1, 2,\n"
    "... up to the number of records (pairsearchx numbers its blocks so), otherwise by\n"
    "graph number, in file order (pairsearch, also on a selection of the records); each\n"
    "block must carry its record's cycle.\n"
    "\n"
    "  --jsonl          JSON Lines, as above\n"
    "  --csv            CSV, as above\n"
    "  --pairs PAIRFILE the 2DBP result file to join (with --jsonl or --csv)\n"
    "  --without-cycle  only the dominating-cycle records that carry no cycle (lines 6 and\n"
    "                   7 \"0\")\n"
    "  -o OUTPUT        write to OUTPUT instead of standard output; it appears only once\n"
    "                   written whole, and a file of that name stays as it was on a failure\n"
    "  -q, --quiet      no summary line on standard error\n"
    "  -h, --help       show this help and exit\n"
    "\n"
    "Exit status: 0 on success; 1 on a record that cannot be exported or a failed read or\n"
    "write, with a message naming the record; 2 on a bad command line; the code of the\n"
    "tool chain's failure report (106 for a malformed number or a record that is not one\n"
    "of a simple cubic graph, or is cut short) when a record cannot be read at all, the\n"
    "report going to standard error.\n";

// Filled by parse_options. main reads table to pick export_table over the two graph6 paths, and
// form matters only when table is set.
struct Options {
  bool without_cycle = false;
  bool quiet = false;
  bool table = false;  // --jsonl or --csv
  results::Form form = results::Form::JsonLines;
  // May be non-null only together with table; parse_options enforces this after its loop.
  const char* pair_file = nullptr;
  const char* output = nullptr;  // nullptr: standard output
  const char* input = nullptr;   // nullptr: standard input
};

// Value options (--pairs, -o) are tried first so that their argument is consumed before the flag
// tests run. The --pairs check waits until every argument is seen, so "--pairs F --csv" and "--csv
// --pairs F" are both accepted.
Options parse_options(int argc, char** argv) {
  Options options;
  graphtext::CommandLine args(argc, argv, "graphexport");
  while (args.next()) {
    if (args.take(nullptr, "--pairs", "a file name", options.pair_file)) continue;
    if (args.take("-o", nullptr, "a file name", options.output)) continue;
    if (args.is("-h", "--help")) {
      std::fputs(USAGE, stdout);
      std::exit(0);
    } else if (args.is(nullptr, "--without-cycle")) {
      options.without_cycle = true;
    } else if (args.is("-q", "--quiet")) {
      options.quiet = true;
    } else if (args.is(nullptr, "--jsonl") || args.is(nullptr, "--csv")) {
      // Both spellings reach this branch, so the argument text decides which form was asked for.
      const bool csv = std::strcmp(args.argument(), "--csv") == 0;
      const results::Form form = csv ? results::Form::Csv : results::Form::JsonLines;
      // Repeating one form is accepted; only mixing fails. For example, "--csv --csv" passes,
      // while "--csv --jsonl" fails at the second flag.
      if (options.table && options.form != form)
        args.fail("--jsonl and --csv cannot be given together");
      options.table = true;
      options.form = form;
    } else if (args.is_option()) {
      args.unknown_option();
    } else {
      args.take_input_operand(options.input);
    }
  }
  options.input = graphtext::input_file_or_standard_input(options.input);
  if (options.pair_file != nullptr && !options.table) args.fail("--pairs needs --jsonl or --csv");
  return options;
}

// The graph number and rows of the previous record, to pass over the repeats that the
// all-choices search writes for one graph.
struct PreviousRecord {
  // False until the first take, so the first record read is never taken for a repeat.
  bool valid = false;
  int32_t number = 0;
  int32_t n = 0;
  // Indexed from 1 for both vertex and neighbour slot; row 0 and column 0 are unused, hence the +1
  // on the vertex bound.
  int32_t rows[graphtext::MAX_RECORD_VERTICES + 1][4];

  // A repeat needs the same graph number, the same vertex count and all 3n neighbour entries
  // equal. Equal edges listed in another row order count as a different record.
  bool repeated_by(const graphtext::InputGraph& graph) const {
    if (!valid || number != graph.number || n != graph.vertex_count) return false;
    for (int32_t v = 1; v <= n; ++v) {
      for (int32_t k = 1; k <= 3; ++k) {
        if (rows[v][k] != graph.neighbours[v][k]) return false;
      }
    }
    return true;
  }
  // Only rows 1..n are copied; rows left over from a larger earlier graph are harmless because
  // repeated_by compares n first and never reads past it.
  void take(const graphtext::InputGraph& graph) {
    valid = true;
    number = graph.number;
    n = graph.vertex_count;
    for (int32_t v = 1; v <= n; ++v) {
      for (int32_t k = 1; k <= 3; ++k) rows[v][k] = graph.neighbours[v][k];
    }
  }
};

// Where the lines go: standard output, or a file that appears only once written whole.
class Sink {
 public:
  // out is written only while no file has been opened.
  explicit Sink(std::FILE* out) : out_(out) {}
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // Must come before the first put, since put decides by to_file_. A failure to open stops the run
  // through fail_input.
  void open(const char* name) {
    std::string error;
    if (!file_.open(name, error)) graph6::fail_input("%s", error.c_str());
    to_file_ = true;
  }
  // Standard output is written at once. File output collects text and writes it once the buffer
  // reaches BUFFER_SIZE; the check follows the append, so one write can exceed the size by one
  // text.
  void put(std::string_view text) {
    if (!to_file_) {
      std::fwrite(text.data(), 1, text.size(), out_);
      return;
    }
    buffer_ += text;
    if (buffer_.size() >= BUFFER_SIZE) write_buffer();
  }
  // For a file, the remaining buffer is written before commit, so nothing appended after the last
  // full buffer is lost. A failed write or commit stops the run.
  void finish() {
    if (!to_file_) {
      graph6::finish_output(out_);
      return;
    }
    write_buffer();
    std::string error;
    if (!file_.commit(error)) graph6::fail_input("%s", error.c_str());
  }

 private:
  // 1 << 16 = 65536 bytes.
  static constexpr std::size_t BUFFER_SIZE = 1 << 16;
  void write_buffer() {
    std::string error;
    if (!file_.write(buffer_, error)) graph6::fail_input("%s", error.c_str());
    buffer_.clear();
  }

  std::FILE* out_;
  bool to_file_ = false;
  tools::WholeFile file_;
  std::string buffer_;
};

// The static Graph is overwritten on each call and only the encoded text is returned, so no call's
// result depends on an earlier one.
std::string graph6_line(const graphtext::InputGraph& input) {
  static graph6::Graph graph;
  graph6::graph_from_input_model(input, graph);
  return graph6::encode_graph6(graph);
}

// Every record becomes one line, with no check for repeats. The static graph is refilled by each
// read.
int64_t export_collection(Sink& out, graphtext::TextReader& file) {
  static graphtext::InputGraph graph;
  int64_t written = 0;
  while (graphtext::more_graph_records(file)) {
    graphtext::read_graph_record(file, graph);
    out.put(graph6_line(graph) + "\n");
    ++written;
  }
  return written;
}

// The without-cycle filter runs before the repeat check, so a skipped record never becomes
// previous. For records A (with cycle) then A (without) under --without-cycle, A is written once,
// from the second record.
int64_t export_cycle_records(Sink& out, graphtext::TextReader& file, bool without_cycle) {
  static PreviousRecord previous;
  static graph6::CycleRecord record;
  int64_t written = 0;
  while (graphtext::more_graph_records(file)) {
    graph6::read_cycle_record(file, record);
    // A cycle_length of 0 marks a record without a cycle.
    if (without_cycle && record.cycle_length > 0) continue;
    if (previous.repeated_by(record.graph)) continue;
    previous.take(record.graph);
    out.put(graph6_line(record.graph) + "\n");
    ++written;
  }
  return written;
}

// ------------------------------------------------------------------- results as a table

// The records of a dominating-cycle file, counted with a reader of its own.
int64_t count_records(graphtext::TextReader& file) {
  // Every record is read in full, so a malformed record stops the run here, before main opens the
  // output.
  static graph6::CycleRecord record;
  int64_t records = 0;
  while (graphtext::more_graph_records(file)) {
    graph6::read_cycle_record(file, record);
    ++records;
  }
  return records;
}

// pairsearchx numbers its blocks by their position, one block for every record; pairsearch
// by the graph number. Blocks numbered 1, 2, ... up to the record count are taken by
// position: were they graph numbers, the records would be graphs 1, 2, ... in this
// order, and both readings give the same join.
bool blocks_by_position(const char* pair_file, int64_t records) {
  // Reads the whole pair file once with a reader of its own; export_table opens it again for the
  // join. For example, with 3 records, blocks numbered 1,2,3 join by position. Blocks 1,2 give 2 ≠
  // 3, and blocks 1,3 fail at the second block; both join by graph number.
  graph6::check_readable(pair_file, pair_file);
  graphtext::TextReader pairs;
  pairs.open(pair_file);
  static tools::PairBlock block;
  int64_t blocks = 0;
  bool numbered_by_position = true;
  while (tools::read_pair_block(pairs, block)) {
    ++blocks;
    // Once false it stays false, but the loop still reads to the end to count every block.
    numbered_by_position = numbered_by_position && block.number == blocks;
  }
  return numbered_by_position && blocks == records;
}

// Whether the block carries the cycle of the record.
bool carries_cycle(const tools::PairBlock& block, const graph6::CycleRecord& record) {
  bool same = block.cycle_length == record.cycle_length;
  // Entries are compared only up to cycle_known, which may be fewer than cycle_length; later
  // entries are not checked.
  for (int32_t i = 1; same && i <= block.cycle_known; ++i) same = block.cycle[i] == record.cycle[i];
  return same;
}

// The block of the current record must hold matchings of edges of its graph.
void check_matchings(const graphtext::TextReader& pairs, const tools::PairBlock& block,
                     int32_t number, const graph6::Graph& graph) {
  // Both matchings are checked, edges indexed 1..edges. The range test comes before the adjacency
  // lookup so adjacent is never indexed outside 1..n.
  for (const tools::Matching* m : {&block.first, &block.second}) {
    for (int32_t k = 1; k <= m->edges; ++k) {
      const int32_t u = m->v1[k];
      const int32_t v = m->v2[k];
      if (u < 1 || u > graph.n || v < 1 || v > graph.n || !graph.adjacent[u][v]) {
        graph6::fail_input("%s, block %d: the matching edge %d-%d is not an edge of graph %d",
                           pairs.name(), pairs.record_number(), u, v, number);
      }
    }
  }
}

// One line per record, joined with the blocks of the 2DBP file in file order: by position,
// or each block with the next record of its graph number and cycle (pairsearch may have
// run on a selection of the records). Returns the lines written.
int64_t export_table(Sink& out, graphtext::TextReader& file, const Options& options,
                     int64_t records) {
  // Decided by a full pass over the pair file before the join starts.
  const bool by_position =
      options.pair_file != nullptr && blocks_by_position(options.pair_file, records);
  graphtext::TextReader pairs;
  static tools::PairBlock block;
  // True while block holds a block read but not yet joined to a record.
  bool block_waiting = false;
  if (options.pair_file != nullptr) {
    pairs.open(options.pair_file);
    block_waiting = tools::read_pair_block(pairs, block);
  }
  static graph6::CycleRecord current;
  static graph6::Graph graph;
  out.put(results::header(options.form));
  int64_t written = 0;
  for (int64_t record = 1; graphtext::more_graph_records(file); ++record) {
    graph6::read_cycle_record(file, current);
    graph6::graph_from_input_model(current.graph, graph);
    const int32_t number = current.graph.number;
    // By position, every record joins the waiting block. By graph number, a record joins only when
    // both the number and the cycle match, so a record with no block of its own is written
    // unjoined.
    const bool joined =
        block_waiting && (by_position || (block.number == number && carries_cycle(block, current)));
    // Only possible by position, because the graph-number test already demanded the cycle. For
    // example, block 2 carrying another cycle than record 2 stops the run here.
    if (joined && !carries_cycle(block, current)) {
      graph6::fail_input(
          "%s, block %d: not the 2DBP result of record %lld (graph %d), whose cycle it does not "
          "carry",
          pairs.name(), pairs.record_number(), static_cast<long long>(record), number);
    }
    // Matching edges are checked against the graph of the record they are joined to.
    if (joined) check_matchings(pairs, block, number, graph);
    // The filter affects only which rows are written. Joining and consuming blocks go on for
    // skipped records, so the blocks stay aligned with the records.
    if (!options.without_cycle || current.cycle_length == 0) {
      results::Row row;
      row.graph = number;
      row.record = record;
      row.graph6 = graph6::encode_graph6(graph);
      row.vertices = current.graph.vertex_count;
      row.cycle = current.cycle;
      row.cycle_length = current.cycle_length;
      row.pairs = joined ? &block : nullptr;
      out.put(results::line(options.form, row));
      ++written;
    }
    // The next block is read only after the current one was used, keeping the blocks in file
    // order.
    if (joined) block_waiting = tools::read_pair_block(pairs, block);
  }
  // A block left over matched no record after it: a graph or cycle that never follows, or blocks
  // out of record order. The blocks after it are never read.
  if (block_waiting) {
    graph6::fail_input(
        "%s, block %d: no record of graph %d with its cycle follows in %s (the blocks must be the "
        "2DBP results of its records, in their order)",
        pairs.name(), pairs.record_number(), block.number, file.name());
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  graph6::set_tool_name("graphexport");
  // Called before parse_options and before any output is opened.
  tools::prepare_whole_files();
  const Options options = parse_options(argc, argv);
  std::FILE* stdout_stream = graph6::take_standard_output();

  // Standard input is copied to a file so that probe, counter and file can each read it from the
  // start.
  std::string spooled;
  const char* name = options.input;
  const char* label = name != nullptr ? name : "standard input";
  if (name == nullptr) {
    // Only checked when the output is standard output; with -o the output goes through WholeFile
    // instead.
    if (options.output == nullptr)
      graph6::refuse_output_onto_input(graphtext::identity_of(STDIN_FILENO), label);
    spooled = graph6::spool_standard_input();
    name = spooled.c_str();
  }
  graph6::check_readable(name, label);
  graphtext::TextReader probe;
  graphtext::TextReader counter;
  graphtext::TextReader file;
  probe.open(name);
  file.open(name);
  if (options.table) counter.open(name);
  // A named input is checked through the opened reader, after opening, against standard output.
  if (spooled.empty() && options.output == nullptr)
    graph6::refuse_output_onto_input(file.identity(), label);
  // Messages and the failure report name standard input, not the copy read.
  probe.set_label(label);
  file.set_label(label);
  if (options.table) counter.set_label(label);
  // Removed once every reader has it open; the open readers still read the copy after the name is
  // gone.
  if (!spooled.empty()) ::unlink(spooled.c_str());
  // The probe reads only the start of the file and is closed, leaving file positioned at the first
  // record.
  const graph6::FileKind kind = graph6::detect_kind(probe);
  probe.close();

  // Both --without-cycle and the table forms depend on cycle records, so a collection is refused
  // before any output is opened.
  if ((options.without_cycle || options.table) && kind == graph6::FileKind::Collection) {
    graph6::fail_input("%s needs a dominating-cycle file; %s is a graph collection",
                       options.table ? (options.form == results::Form::Csv ? "--csv" : "--jsonl")
                                     : "--without-cycle",
                       label);
  }
  // Counted before out.open, so a malformed record stops the run before the output file is opened.
  const int64_t records = options.table ? count_records(counter) : 0;
  if (options.table) counter.close();
  Sink out(stdout_stream);
  if (options.output != nullptr) out.open(options.output);
  int64_t written = 0;
  if (options.table) {
    written = export_table(out, file, options, records);
  } else if (kind == graph6::FileKind::Collection) {
    written = export_collection(out, file);
  } else {
    written = export_cycle_records(out, file, options.without_cycle);
  }
  file.close();
  // Called after every line is put; for -o this is the step that commits the file.
  out.finish();
  if (!options.quiet) {
    // The table counts records (rows), the graph6 paths count graphs.
    const char* what = options.table ? "record" : "graph";
    graph6::warn("%lld %s%s written", static_cast<long long>(written), what,
                 written == 1 ? "" : "s");
  }
  return 0;
}
