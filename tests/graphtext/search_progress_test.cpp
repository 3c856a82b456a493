// The progress of a long run on a clock the test moves: nothing in the first minute, then
// a line a minute naming the graph and the fork choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "search_progress.h"

namespace {

using graphtext::SearchProgress;

int64_t fake_now = 0;
int64_t fake_clock() { return fake_now; }

int lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// What the report wrote to its stream.
struct Capture {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&text, &size);
  ~Capture() {
    std::fclose(stream);
    std::free(text);
  }
  std::string written() {
    std::fflush(stream);
    return std::string(text, size);
  }
};

TEST(SearchProgress, SilentInTheFirstMinuteThenALineAMinute) {
  Capture out;
  fake_now = 1000;
  SearchProgress progress("cyclesearch2", out.stream, fake_clock);
  progress.start_graph(4811, 96);
  const int32_t first[2] = {1, 5};
  progress.start_choice(first, 2);
  fake_now += SearchProgress::INTERVAL_MS - 1;
  progress.tick();
  EXPECT_EQ(out.written(), "") << "a run that ends within a minute writes nothing";

  const int32_t second[2] = {1, 7};
  fake_now += 1;
  progress.start_choice(second, 2);
  EXPECT_EQ(out.written(),
            "cyclesearch2: graph 4811 (96 vertices), fork choice 2 (centres 1 7), 0:01:00 on this "
            "graph\n");

  fake_now += SearchProgress::INTERVAL_MS - 1;
  progress.tick();
  EXPECT_EQ(lines(out.written()), 1) << "one line a minute";

  // A new graph counts its time afresh; a late tick moves the next line a minute on.
  progress.start_graph(4812, 96);
  fake_now += 2 * SearchProgress::INTERVAL_MS + 5000;
  progress.tick();
  progress.tick();
  EXPECT_EQ(lines(out.written()), 2);
  EXPECT_NE(out.written().find("cyclesearch2: graph 4812 (96 vertices), 0:02:05 on this graph\n"),
            std::string::npos)
      << out.written();
}

}  // namespace
