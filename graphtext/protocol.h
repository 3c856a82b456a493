// The run protocol: the unfound list (ten numbers to a line), the closing line end, the
// count line and the time line, and the elapsed-time text.
#pragma once

#include <cstdint>
#include <string>

#include "run_files.h"
#include "text_file.h"

namespace graphtext {

// The elapsed-time text hours:minutes:seconds.hundredths of a duration in hundredths of
// a second. A component of one character gets a leading "0"; hours do not wrap, and a
// join of many runs may sum durations past the 32-bit range.
std::string elapsed_time_text(int64_t hundredths);

// A clock reading in hundredths of a second. It is monotonic, so the difference of two
// readings is never negative and keeps whole days.
int64_t clock_value();
// finish - start as the protocol's 32-bit elapsed time, never negative.
int32_t elapsed_hundredths(int64_t start, int64_t finish);

enum class CountWording { DominatingCycles, BipartizingPairs };

// Appends `number` as the `position`-th entry of an unfound list (position counts from 1);
// each entry is a whole record of the file. The programs' numbers and counts are 32-bit;
// a join of many runs may pass that range and is written exactly all the same.
void write_list_entry(TextWriter& file, int64_t position, int64_t number);
// "Bolo najdenych <found> ... nebolo najdenych <unfound>" and a line end.
void write_count_line(TextWriter& file, CountWording wording, int64_t found, int64_t unfound);
// "Trvalo to celkovo: " and the elapsed-time text of `hundredths`, and a line end.
void write_time_line(TextWriter& file, int64_t hundredths);

// The protocol as the search programs write it.
class RunProtocol {
 public:
  // Opens the file as an output of the run, sets both counters to 0 and takes the start
  // clock value.
  void create(RunFiles& files, const char* name);
  // One more graph without a result, listed by `number`.
  void add_unfound(int32_t number);
  // Cycle search programs: [closing line end], count line, finish clock, time line.
  void finish_cycle_search(bool closing_line_end);
  // 2DBP programs: finish clock, closing line end, count line, time line.
  void finish_pair_search();
  void close() { file.close(); }

  TextWriter file;
  int32_t found = 0;
  int32_t unfound = 0;
  int64_t start = 0;
  int64_t finish = 0;
  int32_t elapsed = 0;
};

}  // namespace graphtext
