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

TextWriter F;
int32_t NENAJDENYCH = 0;
// The sums are kept wider than the protocol's 32-bit fields, so that a sum that does not
// fit them is caught rather than wrapped.
int64_t NAJDENYCH = 0;
int64_t CAS = 0;

void APPEND_TO_MERGED_LIST(int32_t A) {
  ++NENAJDENYCH;
  graphtext::write_list_entry(F, NENAJDENYCH, A);
}

// Adds `value` to `sum`, which must stay a 32-bit number.
void ADD_TO_TOTAL(const TextReader& input, int64_t& sum, int64_t value, const char* what) {
  sum += value;
  if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\": the %s summed up to this input do not fit 32 bits", input.name(), what);
  }
}

void MERGE_INPUT(TextReader& input) {
  const int32_t listed_before = NENAJDENYCH;
  auto count_line = tools::READ_UNFOUND_LIST(input, APPEND_TO_MERGED_LIST);
  if (!count_line) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\" ends before its count line (a line beginning with \"B\")", input.name());
  }
  const tools::CountLine count = tools::READ_COUNT_LINE(input, *count_line);
  // The merged protocol counts 2DBP: the found count of a cycle search is another number
  // altogether, and its list names other graphs.
  if (count.wording != graphtext::CountWording::BipartizingPairs) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", line %d: this is the protocol of a dominating-cycle search (\"dominujucich "
         "kruznic\"); only the protocols of 2DBP searches (\"dvojic dizjunktnych bipartizujucich "
         "pareni\") are merged",
         input.name(), count_line->line);
  }
  tools::REQUIRE_LIST_OF_COUNT(input, *count_line, NENAJDENYCH - listed_before, count.unfound);
  ADD_TO_TOTAL(input, NAJDENYCH, count.found, "found counts");

  if (input.at_end()) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\" ends after its count line, without its time line", input.name());
  }
  ADD_TO_TOTAL(input, CAS, tools::READ_TIME_LINE(input), "elapsed times");
  input.close();
}

}  // namespace

int RUN_LOGMERGE(const LogmergeFiles& names) {
  // Set anew: a harness may run the program more than once in one process.
  NENAJDENYCH = 0;
  NAJDENYCH = 0;
  CAS = 0;
  // Every input first, and the output emptied only once the merge writes: a missing or
  // malformed input must not cost the merged protocol of an earlier run.
  graphtext::RunFiles files;
  files.lock_folder_of(names.output);
  // The readers' buffers are large: on the heap, one per input.
  std::vector<std::unique_ptr<TextReader>> inputs;
  for (const char* name : names.inputs) {
    inputs.push_back(std::make_unique<TextReader>());
    files.open_input(*inputs.back(), name);
  }
  files.open_output(F, names.output);
  for (const auto& input : inputs) MERGE_INPUT(*input);

  // Only a partly filled last list line needs its end; a full one has it already.
  if (NENAJDENYCH % 10 != 0) F.end_line();
  graphtext::write_count_line(F, graphtext::CountWording::BipartizingPairs,
                              static_cast<int32_t>(NAJDENYCH), NENAJDENYCH);
  graphtext::write_time_line(F, static_cast<int32_t>(CAS));
  F.close();
  return 0;
}
