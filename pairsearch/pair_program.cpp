#include "pair_program.h"

#include <string>

#include "graph_record.h"
#include "program_start.h"
#include "protocol.h"
#include "search_progress.h"
#include "wide_search.h"

using graphtext::RunProtocol;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

// "Dominujuca kruznica: (L)", then a blank and each cycle vertex.
void write_cycle_line(TextWriter& file, const CycleGraph& graph) {
  file.write("Dominujuca kruznica: (");
  file.write_int(graph.cycle_length);
  file.write_char(')');
  for (int16_t i = 1; i <= graph.cycle_length; ++i) {
    file.write_char(' ');
    file.write_int(graph.cycle[i]);
  }
  file.end_line();
}

void write_matching(TextWriter& file, const char* caption, const Matching& matching) {
  file.write(caption);
  file.end_line();
  for (int16_t k = 1; k <= matching.edge_count; ++k) {
    file.write_int(matching.end1[k]);
    file.write_char(' ');
    file.write_int(matching.end2[k]);
    file.end_line();
  }
}

// The label, then the text, as one console line.
void write_console_line(int32_t label, const char* text) {
  TextWriter& console = TextWriter::console();
  console.write_int(label);
  console.write(text);
  console.end_line();
}

// The first three lines of a no-pair or no-cycle block; the empty line closes it.
void write_block_head(TextWriter& file, int32_t label, const CycleGraph& graph,
                      const char* verdict) {
  file.write_int(label);
  file.end_line();
  write_cycle_line(file, graph);
  file.write(verdict);
  file.end_line();
}

class PairRun {
 public:
  PairRun(const PairProgram& program, PairSearch search)
      : program_(program), search_(search), tables_(make_search_tables()) {}

  int run() {
    // Every file is opened before anything is written, and the outputs are emptied only
    // once the first block is whole: a missing input or a first record refused leaves
    // earlier results as they were.
    graphtext::RunFiles files;
    files.lock_folders_of({program_.result, program_.protocol});
    files.open_input(input_, program_.input);
    files.open_output(result_, program_.result);
    protocol_.create(files, program_.protocol);
    running = this;
    set_wide_search_heartbeat(tell_progress);
    int32_t number = 0;
    while (graphtext::more_graph_records(input_)) {
      read_cycle_record(input_, number, graph_, read_graph_);
      if (graph_.cycle_length > 0) {
        require_dominating_cycle(input_, number, graph_);
        search_record(number);
      } else {
        record_without_cycle(number);
      }
    }
    set_wide_search_heartbeat(nullptr);
    running = nullptr;
    protocol_.finish_pair_search();
    input_.close();
    result_.close();
    protocol_.close();
    return 0;
  }

 private:
  // Each record is counted before anything of it is written, so that a label by
  // position is the record's own position.
  int32_t label(int32_t number) const {
    return program_.label == RecordLabel::GraphNumber ? number
                                                      : protocol_.found + protocol_.unfound;
  }

  void search_record(int32_t number) {
    graphtext::set_failure_context("searching \"%s\", record %d (graph %d)", input_.name(),
                                   input_.record_number(), number);
    progress_.start_graph(number, graph_.vertex_count);
    const PairResult result = search_(graph_, *tables_);
    graphtext::set_failure_context("%s", "");
    if (result.found) {
      ++protocol_.found;
      const int32_t block_label = label(number);
      write_pair_block(result_, block_label, graph_, result.m1, result.m2);
      write_console_line(block_label, " Boli najdene 2DBP pre tuto dominujucu kruznicu.");
    } else {
      ++protocol_.unfound;
      const int32_t block_label = label(number);
      write_block_head(result_, block_label, graph_,
                       "Pre tento graf a dominujucu kruznicu sa nenasli ziadne 2DBP.");
      result_.end_line();
      result_.end_record();
      graphtext::write_list_entry(protocol_.file, protocol_.unfound, block_label);
      // Announced once the block is whole in the buffer: a run ended by a signal writes
      // it out.
      write_console_line(block_label, " 2DBP sa nenasli pre tuto dominujucu kruznicu.");
    }
  }

  void record_without_cycle(int32_t number) {
    if (program_.no_cycle_counts_as_found) ++protocol_.found;
    const int32_t block_label = label(number);
    write_block_head(result_, block_label, graph_,
                     "Pre tento graf nie je najdena dominujuca kruznica.");
    result_.end_line();
    result_.end_record();
    write_console_line(block_label, " Pre tento graf nie je najdena dominujuca kruznica.");
  }

  // The run whose progress a long search reports.
  static inline PairRun* running = nullptr;
  static void tell_progress() { running->progress_.tick(); }

  const PairProgram& program_;
  PairSearch search_;
  graphtext::SearchProgress progress_{program_.name, stderr};
  std::unique_ptr<SearchTables> tables_;
  CycleGraph graph_{};  // the current record
  TextReader input_;
  TextWriter result_;
  RunProtocol protocol_;
  // The input graph as the record reader reads it, kept for the whole run.
  graphtext::InputGraph read_graph_;
};

}  // namespace

void write_pair_block(TextWriter& file, int32_t label, const CycleGraph& graph, const Matching& m1,
                      const Matching& m2) {
  file.write_int(label);
  file.end_line();
  write_cycle_line(file, graph);
  write_matching(file, "Prve bipartizujuce parenie:", m1);
  write_matching(file, "Druhe bipartizujuce parenie:", m2);
  file.end_line();
  file.end_record();
}

void require_searchable_record(const TextReader& file, int32_t number, const CycleGraph& graph) {
  if (graph.cycle_length < 1) return;
  require_dominating_cycle(file, number, graph);
  require_searchable_cycle(graph);
}

int run_pair_search(const PairProgram& program, PairSearch search) {
  PairRun run(program, search);
  return run.run();
}

int run_pair_search_program(int argc, char** argv, PairProgram program,
                            const PairSearchHelp& help) {
  // A cubic graph has an even number of vertices; a dominating cycle of L vertices leaves
  // (L - k) / 2 items, k the vertices off it, so at most half the graph's vertices.
  const int32_t largest = MAX_RECORD_VERTICES / 2 * 2;
  const std::string does =
      std::string(help.does) + "Takes records of graphs of at most " + std::to_string(largest) +
      " vertices (a dominating cycle of such a\ngraph leaves at most " +
      std::to_string(largest / 2) +
      " chords and vertices off it); a record of a larger graph\nstops the run with code 106.\n";
  const graphtext::FileOption files[] = {
      {"-i", "--input", "INPUT", &program.input, help.input},
      {"-o", "--output", "OUTPUT", &program.result, help.result},
      {"-p", "--protocol", "PROTOCOL", &program.protocol, help.protocol},
  };
  graphtext::start_program(
      argc, argv,
      {.name = help.name, .does = does.c_str(), .files = files, .console = help.console});
  return run_pair_search(program);
}
