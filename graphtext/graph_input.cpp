#include "graph_input.h"

#include "failure.h"
#include "graph_record.h"

namespace graphtext {
namespace {

// No graph of at most 99 vertices takes a longer graph6 or sparse6 line; a longer line is
// refused before it can take up memory without end.
constexpr std::size_t MAX_GRAPH6_LINE = 1 << 16;

// The characters a graph6 or sparse6 line can begin with: the graph6 characters '?' to
// '~', a header's '>', sparse6's ':', and the ';' and '&' of the forms graphimport names
// when it refuses them. Any other byte (a digit, a sign, a byte-order mark, a control
// character) is left to the record reader, which reports it as the token it spoils.
bool begins_graph6_line(int c) {
  return (c >= '?' && c <= '~') || c == '>' || c == ':' || c == ';' || c == '&';
}

[[noreturn]] void refuse_line(const GraphInput& input, const char* fault) {
  fail(INVALID_NUMERIC_FORMAT, Operation::Record, "\"%s\", line %d: %s", input.file.name(),
       input.line_number, fault);
}

// Reads lines up to the next one that holds a graph; false at the end of the file.
bool read_graph6_line(GraphInput& input) {
  while (!input.file.at_end()) {
    input.line_number = input.file.line_number();
    if (!input.file.read_long_line(input.line, MAX_GRAPH6_LINE)) {
      refuse_line(input,
                  "the line is longer than any graph6 or sparse6 line of a graph the "
                  "programs take");
    }
    if (!graph6::holds_no_graph(input.line)) return true;
  }
  return false;
}

void read_graph6(GraphInput& input, InputGraph& graph) {
  input.line_waiting = false;
  input.file.begin_record();
  std::string fault = graph6::decode_cubic(input.line, input.graph);
  if (fault.empty() && input.next_number > INT32_MAX) fault = graph6::NUMBER_PAST_INT32;
  if (!fault.empty()) refuse_line(input, fault.c_str());

  const graph6::Graph& line_graph = input.graph;
  graph.number = static_cast<int32_t>(input.next_number++);
  graph.vertex_count = line_graph.n;
  for (int32_t v = 1; v <= line_graph.n; ++v) {
    int32_t neighbours[3];
    graph6::ascending_neighbours(line_graph, v, neighbours);
    for (int32_t k = 1; k <= 3; ++k) graph.neighbours[v][k] = neighbours[k - 1];
    graph.degree[v] = 3;
  }
}

}  // namespace

bool more_graphs(GraphInput& input) {
  if (input.form == GraphInput::Form::NotYetKnown) {
    if (!input.file.more_records()) return false;
    input.form = begins_graph6_line(input.file.next_char()) ? GraphInput::Form::Graph6
                                                            : GraphInput::Form::Records;
  }
  if (input.form == GraphInput::Form::Records) return more_graph_records(input.file);
  if (!input.line_waiting) input.line_waiting = read_graph6_line(input);
  return input.line_waiting;
}

void read_graph(GraphInput& input, InputGraph& graph) {
  if (input.form == GraphInput::Form::Graph6) {
    read_graph6(input, graph);
  } else {
    read_graph_record(input.file, graph);
  }
}

}  // namespace graphtext
