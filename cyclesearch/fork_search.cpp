#include "fork_search.h"

#include <algorithm>
#include <optional>
#include <string>

#include "dominating_cycle.h"
#include "fork_construction.h"
#include "graph_input.h"
#include "graph_record.h"
#include "path_search.h"
#include "program_start.h"
#include "protocol.h"
#include "search_progress.h"

using graphtext::RunProtocol;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

struct Run {
  Run(const CycleSearchProgram& p, PathSearch s) : program(p), search(s) {}

  const CycleSearchProgram& program;
  PathSearch search;
  graphtext::GraphInput input;
  graphtext::InputGraph graph;
  ForkReduction reduction;
  CycleSequence cycle;
  TextWriter result;
  RunProtocol protocol;
  TextWriter& console = TextWriter::console();
  graphtext::SearchProgress progress{program.name, stderr};

  void write_found_line() {
    console.write_int(graph.number);
    console.write(program.found_text);
    console.end_line();
  }

  void write_not_found_line() {
    console.write("Pre ");
    console.write_int(graph.number);
    console.write(program.not_found_text);
    console.end_line();
  }

  // One graph: its record (or records) in the result file, its console line(s).
  void process_graph() {
    read_graph(input, graph);
    if (!program.every_choice) graphtext::write_graph_lines(result, graph);
    prepare_graph(graph, reduction);
    progress.start_graph(graph.number, graph.vertex_count);

    bool found_any = false;
    for_each_fork_choice(graph, reduction, program.forks, [&](const int32_t* centre) {
      progress.start_choice(centre, program.forks);
      if (!fork_choice_gives_cycle(graph, reduction, centre, program.forks, search, cycle)) {
        return true;
      }
      ++protocol.found;
      found_any = true;
      if (program.every_choice) graphtext::write_graph_lines(result, graph);
      graphtext::write_cycle_lines(result, cycle.length, cycle.vertex);
      // Announced once the record is whole in the result file's buffer: a run ended by a
      // signal writes it out.
      write_found_line();
      return program.every_choice;
    });

    if (found_any) return;
    if (program.every_choice) graphtext::write_graph_lines(result, graph);
    graphtext::write_no_cycle_lines(result);
    if (program.lists_unfound) {
      protocol.add_unfound(graph.number);
    } else {
      ++protocol.unfound;
    }
    write_not_found_line();
  }
};

// The run whose progress a long path search reports.
Run* running = nullptr;

void tell_progress() { running->progress.tick(); }

}  // namespace

bool fork_choice_gives_cycle(const graphtext::InputGraph& graph, ForkReduction& reduction,
                             const int32_t* centre, int32_t forks, PathSearch search,
                             CycleSequence& cycle) {
  return !parity_rules_out_cycle(reduction, centre, forks) &&
         prepare_fork_choice(graph, reduction, centre, forks) &&
         search(reduction.search, reduction.start, cycle) && build_cycle(reduction, cycle) &&
         graphtext::is_dominating_cycle(graph, cycle.vertex, cycle.length);
}

int run_cycle_search(const CycleSearchProgram& program, PathSearch search) {
  // The files' buffers are large: keep them off the stack.
  static std::optional<Run> storage;
  Run& run = storage.emplace(program, search);
  running = &run;
  set_path_search_heartbeat(tell_progress);
  // Every file is opened before anything is written, and the outputs are emptied only
  // once the first record is whole: a run started in the wrong folder, or stopped by its
  // first graph, leaves earlier results as they were.
  graphtext::RunFiles files;
  files.lock_folders_of({program.result, program.protocol});
  files.open_input(run.input.file, program.input);
  files.open_output(run.result, program.result);
  run.protocol.create(files, program.protocol);
  while (more_graphs(run.input)) run.process_graph();
  run.protocol.finish_cycle_search(program.closing_line_end);
  run.input.file.close();
  run.result.close();
  run.protocol.close();
  set_path_search_heartbeat(nullptr);
  running = nullptr;
  return 0;
}

int32_t largest_graph(int32_t forks) {
  return std::min(MAX_SEARCH_VERTICES + 4 * forks, graphtext::MAX_RECORD_VERTICES) / 2 * 2;
}

namespace {

// The limit that binds, the search's or the record's, as the help states it.
std::string limits_text(int32_t forks) {
  const int32_t largest = largest_graph(forks);
  std::string text = "Takes graphs of at most " + std::to_string(largest) + " vertices";
  if (MAX_SEARCH_VERTICES + 4 * forks <= graphtext::MAX_RECORD_VERTICES) {
    text +=
        ": the search works on the graph less the\nfork centres and their neighbours, of at most " +
        std::to_string(largest - 4 * forks) + " vertices";
  }
  return text + ".\nA larger graph stops the run with code 106.\n";
}

}  // namespace

int run_cycle_search_program(int argc, char** argv, CycleSearchProgram program,
                             const CycleSearchHelp& help) {
  const std::string does = help.does + limits_text(program.forks);
  const graphtext::FileOption files[] = {
      {"-i", "--input", "INPUT", &program.input,
       "graph collection: records, or graph6 or sparse6 lines (graphs numbered from 1)"},
      {"-o", "--output", "OUTPUT", &program.result, help.result},
      {"-p", "--protocol", "PROTOCOL", &program.protocol, help.protocol},
  };
  graphtext::start_program(
      argc, argv,
      {.name = help.name, .does = does.c_str(), .files = files, .console = help.console});
  return run_cycle_search(program, find_dominating_path);
}
