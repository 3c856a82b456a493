// partwork progress: how many records the running parts have done, counted from their
// console lines, with the rate and the time left, written to standard error every few
// seconds until a signal ends it (or the script that started it is gone).
#include <unistd.h>

#include <chrono>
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

volatile std::sig_atomic_t stop_requested = 0;
void request_stop(int /*signal*/) { stop_requested = 1; }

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
  std::vector<tools::PartTally> parts = tools::part_tallies(read_plan(options.folder));
  int64_t total = 0;
  for (const tools::PartTally& part : parts) total += part.tally.records;
  const pid_t parent = ::getppid();
  const auto start = std::chrono::steady_clock::now();
  int64_t done_at_start = -1;
  std::size_t shown = 0;
  for (;;) {
    const bool last_look = stop_requested != 0 || ::getppid() != parent;
    const int64_t done = tools::records_done_in_parts(parts, options.choices);
    if (done_at_start < 0) done_at_start = done;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = elapsed > 0 ? static_cast<double>(done - done_at_start) / elapsed : 0;
    tools::show_progress_line(tools::progress_text(done, total, rate), options.terminal, shown);
    if (last_look && options.terminal) {
      std::fputc('\n', stderr);
      std::fflush(stderr);
    }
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
