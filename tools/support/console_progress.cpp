/*
 * Follows runs through their console files and reads the part plan. part_tallies turns a plan read
 * by read_part_plan into one tally per part. At each look, records_done_in_parts either takes a
 * part's "done" file as completion or reads only the console bytes after read_to, counting whole
 * lines by the graph they start with. progress_text and show_progress_line turn the sum into the
 * line shown.
 */
#include "console_progress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace tools {
namespace {

// The graph a console line is about: "N ..." or "Pre N ..."; empty for any other line (a
// failure report).
std::string_view graph_of_line(std::string_view line) {
  // An optional minus sign and digits, followed by a space: "Pre 12 x" gives "12" and "-3 x" gives
  // "-3", while "- x", "12" and "x 1" give empty.
  if (line.starts_with("Pre ")) line.remove_prefix(4);
  std::size_t end = 0;
  if (end < line.size() && line[end] == '-') ++end;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  if (end == 0 || line[end - 1] == '-' || end == line.size() || line[end] != ' ') return {};
  return line.substr(0, end);
}

void count_line(ConsoleTally& tally, std::string_view line, bool choices) {
  const std::string_view graph = graph_of_line(line);
  // With choices a graph counts only when it differs from the last counted one; last_graph lives
  // in the tally, so lines of one graph split over two looks still count once.
  if (!graph.empty() && (!choices || graph != tally.last_graph)) {
    ++tally.done;
    tally.last_graph = graph;
  }
}

// The part lines of the open plan; the file is closed.
bool read_part_lines(std::FILE* plan, const std::string& folder, const std::string& path,
                     std::vector<PlanPart>& parts, std::string& error) {
  char line[256];
  while (std::fgets(line, sizeof line, plan) != nullptr) {
    // Other lines ("shared I J NUMBER") are notes for the script.
    if (std::strncmp(line, "part_", 5) != 0) continue;
    char name[64] = "";
    long long first = 0;
    long long last = 0;
    char end = '\0';
    // The %c must read the newline right after LAST, so trailing text, a line longer than the
    // buffer or a last line without a newline is rejected; last = first - 1 passes as a part with
    // no records.
    const int fields = std::sscanf(line, "%63s %lld %lld%c", name, &first, &last, &end);
    const std::string_view number = std::string_view(name).substr(5);
    if (fields != 4 || end != '\n' || number.empty() ||
        number.find_first_not_of("0123456789") != std::string_view::npos || first < 1 ||
        last < first - 1) {
      std::fclose(plan);
      error = path + ": a part line that is not \"part_NNN FIRST LAST\": " + line;
      return false;
    }
    parts.push_back({folder + "/" + name, first, last});
  }
  const bool failed = std::ferror(plan) != 0;
  std::fclose(plan);
  if (failed) error = "cannot read " + path;
  return !failed;
}

}  // namespace

void read_new_console_lines(ConsoleTally& tally, bool choices) {
  const int fd = ::open(tally.console.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  // One buffer shared by every call; each pread takes up to 64 KiB.
  static char buffer[1 << 16];
  std::string carry;
  uint64_t at = tally.read_to;
  for (;;) {
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(at));
    if (got <= 0) break;
    at += static_cast<uint64_t>(got);
    std::string_view text(buffer, static_cast<std::size_t>(got));
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
      carry.append(text.substr(0, end));
      text.remove_prefix(end + 1);
      // read_to moves only past complete lines, so a line still being written stays in carry and
      // is read again from its start at the next look.
      tally.read_to += carry.size() + 1;
      count_line(tally, carry, choices);
      carry.clear();
    }
    carry.append(text);
  }
  ::close(fd);
  // Extra lines never make the count exceed the records of the input.
  if (tally.records >= 0) tally.done = std::min(tally.done, tally.records);
}

std::string duration_text(double seconds) {
  // Rounded to whole seconds first: 3725.4 gives "1 h 02 min" and 59.6 gives "1 min 00 s".
  const long long s = std::llround(seconds);
  char text[64];
  if (s >= 86400) {
    std::snprintf(text, sizeof text, "%lld d %lld h", s / 86400, s % 86400 / 3600);
  } else if (s >= 3600) {
    std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s % 3600 / 60);
  } else if (s >= 60) {
    std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld s", s);
  }
  return text;
}

std::string progress_text(int64_t done, int64_t total, double rate) {
  char text[256];
  int size = 0;
  if (total >= 0) {
    size = std::snprintf(
        text, sizeof text, "%lld of %lld records done (%.1f%%)", static_cast<long long>(done),
        static_cast<long long>(total),
        total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 100.0);
  } else {
    size = std::snprintf(text, sizeof text, "%lld records done", static_cast<long long>(done));
  }
  std::string line(text, size > 0 ? static_cast<std::size_t>(size) : 0);
  if (rate > 0) {
    // Whole numbers from 100 a second on: "1234 records/s", not "1.23e+03".
    std::snprintf(text, sizeof text, rate >= 100 ? ", %.0f records/s" : ", %.3g records/s", rate);
    line += text;
    if (total >= 0 && done < total) {
      // The time left assumes the rate holds: 1000 records left at 10 records/s give 100 s, shown
      // as "1 min 40 s".
      line += ", about " + duration_text(static_cast<double>(total - done) / rate) + " left";
    }
  }
  return line;
}

bool read_part_plan(const std::string& folder, std::vector<PlanPart>& parts, std::string& error) {
  parts.clear();
  const std::string path = folder + "/parts.txt";
  // The "e" mode, a glibc extension, opens the plan close-on-exec.
  std::FILE* plan = std::fopen(path.c_str(), "re");
  if (plan == nullptr) {
    error = "cannot read " + path;
    return false;
  }
  return read_part_lines(plan, folder, path, parts, error);
}

std::vector<PartTally> part_tallies(const std::vector<PlanPart>& plan) {
  std::vector<PartTally> parts;
  for (const PlanPart& part : plan) {
    PartTally one{part.folder, {}};
    one.tally.console = part.folder + "/console.txt";
    // Records FIRST..LAST inclusive: 5 10 gives 6, and 5 4 gives 0.
    one.tally.records = part.last - part.first + 1;
    parts.push_back(one);
  }
  return parts;
}

int64_t records_done_in_parts(std::vector<PartTally>& parts, bool choices) {
  int64_t done = 0;
  for (PartTally& part : parts) {
    ConsoleTally& tally = part.tally;
    struct stat st {};
    const std::string mark = part.folder + "/done";
    // The mark is checked only while the part is short of its records; once the part is complete,
    // neither the mark nor the console is read again.
    if (tally.done < tally.records && ::stat(mark.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      tally.done = tally.records;
    }
    if (tally.done < tally.records) read_new_console_lines(tally, choices);
    done += tally.done;
  }
  return done;
}

void show_progress_line(const std::string& line, bool terminal, std::size_t& shown) {
  if (terminal) {
    std::fprintf(stderr, "\r%s%*s", line.c_str(),
                 static_cast<int>(shown > line.size() ? shown - line.size() : 0), "");
    shown = line.size();
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  std::fflush(stderr);
}

}  // namespace tools
