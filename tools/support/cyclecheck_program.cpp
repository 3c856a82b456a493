#include "cyclecheck_program.h"

#include <cstdint>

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
int32_t DLZKA_DOM = 0;
int32_t DOM_KRUZNICA[MAX_INDEX + 1];
bool PRAVDA = true;
bool CELKOVO = true;

bool IS_VERTEX(int32_t v) { return v >= 1 && v <= V_POCET_VRCHOLOV; }

// One record in the layout's counts: number, vertex count, three rows of n numbers,
// cycle length, cycle. A record that is not one (its graph not a simple cubic graph, its
// cycle line not listing exactly the length it gives, the file ending inside it) stops
// the run with the failure report: it was not checked, so it must not pass.
void READ_RECORD() { DLZKA_DOM = READ_DOMINATING_CYCLE_RECORD(FS, DOM_KRUZNICA); }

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
  return CYCLE_VERTICES_DISTINCT(DOM_KRUZNICA, DLZKA_DOM) &&
         CYCLE_STEPS_LISTED(DOM_KRUZNICA, DLZKA_DOM) && CYCLE_DOMINATES(DOM_KRUZNICA, DLZKA_DOM);
}

void WRITE_FAILURE_LINE() {
  GS.write("V pripade grafu ");
  GS.write_int(ZNACKA);
  GS.write(" nie je dana kruznica dominujucou kruznicou.");
  GS.end_line();
  GS.end_record();
}

}  // namespace

int RUN_CYCLECHECK() {
  // Set anew: a harness may run the program more than once in one process.
  CELKOVO = true;
  graphtext::RunFiles files;
  files.lock_folder_of("protokol.txt");
  files.open_input(FS, "s30_26251_dom.c");
  files.open_output(GS, "protokol.txt");
  while (MORE_GRAPH_RECORDS(FS)) {
    READ_RECORD();
    if (DLZKA_DOM <= 0) continue;
    PRAVDA = RECORD_FITS() && CYCLE_IS_VALID();
    if (!PRAVDA) {
      WRITE_FAILURE_LINE();
      CELKOVO = false;
    }
  }
  if (CELKOVO) {
    GS.write("Vsetky grafy maju platne dominujuce kruznice.");
    GS.end_line();
  }
  FS.close();
  GS.close();
  return 0;
}
