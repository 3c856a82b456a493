// pairsearch: for every graph of the selection "s30_c4_dom_vyb.c" with its dominating
// cycle, the first pair of disjoint bipartizing matchings, written to
// "s30_c4_2dbp_vyb.c"; the graphs with a cycle but without a pair are listed by graph
// number in "protokol_vyb.txt". Records without a cycle count in neither total.
#include "pair_program.h"
#include "program_start.h"

namespace {

constexpr graphtext::ProgramDescription HELP = {
    .name = "pairsearch",
    .does =
        "Searches every graph of the selection with its dominating cycle for the first pair\n"
        "of disjoint bipartizing matchings (2DBP).\n",
    .reads =
        "  s30_c4_dom_vyb.c   dominating-cycle records (as graphpick selects them)\n",
    .writes =
        "  s30_c4_2dbp_vyb.c  one block per record: the cycle and the two matchings, or why none\n"
        "  protokol_vyb.txt   run protocol: the graphs without a pair, the counts, the time\n"
        "  standard output    one line per record\n",
};

}  // namespace

int main(int argc, char** argv) {
  graphtext::START_PROGRAM(argc, argv, HELP);
  return run_pair_search({
      .input = "s30_c4_dom_vyb.c",
      .result = "s30_c4_2dbp_vyb.c",
      .protocol = "protokol_vyb.txt",
      .label = RecordLabel::GraphNumber,
      .no_cycle_counts_as_found = false,
  });
}
