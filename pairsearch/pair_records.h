// The records of the 2DBP search: a graph with its dominating cycle (TGRAF), a matching
// (PARENIE), and the reading of one dominating-cycle record into a graph.
//
// Both records are plain values: every operation takes its own copy and returns new
// records. Indices start at 1; index 0 of the vertex arrays carries nothing, and
// entries beyond the current graph keep whatever an earlier record left there.
#pragma once

#include <cstdint>

#include "graph_record.h"
#include "text_file.h"

// Array bound of every vertex-indexed table.
inline constexpr int16_t MAX_VRCHOLOV = 100;
// Most vertices a dominating-cycle record can carry (its neighbour fields are 3 wide).
inline constexpr int16_t MAX_VRCHOLOV_ZAZNAMU = 99;
// Most cycle vertices a record may list.
inline constexpr int16_t MAX_DLZKA_DOM = 100;

struct TGRAF {
  int16_t POCET_VRCHOLOV;           // n; the vertices are 1..n
  int16_t DLZKA_DOM;                // L, the cycle length; 0 or less: no cycle
  bool JE_BIP;                      // verdict of JE_BIPARTITNY
  int16_t POCET_SUSEDOV[MAX_VRCHOLOV + 1];                  // degree (list length)
  int16_t SUSEDIA[MAX_VRCHOLOV + 1][MAX_VRCHOLOV + 1];      // adjacency lists, in order
  int16_t DOMINUJUCA[MAX_DLZKA_DOM + 2];  // cycle [1..L]; 0 and L+1 are wrap-around slots
  int16_t FARBA[MAX_VRCHOLOV + 1];  // colour in the bipartiteness test: -1, 0 or 1
};

struct PARENIE {
  int16_t POCET_HRAN;               // m
  int16_t V1[MAX_VRCHOLOV + 1];     // edge k joins V1[k] and V2[k], k = 1..m, in the
  int16_t V2[MAX_VRCHOLOV + 1];     // order added and with the ends as given
};

// Appends the edge (x, y) with x as its first end.
inline void PRIDAJ_HRANU(PARENIE& M, int16_t x, int16_t y) {
  ++M.POCET_HRAN;
  M.V1[M.POCET_HRAN] = x;
  M.V2[M.POCET_HRAN] = y;
}

// Reads the next dominating-cycle record into ZNACKA and G with the reader every program
// reads these records with (read_dominating_cycle_record): the graph number, n, the three
// neighbour rows (row k gives slot k of every vertex), L, and line 7 listing exactly the
// L cycle vertices ("0" when L is 0). Only POCET_VRCHOLOV, DLZKA_DOM, POCET_SUSEDOV[1..n]
// (all 3), SUSEDIA[1..n][1..3] and DOMINUJUCA[1..L] are written.
//
// A record that reader refuses ends the program with code 106 naming the record (a
// vertex count outside 1..99, a graph that is not simple and cubic, a negative length, a
// line 7 that does not list L vertices, a file ending inside the record); so does a value
// that the tables cannot hold: L above 100, a cycle vertex outside 1..n. The cycle being
// a dominating cycle is left to REQUIRE_DOMINATING_CYCLE.
//
// The record passes through `read`, the input graph as the shared reader reads it: a
// program hands in one for the whole run rather than clear a new one's 40 KB for every
// record (a few per cent of a 2DBP run). The short form reads through one of its own.
void READ_CYCLE_RECORD(graphtext::TextReader& file, int32_t& ZNACKA, TGRAF& G,
                       graphtext::InputGraph& read);
void READ_CYCLE_RECORD(graphtext::TextReader& file, int32_t& ZNACKA, TGRAF& G);

// The candidate matchings are built on the cycle being a dominating cycle of the cubic
// graph: L >= 3 distinct vertices, each listing its two cycle neighbours once and one more
// vertex, and every vertex off the cycle listing only cycle vertices. Then there are at
// most L / 2 items; a record that breaks this (it is outside the format) could make the
// exponential search run for ever, so it ends the program with code 106, naming the
// record (read last from `file`) and the vertex.
void REQUIRE_DOMINATING_CYCLE(const graphtext::TextReader& file, int32_t ZNACKA, const TGRAF& G);
