// The cubic graph record of the collection files and the dominating-cycle record.
//
// Collection record: the graph number, then three neighbour rows: row k gives the k-th
// neighbour (slot k) of the vertices 1..n, n being the number of entries of row 3.
// Dominating-cycle record: seven lines, the graph number, n, the three rows in fields of
// width 3, the cycle length L and the L cycle vertices (or "0" and "0").
#pragma once

#include <cstdint>

#include "text_file.h"

namespace graphtext {

// Most vertices a record may carry: the width-3 fields of the cycle record hold 99.
inline constexpr int32_t MAX_RECORD_VERTICES = 99;
// Most cycle vertices a reader keeps (the tables of 0..100).
inline constexpr int32_t MAX_CYCLE_LENGTH = 100;

// The graph of one record, as the readers fill it and the writers and searches read it.
// A program keeps one and reuses it from record to record. Index 0 of every dimension
// carries nothing; entries beyond the current record keep older values.
struct InputGraph {
  int32_t number = 0;                 // line 1 of the record
  int32_t vertex_count = 0;           // n: the vertices are 1..n
  int32_t neighbours[101][101] = {};  // neighbours[v][k]: the neighbour of v in row (slot) k
  int32_t degree[101] = {};           // neighbour count of v: 3 once read
};

// True when anything but blanks and line ends is left in the file.
bool more_graph_records(TextReader& file);

// Reads the next collection record into `graph` and leaves the file at the line after
// row 3. A record that cannot be held safely ends the program with code 106: a row of
// more than 99 entries, an empty row 3, a row 1 or 2 shorter than row 3, a graph that
// require_simple_cubic_graph refuses.
void read_graph_record(TextReader& file, InputGraph& graph);

// Every reader of records asks this of the graph it read: the rows rows[v][1..3] of the
// vertices v = 1..n must give a simple cubic graph on 1..n, that is every neighbour a
// vertex 1..n, no vertex listing itself, no vertex listing a neighbour twice, and w
// listing v whenever v lists w. Otherwise the program ends with code 106, the trace line
// naming the file, the record (the one `file` read last, graph `number`) and the vertex:
// every search and check built on the rows would go wrong on such a graph, some of them
// without end.
void require_simple_cubic_graph(const TextReader& file, int32_t number, int32_t n,
                                const int32_t (&rows)[101][101]);

// Reads the next dominating-cycle record into `graph` and its cycle into cycle[1..L]
// (entries past MAX_CYCLE_LENGTH are not kept); returns L, 0 for a record without a
// cycle. The numbers are tokens as everywhere; each line is finished by skipping to its
// end, except that line 7 must hold exactly the L cycle vertices ("0" when L is 0), so
// that what is checked or drawn is the whole list and the next record is read in step.
// Ends the program with code 106, naming the record, on a vertex count outside 1..99, a
// graph require_simple_cubic_graph refuses, a file that ends before line 6 or line 7, a
// negative length, or a line 7 that does not list L vertices. The cycle itself (its
// vertices being vertices of the graph, distinct, adjacent) is left to the caller.
int32_t read_dominating_cycle_record(TextReader& file, InputGraph& graph,
                                     int32_t (&cycle)[MAX_CYCLE_LENGTH + 1]);

// Lines 1 to 5 of a dominating-cycle record, from `graph`.
void write_graph_lines(TextWriter& file, const InputGraph& graph);
// Lines 6 and 7: the length and the vertices cycle[1..length]; they end the record.
void write_cycle_lines(TextWriter& file, int32_t length, const int32_t* cycle);
// Lines 6 and 7 of a record without a cycle: "0" and "0"; they end the record.
void write_no_cycle_lines(TextWriter& file);

}  // namespace graphtext
