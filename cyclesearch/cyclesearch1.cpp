// cyclesearch1: searches every graph of "s26_c4.c" for a dominating cycle; see CYCLESEARCH1
// for the files, the fork centres and the texts of this program.
#include "fork_search.h"
#include "path_search.h"
#include "program_start.h"

namespace {

constexpr graphtext::ProgramDescription HELP = {
    .name = "cyclesearch1",
    .does =
        "Searches every graph of the collection for a dominating cycle that leaves out one\n"
        "fork centre (graphs of at most 26 vertices).\n",
    .reads =
        "  s26_c4.c         graph collection\n",
    .writes =
        "  s26_c4_dom.c     every graph with its dominating cycle, \"0\" and \"0\" when none\n"
        "  protokol.txt     run protocol: the graphs without a cycle, the counts, the time\n"
        "  standard output  one line per graph\n",
};

}  // namespace

int main(int argc, char** argv) {
  graphtext::START_PROGRAM(argc, argv, HELP);
  return RUN_CYCLE_SEARCH(CYCLESEARCH1, FIND_DOMINATING_PATH);
}
