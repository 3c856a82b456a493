// The 2DBP program: every record of a dominating-cycle file searched, its block written
// to the result file, one console line, and the run protocol. The two programs differ
// only in the data handed to run_pair_search.
#pragma once

#include <cstdint>

#include "pair_records.h"
#include "search.h"
#include "text_file.h"

// How a record is named in the result file, on the console and in the unfound list.
enum class RecordLabel {
  GraphNumber,  // the graph number from the record's first line
  Position,     // found + unfound after the record's count: its position
};

struct PairProgram {
  const char* input;     // the dominating-cycle file read
  const char* result;    // the 2DBP result file created
  const char* protocol;  // the run protocol created
  RecordLabel label;
  bool no_cycle_counts_as_found;    // a record without a cycle adds to the found count
  const char* name = "pairsearch";  // the program, for the lines of a long run's progress
};

using PairSearch = PairResult (*)(const CycleGraph&, SearchTables&);

// Runs the whole program: opens the input, then creates the result file and the
// protocol, processes every record, writes the closing lines of the protocol and closes
// the three files. Returns the exit status 0; a failed file operation or a record the
// tables cannot hold ends the program with the failure report instead.
int run_pair_search(const PairProgram& program, PairSearch search = find_pair);

// What the program requires of a record before it searches it, checked as the run checks
// it: a dominating cycle (require_dominating_cycle) that leaves no more items than the
// search takes; a record without a cycle is not searched. A record that fails ends the
// program with code 106.
void require_searchable_record(const graphtext::TextReader& file, int32_t number,
                               const CycleGraph& graph);

// What the help of a 2DBP program tells beside its files' options and its limits.
struct PairSearchHelp {
  const char* name;      // "pairsearch"
  const char* does;      // lines ended by "\n"
  const char* input;     // what the input holds, one line
  const char* result;    // what the result file holds, one line
  const char* protocol;  // what the protocol holds, one line
  const char* console;   // what goes to standard output, one line
};

// The whole program: the command line (-i/--input, -o/--output and -p/--protocol name
// other files than the program's own; -h/--help), then the search.
int run_pair_search_program(int argc, char** argv, PairProgram program, const PairSearchHelp& help);

// The found block: the record's label, the cycle line, "Prve bipartizujuce parenie:" and
// the edges of M1, "Druhe bipartizujuce parenie:" and the edges of M2, an empty line.
void write_pair_block(graphtext::TextWriter& file, int32_t label, const CycleGraph& graph,
                      const Matching& m1, const Matching& m2);
