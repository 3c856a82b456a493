// cyclecheck: verifies every dominating cycle of "s30_26251_dom.c" and writes the report
// "protokol.txt" (or the files options name): one line for each record whose cycle fails, or one
// line saying that all cycles are valid, written only when there was at least one cycle to check.
//
// Like cmp or fsck, the exit status tells a script the outcome: 0 when every record holds
// a valid cycle, 1 when not: a cycle fails, a record carries no cycle, or the file holds
// no record at all. Then a line on standard error says which (how many cycles fail, how
// many records carry no cycle, or that nothing was checked).
//
// A cycle passes when its vertices are distinct vertices of the graph, consecutive ones
// and the last and the first are adjacent, and every edge has an end on it. A record
// without a cycle (length 0, line 7 "0") is passed over. A cycle longer than 100 or
// listing a number that is not a vertex of the graph fails. A record that is not a
// record of the layout stops the run with the failure report (code 106) instead of
// passing unchecked: a graph that is not a simple cubic graph on 1..99 vertices, a
// negative cycle length, a line 7 that does not list exactly the length of line 6, a
// file that ends inside the record.
#pragma once

// The files of a run: the program's own names unless options name others.
struct CyclecheckFiles {
  const char* input = "s30_26251_dom.c";
  const char* report = "protokol.txt";
};

// Runs the verifier and returns its exit status (0 or 1); a failed file operation or a record
// that is not one ends it with the failure report.
int run_cyclecheck(const CyclecheckFiles& files = {});
