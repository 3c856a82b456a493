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

inline constexpr uint32_t SLOV_TABULKY = uint32_t{1} << (MAX_POLOZIEK_HLADANIA - 6);

extern uint64_t PRESIEL_M1[SLOV_TABULKY];
extern uint64_t PRESIEL_M2[SLOV_TABULKY];

// Fills PRESIEL_M1 and PRESIEL_M2 for the items of G, 1 <= N <= MAX_POLOZIEK_HLADANIA.
// When G is a simple cubic graph and its cycle a dominating cycle of it, the verdicts
// come from parities of positions on the cycle and the result is true; otherwise every
// matching is removed, suppressed and coloured as the definition says, and the result
// is false.
bool VYPLN_VERDIKTY(const TGRAF& G, const POLOZKY& polozky);
