#include "pair_records.h"

using graphtext::fail;
using graphtext::INVALID_NUMERIC_FORMAT;
using graphtext::Operation;
using graphtext::TextReader;

void read_cycle_record(TextReader& file, int32_t& number, CycleGraph& graph) {
  graphtext::InputGraph input;
  read_cycle_record(file, number, graph, input);
}

void read_cycle_record(TextReader& file, int32_t& number, CycleGraph& graph,
                       graphtext::InputGraph& input) {
  // Read as every reader of the record reads it (the verifier, the selector, the tools):
  // the same record, the same refusals, and a cycle line that lists exactly its length.
  int32_t cycle[MAX_CYCLE_LENGTH + 1];
  const int32_t length = graphtext::read_dominating_cycle_record(file, input, cycle);
  number = input.number;
  if (length > MAX_CYCLE_LENGTH) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", record %d (graph %d): cycle length %d is outside 0..%d", file.name(),
         file.record_number(), number, length, MAX_CYCLE_LENGTH);
  }
  const auto n = static_cast<int16_t>(input.vertex_count);
  graph.vertex_count = n;
  for (int16_t v = 1; v <= n; ++v) {
    graph.degree[v] = 3;
    for (int16_t k = 1; k <= 3; ++k) {
      graph.neighbours[v][k] = static_cast<int16_t>(input.neighbours[v][k]);
    }
  }
  // A cycle vertex indexes the tables, so it must name a vertex 1..n.
  graph.cycle_length = static_cast<int16_t>(length);
  for (int16_t i = 1; i <= graph.cycle_length; ++i) {
    if (cycle[i] < 1 || cycle[i] > n) {
      fail(INVALID_NUMERIC_FORMAT, Operation::Record,
           "\"%s\", record %d (graph %d): cycle vertex %d is %d, outside 1..%d", file.name(),
           file.record_number(), number, i, cycle[i], n);
    }
    graph.cycle[i] = static_cast<int16_t>(cycle[i]);
  }
}

void require_dominating_cycle(const TextReader& file, int32_t number, const CycleGraph& graph) {
  auto refuse = [&](const char* why, int32_t v) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", record %d (graph %d): the cycle is not a dominating cycle of the graph: %s %d",
         file.name(), file.record_number(), number, why, v);
  };
  const int16_t length = graph.cycle_length;
  if (length < 3) refuse("a cycle needs at least 3 vertices, this one has", length);
  bool on_cycle[MAX_VERTICES + 1] = {};
  for (int16_t i = 1; i <= length; ++i) {
    if (on_cycle[graph.cycle[i]]) refuse("it passes twice through vertex", graph.cycle[i]);
    on_cycle[graph.cycle[i]] = true;
  }
  for (int16_t i = 1; i <= length; ++i) {
    const int16_t v = graph.cycle[i];
    const int16_t before = graph.cycle[i == 1 ? length : i - 1];
    const int16_t after = graph.cycle[i == length ? 1 : i + 1];
    int before_slots = 0;
    int after_slots = 0;
    for (int16_t k = 1; k <= graph.degree[v]; ++k) {
      before_slots += graph.neighbours[v][k] == before;
      after_slots += graph.neighbours[v][k] == after;
    }
    if (before_slots != 1 || after_slots != 1 || graph.degree[v] != 3) {
      refuse("the cycle neighbours are not two distinct neighbours of vertex", v);
    }
  }
  for (int16_t v = 1; v <= graph.vertex_count; ++v) {
    if (on_cycle[v]) continue;
    for (int16_t k = 1; k <= graph.degree[v]; ++k) {
      if (!on_cycle[graph.neighbours[v][k]]) refuse("an edge has no end on it at vertex", v);
    }
  }
}
