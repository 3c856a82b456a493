// Reading a run protocol back: its unfound list, its count line and its time line.
//
// Every line before the count line (the first line whose first character is "B") holds
// graph numbers, or nothing. The count line begins "Bolo najdenych " and its third word
// is the found count; the time line after it begins "Trvalo to celkovo: " and ends with
// the elapsed-time text. The record selector and the protocol merger read protocols only
// through these routines, so a cycle search protocol and a 2DBP protocol serve alike.
//
// Numbers are read by the rules of every file of the tool chain: any character up to
// code 32 separates them, and whatever is not a number where a number must stand, or is
// out of range, stops the program with the failure report (code 106) naming the file and
// the line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "protocol.h"
#include "text_file.h"

namespace tools {

// A line of a protocol and its number in the file, for the failure report.
struct ProtocolLine {
  std::string_view text;  // valid until the next read of the file
  int32_t line;
};

// Reads the file from its current line up to its count line and hands every number of
// the list to `take`, in file order; the lines are read whole, however long. Returns the
// count line, or nothing when the file ends first, as the protocol of a run that stopped
// before its closing lines does; the numbers read until then are handed on all the same.
std::optional<ProtocolLine> read_unfound_list(graphtext::TextReader& file,
                                              const std::function<void(int32_t)>& take);

// The found count of a count line: its third word, a number 0..2147483647.
int32_t count_line_found(const graphtext::TextReader& file, const ProtocolLine& count_line);
// The unfound count of a count line: its last word, a number 0..2147483647.
int32_t count_line_unfound(const graphtext::TextReader& file, const ProtocolLine& count_line);

// The count line read whole: "Bolo najdenych <found> <what>, nebolo najdenych <unfound>",
// <what> being the words of the cycle searches ("dominujucich kruznic") or those of the
// 2DBP programs and the protocol merger ("dvojic dizjunktnych bipartizujucich pareni"),
// the words apart by any blanks. A line of another form is no count line of a run
// protocol (a verifier's report, a file of another kind): code 106 naming the line.
struct CountLine {
  graphtext::CountWording wording;
  int32_t found;
  int32_t unfound;
};
CountLine read_count_line(const graphtext::TextReader& file, const ProtocolLine& count_line);

// A protocol's unfound list holds exactly the graphs its count line counts as not found;
// one whose `listed` entries are not `unfound` has lost or gained entries (a damaged or
// hand-edited file, protocols joined by hand), so its list cannot be trusted: code 106.
void require_list_of_count(const graphtext::TextReader& file, const ProtocolLine& count_line,
                           int64_t listed, int32_t unfound);

// The elapsed time of the time line read next from `file`, in hundredths of a second. Its
// fourth word is hours ":" minutes ":" seconds "." hundredths: hours of any number of
// digits (so that 100 hours and more read right), the others of two digits, minutes and
// seconds below 60.
int64_t read_time_line(graphtext::TextReader& file);

}  // namespace tools
