// The run of a dominating-cycle search program: open its files, search every graph of
// the collection for a cycle that leaves out one, two or three fork centres, write the
// records, the console lines and the protocol, close the files.
//
// The five programs differ only in the data below: how many forks, which files, the
// console texts, whether the first successful fork choice ends a graph or every choice
// is tried, and how the protocol ends.
#pragma once

#include <cstdint>

#include "fork_construction.h"
#include "graph_record.h"
#include "search_graph.h"

struct CycleSearchProgram {
  const char* name;            // the program, for the lines of a long run's progress
  int32_t forks;               // 1, 2 or 3 fork centres
  const char* input;           // the collection read
  const char* result;          // the dominating-cycle file written
  const char* protocol;        // the run protocol written
  bool every_choice;           // a record for every successful choice, not the first only
  bool lists_unfound;          // the protocol lists the graphs without a cycle
  bool closing_line_end;       // the protocol ends its list with a line end
  const char* found_text;      // console, after the graph number
  const char* not_found_text;  // console, after "Pre " and the graph number
};

inline constexpr CycleSearchProgram CYCLESEARCH1{
    "cyclesearch1",
    1,
    "s26_c4.c",
    "s26_c4_dom.c",
    "protokol.txt",
    false,
    true,
    true,
    " Nasla sa dominujuca kruznica pre jednu vidlu.",
    " jednu vidlu sa nenasla ziadna dominujuca kruznica."};
inline constexpr CycleSearchProgram CYCLESEARCH2{"cyclesearch2",
                                                 2,
                                                 "s30_c4.c",
                                                 "s30_c4_dom.c",
                                                 "protokol.txt",
                                                 false,
                                                 true,
                                                 true,
                                                 " Nasla sa dominujuca kruznica pre dve vidly.",
                                                 " nebolo nic najdene!"};
inline constexpr CycleSearchProgram CYCLESEARCH2X{"cyclesearch2x",
                                                  2,
                                                  "s30_26251.c",
                                                  "s30_26251_dom.c",
                                                  "protokol_26251.txt",
                                                  true,
                                                  false,
                                                  false,
                                                  " Nasla sa dominujuca kruznica pre dve vidly.",
                                                  " nebolo nic najdene!"};
inline constexpr CycleSearchProgram CYCLESEARCH3{"cyclesearch3",
                                                 3,
                                                 "s28_c4.c",
                                                 "s28_c4_dom.c",
                                                 "protokol.txt",
                                                 false,
                                                 true,
                                                 true,
                                                 " Nasla sa dominujuca kruznica pre tri vidly.",
                                                 " nebolo nic najdene!"};
inline constexpr CycleSearchProgram CYCLESEARCH3X{"cyclesearch3x",
                                                  3,
                                                  "s30_26251.c",
                                                  "s30_26251_dom.c",
                                                  "protokol_26251.txt",
                                                  true,
                                                  false,
                                                  true,
                                                  " Nasla sa dominujuca kruznica pre tri vidly.",
                                                  " nebolo nic najdene!"};

// One fork choice of `graph` (after prepare_graph): true when it gives a dominating cycle,
// which `cycle` then holds in input numbers. It does when the construction is defined for
// the choice, the path search finds a path, and the cycle built from it passes
// is_dominating_cycle; otherwise the choice gives nothing. A choice for which
// parity_rules_out_cycle proves that no such cycle exists is not searched.
bool fork_choice_gives_cycle(const graphtext::InputGraph& graph, ForkReduction& reduction,
                             const int32_t* centre, int32_t forks, PathSearch search,
                             CycleSequence& cycle);

// Runs the program in the current folder and returns its exit status. `search` is the
// path search to use (the tests and benchmarks hand in a literal one to compare).
int run_cycle_search(const CycleSearchProgram& program, PathSearch search);

// What the help of a search program tells beside its files' options and its limits.
struct CycleSearchHelp {
  const char* name;      // "cyclesearch1"
  const char* does;      // lines ended by "\n"
  const char* result;    // what the result file holds, one line
  const char* protocol;  // what the protocol holds, one line
  const char* console;   // what goes to standard output, one line
};

// The largest graph the program takes with `forks` fork centres: the search takes the
// graph less the centres and their neighbours (4 vertices each, disjoint for every choice
// tried), and a record holds at most graphtext::MAX_RECORD_VERTICES; a cubic graph has an even
// number of vertices.
int32_t largest_graph(int32_t forks);

// The whole program: the command line (-i/--input, -o/--output and -p/--protocol name
// other files than the program's own; -h/--help), then the search.
int run_cycle_search_program(int argc, char** argv, CycleSearchProgram program,
                             const CycleSearchHelp& help);
