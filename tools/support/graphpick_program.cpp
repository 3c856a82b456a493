#include "graphpick_program.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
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

TextWriter F;
TextReader G;
bool JE_TAM[MAX_TABLE_NUMBER + 1];
std::vector<int32_t> OTHER_MARKED;
int64_t LISTED = 0;
// The current record's text as the reader took it, and its cycle (read, not used).
std::string RECORD_TEXT;
graphtext::InputGraph GRAPH;
int32_t DOM_KRUZNICA[graphtext::MAX_CYCLE_LENGTH + 1];

void MARK(int32_t A) {
  ++LISTED;
  if (A >= 0 && A <= MAX_TABLE_NUMBER) {
    JE_TAM[A] = true;
  } else {
    OTHER_MARKED.push_back(A);
  }
}

bool IS_MARKED(int32_t A) {
  if (A >= 0 && A <= MAX_TABLE_NUMBER) return JE_TAM[A];
  return std::binary_search(OTHER_MARKED.begin(), OTHER_MARKED.end(), A);
}

// Marks every graph of the protocol's list; a list that disagrees with its count line
// stops the run. A protocol without its count line (a run that stopped early) still
// names the graphs it had not found by then.
void MARK_LISTED_GRAPHS(graphtext::RunFiles& files, const char* protocol) {
  files.open_input(G, protocol);
  const auto count_line = tools::READ_UNFOUND_LIST(G, MARK);
  if (count_line) {
    tools::REQUIRE_LIST_OF_COUNT(G, *count_line, LISTED, tools::READ_COUNT_LINE(G, *count_line).unfound);
  }
  G.close();
  std::sort(OTHER_MARKED.begin(), OTHER_MARKED.end());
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
void WRITE_SELECTED_RECORD(int32_t A) {
  F.write_int(A);
  F.end_line();
  std::string_view rest = RECORD_TEXT;
  take_line(rest);
  while (!rest.empty()) {
    F.write(take_line(rest));
    F.end_line();
  }
  F.end_record();
}

}  // namespace

int RUN_GRAPHPICK(const GraphpickFiles& names) {
  // Set anew: a harness may run the program more than once in one process.
  std::fill(std::begin(JE_TAM), std::end(JE_TAM), false);
  OTHER_MARKED.clear();
  LISTED = 0;
  // Both inputs before the output, which is emptied only once a record is copied: a
  // missing or unreadable input must not cost the selection of an earlier run.
  graphtext::RunFiles files;
  files.lock_folder_of(names.output);
  MARK_LISTED_GRAPHS(files, names.protocol);
  files.open_input(G, names.input);
  files.open_output(F, names.output);
  while (graphtext::more_graph_records(G)) {
    RECORD_TEXT.clear();
    G.capture(&RECORD_TEXT);
    graphtext::read_dominating_cycle_record(G, GRAPH, DOM_KRUZNICA);
    G.capture(nullptr);
    if (IS_MARKED(GRAPH.number)) WRITE_SELECTED_RECORD(GRAPH.number);
  }
  G.close();
  F.close();
  return 0;
}
