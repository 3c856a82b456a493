// The literal 2DBP search, kept as the reference the program's search is compared with:
// every operation on whole CycleGraph values, a fresh pair of matchings and two fresh
// reduced graphs for every candidate, no shortcut of any kind.
#pragma once

#include <cstdint>

#include "pair_records.h"
#include "search.h"

namespace literal {

CycleGraph ODOBER_PARENIE(CycleGraph G, Matching M);
CycleGraph HOMEOMORFNY(CycleGraph G);
bool JE_BIPARTITNY(CycleGraph& H);
void DO_HLBKY(CycleGraph& H, int16_t V, int16_t F);

// The items of G as the search takes them: the chords from their lower ends, then the
// vertices off the cycle.
struct POLOZKY_LITERAL {
  int16_t N;
  bool CHORDA[MAX_COUNTER_ITEMS + 2];
  int16_t HRANY[MAX_COUNTER_ITEMS + 2][7];
};
POLOZKY_LITERAL POLOZKY(CycleGraph G);

// The candidate with states P[1..N]: M1 and M2 by the table of states, in item order.
void KANDIDAT(const POLOZKY_LITERAL& polozky, const int16_t* P, Matching& M1, Matching& M2);

// JE_BIPARTITNY(HOMEOMORFNY(ODOBER_PARENIE(G, M))).
bool PRECHADZA(const CycleGraph& G, const Matching& M);

// The search, candidate by candidate in counter order.
PairResult VYHLADAVANIE(CycleGraph G);

// The same with the program's search signature, for the driver.
PairResult search(const CycleGraph& G, SearchTables& tables);

// Candidates the last search tested: its position in counter order (from 1) when a
// pair was found, 3^N when none was.
extern int64_t POCET_KANDIDATOV;

}  // namespace literal
