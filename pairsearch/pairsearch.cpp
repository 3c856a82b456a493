// pairsearch: for every graph of the selection "s30_c4_dom_vyb.c" with its dominating
// cycle, the first pair of disjoint bipartizing matchings, written to
// "s30_c4_2dbp_vyb.c"; the graphs with a cycle but without a pair are listed by graph
// number in "protokol_vyb.txt". Records without a cycle count in neither total. Options
// name other files.
#include "pair_program.h"

int main(int argc, char** argv) {
  return run_pair_search_program(
      argc, argv,
      {
          .input = "s30_c4_dom_vyb.c",
          .result = "s30_c4_2dbp_vyb.c",
          .protocol = "protokol_vyb.txt",
          .label = RecordLabel::GraphNumber,
          .no_cycle_counts_as_found = false,
      },
      {.name = "pairsearch",
       .does =
           "Searches every graph of the selection with its dominating cycle for the first pair\n"
           "of disjoint bipartizing matchings (2DBP).\n",
       .input = "dominating-cycle records (as graphpick selects them)",
       .result = "one block per record: the cycle and the two matchings, or why none",
       .protocol = "run protocol: the graphs without a pair, the counts, the time",
       .console = "one line per record"});
}
