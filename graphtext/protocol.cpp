/*
 * Writes the run protocol as text: the unfound list ten numbers to a line, the count line, and the
 * time line with its hours:minutes:seconds.hundredths text. RunProtocol opens its file through
 * RunFiles, takes a clock reading on create and again in the finish call, and keeps the found and
 * unfound counts. The two finish calls take the finish reading at different points: the cycle
 * search after its count line, the pair search before its closing line end.
 */
#include "protocol.h"

#include <ctime>
#include <limits>

namespace {

// The component text, with a "0" in front when it is a single character.
void append_padded(std::string& text, int64_t component) {
  // For 5 the text becomes "05"; two or more digits stay as they are, so 123 hours give "123".
  std::string digits = std::to_string(component);
  if (digits.size() == 1) text += '0';
  text += digits;
}

}  // namespace

namespace graphtext {

// For 366123: 366123 / 360000 = 1 hour, leaving 6123; 6123 / 6000 = 1 minute, leaving 123; 1
// second and 23 hundredths, giving "01:01:01.23".
std::string elapsed_time_text(int64_t hundredths) {
  std::string text;
  append_padded(text, hundredths / 360000);
  text += ':';
  hundredths %= 360000;
  append_padded(text, hundredths / 6000);
  text += ':';
  hundredths %= 6000;
  append_padded(text, hundredths / 100);
  text += '.';
  hundredths %= 100;
  append_padded(text, hundredths);
  return text;
}

int64_t clock_value() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Dividing nanoseconds by 10000000 gives whole hundredths and drops the rest of the second.
  return static_cast<int64_t>(now.tv_sec) * 100 + now.tv_nsec / 10000000;
}

int32_t elapsed_hundredths(int64_t start, int64_t finish) {
  int64_t elapsed = finish - start;
  // Both bounds clamp, so a reading pair out of order gives 0 and a run longer than the 32-bit
  // range gives its maximum.
  if (elapsed < 0) return 0;
  if (elapsed > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(elapsed);
}

void write_list_entry(TextWriter& file, int64_t position, int64_t number) {
  // Positions 1, 11, 21 open a line without a blank, and positions 10, 20 end it, so entries 1 to
  // 10 share the first line.
  if (position % 10 != 1) file.write_char(' ');
  file.write_int(number);
  if (position % 10 == 0) file.end_line();
  file.end_record();
}

void write_count_line(TextWriter& file, CountWording wording, int64_t found, int64_t unfound) {
  file.write("Bolo najdenych ");
  file.write_int(found);
  file.write(wording == CountWording::DominatingCycles
                 ? " dominujucich kruznic, nebolo najdenych "
                 : " dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych ");
  file.write_int(unfound);
  file.end_line();
}

void write_time_line(TextWriter& file, int64_t hundredths) {
  file.write("Trvalo to celkovo: ");
  file.write(elapsed_time_text(hundredths));
  file.end_line();
}

void RunProtocol::create(RunFiles& files, const char* name) {
  files.open_output(file, name);
  found = 0;
  unfound = 0;
  start = clock_value();
}

void RunProtocol::add_unfound(int32_t number) {
  ++unfound;
  write_list_entry(file, unfound, number);
}

void RunProtocol::finish_cycle_search(bool closing_line_end) {
  if (closing_line_end) file.end_line();
  write_count_line(file, CountWording::DominatingCycles, found, unfound);
  finish = clock_value();
  elapsed = elapsed_hundredths(start, finish);
  write_time_line(file, elapsed);
}

void RunProtocol::finish_pair_search() {
  finish = clock_value();
  file.end_line();
  write_count_line(file, CountWording::BipartizingPairs, found, unfound);
  elapsed = elapsed_hundredths(start, finish);
  write_time_line(file, elapsed);
}

}  // namespace graphtext
