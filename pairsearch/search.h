// The 2DBP search for one graph with its dominating cycle: the first pair of disjoint
// matchings, in a fixed candidate order, such that the graph minus either matching,
// reduced by HOMEOMORFNY, passes JE_BIPARTITNY.
#pragma once

#include "pair_records.h"

// Most items (chords and vertices off the cycle) a search can take: the counter has one
// digit per item and an overflow digit.
inline constexpr int16_t MAX_POLOZIEK = 99;
// Most items the verdict tables take: their time and size grow as 2^N, not as the 3^N
// candidates (at 27 items about a third of a second and 44 MB, whatever the answer).
inline constexpr int16_t MAX_POLOZIEK_HLADANIA = 27;
// Most items searched with the tables; past them the search fixes the states item by item
// on the linear systems of the parity rule (wide_search.h), which is quicker there.
inline constexpr int16_t MAX_POLOZIEK_TABULIEK = 18;
// Most items the search takes on a dominating cycle of a simple cubic graph (the records
// the programs search): every such cycle of a graph of at most 100 vertices (L / 2 <= 50
// items). An index of this many bits fits a 64-bit mask with a bit to spare, where the
// search past the tables keeps an equation's right side.
inline constexpr int16_t MAX_POLOZIEK_KRUZNICE = 63;

struct VYSLEDOK_2DBP {
  bool NAJDENE;   // a pair was found
  PARENIE M1;     // the pair, when NAJDENE
  PARENIE M2;
};

// Searches G as READ_CYCLE_RECORD gives it (every degree at most 3) and leaves G
// unchanged. A graph without a cycle (L < 1) has no pair.
//
// Items: the chords (edges between two cycle vertices that are not neighbours on the
// cycle), each from its lower end, in the order of that end and of its slot; then the
// vertices off the cycle in increasing order. Each item has a state 0, 1 or 2 and the
// candidates are the states read as a base-3 counter, item 1 the lowest digit:
//
//   state | chord A-B        | vertex v off the cycle, neighbours s1 s2 s3
//   0     | in neither       | M1 gets v-s1, M2 gets v-s2
//   1     | M1 gets A-B      | M1 gets v-s1, M2 gets v-s3
//   2     | M2 gets A-B      | M1 gets v-s2, M2 gets v-s3
//
// The result is the first candidate in counter order whose M1 passes and whose M2
// passes. Up to MAX_POLOZIEK_TABULIEK items it comes from the verdict tables, past them
// from the search on the parity rule; a record that is not a dominating cycle of a simple
// cubic graph (the programs refuse those before the search) is searched with the tables
// of its matchings' literal verdicts, and beyond MAX_POLOZIEK_HLADANIA items it ends the
// program with code 106.
VYSLEDOK_2DBP VYHLADAVANIE(const TGRAF& G);

struct POLOZKY;
// Ends the program with code 106, as VYHLADAVANIE does before it searches, when G's cycle
// leaves more items than the search takes: only a record that is not a dominating cycle
// of a simple cubic graph and leaves more than MAX_POLOZIEK_HLADANIA items.
void REQUIRE_SEARCHABLE_CYCLE(const TGRAF& G);

// The tables' search alone, for 1 <= N <= MAX_POLOZIEK_HLADANIA items: the indices of M1
// and M2 (items.h) of the first passing candidate; false when none passes.
bool PRVY_PAR_Z_TABULIEK(const TGRAF& G, const POLOZKY& polozky, uint32_t& x, uint32_t& y);
