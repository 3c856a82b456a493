// cyclesearch2x: a record for every pair of fork centres of every graph of a collection
// that gives a dominating cycle; CYCLESEARCH2X holds its default files and its texts.
#include "fork_search.h"

int main(int argc, char** argv) {
  return run_cycle_search_program(
      argc, argv, CYCLESEARCH2X,
      {.name = "cyclesearch2x",
       .does = "Tries every pair of fork centres at distance at least 3 of every graph of the\n"
               "collection and writes a record for every dominating cycle found.\n",
       .result = "a record per cycle found, \"0\" and \"0\" for a graph without one",
       .protocol = "run protocol: the counts and the time",
       .console = "one line per cycle found and per graph without one"});
}
