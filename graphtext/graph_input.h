// The graphs of a search program's input, in either form a collection comes in: records
// of the tool chain (the graph number and three neighbour rows), or one graph per line in
// graph6 or sparse6, as graph generators and lists of snarks write them.
//
// The form is told by the first character that is not a blank or a line end: one a graph6
// or sparse6 line can begin with ('?' to '~', ':', and the '>' of a ">>graph6<<" or
// ">>sparse6<<" header) begins such a line; anything else (a digit, a sign, a byte-order
// mark) a record, read and reported as records are. The lines are taken as graphimport takes them:
// blank lines and headers standing alone hold no graph, the graphs are numbered 1, 2, ... in file
// order and get their neighbours in ascending order, and the first line that is not a cubic graph
// of at most 99 vertices stops the program with the failure report (code 106) naming the file, the
// line and, in graphimport's words, what is wrong with it. So the program writes what it writes for
// the collection graphimport makes of the file. Two things of every file of the tool chain hold
// here too: blanks and line ends before the first graph are passed over, and the character 26 ends
// the file.
#pragma once

#include <cstdint>
#include <string>

#include "graph6.h"
#include "graph_record.h"
#include "text_file.h"

namespace graphtext {

// The input of a run: `file` is opened by the run (RunFiles::open_input); its form is told
// when its first graph is asked for.
struct GraphInput {
  enum class Form { NotYetKnown, Records, Graph6 };

  TextReader file;
  Form form = Form::NotYetKnown;
  // Graph6 lines: the next one that holds a graph, once more_graphs has read it.
  bool line_waiting = false;
  int32_t line_number = 0;
  int64_t next_number = 1;
  std::string line;
  graph6::Graph graph;
};

// True when another graph follows.
bool more_graphs(GraphInput& input);

// Reads the next graph into `graph`, or ends the program with the failure report when it
// cannot be held: a record as read_graph_record refuses it, a line as described above.
void read_graph(GraphInput& input, InputGraph& graph);

}  // namespace graphtext
