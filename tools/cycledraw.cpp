// cycledraw: a Graphviz picture of one graph of a dominating-cycle file, with its cycle
// and, given a 2DBP result file, its two bipartizing matchings.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "draw_dot.h"
#include "external_program.h"
#include "graph6.h"
#include "graph6_files.h"
#include "graph6_tool.h"
#include "graph_record.h"
#include "pair_blocks.h"
#include "whole_file.h"

namespace {

// Printed to standard output for -h or --help, after which the program exits with status 0.
const char USAGE[] =
    "Usage: cycledraw [-o OUTPUT] [--size WIDTH] [--no-title] CYCLEFILE NUMBER [PAIRFILE]\n"
    "       cycledraw [-o OUTPUT] [--size WIDTH] [--no-title] --record K CYCLEFILE [PAIRFILE]\n"
    "Draws one record of the dominating-cycle file CYCLEFILE with Graphviz: the first record\n"
    "of graph NUMBER, or the K-th record of the file (counted from 1; in a file of the\n"
    "all-choices searches a graph has a record for every fork choice with a cycle).\n"
    "\n"
    "The cycle is drawn as a circle (bold), the chords inside it, bent away from the\n"
    "cycle's vertices, the vertices off the cycle (fork centres, grey) outside it, each\n"
    "above one of its neighbours with its other edges running round the circle and\n"
    "bending smoothly down to their ends. No edge passes through a vertex that is not its\n"
    "end. A record without a cycle is drawn as a plain graph: its vertices on a circle in\n"
    "the order of a depth-first walk, the other edges as chords. Given PAIRFILE, a 2DBP\n"
    "result file, the record's block adds its two bipartizing matchings: the first red,\n"
    "the second blue and dashed. With NUMBER the block is the first whose first line is\n"
    "NUMBER; with --record it is the K-th block (pairsearchx numbers its blocks so). The\n"
    "block must carry the same cycle as the record.\n"
    "\n"
    "  -o OUTPUT       where the picture goes, in the format its ending names: .svg, .pdf\n"
    "                  or .png, rendered with Graphviz's neato (Debian package graphviz),\n"
    "                  or .dot, the DOT text (render it with 'neato -n2 -Tpdf'). Default:\n"
    "                  the DOT text on standard output. The file appears only once it is\n"
    "                  written whole; on a failure a file of that name stays as it was.\n"
    "  -s, --size WIDTH  scale the picture to fit a square WIDTH wide: a number with the\n"
    "                  unit in (the default), cm, mm or pt, such as 8cm; the labels of a\n"
    "                  graph of up to 36 vertices keep 7 pt or more at 8cm\n"
    "  -r, --record K  draw the K-th record instead of the first of graph NUMBER\n"
    "      --no-title  no caption above the drawing\n"
    "  -h, --help      show this help and exit\n"
    "\n"
    "Exit status: 0 when the picture was written; 1 when a file cannot be read or used,\n"
    "the format cannot be written (an unknown ending, no Graphviz), rendering failed or\n"
    "the picture could not be written, nothing being written then; 2 on a bad command\n"
    "line.\n";

struct Options {
  const char* cycle_file = nullptr;
  int32_t number = 0;
  int64_t record = 0;  // > 0: draw the record at this position instead of graph `number`
  const char* pair_file = nullptr;
  const char* output = nullptr;  // nullptr: standard output
  double size_inches = 0;        // 0: the layout's own size
  bool title = true;
};

// A width such as "5", "5in", "8cm", "80mm" or "360pt", in inches; 0 when it is none.
double parse_width(std::string_view text) {
  struct Unit {
    const char* name;
    double inches;
  };
  // Each unit name is two characters long, which is why a match strips exactly two. A text without
  // a unit keeps 1.0 and is read as inches.
  constexpr Unit UNITS[] = {{"in", 1.0}, {"cm", 1 / 2.54}, {"mm", 1 / 25.4}, {"pt", 1 / 72.0}};
  double per_unit = 1.0;
  for (const Unit& unit : UNITS) {
    // The size check leaves at least one character before the unit, so "cm" alone is not stripped
    // to nothing. "8cm" becomes "8" at 1/2.54 inch per unit, about 3.15 inches.
    if (text.size() > 2 && text.ends_with(unit.name)) {
      per_unit = unit.inches;
      text.remove_suffix(2);
      break;
    }
  }
  double value = 0;
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  // from_chars must use up the whole remaining text, so "8 cm" fails. !(value > 0) rejects zero,
  // negatives and NaN, and a width over 1000 inches, infinity included, returns 0 like any other
  // bad text.
  if (error != std::errc() || rest != end || !(value > 0) || value * per_unit > 1000) return 0;
  return value * per_unit;
}

// A negative graph number is an argument, not an option.
bool is_option(const graphtext::CommandLine& args) {
  // A word that parses as a 32-bit integer, such as -5, is kept as an argument even though it
  // starts like an option.
  int32_t number = 0;
  return args.is_option() && !graphtext::parse_int32(args.argument(), number);
}

Options parse_options(int argc, char** argv) {
  Options options;
  std::vector<const char*> arguments;
  graphtext::CommandLine args(argc, argv, "cycledraw");
  // Options and arguments may come in any order. Arguments are collected in order and assigned
  // after the loop.
  while (args.next()) {
    const char* value = nullptr;
    if (args.is("-h", "--help")) {
      std::fputs(USAGE, stdout);
      std::exit(0);
    } else if (args.take("-o", nullptr, "a file name", value)) {
      options.output = value;
    } else if (args.take("-s", "--size", "a width", value)) {
      options.size_inches = parse_width(value);
      if (options.size_inches == 0) {
        args.fail("the width must be a positive number with in, cm, mm or pt, not '%s'", value);
      }
    } else if (args.take("-r", "--record", "a record number", value)) {
      int32_t record = 0;
      // The record number is parsed as a 32-bit integer although the field is 64-bit; 0 and
      // negatives are refused.
      if (!graphtext::parse_int32(value, record) || record < 1) {
        args.fail("the record number must be a positive integer, not '%s'", value);
      }
      options.record = record;
    } else if (args.is(nullptr, "--no-title")) {
      options.title = false;
    } else if (is_option(args)) {
      args.unknown_option();
    } else {
      arguments.push_back(args.argument());
    }
  }
  // With --record the graph number is left out.
  const std::size_t needed = options.record > 0 ? 1 : 2;
  // needed is the count of required arguments: the cycle file alone with --record, otherwise the
  // file and the graph number. One more, the pair file, is optional.
  if (arguments.size() < needed) {
    args.fail("%s", options.record > 0
                        ? "a dominating-cycle file is needed"
                        : "a dominating-cycle file and a graph number (or --record K) are needed");
  }
  if (arguments.size() > needed + 1) args.fail("too many arguments");
  options.cycle_file = arguments[0];
  // With --record, arguments[1], when present, is the pair file, so it is parsed as a number only
  // without --record.
  if (options.record == 0 && !graphtext::parse_int32(arguments[1], options.number)) {
    args.fail("the graph number must be a 32-bit integer, not '%s'", arguments[1]);
  }
  // needed doubles as the index of the optional pair file: 1 with --record, 2 otherwise.
  if (arguments.size() > needed) options.pair_file = arguments[needed];
  return options;
}

// Reads records up to the one to draw (the first of graph `number`, or the one at
// position `record`) into `record` and `graph`; returns its position.
int64_t find_record(const Options& options, graph6::CycleRecord& record, graph6::Graph& graph) {
  const char* name = options.cycle_file;
  graph6::check_readable(name, name);
  graphtext::TextReader probe;
  // The probe reader serves only to detect the file's kind. The records are then read through a
  // second reader opened on the same file.
  probe.open(name);
  if (graph6::detect_kind(probe) == graph6::FileKind::Collection) {
    graph6::fail_input("%s is a graph collection, not a dominating-cycle file", name);
  }
  graphtext::TextReader file;
  file.open(name);
  // Positions count every record from 1. With --record the K-th record is taken whatever its
  // graph. Otherwise the first record whose graph number matches is taken, and the rest of the
  // file is not read.
  for (int64_t position = 1; graphtext::more_graph_records(file); ++position) {
    graph6::read_cycle_record(file, record);
    if (options.record > 0 ? position == options.record : record.graph.number == options.number) {
      graph6::graph_from_input_model(record.graph, graph);
      return position;
    }
  }
  // Reaching here means the records ran out before a match. The message names the position with
  // --record, and the graph number otherwise.
  if (options.record > 0) {
    graph6::fail_input("%s has no record %lld", name, static_cast<long long>(options.record));
  }
  graph6::fail_input("%s has no record of graph %d", name, options.number);
}

// The record's cycle must be a cycle of its graph to be drawn as one; a cycle that leaves
// an edge without an end on it is drawn, with a note. A record without a cycle is drawn
// as a plain graph.
void check_cycle(const char* name, const graph6::CycleRecord& record, const graph6::Graph& graph) {
  const int32_t number = record.graph.number;
  const int32_t length = record.cycle_length;
  // A cycle length of 0 marks a record without a cycle, which is drawn as a plain graph, so
  // nothing is checked.
  if (length == 0) return;
  if (length < 3)
    graph6::fail_input("%s: the cycle of graph %d has fewer than 3 vertices", name, number);
  // Indexed by vertex number from 1. It catches a vertex the cycle passes twice, and afterwards
  // tells which edges have an end on the cycle.
  bool on_cycle[graph6::MAX_VERTICES + 1] = {};
  for (int32_t i = 1; i <= length; ++i) {
    const int32_t v = record.cycle[i];
    // The last vertex wraps round to the first, so the closing edge is checked too: for the cycle
    // 1 4 7 the steps are 1-4, 4-7 and 7-1.
    const int32_t next = record.cycle[i == length ? 1 : i + 1];
    if (on_cycle[v])
      graph6::fail_input("%s: the cycle of graph %d passes vertex %d twice", name, number, v);
    on_cycle[v] = true;
    if (!graph.adjacent[v][next]) {
      graph6::fail_input("%s: the cycle of graph %d steps from %d to %d, which are not adjacent",
                         name, number, v, next);
    }
  }
  // Each edge is looked at once, with w > v. An edge with neither end on the cycle only prints a
  // note; the drawing goes ahead.
  for (int32_t v = 1; v <= graph.n; ++v) {
    for (int32_t w = v + 1; w <= graph.n; ++w) {
      if (graph.adjacent[v][w] && !on_cycle[v] && !on_cycle[w]) {
        graph6::warn(
            "note: the cycle of graph %d is not dominating: the edge %d-%d has no end on it",
            number, v, w);
      }
    }
  }
}

// Reads blocks up to the one of the record: the first of the record's graph number, or
// with --record the block at the record's position.
void read_pairs(const Options& options, int64_t position, const graph6::CycleRecord& record,
                const graph6::Graph& graph, tools::PairBlock& block) {
  const int32_t number = record.graph.number;
  const char* name = options.pair_file;
  graph6::check_readable(name, name);
  graphtext::TextReader file;
  file.open(name);
  bool found = false;
  // The loop stops at the first match, leaving it in block. With --record, the block's position
  // must equal the record's position in the cycle file. Otherwise the first block of the same
  // graph number is taken.
  for (int64_t at = 1; !found && tools::read_pair_block(file, block); ++at) {
    found = options.record > 0 ? at == position : block.number == number;
  }
  if (!found && options.record > 0) {
    graph6::fail_input("%s has no block %lld", name, static_cast<long long>(position));
  }
  if (!found) graph6::fail_input("%s has no block of graph %d", name, number);
  // The cycle lengths must agree, but only the block's first cycle_known vertices are compared
  // with the record's cycle.
  bool same = block.cycle_length == record.cycle_length;
  for (int32_t i = 1; same && i <= block.cycle_known; ++i) same = block.cycle[i] == record.cycle[i];
  if (!same && options.record > 0) {
    graph6::fail_input(
        "%s: block %lld has another cycle than record %lld of the dominating-cycle file", name,
        static_cast<long long>(position), static_cast<long long>(position));
  }
  if (!same) {
    graph6::fail_input(
        "%s: the block of graph %d has another cycle than its dominating-cycle record", name,
        number);
  }
  // Every edge of both matchings must join two vertices in 1..n that are adjacent in the graph, so
  // a block of another graph is refused before anything is drawn.
  for (const tools::Matching* m : {&block.first, &block.second}) {
    for (int32_t k = 1; k <= m->edges; ++k) {
      const int32_t u = m->v1[k];
      const int32_t v = m->v2[k];
      if (u < 1 || u > graph.n || v < 1 || v > graph.n || !graph.adjacent[u][v]) {
        graph6::fail_input("%s: the matching edge %d-%d of graph %d is not an edge of the graph",
                           name, u, v, number);
      }
    }
  }
}

// The Graphviz output format of a picture file, by its ending; "dot" for the DOT text,
// nullptr when the ending names no format cycledraw writes.
const char* picture_format(std::string_view name) {
  // At least one character must come before the dot: "a.svg" gives "svg", while ".svg" and
  // "g.jpeg" give nullptr.
  for (const char* format : {"svg", "pdf", "png", "dot"}) {
    const std::size_t length = std::strlen(format);
    if (name.size() > length + 1 && name[name.size() - length - 1] == '.' &&
        name.substr(name.size() - length) == format) {
      return format;
    }
  }
  return nullptr;
}

// Renders the DOT text with `neato -n2`, which keeps the positions and splines of the
// text; the picture comes back through a pipe.
std::string render(const std::string& dot, const std::string& output, const char* format) {
  // When neato is missing, the message suggests the .dot name. The output's ending is cut by the
  // format's length plus its dot, so "-o g.pdf" suggests "-o g.dot".
  const std::string neato = tools::find_on_path("neato");
  if (neato.empty()) {
    graph6::fail_input(
        "Graphviz's neato is needed to write %s and is not installed (Debian package "
        "graphviz); '-o %.*s.dot' writes the DOT text",
        output.c_str(), static_cast<int>(output.size() - std::strlen(format) - 1), output.c_str());
  }
  // The temporary DOT file is removed whether rendering succeeded or not. An empty picture counts
  // as a failed rendering.
  const std::string dot_file = tools::write_temporary_file("cycledraw", dot);
  std::string picture;
  const bool rendered = tools::run_program_capturing(
      neato, {"neato", "-n2", std::string("-T") + format, dot_file}, picture);
  ::unlink(dot_file.c_str());
  if (!rendered || picture.empty()) graph6::fail_input("neato failed to render %s", output.c_str());
  return picture;
}

// Checks the output's format before anything is read, so that a bad name costs nothing.
const char* output_format(const char* output) {
  // Without -o, the DOT text goes to standard output, so there is no ending to check.
  if (output == nullptr) return "dot";
  const char* format = picture_format(output);
  if (format == nullptr) {
    graph6::fail_input(
        "cannot write %s: its ending names no format cycledraw writes (.svg, .pdf, "
        ".png or .dot)",
        output);
  }
  return format;
}

void write_picture(std::FILE* out, const char* output, const char* format, const std::string& dot) {
  // Without -o, the DOT text is written straight to the stream. A named .dot file skips neato; any
  // other format is rendered first. A failed rendering therefore stops the program before the
  // named file is touched.
  if (output == nullptr) {
    std::fwrite(dot.data(), 1, dot.size(), out);
    graph6::finish_output(out);
    return;
  }
  // The picture replaces a file of its name only once it is written whole.
  const std::string picture = std::strcmp(format, "dot") == 0 ? dot : render(dot, output, format);
  std::string error;
  if (!tools::write_whole_file(output, picture, error)) graph6::fail_input("%s", error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  graph6::set_tool_name("cycledraw");
  tools::prepare_whole_files();
  const Options options = parse_options(argc, argv);
  // The output's format is checked right after the command line, before any input file is opened.
  const char* format = output_format(options.output);
  std::FILE* out = graph6::take_standard_output();

  // Static storage keeps these objects off main's stack and starts them zero-initialised.
  static graph6::CycleRecord record;
  static graph6::Graph graph;
  // The position is passed on so that, with --record, the pair block at the same position is
  // chosen.
  const int64_t position = find_record(options, record, graph);
  check_cycle(options.cycle_file, record, graph);
  static tools::PairBlock pairs;
  if (options.pair_file != nullptr) read_pairs(options, position, record, graph, pairs);

  draw::Picture picture;
  picture.number = record.graph.number;
  picture.record = options.record;
  picture.graph = &graph;
  picture.cycle_length = record.cycle_length;
  picture.cycle = record.cycle;
  // pairs is null without a pair file; picture.record stays 0 unless --record was given.
  picture.pairs = options.pair_file != nullptr ? &pairs : nullptr;
  picture.size_inches = options.size_inches;
  picture.title = options.title;
  write_picture(out, options.output, format, draw::dot_text(picture));
  return 0;
}
