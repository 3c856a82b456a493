#include "cyclecheck_program.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "dominating_cycle.h"
#include "graph_record.h"
#include "run_files.h"
#include "text_file.h"

using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

// The tables are indexed 0..100; index 0 is never a vertex.
constexpr int32_t MAX_INDEX = 100;

// The record read last: its graph and its cycle cycle[1..cycle_length].
struct CheckedRecord {
  graphtext::InputGraph graph;
  int32_t cycle_length = 0;
  int32_t cycle[MAX_INDEX + 1] = {};
};

// One record in the layout's counts: number, vertex count, three rows of n numbers,
// cycle length, cycle. A record that is not one (its graph not a simple cubic graph, its
// cycle line not listing exactly the length it gives, the file ending inside it) stops
// the run with the failure report: it was not checked, so it must not pass.
void read_record(TextReader& input, CheckedRecord& record) {
  record.cycle_length = graphtext::read_dominating_cycle_record(input, record.graph, record.cycle);
}

// True when the cycle fits the tables: at most 100 vertices, each a vertex of the graph.
// Only then may the checks index the tables with its numbers.
bool record_fits(const CheckedRecord& record) {
  if (record.cycle_length > MAX_INDEX) return false;
  for (int32_t i = 1; i <= record.cycle_length; ++i) {
    const int32_t v = record.cycle[i];
    if (v < 1 || v > record.graph.vertex_count) return false;
  }
  return true;
}

// The checks of a record that fits, as the record format defines a valid cycle: distinct
// vertices, each listing the next and the first listing the last, every edge with an end
// on the cycle. (A cycle of two adjacent vertices passes them.)
bool cycle_is_valid(const CheckedRecord& record) {
  const int32_t* cycle = record.cycle;
  const int32_t length = record.cycle_length;
  return graphtext::cycle_vertices_distinct(cycle, length) &&
         graphtext::cycle_steps_listed(record.graph, cycle, length) &&
         graphtext::cycle_dominates(record.graph, cycle, length);
}

void write_failure_line(TextWriter& report, int32_t number) {
  report.write("V pripade grafu ");
  report.write_int(number);
  report.write(" nie je dana kruznica dominujucou kruznicou.");
  report.end_line();
  report.end_record();
}

// What the run found: the counts behind its exit status and its notes.
struct Tally {
  int64_t records = 0;
  int64_t without_cycle = 0;
  int64_t failing = 0;
};

// Says on standard error why not every record holds a valid cycle; the report file keeps
// its two kinds of line only. Returns the exit status: 0 when every record holds a valid
// cycle, 1 otherwise.
int tell_outcome(const Tally& t, const CyclecheckFiles& names) {
  const int64_t cycles = t.records - t.without_cycle;
  if (t.records == 0) {
    std::fprintf(stderr, "cyclecheck: \"%s\" holds no record: no cycle was checked\n", names.input);
    return 1;
  }
  if (cycles == 0) {
    std::fprintf(stderr,
                 "cyclecheck: no record of \"%s\" carries a cycle (%lld records, each of length "
                 "0): no cycle was checked\n",
                 names.input, static_cast<long long>(t.records));
    return 1;
  }
  if (t.failing > 0) {
    std::fprintf(stderr,
                 "cyclecheck: failing cycles: %lld of %lld (their graphs are named in \"%s\")\n",
                 static_cast<long long>(t.failing), static_cast<long long>(cycles), names.report);
  }
  if (t.without_cycle > 0) {
    std::fprintf(stderr, "cyclecheck: records without a cycle (length 0): %lld of %lld\n",
                 static_cast<long long>(t.without_cycle), static_cast<long long>(t.records));
  }
  return t.failing == 0 && t.without_cycle == 0 ? 0 : 1;
}

}  // namespace

int run_cyclecheck(const CyclecheckFiles& names) {
  // The files' buffers are large: the run's state lives on the heap, new for every run.
  struct Run {
    TextReader input;
    TextWriter report;
    CheckedRecord record;
  };
  const auto run = std::make_unique<Run>();
  Tally tally;
  graphtext::RunFiles files;
  files.lock_folder_of(names.report);
  files.open_input(run->input, names.input);
  files.open_output(run->report, names.report);
  while (graphtext::more_graph_records(run->input)) {
    read_record(run->input, run->record);
    ++tally.records;
    if (run->record.cycle_length <= 0) {
      ++tally.without_cycle;
      continue;
    }
    if (!record_fits(run->record) || !cycle_is_valid(run->record)) {
      write_failure_line(run->report, run->record.graph.number);
      ++tally.failing;
    }
  }
  // "Every graph has a valid cycle" only where there was a cycle to check.
  if (tally.failing == 0 && tally.records > tally.without_cycle) {
    run->report.write("Vsetky grafy maju platne dominujuce kruznice.");
    run->report.end_line();
  }
  run->input.close();
  run->report.close();
  return tell_outcome(tally, names);
}
