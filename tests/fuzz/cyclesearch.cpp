// The dominating-cycle search programs run on the input as their collection: reading,
// then the search of every graph the reader accepts (cubic or not, symmetric or not),
// then the result file and the protocol. The five programs share this code and differ in
// the number of forks and in trying every choice; the input's length modulo 5 picks the
// program, so that every corpus file is a plain collection and each program gets its share.
//
// Three promises besides a clean run: a small search (at most 14 reduced vertices) gives
// the verdict and the sequence of the literal level-by-level search; the literal fork
// construction of the tests' reference, with the same path search, writes the same result
// file and ends with the same status; and every cycle written passes the verifier
// cyclecheck, whatever the graphs (cubic or not, symmetric or not).
#include <algorithm>
#include <array>
#include <string>

#include "cyclecheck_program.h"
#include "failure.h"
#include "fork_search.h"
#include "fuzz_target.h"
#include "literal_fork_search.h"
#include "literal_path_search.h"
#include "path_search.h"

namespace {

constexpr std::array<const CycleSearchProgram*, 5> PROGRAMS = {
    &CYCLESEARCH1, &CYCLESEARCH2, &CYCLESEARCH2X, &CYCLESEARCH3, &CYCLESEARCH3X};
const CycleSearchProgram* program = nullptr;

// The literal search clears 2^n * n states per search: cheap up to here.
constexpr int32_t MAX_COMPARED_VERTICES = 14;

bool compared_search(const SearchGraph& graph, int32_t start, CycleSequence& found) {
  if (graph.vertex_count > MAX_COMPARED_VERTICES) return find_dominating_path(graph, start, found);
  CycleSequence literal_found;
  const bool literal = literal_path_search(graph, start, literal_found);
  const bool fast = find_dominating_path(graph, start, found);
  fuzz::expect(fast == literal, "the path search and the literal search disagree");
  if (fast) {
    fuzz::expect(
        found.length == literal_found.length &&
            std::equal(found.vertex + 1, found.vertex + 1 + found.length, literal_found.vertex + 1),
        "the path search found another sequence than the literal search");
  }
  return fast;
}

int run_fast_search() { return run_cycle_search(*program, compared_search); }

int run_literal_construction() { return run_literal_cycle_search(*program, find_dominating_path); }

}  // namespace

FUZZ_TARGET(cyclesearch) {
  program = PROGRAMS[size % PROGRAMS.size()];
  fuzz::write_input(program->input, fuzz::as_text(data, size));
  const int status = fuzz::run_program(run_fast_search);
  fuzz::expect(status == 0 || status == graphtext::INVALID_NUMERIC_FORMAT,
               "the cycle search failed with a code other than 106");
  const std::string result = fuzz::read_file(program->result);
  fuzz::expect(fuzz::run_program(run_literal_construction) == status &&
                   fuzz::read_file(program->result) == result,
               "the literal fork construction gave another result");
  if (status != 0) return;
  fuzz::write_input("s30_26251_dom.c", result);
  // Status 1 where a graph has no cycle (or the file no record); the report then has its
  // closing line only if there was a cycle to check.
  const int check = fuzz::run_program([] { return run_cyclecheck(); });
  fuzz::expect(check == 0 || check == 1, "cyclecheck could not read a result file");
  const std::string report = fuzz::read_file("protokol.txt");
  fuzz::expect(report == "Vsetky grafy maju platne dominujuce kruznice.\r\n" ||
                   (check == 1 && report.empty()),
               "the search wrote a cycle that is no dominating cycle of its graph");
}
