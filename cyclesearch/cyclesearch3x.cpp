// cyclesearch3x: searches every graph of "s30_26251.c" for a dominating cycle; see CYCLESEARCH3X
// for the files, the fork centres and the texts of this program.
#include "fork_search.h"
#include "path_search.h"
#include "program_start.h"

namespace {

constexpr graphtext::ProgramDescription HELP = {
    .name = "cyclesearch3x",
    .does =
        "Tries every triple of fork centres of every graph of the collection and writes a\n"
        "record for every dominating cycle found.\n",
    .reads =
        "  s30_26251.c         graph collection\n",
    .writes =
        "  s30_26251_dom.c     a record per cycle found, \"0\" and \"0\" for a graph without one\n"
        "  protokol_26251.txt  run protocol: the counts and the time\n"
        "  standard output     one line per cycle found and per graph without one\n",
};

}  // namespace

int main(int argc, char** argv) {
  graphtext::START_PROGRAM(argc, argv, HELP);
  return RUN_CYCLE_SEARCH(CYCLESEARCH3X, FIND_DOMINATING_PATH);
}
