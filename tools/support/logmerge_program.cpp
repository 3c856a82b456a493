#include "logmerge_program.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "failure.h"
#include "protocol.h"
#include "protocol_reading.h"
#include "run_files.h"
#include "text_file.h"

using graphtext::fail;
using graphtext::INVALID_NUMERIC_FORMAT;
using graphtext::Operation;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

// The merged protocol as it is written, and the totals so far. The sums are kept wider
// than the protocol's 32-bit fields, so that a sum that does not fit them is caught
// rather than wrapped.
struct Merge {
  TextWriter output;
  int32_t unfound = 0;
  int64_t found = 0;
  int64_t hundredths = 0;

  void append_to_list(int32_t number) {
    ++unfound;
    graphtext::write_list_entry(output, unfound, number);
  }
};

// Adds `value` to `sum`, which must stay a 32-bit number.
void add_to_total(const TextReader& input, int64_t& sum, int64_t value, const char* what) {
  sum += value;
  if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\": the %s summed up to this input do not fit 32 bits", input.name(), what);
  }
}

void merge_input(TextReader& input, Merge& merge) {
  const int32_t listed_before = merge.unfound;
  auto count_line =
      tools::read_unfound_list(input, [&merge](int32_t number) { merge.append_to_list(number); });
  if (!count_line) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\" ends before its count line (a line beginning with \"B\")", input.name());
  }
  const tools::CountLine count = tools::read_count_line(input, *count_line);
  // The merged protocol counts 2DBP: the found count of a cycle search is another number
  // altogether, and its list names other graphs.
  if (count.wording != graphtext::CountWording::BipartizingPairs) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", line %d: this is the protocol of a dominating-cycle search (\"dominujucich "
         "kruznic\"); only the protocols of 2DBP searches (\"dvojic dizjunktnych bipartizujucich "
         "pareni\") are merged",
         input.name(), count_line->line);
  }
  tools::require_list_of_count(input, *count_line, merge.unfound - listed_before, count.unfound);
  add_to_total(input, merge.found, count.found, "found counts");

  if (input.at_end()) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\" ends after its count line, without its time line", input.name());
  }
  add_to_total(input, merge.hundredths, tools::read_time_line(input), "elapsed times");
  input.close();
}

}  // namespace

int run_logmerge(const LogmergeFiles& names) {
  // Every input first, and the output emptied only once the merge writes: a missing or
  // malformed input must not cost the merged protocol of an earlier run.
  graphtext::RunFiles files;
  files.lock_folder_of(names.output);
  // The files' buffers are large: on the heap, one reader per input, and the merge new
  // for every run.
  std::vector<std::unique_ptr<TextReader>> inputs;
  for (const char* name : names.inputs) {
    inputs.push_back(std::make_unique<TextReader>());
    files.open_input(*inputs.back(), name);
  }
  const auto merge = std::make_unique<Merge>();
  files.open_output(merge->output, names.output);
  for (const auto& input : inputs) merge_input(*input, *merge);

  // Only a partly filled last list line needs its end; a full one has it already.
  if (merge->unfound % 10 != 0) merge->output.end_line();
  graphtext::write_count_line(merge->output, graphtext::CountWording::BipartizingPairs,
                              static_cast<int32_t>(merge->found), merge->unfound);
  graphtext::write_time_line(merge->output, static_cast<int32_t>(merge->hundredths));
  merge->output.close();
  return 0;
}
