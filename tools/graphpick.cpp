// graphpick: copies from "s30_c4_dom.c" to "s30_c4_dom_vyb.c" the records of the graphs
// named in the unfound list of "protokol.txt"; see graphpick_program.h.
#include "graphpick_program.h"
#include "program_start.h"

namespace {

constexpr graphtext::ProgramDescription HELP = {
    .name = "graphpick",
    .does =
        "Copies the records of the graphs listed in the protocol's unfound list, in the\n"
        "order of the record file.\n",
    .reads =
        "  protokol.txt      a run protocol\n"
        "  s30_c4_dom.c      dominating-cycle records\n",
    .writes =
        "  s30_c4_dom_vyb.c  the selected records\n",
};

}  // namespace

int main(int argc, char** argv) {
  graphtext::START_PROGRAM(argc, argv, HELP);
  return RUN_GRAPHPICK();
}
