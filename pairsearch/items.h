// The items of the 2DBP search (its units of choice) and how a candidate's states make
// its two matchings.
//
// An item is a chord (an edge between two cycle vertices that are not neighbours on the
// cycle, taken once from its lower end) or a vertex off the cycle with its three edges in
// slot order; its states 0, 1 and 2 put its edges into M1 and M2 by the table in
// search.h.
//
// Across the three states an item gives each matching one of only two edge sets, so each
// matching is named by an index of one bit per item (item i is bit i-1): the bit is 1
// when the matching takes the chord or the edge v-s2, and 0 when it takes no edge of a
// chord, v-s1 (M1) or v-s3 (M2). The three states are then exactly the three pairs of
// bits that are not both 1 (table BITY_STAVU), so a candidate is a pair of indices of M1
// and M2 without a common bit, and every such pair is a candidate.
#pragma once

#include <cstdint>

#include "pair_records.h"
#include "search.h"

struct POLOZKY {
  int16_t N;
  bool CHORDA[MAX_POLOZIEK + 2];    // item i is a chord (true) or a vertex off the cycle
  int16_t HRANY[MAX_POLOZIEK + 2][7];  // a chord: (A, B); a vertex: (v, s1, v, s2, v, s3)
};

// The bits of M1 and M2 an item takes in each state.
struct BITY {
  uint8_t M1;
  uint8_t M2;
};
// [0][s]: a vertex off the cycle in state s; [1][s]: a chord.
inline constexpr BITY BITY_STAVU[2][3] = {
    {{0, 1}, {0, 0}, {1, 0}},
    {{0, 0}, {1, 0}, {0, 1}},
};

// The items of G (DLZKA_DOM >= 1) in the search's order: the chords by their lower end
// (each cycle vertex is looked up by its last position on the cycle), then the vertices
// off the cycle in increasing order. More than MAX_POLOZIEK items end the program with
// code 106.
void PRIPRAV_POLOZKY(const TGRAF& G, POLOZKY& polozky);

// Matching 1 (M1) or 2 (M2) with index `index`: its edges in item order, each as the
// item gives it.
void ZOSTAV_PARENIE(const POLOZKY& polozky, uint64_t index, int parenie, PARENIE& M);
