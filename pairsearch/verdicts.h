// The verdict tables of the 2DBP search: for every index of M1 and every index of M2
// (items.h), one bit telling whether G minus that matching, reduced by HOMEOMORFNY,
// passes JE_BIPARTITNY.
//
// Index x is bit x % 64 of word x / 64. A table of N items holds 2^N bits; below 64 bits
// it is the low bits of word 0 and the bits above them are 0.
#pragma once

#include <cstdint>

#include "items.h"
#include "search.h"

// Satisfied by an index x when the parity of x & a is gama.
struct PODMIENKA {
  uint64_t a;
  bool gama;
};

// What an item requires of an index, by its own bit b: the condition podmienka[b], or
// nothing when ma[b] is false.
struct POZIADAVKA {
  bool ma[2];
  PODMIENKA podmienka[2];
};

// The requirements of every item i = 1..N on the index of M1 (pre[0][i]) and of M2
// (pre[1][i]).
struct POZIADAVKY {
  POZIADAVKA pre[2][MAX_POLOZIEK_KRUZNICE + 1];
};

// When G is a simple cubic graph and its cycle a dominating cycle of it, fills the
// requirements from parities of positions on the cycle (see verdicts.cpp) and returns
// true: an index passes exactly when it meets the requirement of each item for its own
// bit. Otherwise (such a cycle leaves at most 50 items) returns false.
bool PRIPRAV_POZIADAVKY(const TGRAF& G, const POLOZKY& polozky, POZIADAVKY& poziadavky);

inline constexpr uint32_t SLOV_TABULKY = uint32_t{1} << (MAX_POLOZIEK_HLADANIA - 6);

extern uint64_t PRESIEL_M1[SLOV_TABULKY];
extern uint64_t PRESIEL_M2[SLOV_TABULKY];

// Fills PRESIEL_M1 and PRESIEL_M2 for the items of G, 1 <= N <= MAX_POLOZIEK_HLADANIA.
// When G is a simple cubic graph and its cycle a dominating cycle of it, the verdicts
// come from parities of positions on the cycle and the result is true; otherwise every
// matching is removed, suppressed and coloured as the definition says, and the result
// is false.
bool VYPLN_VERDIKTY(const TGRAF& G, const POLOZKY& polozky);
