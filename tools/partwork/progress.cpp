// partwork progress: how many records the running parts have done, counted from their
// console lines, with the rate and the time left, written to standard error every few
// seconds until a signal ends it (or the script that started it is gone).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "graph6_tool.h"
#include "partwork.h"

namespace partwork {
namespace {

struct ProgressOptions {
  bool choices = false;
  bool terminal = false;
  double every = 60;
  const char* folder = nullptr;
};

// One part as the progress sees it: the records of its input, the records its console
// lines tell done, how far its console has been read, and the graph of its last line.
struct PartProgress {
  std::string folder;
  int64_t records = 0;
  int64_t done = 0;
  uint64_t read_to = 0;
  std::string last_graph;
};

volatile std::sig_atomic_t stop_requested = 0;
void request_stop(int /*signal*/) { stop_requested = 1; }

std::vector<PartProgress> progress_of_parts(const std::string& folder) {
  std::vector<PartProgress> parts;
  for (const PlanPart& part : read_plan(folder)) {
    parts.push_back({part.folder, part.last - part.first + 1, 0, 0, ""});
  }
  return parts;
}

bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The graph a console line is about: "N ..." or "Pre N ..."; empty for any other line (a
// failure report).
std::string_view graph_of_line(std::string_view line) {
  if (line.starts_with("Pre ")) line.remove_prefix(4);
  std::size_t end = 0;
  if (end < line.size() && line[end] == '-') ++end;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  if (end == 0 || line[end - 1] == '-' || end == line.size() || line[end] != ' ') return {};
  return line.substr(0, end);
}

// Reads the console lines a part added since the last look, whole lines only.
void read_new_lines(PartProgress& part, bool choices) {
  const int fd = ::open((part.folder + "/console.txt").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  static char buffer[1 << 16];
  std::string carry;
  uint64_t at = part.read_to;
  for (;;) {
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(at));
    if (got <= 0) break;
    at += static_cast<uint64_t>(got);
    std::string_view text(buffer, static_cast<std::size_t>(got));
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
      carry.append(text.substr(0, end));
      text.remove_prefix(end + 1);
      part.read_to += carry.size() + 1;
      const std::string_view graph = graph_of_line(carry);
      if (!graph.empty() && (!choices || graph != part.last_graph)) {
        ++part.done;
        part.last_graph = graph;
      }
      carry.clear();
    }
    carry.append(text);
  }
  ::close(fd);
  part.done = std::min(part.done, part.records);
}

std::string duration_text(double seconds) {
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

// Waits `seconds` in short steps, so that a signal or the end of the script that started
// the progress (a parent killed outright) ends the wait early.
void sleep_for(double seconds, pid_t parent) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (stop_requested == 0 && ::getppid() == parent) {
    const double left =
        std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    const double step = left < 0.5 ? left : 0.5;
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(step);
    wait.tv_nsec = static_cast<long>((step - static_cast<double>(wait.tv_sec)) * 1e9);
    ::nanosleep(&wait, nullptr);
  }
}

int progress(const ProgressOptions& options) {
  std::signal(SIGTERM, request_stop);
  std::signal(SIGINT, request_stop);
  std::signal(SIGHUP, request_stop);
  std::vector<PartProgress> parts = progress_of_parts(options.folder);
  int64_t total = 0;
  for (const PartProgress& part : parts) total += part.records;
  const pid_t parent = ::getppid();
  const auto start = std::chrono::steady_clock::now();
  int64_t done_at_start = -1;
  std::size_t shown = 0;
  for (;;) {
    const bool last_look = stop_requested != 0 || ::getppid() != parent;
    int64_t done = 0;
    for (PartProgress& part : parts) {
      if (part.done < part.records && is_file(part.folder + "/done")) part.done = part.records;
      if (part.done < part.records) read_new_lines(part, options.choices);
      done += part.done;
    }
    if (done_at_start < 0) done_at_start = done;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char line[256];
    int size = std::snprintf(
        line, sizeof line, "%lld of %lld records done (%.1f%%)", static_cast<long long>(done),
        static_cast<long long>(total),
        total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 100.0);
    const double rate = elapsed > 0 ? static_cast<double>(done - done_at_start) / elapsed : 0;
    if (rate > 0 && size > 0) {
      size += std::snprintf(line + size, sizeof line - size, ", %.3g records/s", rate);
      if (done < total) {
        size += std::snprintf(line + size, sizeof line - size, ", about %s left",
                              duration_text(static_cast<double>(total - done) / rate).c_str());
      }
    }
    const std::size_t length = size > 0 ? static_cast<std::size_t>(size) : 0;
    if (options.terminal) {
      // Blanks over the rest of a longer line shown before.
      std::fprintf(stderr, "\r%s%*s", line, static_cast<int>(shown > length ? shown - length : 0),
                   "");
      shown = length;
      if (last_look) std::fputc('\n', stderr);
    } else {
      std::fprintf(stderr, "%s\n", line);
    }
    std::fflush(stderr);
    if (last_look) return 0;
    sleep_for(options.every, parent);
  }
}

}  // namespace

int run_progress(int argc, char** argv) {
  ProgressOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--choices") {
      options.choices = true;
    } else if (arg == "--terminal") {
      options.terminal = true;
    } else if (arg == "--every") {
      char* end = nullptr;
      options.every = i + 1 < argc ? std::strtod(argv[i + 1], &end) : 0;
      if (end == nullptr || *end != '\0' || !(options.every > 0)) {
        graph6::fail_usage("--every needs a positive number of seconds");
      }
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      graph6::fail_usage("unknown option %s", argv[i]);
    } else if (options.folder != nullptr) {
      graph6::fail_usage("progress reads one folder");
    } else {
      options.folder = argv[i];
    }
  }
  if (options.folder == nullptr) graph6::fail_usage("progress needs a folder");
  return progress(options);
}

}  // namespace partwork
