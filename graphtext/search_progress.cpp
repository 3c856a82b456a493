#include "search_progress.h"

#include <chrono>

namespace graphtext {

int64_t monotonic_milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

SearchProgress::SearchProgress(const char* program, std::FILE* out, ProgressClock clock)
    : program_(program), out_(out), clock_(clock), next_line_ms_(clock() + INTERVAL_MS) {}

void SearchProgress::start_graph(int32_t number, int32_t vertices) {
  graph_ = number;
  vertices_ = vertices;
  forks_ = 0;
  choice_ = 0;
  graph_started_ms_ = clock_();
  // The start reading serves as the tick's reading, so a graph begun after a due time writes its
  // line at once.
  tick_at(graph_started_ms_);
}

void SearchProgress::start_choice(const int32_t* centre, int32_t forks) {
  forks_ = forks;
  // At most three centres are copied, the size of centre_.
  for (int32_t i = 0; i < forks && i < 3; ++i) centre_[i] = centre[i];
  ++choice_;
  tick();
}

void SearchProgress::tick() { tick_at(clock_()); }

void SearchProgress::tick_at(int64_t now) {
  if (now < next_line_ms_) return;
  write_line(now);
  // The next line a whole interval later, however late this one came.
  next_line_ms_ = now + INTERVAL_MS;
}

void SearchProgress::write_line(int64_t now) {
  // The time is counted from the start of the graph; 3725000 ms gives 3725 seconds, written
  // "1:02:05".
  const int64_t seconds = (now - graph_started_ms_) / 1000;
  std::fprintf(out_, "%s: graph %d (%d vertices)", program_, graph_, vertices_);
  if (forks_ > 0) {
    std::fprintf(out_, ", fork choice %lld (centres", static_cast<long long>(choice_));
    for (int32_t i = 0; i < forks_; ++i) std::fprintf(out_, " %d", centre_[i]);
    std::fprintf(out_, ")");
  }
  std::fprintf(out_, ", %lld:%02lld:%02lld on this graph\n", static_cast<long long>(seconds / 3600),
               static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  std::fflush(out_);
}

}  // namespace graphtext
