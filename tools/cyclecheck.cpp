// cyclecheck: verifies every dominating cycle of "s30_26251_dom.c" and writes the report
// "protokol.txt", or the files options name; see cyclecheck_program.h.
#include "cyclecheck_program.h"
#include "program_start.h"

int main(int argc, char** argv) {
  CyclecheckFiles names;
  const graphtext::FileOption files[] = {
      {"-i", "--input", "INPUT", &names.input, "dominating-cycle records"},
      {"-p", "--protocol", "PROTOCOL", &names.report, "the report"},
  };
  graphtext::start_program(
      argc, argv,
      {.name = "cyclecheck",
       .does =
           "Verifies every dominating cycle of the file: a cycle of its graph, and dominating.\n"
           "Writes one line for each record whose cycle fails, or one line saying all are valid\n"
           "(only when there was a cycle to check). Exit status 0 when every record holds a\n"
           "valid cycle, 1 when not (a cycle fails, a record has no cycle, the file holds no\n"
           "record), with a line on standard error saying which.\n",
       .files = files});
  return run_cyclecheck(names);
}
