// pairmerge: joins "s28_c4_2dbp_1.c", "s28_c4_2dbp_2.c" and "s28_c4_2dbp_3.c", line by
// line and in this order, into "s28_c4_2dbp.c".
//
// The end of an input is tested before each line, so an empty input adds nothing and a
// last line without its line end still gets one. Lines are copied whole, however long.
// The three inputs are opened before the output, which is emptied only once the first
// line is copied: a missing input leaves an earlier merged file as it was.

#include <cstdint>
#include <cstdio>

#include "program_start.h"
#include "run_files.h"
#include "text_file.h"

using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

constexpr graphtext::ProgramDescription HELP = {
    .name = "pairmerge",
    .does =
        "Joins three 2DBP result files line by line, in this order.\n",
    .reads =
        "  s28_c4_2dbp_1.c  2DBP result file\n"
        "  s28_c4_2dbp_2.c  2DBP result file\n"
        "  s28_c4_2dbp_3.c  2DBP result file\n",
    .writes =
        "  s28_c4_2dbp.c    the three files joined\n",
};

constexpr int32_t INPUT_COUNT = 3;

TextWriter F;
TextReader G[INPUT_COUNT + 1];  // G[1..3]

constexpr const char* OUTPUT = "s28_c4_2dbp.c";

void OPEN_INPUT(graphtext::RunFiles& files, int32_t I) {
  char name[32];
  std::snprintf(name, sizeof name, "s28_c4_2dbp_%d.c", I);
  files.open_input(G[I], name);
}

void COPY_INPUT(TextReader& input) {
  while (!input.at_end()) {
    input.copy_line(F);
    F.end_line();
    F.end_record();
  }
  input.close();
}

}  // namespace

int main(int argc, char** argv) {
  graphtext::START_PROGRAM(argc, argv, HELP);
  graphtext::RunFiles files;
  files.lock_folder_of(OUTPUT);
  for (int32_t I = 1; I <= INPUT_COUNT; ++I) OPEN_INPUT(files, I);
  files.open_output(F, OUTPUT);
  for (int32_t I = 1; I <= INPUT_COUNT; ++I) COPY_INPUT(G[I]);
  F.close();
  return 0;
}
