// pairmerge: joins "s28_c4_2dbp_1.c", "s28_c4_2dbp_2.c" and "s28_c4_2dbp_3.c", line by
// line and in this order, into "s28_c4_2dbp.c"; or any number of 2DBP result files into
// the file the options name.
//
// The end of an input is tested before each line, so an empty input adds nothing and a
// last line without its line end still gets one. Lines are copied whole, however long.
// The inputs are opened before the output, which is emptied only once the first line is
// copied: a missing input leaves an earlier merged file as it was.

#include <memory>
#include <vector>

#include "program_start.h"
#include "run_files.h"
#include "text_file.h"

using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

void copy_input(TextReader& input, TextWriter& output) {
  while (!input.at_end()) {
    input.copy_line(output);
    output.end_line();
    output.end_record();
  }
  input.close();
}

}  // namespace

int main(int argc, char** argv) {
  const char* output = "s28_c4_2dbp.c";
  std::vector<const char*> input_names = {"s28_c4_2dbp_1.c", "s28_c4_2dbp_2.c", "s28_c4_2dbp_3.c"};
  const graphtext::FileOption options[] = {
      {"-o", "--output", "OUTPUT", &output, "the files joined"},
  };
  const graphtext::FileOperands operands = {"INPUT", &input_names,
                                            "2DBP result files, joined in this order"};
  graphtext::start_program(argc, argv,
                           {.name = "pairmerge",
                            .does = "Joins 2DBP result files line by line, in this order.\n",
                            .files = options,
                            .operands = &operands});
  graphtext::RunFiles files;
  files.lock_folder_of(output);
  // The files' buffers are large: on the heap, one reader per input.
  std::vector<std::unique_ptr<TextReader>> inputs;
  for (const char* name : input_names) {
    inputs.push_back(std::make_unique<TextReader>());
    files.open_input(*inputs.back(), name);
  }
  const auto merged = std::make_unique<TextWriter>();
  files.open_output(*merged, output);
  for (const auto& input : inputs) copy_input(*input, *merged);
  merged->close();
  return 0;
}
