// The 2DBP program pairsearch run on the input as its "s30_c4_dom_vyb.c": reading, then
// the search of every record the reader accepts (symmetric or not, a dominating cycle
// or not), then the result file and the protocol.
//
// The search tests every matching a candidate can hold, 2^(N+1) of them for N chords and
// vertices off the cycle: by parities of the cycle on a dominating cycle of a simple
// cubic graph, and by removal, suppression and colouring on any other record, which is
// what a fuzzer mostly makes and at 25 items takes minutes. Records of more than
// MAX_SEARCHED_ITEMS items are therefore read and written here as "no pair" without the
// search, so the fuzzer keeps going. A record of at most 7 items is searched by the
// literal search too, which must give the same pair.
#include "failure.h"
#include "fuzz_target.h"
#include "literal_search.h"
#include "pair_program.h"

namespace {

// At most 2^16 matchings tested: well within a fuzzer's time per input.
constexpr int MAX_SEARCHED_ITEMS = 15;
// The literal search copies whole records for each of its up to 3^7 candidates.
constexpr int MAX_COMPARED_ITEMS = 7;

bool same_edges(const Matching& a, const Matching& b) {
  if (a.edge_count != b.edge_count) return false;
  for (int16_t k = 1; k <= a.edge_count; ++k) {
    if (a.end1[k] != b.end1[k] || a.end2[k] != b.end2[k]) return false;
  }
  return true;
}

PairResult search_within_bounds(const CycleGraph& G, SearchTables& tables) {
  const int items = count_items(G);
  if (items > MAX_SEARCHED_ITEMS) {
    PairResult none;
    none.found = false;
    none.m1.edge_count = 0;
    none.m2.edge_count = 0;
    return none;
  }
  const PairResult found = find_pair(G, tables);
  if (items <= MAX_COMPARED_ITEMS) {
    const PairResult literal = literal::VYHLADAVANIE(G);
    fuzz::expect(found.found == literal.found, "the 2DBP search and the literal one disagree");
    fuzz::expect(
        !found.found || (same_edges(found.m1, literal.m1) && same_edges(found.m2, literal.m2)),
        "the 2DBP search found another pair than the literal one");
  }
  return found;
}

int run_pairsearch() {
  return run_pair_search(
      {
          .input = "s30_c4_dom_vyb.c",
          .result = "s30_c4_2dbp_vyb.c",
          .protocol = "protokol_vyb.txt",
          .label = RecordLabel::GraphNumber,
          .no_cycle_counts_as_found = false,
      },
      search_within_bounds);
}

}  // namespace

FUZZ_TARGET(pairsearch) {
  fuzz::write_input("s30_c4_dom_vyb.c", fuzz::as_text(data, size));
  const int status = fuzz::run_program(run_pairsearch);
  fuzz::expect(status == 0 || status == graphtext::INVALID_NUMERIC_FORMAT,
               "pairsearch failed with a code other than 106");
}
