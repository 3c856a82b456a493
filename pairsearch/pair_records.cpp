/*
 * Reads one dominating-cycle record through the shared reader into a CycleGraph, refusing a cycle
 * that is too long or names a vertex outside 1..n. It also turns graphtext's dominating-cycle
 * check into a failure that ends the program, naming the record and the vertex. The short reader
 * form passes a throwaway InputGraph, while callers that read a whole run pass their own.
 */
#include "pair_records.h"

#include "dominating_cycle.h"

using graphtext::fail;
using graphtext::INVALID_NUMERIC_FORMAT;
using graphtext::Operation;
using graphtext::TextReader;

void read_cycle_record(TextReader& file, int32_t& number, CycleGraph& graph) {
  // A fresh InputGraph is made on each call, so this form pays for a new one per record.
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
  // graph.cycle holds at most MAX_CYCLE_LENGTH entries, so a longer cycle is refused before the
  // copy loop writes into it.
  if (length > MAX_CYCLE_LENGTH) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", record %d (graph %d): cycle length %d is outside 0..%d", file.name(),
         file.record_number(), number, length, MAX_CYCLE_LENGTH);
  }
  const auto n = static_cast<int16_t>(input.vertex_count);
  graph.vertex_count = n;
  for (int16_t v = 1; v <= n; ++v) {
    // Every vertex gets degree 3, and its three slots are copied in the order the record lists
    // them.
    graph.degree[v] = 3;
    for (int16_t k = 1; k <= 3; ++k) {
      graph.neighbours[v][k] = static_cast<int16_t>(input.neighbours[v][k]);
    }
  }
  // A cycle vertex indexes the tables, so it must name a vertex 1..n.
  graph.cycle_length = static_cast<int16_t>(length);
  for (int16_t i = 1; i <= graph.cycle_length; ++i) {
    // With n = 10, a cycle vertex of 0 or 11 fails here and ends the program.
    if (cycle[i] < 1 || cycle[i] > n) {
      fail(INVALID_NUMERIC_FORMAT, Operation::Record,
           "\"%s\", record %d (graph %d): cycle vertex %d is %d, outside 1..%d", file.name(),
           file.record_number(), number, i, cycle[i], n);
    }
    graph.cycle[i] = static_cast<int16_t>(cycle[i]);
  }
}

void require_dominating_cycle(const TextReader& file, int32_t number, const CycleGraph& graph) {
  const graphtext::CycleCheck check =
      graphtext::check_dominating_cycle(graph, graph.cycle, graph.cycle_length);
  const char* why = nullptr;
  switch (check.fault) {
    case graphtext::CycleFault::none:
      // A dominating cycle returns here; every other fault falls through to the fail below.
      return;
    case graphtext::CycleFault::too_short:
      why = "a cycle needs at least 3 vertices, this one has";
      break;
    case graphtext::CycleFault::vertex_twice:
      why = "it passes twice through vertex";
      break;
    case graphtext::CycleFault::step_not_listed:
      why = "the cycle neighbours are not two distinct neighbours of vertex";
      break;
    case graphtext::CycleFault::edge_off_cycle:
      why = "an edge has no end on it at vertex";
      break;
  }
  // Each reason ends in check.vertex, so a message reads, for example, "it passes twice through
  // vertex 7"; for too_short that number completes "this one has".
  fail(INVALID_NUMERIC_FORMAT, Operation::Record,
       "\"%s\", record %d (graph %d): the cycle is not a dominating cycle of the graph: %s %d",
       file.name(), file.record_number(), number, why, check.vertex);
}
