// What a long run of a search program is doing, on standard error once a minute: which
// graph (and for the cycle searches which fork choice) it works on, and for how long. A
// run that ends within the first minute writes nothing; standard output, whose lines are
// fixed, gets none of it.
#pragma once

#include <cstdint>
#include <cstdio>

namespace graphtext {

// The clock of a report in milliseconds; monotonic in the programs, a fake in the tests.
using ProgressClock = int64_t (*)();
int64_t monotonic_milliseconds();

class SearchProgress {
 public:
  static constexpr int64_t INTERVAL_MS = 60 * 1000;

  SearchProgress(const char* program, std::FILE* out, ProgressClock clock = monotonic_milliseconds);

  // A new graph (its number and vertex count), a new fork choice of it (the centres in
  // input numbers, its place in the graph's order of choices from 1).
  void start_graph(int32_t number, int32_t vertices);
  void start_choice(const int32_t* centre, int32_t forks);
  // Writes the line when one is due; cheap enough to call often.
  void tick();

 private:
  void tick_at(int64_t now);
  void write_line(int64_t now);

  const char* program_;
  std::FILE* out_;
  ProgressClock clock_;
  int64_t next_line_ms_;
  int64_t graph_started_ms_ = 0;
  int32_t graph_ = 0;
  int32_t vertices_ = 0;
  int32_t centre_[3] = {};
  int32_t forks_ = 0;
  int64_t choice_ = 0;
};

}  // namespace graphtext
