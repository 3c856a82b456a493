#include "result_rows.h"

#include <algorithm>

namespace results {
namespace {

// A JSON string: graph6 text holds the backslash (character 92), which must be escaped.
std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The edges of a matching as pairs lower end first, in the order of the block.
template <typename Edge>
void for_each_edge(const tools::Matching& matching, Edge edge) {
  for (int32_t k = 1; k <= matching.edges; ++k) {
    edge(std::min(matching.v1[k], matching.v2[k]), std::max(matching.v1[k], matching.v2[k]),
         k == 1);
  }
}

std::string json_matching(const tools::Matching& matching) {
  std::string out = "[";
  for_each_edge(matching, [&](int32_t u, int32_t v, bool first) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on a text
    // built as "literal" + std::string.
    out += first ? "[" : ", [";
    out += std::to_string(u);
    out += ", ";
    out += std::to_string(v);
    out += ']';
  });
  return out + "]";
}

std::string csv_matching(const tools::Matching& matching) {
  std::string out;
  for_each_edge(matching, [&](int32_t u, int32_t v, bool first) {
    if (!first) out += ' ';
    out += std::to_string(u);
    out += '-';
    out += std::to_string(v);
  });
  return out;
}

std::string cycle_list(const Row& row, const char* separator) {
  std::string out;
  for (int32_t i = 1; i <= row.cycle_length; ++i) {
    if (i > 1) out += separator;
    out += std::to_string(row.cycle[i]);
  }
  return out;
}

// A block of a record without a cycle says that no search was made.
bool searched(const Row& row) {
  return row.pairs != nullptr && row.pairs->outcome != tools::PairOutcome::NoCycle;
}

bool found(const Row& row) {
  return searched(row) && row.pairs->outcome == tools::PairOutcome::Found;
}

std::string json_line(const Row& row) {
  std::string out = "{\"graph\": " + std::to_string(row.graph) +
                    ", \"record\": " + std::to_string(row.record) +
                    ", \"graph6\": " + json_string(row.graph6) +
                    ", \"vertices\": " + std::to_string(row.vertices) + ", \"cycle\": [" +
                    cycle_list(row, ", ") + "], \"dbp\": ";
  if (!searched(row)) {
    out += "null";
  } else if (!found(row)) {
    out += "false";
  } else {
    out += "{\"m1\": " + json_matching(row.pairs->first) +
           ", \"m2\": " + json_matching(row.pairs->second) + "}";
  }
  return out + "}\n";
}

std::string csv_line(const Row& row) {
  std::string out = std::to_string(row.graph) + "," + std::to_string(row.record) + "," +
                    row.graph6 + "," + std::to_string(row.vertices) + "," + cycle_list(row, " ") +
                    ",";
  if (!searched(row)) return out + ",,\n";
  if (!found(row)) return out + "false,,\n";
  return out + "true," + csv_matching(row.pairs->first) + "," + csv_matching(row.pairs->second) +
         "\n";
}

}  // namespace

std::string header(Form form) {
  return form == Form::Csv ? "graph,record,graph6,vertices,cycle,dbp,m1,m2\n" : "";
}

std::string line(Form form, const Row& row) {
  return form == Form::Csv ? csv_line(row) : json_line(row);
}

}  // namespace results
