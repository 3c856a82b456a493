// cyclesearch3: searches every graph of "s28_c4.c" for a dominating cycle; see CYCLESEARCH3
// for the files, the fork centres and the texts of this program.
#include "fork_search.h"
#include "path_search.h"
#include "program_start.h"

namespace {

constexpr graphtext::ProgramDescription HELP = {
    .name = "cyclesearch3",
    .does =
        "Searches every graph of the collection for a dominating cycle that leaves out three\n"
        "fork centres.\n",
    .reads =
        "  s28_c4.c         graph collection\n",
    .writes =
        "  s28_c4_dom.c     every graph with its dominating cycle, \"0\" and \"0\" when none\n"
        "  protokol.txt     run protocol: the graphs without a cycle, the counts, the time\n"
        "  standard output  one line per graph\n",
};

}  // namespace

int main(int argc, char** argv) {
  graphtext::START_PROGRAM(argc, argv, HELP);
  return RUN_CYCLE_SEARCH(CYCLESEARCH3, FIND_DOMINATING_PATH);
}
