// graphpick: copies from "s30_c4_dom.c" to "s30_c4_dom_vyb.c" the records of the graphs
// named in the unfound list of "protokol.txt", or of the files options name; see
// graphpick_program.h.
#include "graphpick_program.h"
#include "program_start.h"

int main(int argc, char** argv) {
  GraphpickFiles names;
  const graphtext::FileOption files[] = {
      {"-p", "--protocol", "PROTOCOL", &names.protocol, "a run protocol"},
      {"-i", "--input", "INPUT", &names.input, "dominating-cycle records"},
      {"-o", "--output", "OUTPUT", &names.output, "the selected records"},
  };
  graphtext::start_program(
      argc, argv,
      {.name = "graphpick",
       .does = "Copies the records of the graphs listed in the protocol's unfound list, in the\n"
               "order of the record file.\n",
       .files = files});
  return run_graphpick(names);
}
