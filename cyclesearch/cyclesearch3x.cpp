// cyclesearch3x: a record for every triple of fork centres of every graph of a collection
// that gives a dominating cycle; CYCLESEARCH3X holds its default files and its texts.
#include "fork_search.h"

int main(int argc, char** argv) {
  return run_cycle_search_program(
      argc, argv, CYCLESEARCH3X,
      {.name = "cyclesearch3x",
       .does = "Tries every triple of fork centres of every graph of the collection and writes a\n"
               "record for every dominating cycle found.\n",
       .result = "a record per cycle found, \"0\" and \"0\" for a graph without one",
       .protocol = "run protocol: the counts and the time",
       .console = "one line per cycle found and per graph without one"});
}
