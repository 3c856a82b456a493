/*
 * Reads back the blocks of a 2DBP result file through a TextReader. read_pair_block takes the
 * number line, then read_block_body takes the cycle line and then either two edge lists, each
 * closed by its own end line, or a one-line outcome text followed by a blank line. Every layout
 * break goes to fail_line, which ends the program. on_matching searches a matching's edges in
 * either orientation.
 */
#include "pair_blocks.h"

#include <algorithm>
#include <string_view>

#include "failure.h"

using graphtext::TextReader;

namespace tools {
namespace {

constexpr std::string_view CYCLE_CAPTION = "Dominujuca kruznica: (";
constexpr std::string_view FIRST_CAPTION = "Prve bipartizujuce parenie:";
constexpr std::string_view SECOND_CAPTION = "Druhe bipartizujuce parenie:";
constexpr std::string_view NO_PAIR_TEXT =
    "Pre tento graf a dominujucu kruznicu sa nenasli ziadne 2DBP.";
constexpr std::string_view NO_CYCLE_TEXT = "Pre tento graf nie je najdena dominujuca kruznica.";

// Takes the next integer off the front of `text`: after blanks, up to a blank, a ")" or
// the end. The programs write no "+" sign, so none is taken.
bool take_int(std::string_view& text, int32_t& value) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos || text[start] == '+') return false;
  text.remove_prefix(start);
  // Stopping at ")" means that after the caption "12) 3 4" gives 12 and leaves ") 3 4" for the
  // caller's check.
  const std::size_t end = std::min(text.find_first_of(" )"), text.size());
  if (!graphtext::parse_int32(text.substr(0, end), value)) return false;
  text.remove_prefix(end);
  return true;
}

bool only_blanks(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Ends the program with code 106: "<file>", block <b>, line <l>: <what>.
[[noreturn]] void fail_line(const TextReader& file, const char* what) {
  // Callers fail after reading the line at fault, when line_number() already counts the next one,
  // so one is taken off.
  graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                  "\"%s\", block %d, line %d: %s", file.name(), file.record_number(),
                  file.line_number() - 1, what);
}

void read_cycle_line(TextReader& file, PairBlock& block) {
  std::string_view line = file.read_line();
  // A line of exactly MAX_LINE characters is treated as cut by the reader's line limit.
  const bool cut = line.size() == static_cast<std::size_t>(graphtext::MAX_LINE);
  if (!line.starts_with(CYCLE_CAPTION))
    fail_line(file, "expected the cycle line \"Dominujuca kruznica: (L) ...\"");
  line.remove_prefix(CYCLE_CAPTION.size());
  // The length is bounded before any vertex is stored, so cycle[1..cycle_length] stays inside the
  // array.
  if (!take_int(line, block.cycle_length) || !line.starts_with(')') || block.cycle_length < 0 ||
      block.cycle_length > graphtext::MAX_RECORD_VERTICES) {
    fail_line(file, "the cycle line has no cycle length in parentheses");
  }
  line.remove_prefix(1);
  // The last vertex of a cut line may have lost digits.
  if (cut) line = line.substr(0, line.rfind(' '));
  block.cycle_known = 0;
  int32_t vertex = 0;
  while (block.cycle_known < block.cycle_length && take_int(line, vertex)) {
    block.cycle[++block.cycle_known] = vertex;
  }
  // Text left after cycle_length vertices always fails; a shorter list passes only on a cut line,
  // e.g. length 5 with 3 vertices read.
  if (!only_blanks(line) || (!cut && block.cycle_known != block.cycle_length)) {
    fail_line(file, "the cycle line does not list as many vertices as its length says");
  }
}

// Reads edge lines "u v" up to the line `end` (or the empty line that closes a block).
void read_matching(TextReader& file, std::string_view end, Matching& matching) {
  matching.edges = 0;
  for (;;) {
    if (file.at_end()) fail_line(file, "the file ends inside a block");
    std::string_view line = file.read_line();
    // The end line itself is consumed: the first matching stops on the second caption, and the
    // second stops on the blank line that closes the block.
    if (end.empty() ? only_blanks(line) : line == end) return;
    int32_t u = 0;
    int32_t v = 0;
    if (!take_int(line, u) || !take_int(line, v) || !only_blanks(line)) {
      fail_line(file, "expected an edge line of two vertex numbers");
    }
    // Checked before counting, so edges and the v1/v2 indices never pass MAX_RECORD_VERTICES.
    if (matching.edges == graphtext::MAX_RECORD_VERTICES)
      fail_line(file, "a matching has too many edges");
    ++matching.edges;
    matching.v1[matching.edges] = u;
    matching.v2[matching.edges] = v;
  }
}

void read_block_body(TextReader& file, PairBlock& block) {
  read_cycle_line(file, block);
  const std::string_view kind = file.read_line();
  if (kind == FIRST_CAPTION) {
    block.outcome = PairOutcome::Found;
    read_matching(file, SECOND_CAPTION, block.first);
    read_matching(file, "", block.second);
    return;
  }
  if (kind == NO_PAIR_TEXT) {
    block.outcome = PairOutcome::NoPair;
  } else if (kind == NO_CYCLE_TEXT) {
    block.outcome = PairOutcome::NoCycle;
  } else {
    fail_line(file,
              "expected \"Prve bipartizujuce parenie:\" or the text of a block without a pair");
  }
  // Blocks without a pair report zero edges, so a PairBlock reused across calls keeps no edges of
  // an earlier found pair.
  block.first.edges = 0;
  block.second.edges = 0;
  if (!only_blanks(file.read_line())) fail_line(file, "expected the empty line that ends a block");
}

}  // namespace

bool read_pair_block(TextReader& file, PairBlock& block) {
  if (!file.more_records()) return false;
  file.begin_record();
  std::string_view line = file.read_line();
  if (!take_int(line, block.number) || !only_blanks(line)) {
    fail_line(file, "expected the number that starts a block");
  }
  read_block_body(file, block);
  return true;
}

bool on_matching(const Matching& matching, int32_t v, int32_t w) {
  // Edges are stored from index 1; with zero edges the loop does not run and the answer is false.
  for (int32_t k = 1; k <= matching.edges; ++k) {
    if ((matching.v1[k] == v && matching.v2[k] == w) ||
        (matching.v1[k] == w && matching.v2[k] == v)) {
      return true;
    }
  }
  return false;
}

}  // namespace tools
