// The blocks of a 2DBP result file (pairsearch, pairsearchx), read back: the number on
// line 1 (the graph number, or the record's position for pairsearchx), the cycle line
// and, when a pair was found, the edges of the two bipartizing matchings.
#pragma once

#include <cstdint>

#include "graph_record.h"
#include "text_file.h"

namespace tools {

enum class PairOutcome { Found, NoPair, NoCycle };

struct Matching {
  int32_t edges = 0;
  int32_t v1[graphtext::MAX_RECORD_VERTICES + 1];
  int32_t v2[graphtext::MAX_RECORD_VERTICES + 1];
};

struct PairBlock {
  int32_t number = 0;
  PairOutcome outcome = PairOutcome::NoCycle;
  // The cycle of the cycle line. A line longer than a text line holds is read cut, so
  // that only its first `cycle_known` vertices are known.
  int32_t cycle_length = 0;
  int32_t cycle_known = 0;
  int32_t cycle[graphtext::MAX_RECORD_VERTICES + 1];
  Matching first;
  Matching second;
};

// Reads the next block; false when only blanks and line ends are left. A block that
// breaks the layout ends the program with the failure report (code 106) naming the file,
// the block and its line.
bool read_pair_block(graphtext::TextReader& file, PairBlock& block);

// True when the block lists the edge v-w (either way round) in `matching`.
bool on_matching(const Matching& matching, int32_t v, int32_t w);

}  // namespace tools
