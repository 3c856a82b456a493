/*
 * Converts graph6 or sparse6 lines into numbered records of a graph collection. import_line strips
 * the line end, skips lines holding no graph, and decodes into one static Graph that every call
 * reuses. Only a line that decodes and still has a 32-bit number reaches write_record, so a faulty
 * line writes nothing and uses up no number.
 */
#include "graphimport_program.h"

#include <cstdint>

#include "graph6.h"

namespace graph6 {
namespace {

void write_record(std::FILE* out, int32_t number, const Graph& graph) {
  std::fprintf(out, "%d\r\n", number);
  int32_t neighbours[MAX_VERTICES + 1][3];
  for (int32_t v = 1; v <= graph.n; ++v) ascending_neighbours(graph, v, neighbours[v]);
  for (int32_t k = 0; k < 3; ++k) {
    for (int32_t v = 1; v <= graph.n; ++v) {
      if (v > 1) std::fputc(' ', out);
      std::fprintf(out, "%d", neighbours[v][k]);
    }
    std::fputs("\r\n", out);
  }
}

}  // namespace

std::string_view take_line(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
  // When no line end is found, next already equals the size, so text[end] is never read.
  if (next < text.size() && text[end] == '\r' && text[next] == '\n') ++next;
  text.remove_prefix(next);
  return line;
}

std::string import_line(std::string_view line, int64_t& next_number, std::FILE* out) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (holds_no_graph(line)) return "";

  static Graph graph;
  std::string fault = decode_cubic(line, graph);
  if (fault.empty() && next_number > INT32_MAX) fault = NUMBER_PAST_INT32;
  if (!fault.empty()) return fault;
  write_record(out, static_cast<int32_t>(next_number++), graph);
  return "";
}

}  // namespace graph6
