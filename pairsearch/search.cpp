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
// bit with the low part of some passing y of the other. free_m2 marks, for every low
// part z, whether a passing y of the block avoids z; one pass per bit builds it, since a
// y avoids z when it avoids it bit by bit (z with bit j set needs y without it; z
// without bit j takes y either way). The test is then one AND over the block. The
// search costs about N 2^N bit operations whatever the answer, and finds no pair exactly
// when no digit of item N has one.

namespace {

// Bit t of ZERO_AT_BIT[j] is set when bit j of t is 0.
constexpr uint64_t ZERO_AT_BIT[6] = {0x5555555555555555u, 0x3333333333333333u, 0x0F0F0F0F0F0F0F0Fu,
                                     0x00FF00FF00FF00FFu, 0x0000FFFF0000FFFFu, 0x00000000FFFFFFFFu};

// Within one word, for the low bits j < `bits`: the entry at z without bit j becomes
// (z) | (z + bit j) and the entry with it becomes the old one without it.
uint64_t free_within_word(uint64_t word, int bits) {
  for (int j = 0; j < bits && j < 6; ++j) {
    const int shift = 1 << j;
    const uint64_t without = word & ZERO_AT_BIT[j];
    const uint64_t moved = (word >> shift) & ZERO_AT_BIT[j];
    word = without | moved | (without << shift);
  }
  return word;
}

// The 2^k bits of `table` from bit `start` (a multiple of 2^k), k < 6, as the low bits
// of a word.
uint64_t small_block(const uint64_t* table, uint32_t start, int k) {
  const uint64_t mask = (uint64_t{1} << (1u << k)) - 1;
  return (table[start >> 6] >> (start & 63)) & mask;
}

// free_m2 for the block of passes_m2 of 2^k indices from `start`: bit z is set when a
// passing index of the block shares no bit with z in the low bits.
void prepare_free_m2(SearchTables& tables, uint32_t start, int k) {
  uint64_t* free_m2 = tables.free_m2;
  if (k < 6) {
    free_m2[0] = free_within_word(small_block(tables.verdicts.passes_m2, start, k), k);
    return;
  }
  const uint32_t words = uint32_t{1} << (k - 6);
  const uint64_t* block = tables.verdicts.passes_m2 + (start >> 6);
  for (uint32_t t = 0; t < words; ++t) free_m2[t] = free_within_word(block[t], 6);
  for (uint32_t step = 1; step < words; step <<= 1) {
    for (uint32_t t = 0; t < words; t += 2 * step) {
      for (uint32_t u = t; u < t + step; ++u) {
        const uint64_t without = free_m2[u];
        free_m2[u] = without | free_m2[u + step];
        free_m2[u + step] = without;
      }
    }
  }
}

// Some passing M1 index of the block of 2^k from `start` meets free_m2.
bool has_pair(const SearchTables& tables, uint32_t start, int k) {
  const uint64_t* free_m2 = tables.free_m2;
  if (k < 6) return (small_block(tables.verdicts.passes_m1, start, k) & free_m2[0]) != 0;
  const uint32_t words = uint32_t{1} << (k - 6);
  const uint64_t* block = tables.verdicts.passes_m1 + (start >> 6);
  for (uint32_t t = 0; t < words; ++t) {
    if ((block[t] & free_m2[t]) != 0) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SearchTables> make_search_tables() {
  // Default-initialised: the 40 MB stay unwritten until a record's search fills them.
  return std::unique_ptr<SearchTables>(new SearchTables);
}

bool first_pair_from_tables(const CycleGraph& graph, const Items& items, SearchTables& tables,
                            uint32_t& x, uint32_t& y) {
  const int16_t n_items = items.count;
  assert(n_items >= 1 && n_items <= MAX_TABLE_ITEMS);
  fill_verdicts(graph, items, tables.verdicts);

  // The digits from item N down; x and y gather the fixed bits of M1 and M2.
  x = 0;
  y = 0;
  for (int k = n_items - 1; k >= 0; --k) {
    const ItemBits* states = BITS_OF_STATE[items.is_chord[k + 1]];
    int prepared = -1;  // the bit of item k+1 in y that free_m2 is ready for
    bool found = false;
    for (int state = 0; state < 3 && !found; ++state) {
      const uint32_t bit_x = uint32_t{states[state].m1} << k;
      const uint32_t bit_y = uint32_t{states[state].m2} << k;
      if (states[state].m2 != prepared) {
        prepare_free_m2(tables, y | bit_y, k);
        prepared = states[state].m2;
      }
      if (has_pair(tables, x | bit_x, k)) {
        x |= bit_x;
        y |= bit_y;
        found = true;
      }
    }
    if (!found) return false;  // only for item N: no candidate passes
  }
  return true;
}

namespace {

// The one limit on the items of a search: past the tables' size a record must be a
// dominating cycle of a simple cubic graph, whose requirements the search past the
// tables goes by; the programs refuse any other record before they search it. Fills the
// requirements when they are needed and tells whether they were.
bool require_item_limit(const CycleGraph& graph, const Items& items, Requirements& requirements) {
  if (items.count <= MAX_TABLE_SEARCH_ITEMS) return false;
  const bool by_cycle = prepare_requirements(graph, items, requirements);
  if (!by_cycle && items.count > MAX_TABLE_ITEMS) {
    graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                    "the cycle leaves %d chords and vertices off it, more than the %d the "
                    "2DBP search takes on a record that is not a dominating cycle of a "
                    "simple cubic graph",
                    items.count, MAX_TABLE_ITEMS);
  }
  return by_cycle;
}

// The indices of M1 and M2 of the first passing candidate; false when none passes.
bool first_pair(const CycleGraph& graph, const Items& items, SearchTables& tables, uint64_t& x,
                uint64_t& y) {
  Requirements requirements;
  if (require_item_limit(graph, items, requirements)) {
    WidePair pair{0, 0};
    const bool found = find_first_wide_pair(items, requirements, pair);
    x = pair.m1;
    y = pair.m2;
    return found;
  }
  uint32_t table_x = 0;
  uint32_t table_y = 0;
  const bool found = first_pair_from_tables(graph, items, tables, table_x, table_y);
  x = table_x;
  y = table_y;
  return found;
}

}  // namespace

void require_searchable_cycle(const CycleGraph& graph) {
  if (graph.cycle_length < 1) return;
  Items items;
  prepare_items(graph, items);
  Requirements requirements;
  require_item_limit(graph, items, requirements);
}

PairResult find_pair(const CycleGraph& graph, SearchTables& tables) {
  PairResult result;
  result.found = false;
  result.m1.edge_count = 0;
  result.m2.edge_count = 0;

  if (graph.cycle_length < 1) return result;  // no cycle: nothing to search

  Items items;
  prepare_items(graph, items);
  if (items.count == 0) return result;  // the counter overflows before its first candidate

  uint64_t x = 0;
  uint64_t y = 0;
  if (!first_pair(graph, items, tables, x, y)) return result;
  result.found = true;
  build_matching(items, x, 1, result.m1);
  build_matching(items, y, 2, result.m2);
  return result;
}
