#include "cyclecheck_program.h"

#include <cstdint>
#include <cstdio>

#include "dominating_cycle.h"
#include "graph_record.h"
#include "run_files.h"
#include "text_file.h"

using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

// The tables are indexed 0..100; index 0 is never a vertex.
constexpr int32_t MAX_INDEX = 100;


TextReader FS;
TextWriter GS;
graphtext::InputGraph GRAPH;
int32_t DLZKA_DOM = 0;
int32_t DOM_KRUZNICA[MAX_INDEX + 1];
bool PRAVDA = true;
bool CELKOVO = true;

bool IS_VERTEX(int32_t v) { return v >= 1 && v <= GRAPH.vertex_count; }

// One record in the layout's counts: number, vertex count, three rows of n numbers,
// cycle length, cycle. A record that is not one (its graph not a simple cubic graph, its
// cycle line not listing exactly the length it gives, the file ending inside it) stops
// the run with the failure report: it was not checked, so it must not pass.
void READ_RECORD() { DLZKA_DOM = graphtext::read_dominating_cycle_record(FS, GRAPH, DOM_KRUZNICA); }

// True when the cycle fits the tables: at most 100 vertices, each a vertex of the graph.
// Only then may the checks index the tables with its numbers.
bool RECORD_FITS() {
  if (DLZKA_DOM > MAX_INDEX) return false;
  for (int32_t i = 1; i <= DLZKA_DOM; ++i) {
    if (!IS_VERTEX(DOM_KRUZNICA[i])) return false;
  }
  return true;
}

// The checks of a record that fits, as the record format defines a valid cycle: distinct
// vertices, each listing the next and the first listing the last, every edge with an end
// on the cycle. (A cycle of two adjacent vertices passes them.)
bool CYCLE_IS_VALID() {
  return graphtext::cycle_vertices_distinct(DOM_KRUZNICA, DLZKA_DOM) &&
         graphtext::cycle_steps_listed(GRAPH, DOM_KRUZNICA, DLZKA_DOM) &&
         graphtext::cycle_dominates(GRAPH, DOM_KRUZNICA, DLZKA_DOM);
}

void WRITE_FAILURE_LINE() {
  GS.write("V pripade grafu ");
  GS.write_int(GRAPH.number);
  GS.write(" nie je dana kruznica dominujucou kruznicou.");
  GS.end_line();
  GS.end_record();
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
int TELL_OUTCOME(const Tally& t, const CyclecheckFiles& names) {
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
    std::fprintf(stderr, "cyclecheck: failing cycles: %lld of %lld (their graphs are named in \"%s\")\n",
                 static_cast<long long>(t.failing), static_cast<long long>(cycles), names.report);
  }
  if (t.without_cycle > 0) {
    std::fprintf(stderr, "cyclecheck: records without a cycle (length 0): %lld of %lld\n",
                 static_cast<long long>(t.without_cycle), static_cast<long long>(t.records));
  }
  return t.failing == 0 && t.without_cycle == 0 ? 0 : 1;
}

}  // namespace

int RUN_CYCLECHECK(const CyclecheckFiles& names) {
  // Set anew: a harness may run the program more than once in one process.
  CELKOVO = true;
  Tally tally;
  graphtext::RunFiles files;
  files.lock_folder_of(names.report);
  files.open_input(FS, names.input);
  files.open_output(GS, names.report);
  while (graphtext::more_graph_records(FS)) {
    READ_RECORD();
    ++tally.records;
    if (DLZKA_DOM <= 0) {
      ++tally.without_cycle;
      continue;
    }
    PRAVDA = RECORD_FITS() && CYCLE_IS_VALID();
    if (!PRAVDA) {
      WRITE_FAILURE_LINE();
      CELKOVO = false;
      ++tally.failing;
    }
  }
  // "Every graph has a valid cycle" only where there was a cycle to check.
  if (CELKOVO && tally.records > tally.without_cycle) {
    GS.write("Vsetky grafy maju platne dominujuce kruznice.");
    GS.end_line();
  }
  FS.close();
  GS.close();
  return TELL_OUTCOME(tally, names);
}
