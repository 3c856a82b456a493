// How far a running search has got, told by its console lines (one line per graph or
// record, "N ..." or "Pre N ..."), for the progress lines of inparts (partwork progress)
// and of cyclestudy; and the plan of the parts that inparts runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// The console lines of one run read so far: the records its input holds (the most it can
// do; -1 when not known), the records done, how far the file has been read, and the graph
// of the last line.
struct ConsoleTally {
  std::string console;
  int64_t records = -1;
  int64_t done = 0;
  uint64_t read_to = 0;
  std::string last_graph;
};

// Counts the whole lines added to the console since the last look. With `choices` (the
// all-choices searches, several lines per graph) consecutive lines of one graph count
// once. Lines about no graph (a failure report) do not count.
void read_new_console_lines(ConsoleTally& tally, bool choices);

// "12 s", "3 min 05 s", "2 h 07 min", "4 d 3 h".
std::string duration_text(double seconds);

// "D of T records done (P%), R records/s, about X left": the rate only when positive, the
// time left only with a total not yet reached; without a total (T < 0) "D records done".
std::string progress_text(int64_t done, int64_t total, double rate);

// One line "part_NNN FIRST LAST" of the plan FOLDER/parts.txt that partwork cut prints: a
// part's folder and the first and last record of its input in it.
struct PlanPart {
  std::string folder;  // FOLDER/part_NNN
  int64_t first = 0;
  int64_t last = 0;
};

// The parts of FOLDER/parts.txt in order; false, with `error` telling why, when the plan
// cannot be read or holds a part line that is not "part_<digits> <first> <last>".
bool read_part_plan(const std::string& folder, std::vector<PlanPart>& parts, std::string& error);

// A part of the plan as its progress is followed: its folder and the tally of its console.
struct PartTally {
  std::string folder;
  ConsoleTally tally;
};

// The parts of a plan, each with its console (FOLDER/part_NNN/console.txt) and the
// records of its input.
std::vector<PartTally> part_tallies(const std::vector<PlanPart>& plan);

// Brings the parts' tallies up to date and returns the records done in all of them: the
// whole part once its folder holds the file "done", else what its new console lines tell.
int64_t records_done_in_parts(std::vector<PartTally>& parts, bool choices);

// Writes a progress line to standard error: on a terminal over the line shown before
// (`shown` is its length, blanked where the new line is shorter), elsewhere on a line of
// its own.
void show_progress_line(const std::string& line, bool terminal, std::size_t& shown);

}  // namespace tools
