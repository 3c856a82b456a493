// pairsearchx: the same search over every record of "s30_26251_dom.c" (one record per
// successful fork choice), written to "s30_26251_2dbp.c". Records are named by their
// position in the file, 1, 2, 3, ..., in all outputs, and "protokol_26251.txt" lists
// the positions of the records without a pair; records without a cycle count as found.
// Options name other files.
#include "pair_program.h"

int main(int argc, char** argv) {
  return run_pair_search_program(
      argc, argv,
      {
          .input = "s30_26251_dom.c",
          .result = "s30_26251_2dbp.c",
          .protocol = "protokol_26251.txt",
          .label = RecordLabel::Position,
          .no_cycle_counts_as_found = true,
          .name = "pairsearchx",
      },
      {.name = "pairsearchx",
       .does =
           "Searches every record of the file (one per cycle the all-choices search found) for\n"
           "the first pair of disjoint bipartizing matchings; records are named by position.\n",
       .input = "dominating-cycle records (as cyclesearch2x and 3x write them)",
       .result = "one block per record: the cycle and the two matchings, or why none",
       .protocol = "run protocol: the positions without a pair, the counts, the time",
       .console = "one line per record"});
}
