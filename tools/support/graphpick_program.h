// graphpick: copies from "s30_c4_dom.c" to "s30_c4_dom_vyb.c" the records of the graphs
// named in the unfound list of "protokol.txt" (or the files options name), in the order
// of the record file.
//
// The record file is read with the reader of every program that reads dominating-cycle
// records, so a record is what they take for one: its numbers may lie over more lines
// (a blank line among its rows), and what they refuse stops the selection with the
// failure report (code 106) wherever it stands, selected or not: a file of another kind
// (a graph collection), a record cut short, a cycle line that does not list the length
// it gives, a graph that is not simple and cubic. A selected record gets its number line
// written anew and the rest of its text, as the reader took it, copied line by line, each
// line whole. Every record of the file is read (no fixed count), and reading stops at its
// end: what is not in the input is never written, and nothing in it is dropped.
//
// The protocol is read whole and the record file opened before the output is created, so
// a missing input, a list entry that is not a number or a protocol whose list does not
// hold the graphs its count line counts leaves an earlier selection as it was. A protocol
// without its count line (a run that stopped early) still names the graphs it had not
// found by then.
#pragma once

// The files of a run: the program's own names unless options name others.
struct GraphpickFiles {
  const char* protocol = "protokol.txt";
  const char* input = "s30_c4_dom.c";
  const char* output = "s30_c4_dom_vyb.c";
};

// Runs the program and returns its exit status 0; a failed file operation ends it with
// the failure report.
int run_graphpick(const GraphpickFiles& files = {});
