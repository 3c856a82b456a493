// The records of the 2DBP search: a graph with its dominating cycle (CycleGraph), a matching
// (Matching), and the reading of one dominating-cycle record into a graph.
//
// Both records are plain values: every operation takes its own copy and returns new
// records. Indices start at 1; index 0 of the vertex arrays carries nothing, and
// entries beyond the current graph keep whatever an earlier record left there.
#pragma once

#include <cstdint>

#include "graph_record.h"
#include "text_file.h"

// Array bound of every vertex-indexed table. A record carries at most MAX_RECORD_VERTICES
// vertices and lists at most MAX_CYCLE_LENGTH cycle vertices (graph_record.h).
inline constexpr int16_t MAX_VERTICES = 100;
using graphtext::MAX_CYCLE_LENGTH;
using graphtext::MAX_RECORD_VERTICES;

struct CycleGraph {
  int16_t vertex_count;              // n; the vertices are 1..n
  int16_t cycle_length;              // L, the cycle length; 0 or less: no cycle
  bool bipartite;                    // verdict of is_bipartite
  int16_t degree[MAX_VERTICES + 1];  // list length
  int16_t neighbours[MAX_VERTICES + 1][MAX_VERTICES + 1];  // adjacency lists, in order
  int16_t cycle[MAX_CYCLE_LENGTH + 2];  // cycle [1..L]; 0 and L+1 are wrap-around slots
  int16_t colour[MAX_VERTICES + 1];     // colour in the bipartiteness test: -1, 0 or 1
};

struct Matching {
  int16_t edge_count;              // m
  int16_t end1[MAX_VERTICES + 1];  // edge k joins end1[k] and end2[k], k = 1..m, in the
  int16_t end2[MAX_VERTICES + 1];  // order added and with the ends as given
};

// Appends the edge (x, y) with x as its first end.
inline void add_edge(Matching& matching, int16_t x, int16_t y) {
  ++matching.edge_count;
  matching.end1[matching.edge_count] = x;
  matching.end2[matching.edge_count] = y;
}

// Reads the next dominating-cycle record into `number` and `graph` with the reader every
// program reads these records with (read_dominating_cycle_record): the graph number, n, the three
// neighbour rows (row k gives slot k of every vertex), L, and line 7 listing exactly the
// L cycle vertices ("0" when L is 0). Only vertex_count, cycle_length, degree[1..n]
// (all 3), neighbours[1..n][1..3] and cycle[1..L] are written.
//
// A record that reader refuses ends the program with code 106 naming the record (a
// vertex count outside 1..99, a graph that is not simple and cubic, a negative length, a
// line 7 that does not list L vertices, a file ending inside the record); so does a value
// that the tables cannot hold: L above 100, a cycle vertex outside 1..n. The cycle being
// a dominating cycle is left to require_dominating_cycle.
//
// The record passes through `input`, the input graph as the shared reader reads it: a
// program hands in one for the whole run rather than clear a new one's 40 KB for every
// record (a few per cent of a 2DBP run). The short form reads through one of its own.
void read_cycle_record(graphtext::TextReader& file, int32_t& number, CycleGraph& graph,
                       graphtext::InputGraph& input);
void read_cycle_record(graphtext::TextReader& file, int32_t& number, CycleGraph& graph);

// The candidate matchings are built on the cycle being a dominating cycle of the cubic
// graph: L >= 3 distinct vertices, each listing its two cycle neighbours once and one more
// vertex, and every vertex off the cycle listing only cycle vertices. Then there are at
// most L / 2 items; a record that breaks this (it is outside the format) could make the
// exponential search run for ever, so it ends the program with code 106, naming the
// record (read last from `file`) and the vertex. The check is graphtext's.
void require_dominating_cycle(const graphtext::TextReader& file, int32_t number,
                              const CycleGraph& graph);
