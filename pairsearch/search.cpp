#include "search.h"

#include <cassert>
#include <cstring>

#include "items.h"
#include "verdicts.h"
#include "wide_search.h"

// How the search gets the literal order's answer without stepping through candidates.
//
// A candidate is a pair of indices (x of M1, y of M2) without a common bit, its states
// read off item by item (items.h), and the literal order is the base-3 counter with item
// N as its highest digit. The answer is the first candidate in that order whose M1 and
// M2 pass, so it is found digit by digit from item N down: each digit takes the lowest
// state for which some passing candidate agrees with the digits fixed so far. That
// question is exact and cheap on the verdict tables: with the digits above item k fixed,
// the indices x and y agreeing with them form two aligned blocks of 2^(k-1) entries, and
// a passing pair exists when some passing x of its block has a low part that shares no
// bit with the low part of some passing y of the other. VOLNE_M2 marks, for every low
// part z, whether a passing y of the block avoids z; one pass per bit builds it, since a
// y avoids z when it avoids it bit by bit (z with bit j set needs y without it; z
// without bit j takes y either way). The test is then one AND over the block. The
// search costs about N 2^N bit operations whatever the answer, and finds no pair exactly
// when no digit of item N has one.

namespace {

constexpr uint32_t SLOV_POLOVICE = SLOV_TABULKY / 2;
// For the block of M2 indices last prepared: bit z is set when a passing index of the
// block shares no bit with z in the low bits.
uint64_t VOLNE_M2[SLOV_POLOVICE];

// Bit t of NULA_NA_BITE[j] is set when bit j of t is 0.
constexpr uint64_t NULA_NA_BITE[6] = {0x5555555555555555u, 0x3333333333333333u,
                                      0x0F0F0F0F0F0F0F0Fu, 0x00FF00FF00FF00FFu,
                                      0x0000FFFF0000FFFFu, 0x00000000FFFFFFFFu};

// Within one word, for the low bits j < `bitov`: the entry at z without bit j becomes
// (z) | (z + bit j) and the entry with it becomes the old one without it.
uint64_t VOLNE_V_SLOVE(uint64_t slovo, int bitov) {
  for (int j = 0; j < bitov && j < 6; ++j) {
    const int posun = 1 << j;
    const uint64_t bez = slovo & NULA_NA_BITE[j];
    const uint64_t s = (slovo >> posun) & NULA_NA_BITE[j];
    slovo = bez | s | (bez << posun);
  }
  return slovo;
}

// The 2^k bits of `tabulka` from bit `zaciatok` (a multiple of 2^k), k < 6, as the low
// bits of a word.
uint64_t MALY_BLOK(const uint64_t* tabulka, uint32_t zaciatok, int k) {
  const uint64_t maska = (uint64_t{1} << (1u << k)) - 1;
  return (tabulka[zaciatok >> 6] >> (zaciatok & 63)) & maska;
}

// VOLNE_M2 for the block of PRESIEL_M2 of 2^k indices from `zaciatok`.
void PRIPRAV_VOLNE_M2(uint32_t zaciatok, int k) {
  if (k < 6) {
    VOLNE_M2[0] = VOLNE_V_SLOVE(MALY_BLOK(PRESIEL_M2, zaciatok, k), k);
    return;
  }
  const uint32_t slov = uint32_t{1} << (k - 6);
  const uint64_t* blok = PRESIEL_M2 + (zaciatok >> 6);
  for (uint32_t t = 0; t < slov; ++t) VOLNE_M2[t] = VOLNE_V_SLOVE(blok[t], 6);
  for (uint32_t krok = 1; krok < slov; krok <<= 1) {
    for (uint32_t t = 0; t < slov; t += 2 * krok) {
      for (uint32_t u = t; u < t + krok; ++u) {
        const uint64_t bez = VOLNE_M2[u];
        VOLNE_M2[u] = bez | VOLNE_M2[u + krok];
        VOLNE_M2[u + krok] = bez;
      }
    }
  }
}

// Some passing M1 index of the block of 2^k from `zaciatok` meets VOLNE_M2.
bool MA_PAR(uint32_t zaciatok, int k) {
  if (k < 6) return (MALY_BLOK(PRESIEL_M1, zaciatok, k) & VOLNE_M2[0]) != 0;
  const uint32_t slov = uint32_t{1} << (k - 6);
  const uint64_t* blok = PRESIEL_M1 + (zaciatok >> 6);
  for (uint32_t t = 0; t < slov; ++t) {
    if ((blok[t] & VOLNE_M2[t]) != 0) return true;
  }
  return false;
}

}  // namespace

bool PRVY_PAR_Z_TABULIEK(const TGRAF& G, const POLOZKY& polozky, uint32_t& x, uint32_t& y) {
  const int16_t N = polozky.N;
  assert(N >= 1 && N <= MAX_POLOZIEK_HLADANIA);
  VYPLN_VERDIKTY(G, polozky);

  // The digits from item N down; x and y gather the fixed bits of M1 and M2.
  x = 0;
  y = 0;
  for (int k = N - 1; k >= 0; --k) {
    const BITY* stavy = BITY_STAVU[polozky.CHORDA[k + 1]];
    int pripraveny = -1;  // the bit of item k+1 in y that VOLNE_M2 is ready for
    bool najdeny = false;
    for (int stav = 0; stav < 3 && !najdeny; ++stav) {
      const uint32_t bit_x = uint32_t{stavy[stav].M1} << k;
      const uint32_t bit_y = uint32_t{stavy[stav].M2} << k;
      if (stavy[stav].M2 != pripraveny) {
        PRIPRAV_VOLNE_M2(y | bit_y, k);
        pripraveny = stavy[stav].M2;
      }
      if (MA_PAR(x | bit_x, k)) {
        x |= bit_x;
        y |= bit_y;
        najdeny = true;
      }
    }
    if (!najdeny) return false;  // only for item N: no candidate passes
  }
  return true;
}

namespace {

// The one limit on the items of a search: past the tables' size a record must be a
// dominating cycle of a simple cubic graph, whose requirements the search past the
// tables goes by; the programs refuse any other record before they search it. Fills the
// requirements when they are needed.
void REQUIRE_ITEM_LIMIT(const TGRAF& G, const POLOZKY& polozky, POZIADAVKY& poziadavky,
                        bool& podla_kruznice) {
  podla_kruznice = false;
  if (polozky.N <= MAX_POLOZIEK_TABULIEK) return;
  podla_kruznice = PRIPRAV_POZIADAVKY(G, polozky, poziadavky);
  if (!podla_kruznice && polozky.N > MAX_POLOZIEK_HLADANIA) {
    graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                    "the cycle leaves %d chords and vertices off it, more than the %d the "
                    "2DBP search takes on a record that is not a dominating cycle of a "
                    "simple cubic graph",
                    polozky.N, MAX_POLOZIEK_HLADANIA);
  }
}

// The indices of M1 and M2 of the first passing candidate; false when none passes.
bool PRVY_PAR(const TGRAF& G, const POLOZKY& polozky, uint64_t& x, uint64_t& y) {
  POZIADAVKY poziadavky;
  bool podla_kruznice = false;
  REQUIRE_ITEM_LIMIT(G, polozky, poziadavky, podla_kruznice);
  if (podla_kruznice) {
    WidePair pair{0, 0};
    const bool found = find_first_wide_pair(polozky, poziadavky, pair);
    x = pair.m1;
    y = pair.m2;
    return found;
  }
  uint32_t x_tabulky = 0;
  uint32_t y_tabulky = 0;
  const bool found = PRVY_PAR_Z_TABULIEK(G, polozky, x_tabulky, y_tabulky);
  x = x_tabulky;
  y = y_tabulky;
  return found;
}

}  // namespace

void REQUIRE_SEARCHABLE_CYCLE(const TGRAF& G) {
  if (G.DLZKA_DOM < 1) return;
  POLOZKY polozky;
  PRIPRAV_POLOZKY(G, polozky);
  POZIADAVKY poziadavky;
  bool podla_kruznice = false;
  REQUIRE_ITEM_LIMIT(G, polozky, poziadavky, podla_kruznice);
}

VYSLEDOK_2DBP VYHLADAVANIE(const TGRAF& G) {
  VYSLEDOK_2DBP vysledok;
  vysledok.NAJDENE = false;
  vysledok.M1.POCET_HRAN = 0;
  vysledok.M2.POCET_HRAN = 0;

  if (G.DLZKA_DOM < 1) return vysledok;  // no cycle: nothing to search

  POLOZKY polozky;
  PRIPRAV_POLOZKY(G, polozky);
  if (polozky.N == 0) return vysledok;  // the counter overflows before its first candidate

  uint64_t x = 0;
  uint64_t y = 0;
  if (!PRVY_PAR(G, polozky, x, y)) return vysledok;
  vysledok.NAJDENE = true;
  ZOSTAV_PARENIE(polozky, x, 1, vysledok.M1);
  ZOSTAV_PARENIE(polozky, y, 2, vysledok.M2);
  return vysledok;
}
