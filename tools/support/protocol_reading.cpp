#include "protocol_reading.h"

#include <initializer_list>
#include <limits>

#include "failure.h"

using graphtext::fail;
using graphtext::INVALID_NUMERIC_FORMAT;
using graphtext::Operation;
using graphtext::TextReader;
using graphtext::VisibleText;

namespace tools {
namespace {

// The next word of `text` (a run of characters above code 32), taken off its front.
std::string_view take_word(std::string_view& text) {
  std::size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= ' ') ++start;
  std::size_t end = start;
  while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
  std::string_view word = text.substr(start, end - start);
  text.remove_prefix(end);
  return word;
}

// Takes `digits` decimal digits (any number of at least one when `digits` is 0) off the
// front of `text`; false when they are not there or their value passes `most`.
bool take_digits(std::string_view& text, std::size_t digits, int64_t most, int64_t& value) {
  std::size_t size = 0;
  value = 0;
  while (size < text.size() && text[size] >= '0' && text[size] <= '9' &&
         (digits == 0 || size < digits)) {
    value = value * 10 + (text[size] - '0');
    if (value > most) return false;
    ++size;
  }
  text.remove_prefix(size);
  return size > 0 && (digits == 0 || size == digits);
}

bool take_char(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Takes the words `expected` off the front of `text`; false (and `text` as it was) when
// they are not there.
bool take_words(std::string_view& text, std::initializer_list<std::string_view> expected) {
  std::string_view rest = text;
  for (std::string_view word : expected) {
    if (take_word(rest) != word) return false;
  }
  text = rest;
  return true;
}

// hours ":" minutes ":" seconds "." hundredths, in hundredths of a second.
bool elapsed_time_value(std::string_view text, int64_t& value) {
  int64_t hours = 0;
  int64_t minutes = 0;
  int64_t seconds = 0;
  int64_t hundredths = 0;
  const bool well_formed = take_digits(text, 0, std::numeric_limits<int32_t>::max(), hours) &&
                           take_char(text, ':') && take_digits(text, 2, 59, minutes) &&
                           take_char(text, ':') && take_digits(text, 2, 59, seconds) &&
                           take_char(text, '.') && take_digits(text, 2, 99, hundredths) &&
                           text.empty();
  value = hours * 360000 + minutes * 6000 + seconds * 100 + hundredths;
  return well_formed;
}

// The count `word` of the count line, named `what` ("found", "unfound") in the report.
int32_t count_value(const TextReader& file, const ProtocolLine& count_line, std::string_view word,
                    const char* what) {
  int32_t count = 0;
  if (!graphtext::parse_int32(word, count) || count < 0) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Number,
         "\"%s\", line %d: the %s count \"%s\" is not a number 0..2147483647", file.name(),
         count_line.line, what, VisibleText(word).c_str());
  }
  return count;
}

}  // namespace

std::optional<ProtocolLine> read_unfound_list(TextReader& file,
                                              const std::function<void(int32_t)>& take) {
  // The end is tested before each line: past it every read gives an empty line, which
  // never ends the list.
  while (!file.at_end()) {
    if (file.next_is('B')) {
      const int32_t line = file.line_number();
      return ProtocolLine{file.read_line(), line};
    }
    while (!file.at_line_end()) take(file.read_int());
    file.skip_line();
  }
  return std::nullopt;
}

int32_t count_line_found(const TextReader& file, const ProtocolLine& count_line) {
  // "Bolo najdenych <found> ..."
  std::string_view rest = count_line.text;
  take_word(rest);
  take_word(rest);
  return count_value(file, count_line, take_word(rest), "found");
}

int32_t count_line_unfound(const TextReader& file, const ProtocolLine& count_line) {
  // "... nebolo najdenych <unfound>"
  std::string_view rest = count_line.text;
  std::string_view word;
  for (std::string_view next = take_word(rest); !next.empty(); next = take_word(rest)) word = next;
  return count_value(file, count_line, word, "unfound");
}

CountLine read_count_line(const TextReader& file, const ProtocolLine& count_line) {
  CountLine count{};
  count.found = count_line_found(file, count_line);
  std::string_view rest = count_line.text;
  bool well_formed = take_words(rest, {"Bolo", "najdenych"});
  take_word(rest);  // the found count
  if (take_words(rest, {"dominujucich", "kruznic,"})) {
    count.wording = graphtext::CountWording::DominatingCycles;
  } else if (take_words(rest, {"dvojic", "dizjunktnych", "bipartizujucich", "pareni,"})) {
    count.wording = graphtext::CountWording::BipartizingPairs;
  } else {
    well_formed = false;
  }
  well_formed = well_formed && take_words(rest, {"nebolo", "najdenych"});
  take_word(rest);  // the unfound count
  if (!well_formed || !take_word(rest).empty()) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", line %d: \"%s\" is not the count line of a run protocol (\"Bolo najdenych N "
         "dominujucich kruznic, nebolo najdenych M\" or \"Bolo najdenych N dvojic dizjunktnych "
         "bipartizujucich pareni, nebolo najdenych M\")",
         file.name(), count_line.line, VisibleText(count_line.text).c_str());
  }
  count.unfound = count_line_unfound(file, count_line);
  return count;
}

void require_list_of_count(const TextReader& file, const ProtocolLine& count_line, int64_t listed,
                           int32_t unfound) {
  if (listed != unfound) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", line %d: the count line says %d graphs were not found (\"nebolo najdenych %d\"), "
         "but the list before it holds %lld",
         file.name(), count_line.line, unfound, unfound, static_cast<long long>(listed));
  }
}

int64_t read_time_line(TextReader& file) {
  // "Trvalo to celkovo: <hours>:<minutes>:<seconds>.<hundredths>"
  const int32_t line = file.line_number();
  std::string_view rest = file.read_line();
  for (int word = 1; word <= 3; ++word) take_word(rest);
  const std::string_view text = take_word(rest);
  int64_t hundredths = 0;
  if (!elapsed_time_value(text, hundredths)) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Number,
         "\"%s\", line %d: \"%s\" is not an elapsed time hh:mm:ss.hh", file.name(), line,
         VisibleText(text).c_str());
  }
  return hundredths;
}

}  // namespace tools
