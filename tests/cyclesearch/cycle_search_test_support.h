// Shared by the cycle-search tests: collections rewritten with relabelled vertices and
// shuffled neighbour slots, and the search programs run in-process.
#pragma once

#include <cstdint>
#include <string>

#include "fork_search.h"

namespace cycle_test {

// The five search programs by name, in the order of their numbers.
struct Program {
  const char* name;
  const CycleSearchProgram& data;
};

inline const Program PROGRAMS[] = {{"cyclesearch1", CYCLESEARCH1},
                                   {"cyclesearch2", CYCLESEARCH2},
                                   {"cyclesearch2x", CYCLESEARCH2X},
                                   {"cyclesearch3", CYCLESEARCH3},
                                   {"cyclesearch3x", CYCLESEARCH3X}};

// The same graphs with every vertex renamed and every vertex's slots permuted at random
// (fixed seed), so that tie-breaks meet other slot orders.
std::string shuffled_collection(const std::string& collection, uint32_t seed);

// A found sequence as text.
std::string sequence_text(const CycleSequence& found);

// The sequence `search` finds on `graph` from `start`, "" when it finds none.
std::string answer_of(PathSearch search, const SearchGraph& graph, int32_t start);

// Every k-th record (four lines each) of a collection, starting with the first.
std::string every_nth_record(const std::string& collection, int k);

// The records of a collection whose graphs have `least` to `most` vertices.
std::string records_with_vertices(const std::string& collection, int least, int most);

// What a run of a search program leaves: the result file, the protocol with its duration
// replaced by "<time>", and the console lines.
struct ProgramOutput {
  std::string result;
  std::string protocol;
  std::string console;
};

// A whole program run, run_cycle_search or a reference run.
using ProgramRun = int (*)(const CycleSearchProgram& program, PathSearch search);

// Runs the program in-process with `run` in a fresh scratch folder holding `collection`
// under the program's input name, its console lines caught in a file.
ProgramOutput run_program_in_process(ProgramRun run, const CycleSearchProgram& program,
                                     const std::string& collection, PathSearch search);

// run_cycle_search in-process; returns the result file's bytes.
std::string run_in_process(const CycleSearchProgram& program, const std::string& collection,
                           PathSearch search);

// Every dominating cycle of a result file passes the verifier cyclecheck (which ends with
// status 1 where a record carries no cycle).
void expect_verified(const std::string& result_file);

}  // namespace cycle_test
