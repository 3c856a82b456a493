// cyclecheck: verifies every dominating cycle of "s30_26251_dom.c" and writes the report
// "protokol.txt"; see cyclecheck_program.h.
#include "cyclecheck_program.h"
#include "program_start.h"

namespace {

constexpr graphtext::ProgramDescription HELP = {
    .name = "cyclecheck",
    .does =
        "Verifies every dominating cycle of the file: a cycle of its graph, and dominating.\n"
        "Writes one line for each record whose cycle fails, or one line saying all are valid\n"
        "(only when there was a cycle to check). Exit status 0 when every record holds a\n"
        "valid cycle, 1 when not (a cycle fails, a record has no cycle, the file holds no\n"
        "record), with a line on standard error saying which.\n",
    .reads =
        "  s30_26251_dom.c  dominating-cycle records\n",
    .writes =
        "  protokol.txt     the report\n",
};

}  // namespace

int main(int argc, char** argv) {
  graphtext::START_PROGRAM(argc, argv, HELP);
  return RUN_CYCLECHECK();
}
