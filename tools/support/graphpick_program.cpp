#include "graphpick_program.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graph_record.h"
#include "protocol_reading.h"
#include "run_files.h"
#include "text_file.h"

using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

// Graph numbers the mark table holds; the rare numbers outside it go to a sorted list.
constexpr int32_t MAX_TABLE_NUMBER = 1000000;

// The graphs the protocol lists.
struct Marks {
  bool in_table[MAX_TABLE_NUMBER + 1] = {};
  std::vector<int32_t> others;  // sorted once the list is read
  int64_t listed = 0;

  void mark(int32_t number) {
    ++listed;
    if (number >= 0 && number <= MAX_TABLE_NUMBER) {
      in_table[number] = true;
    } else {
      others.push_back(number);
    }
  }
  bool is_marked(int32_t number) const {
    if (number >= 0 && number <= MAX_TABLE_NUMBER) return in_table[number];
    return std::binary_search(others.begin(), others.end(), number);
  }
};

// One run: its files, the marks, and the record read last: its text as the reader took
// it, its graph and its cycle (read, not used).
struct Run {
  TextReader protocol;
  TextReader input;
  TextWriter output;
  Marks marks;
  std::string record_text;
  graphtext::InputGraph graph;
  int32_t cycle[graphtext::MAX_CYCLE_LENGTH + 1] = {};
};

// Marks every graph of the protocol's list; a list that disagrees with its count line
// stops the run. A protocol without its count line (a run that stopped early) still
// names the graphs it had not found by then.
void mark_listed_graphs(graphtext::RunFiles& files, const char* name, Run& run) {
  TextReader& protocol = run.protocol;
  files.open_input(protocol, name);
  const auto count_line =
      tools::read_unfound_list(protocol, [&run](int32_t number) { run.marks.mark(number); });
  if (count_line) {
    tools::require_list_of_count(protocol, *count_line, run.marks.listed,
                                 tools::read_count_line(protocol, *count_line).unfound);
  }
  protocol.close();
  std::sort(run.marks.others.begin(), run.marks.others.end());
}

// The next line of `text` (without its line end: LF, CR LF or a lone CR), taken off its
// front.
std::string_view take_line(std::string_view& text) {
  const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
  const std::string_view line = text.substr(0, end);
  std::size_t next = end;
  if (next < text.size()) next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
  text.remove_prefix(next);
  return line;
}

// The number line written anew, then every further line of the record's text as it is.
void write_selected_record(TextWriter& output, int32_t number, std::string_view record_text) {
  output.write_int(number);
  output.end_line();
  std::string_view rest = record_text;
  take_line(rest);
  while (!rest.empty()) {
    output.write(take_line(rest));
    output.end_line();
  }
  output.end_record();
}

}  // namespace

int run_graphpick(const GraphpickFiles& names) {
  // The mark table and the files' buffers are large: the run's state lives on the heap,
  // new for every run.
  const auto run = std::make_unique<Run>();
  // Both inputs before the output, which is emptied only once a record is copied: a
  // missing or unreadable input must not cost the selection of an earlier run.
  graphtext::RunFiles files;
  files.lock_folder_of(names.output);
  mark_listed_graphs(files, names.protocol, *run);
  files.open_input(run->input, names.input);
  files.open_output(run->output, names.output);
  while (graphtext::more_graph_records(run->input)) {
    run->record_text.clear();
    run->input.capture(&run->record_text);
    graphtext::read_dominating_cycle_record(run->input, run->graph, run->cycle);
    run->input.capture(nullptr);
    const int32_t number = run->graph.number;
    if (run->marks.is_marked(number)) write_selected_record(run->output, number, run->record_text);
  }
  run->input.close();
  run->output.close();
  return 0;
}
