// logmerge: joins the protocols "protokol_1.txt", "protokol_2.txt" and "protokol_3.txt"
// into "protokol.txt"; see logmerge_program.h.
#include "logmerge_program.h"
#include "program_start.h"

namespace {

constexpr graphtext::ProgramDescription HELP = {
    .name = "logmerge",
    .does =
        "Joins three 2DBP run protocols into one: the unfound lists in order, ten numbers\n"
        "to a line, the found counts and the elapsed times summed.\n",
    .reads =
        "  protokol_1.txt  run protocol\n"
        "  protokol_2.txt  run protocol\n"
        "  protokol_3.txt  run protocol\n",
    .writes =
        "  protokol.txt    the merged protocol\n",
};

}  // namespace

int main(int argc, char** argv) {
  graphtext::START_PROGRAM(argc, argv, HELP);
  return RUN_LOGMERGE();
}
