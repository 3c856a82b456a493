// The 2DBP programs' record reader read_cycle_record over the input, record after record
// as the driver calls it. What it accepts must fit the CycleGraph tables: 0..99 vertices,
// neighbours and cycle vertices in 1..n, a length of at most 100. Anything else must end
// in the failure report with code 106.
#include "fuzz_target.h"
#include "graph_record.h"
#include "pair_records.h"

namespace {

CycleGraph G;

void expect_record_fits() {
  const int16_t n = G.vertex_count;
  fuzz::expect(n >= 0 && n <= MAX_RECORD_VERTICES, "vertex count outside 0..99");
  for (int16_t v = 1; v <= n; ++v) {
    fuzz::expect(G.degree[v] == 3, "a vertex without its three slots");
    for (int16_t k = 1; k <= 3; ++k) {
      fuzz::expect(G.neighbours[v][k] >= 1 && G.neighbours[v][k] <= n, "a neighbour outside 1..n");
    }
  }
  fuzz::expect(G.cycle_length <= MAX_CYCLE_LENGTH, "cycle length above 100");
  for (int16_t i = 1; i <= G.cycle_length; ++i) {
    fuzz::expect(G.cycle[i] >= 1 && G.cycle[i] <= n, "a cycle vertex outside 1..n");
  }
}

int read_every_record() {
  static graphtext::TextReader file;
  file.open("s30_c4_dom_vyb.c");
  int32_t number = 0;
  while (graphtext::more_graph_records(file)) {
    read_cycle_record(file, number, G);
    expect_record_fits();
  }
  file.close();
  return 0;
}

}  // namespace

FUZZ_TARGET(cycle_record) {
  fuzz::write_input("s30_c4_dom_vyb.c", fuzz::as_text(data, size));
  const int status = fuzz::run_program(read_every_record);
  fuzz::expect(status == 0 || status == graphtext::INVALID_NUMERIC_FORMAT,
               "the reader failed with a code other than 106");
}
