// cyclesearch1: searches every graph of a collection for a dominating cycle that leaves
// out one fork centre; CYCLESEARCH1 holds its default files and its texts.
#include "fork_search.h"

int main(int argc, char** argv) {
  return run_cycle_search_program(
      argc, argv, CYCLESEARCH1,
      {.name = "cyclesearch1",
       .does = "Searches every graph of the collection for a dominating cycle that leaves out one\n"
               "fork centre.\n",
       .result = "every graph with its dominating cycle, \"0\" and \"0\" when none",
       .protocol = "run protocol: the graphs without a cycle, the counts, the time",
       .console = "one line per graph"});
}
