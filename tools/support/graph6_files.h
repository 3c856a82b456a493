// The tool chain's graph files as the graph6 tools read them: graph collections (records
// of four lines) and dominating-cycle files (records of seven lines). Both are read into
// graphtext's InputGraph; a record that the tools cannot use ends the run with a message
// on standard error.
#pragma once

#include <cstdint>
#include <string>

#include "graph6.h"
#include "graph_record.h"
#include "text_file.h"

namespace graph6 {

enum class FileKind { Empty, Collection, DominatingCycles };

// Ends the run with a plain message, not the failure report, when `name` cannot be read
// or is not a regular file (the tools read it twice).
void check_readable(const char* name, const char* label);

// Tells the kinds apart by line 2 of the first record: a dominating-cycle record has the
// vertex count alone there, a collection record the first neighbour row, which holds
// at least four entries for a cubic graph. Reads from a reader of its own on the file.
FileKind detect_kind(graphtext::TextReader& probe);

// Copies standard input to a temporary file, so that it can be read twice like a named
// file; returns its name. The caller removes it once it has opened both readers, before
// reading anything, so that no failure leaves it behind.
std::string spool_standard_input();

// A dominating-cycle record: its graph and its cycle cycle[1..cycle_length], length 0
// when the record has none.
struct CycleRecord {
  graphtext::InputGraph graph;
  int32_t cycle_length = 0;
  int32_t cycle[graphtext::MAX_CYCLE_LENGTH + 1] = {};
};

// Reads the next dominating-cycle record into `record` with read_dominating_cycle_record,
// whose failure report (code 106) refuses a record that is not one of the layout: a vertex
// count outside 1..99, a graph that is not simple and cubic, a record cut short, a cycle
// line that does not list the length it gives. A cycle longer than the graph or listing a
// number that is not a vertex ends the run with a message.
void read_cycle_record(graphtext::TextReader& file, CycleRecord& record);

// A graph as every record reader leaves it (a simple cubic graph), as an adjacency matrix.
void graph_from_input_model(const graphtext::InputGraph& input, Graph& graph);

}  // namespace graph6
