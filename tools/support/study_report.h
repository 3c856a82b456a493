// What cyclereport counts over a dominating-cycle file, its 2DBP result file and run
// protocols, and how it shows the counts: a text summary and gnuplot plots.
//
// The records of one graph stand together in a dominating-cycle file: one record per
// graph from the first-success searches, one per successful fork choice from the
// all-choices searches (a single record with the "0" lines when no choice succeeded).
// Consecutive records with the same graph number are taken as one graph.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pair_blocks.h"

namespace report {

// How many records or graphs have each value.
using Distribution = std::map<int64_t, int64_t>;

enum class ProtocolKind { Cycles, Pairs };

// A run protocol as read back.
struct Protocol {
  std::string name;
  ProtocolKind kind = ProtocolKind::Cycles;
  bool complete = false;  // it has its count line (and then its time line)
  std::vector<int32_t> listed;
  int32_t found = 0;
  int32_t unfound = 0;
  int64_t hundredths = -1;  // -1: no time line
};

struct Study {
  std::string cycle_file;
  std::string pair_file;  // empty: none given
  std::string title;      // the study's name in the titles of the plots

  int64_t records = 0;
  int64_t cycles = 0;  // records with a cycle
  int64_t graphs = 0;
  int32_t lowest_number = 0;
  int32_t highest_number = 0;
  Distribution vertex_counts;      // vertices -> graphs
  Distribution cycle_lengths;      // length -> cycles
  Distribution choices_per_graph;  // records with a cycle -> graphs
  bool several_records_per_graph = false;
  std::vector<int32_t> without_cycle;   // graph numbers
  std::vector<int64_t> not_dominating;  // record positions

  int64_t pair_found = 0;
  int64_t no_pair = 0;
  int64_t no_cycle_blocks = 0;
  std::map<int64_t, std::pair<int64_t, int64_t>> pairs_by_length;  // length -> found, no pair
  Distribution no_pair_per_graph;  // cycles without 2DBP -> graphs (graphs with a cycle)
  int64_t graphs_every_cycle_paired = 0;
  std::vector<int32_t> graphs_some_unpaired;  // some but not all cycles without 2DBP
  std::vector<int32_t> graphs_never_paired;   // no cycle with a 2DBP
  std::vector<int32_t> no_pair_labels;        // line 1 of every no-pair block, in order
  std::vector<int64_t> no_pair_records;       // record positions of the cycles without 2DBP

  std::vector<Protocol> protocols;

  // The graph being gathered: its number, vertex count and counts so far.
  bool in_graph = false;
  int32_t current_number = 0;
  int32_t current_vertices = 0;
  int64_t current_records = 0;
  int64_t current_cycles = 0;
  int64_t current_found = 0;
  int64_t current_no_pair = 0;
};

// Adds the record just read (graph `number` on `vertices` vertices, a cycle of `length`,
// 0 for none; `dominating` whether it is a dominating cycle of the graph) and, when a
// 2DBP file is read alongside, its block.
void add_record(Study& study, int32_t number, int32_t vertices, int32_t length, bool dominating,
                const tools::PairBlock* block);
// Closes the last graph; called once after the last record.
void finish_records(Study& study);

// Reads a run protocol: its list, count line and time line. A file whose count line names
// neither dominating cycles nor 2DBP ends the program with the failure report (106).
Protocol read_protocol(const char* name);

// The summary, lines ended by LF. `every_number` lists every graph of a list instead of
// the first hundred.
void write_summary(std::FILE* out, const Study& study, bool every_number);

// A plot that gnuplot draws from the counts: the name of its files without their endings
// (PREFIX-<what>), and the commands that draw it once a terminal is set.
struct Plot {
  std::string name;
  std::string commands;
};
std::vector<Plot> plots(const Study& study, const std::string& prefix);

// The endings of the files of every plot, in the order the summary lists them.
inline constexpr const char* PLOT_FORMATS[] = {"png", "svg", "pdf"};

// The gnuplot script that draws `plot` as `format` on standard output.
std::string plot_script(const Plot& plot, std::string_view format);

}  // namespace report
