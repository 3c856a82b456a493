// cyclesearch3: searches every graph of a collection for a dominating cycle that leaves
// out three fork centres; CYCLESEARCH3 holds its default files and its texts.
#include "fork_search.h"

int main(int argc, char** argv) {
  return run_cycle_search_program(
      argc, argv, CYCLESEARCH3,
      {.name = "cyclesearch3",
       .does =
           "Searches every graph of the collection for a dominating cycle that leaves out three\n"
           "fork centres.\n",
       .result = "every graph with its dominating cycle, \"0\" and \"0\" when none",
       .protocol = "run protocol: the graphs without a cycle, the counts, the time",
       .console = "one line per graph"});
}
