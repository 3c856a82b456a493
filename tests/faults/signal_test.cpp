// A run ended by a signal (an interrupt, a batch system ending a job, a closed terminal)
// leaves every record it announced on the console whole on disk, and its result file ends
// at a record boundary: the real program, a real signal.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e.h"

namespace {

// The lines of a text without their CR LF ends.
std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The first `count` collection records of a file of four-line records.
std::string first_records(const std::string& text, int count) {
  std::size_t end = 0;
  for (int line = 0; line < 4 * count; ++line) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

struct Ended {
  int status = 0;       // as waitpid gives it
  std::string console;  // every console line written before the end
};

// Starts cyclesearch2x in `folder`, reads `lines_before` console lines and stops reading,
// so that the program soon waits on a full pipe in the middle of its run, then sends
// `sig` and reads what is left.
Ended run_until_signal(const e2e::Scratch& folder, int lines_before, int sig) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  const std::string program = e2e::program_path("cyclesearch2x");
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(127);
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  Ended ended;
  char c = 0;
  for (int lines = 0; lines < lines_before && ::read(pipe_ends[0], &c, 1) == 1;) {
    ended.console += c;
    if (c == '\n') ++lines;
  }
  ::kill(pid, sig);
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    ended.console.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  ::waitpid(pid, &ended.status, 0);
  return ended;
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, LeavesEveryAnnouncedRecordWholeOnDisk) {
  // Twenty snarks give about 4000 cycles: far more console lines than a pipe holds.
  const std::string input = first_records(e2e::test_data("graphs/snarks_30_first200.c"), 20);
  e2e::Scratch whole_run;
  whole_run.write("s30_26251.c", input);
  const e2e::Run reference = whole_run.run("cyclesearch2x");
  ASSERT_EQ(reference.exit_code, 0);
  const std::string all_records = reference.files.at("s30_26251_dom.c");

  e2e::Scratch folder;
  folder.write("s30_26251.c", input);
  const Ended ended = run_until_signal(folder, 100, GetParam());
  ASSERT_TRUE(WIFSIGNALED(ended.status)) << "status " << ended.status;
  EXPECT_EQ(WTERMSIG(ended.status), GetParam());
  EXPECT_EQ(ended.console.find("Runtime error"), std::string::npos) << "a failure report";

  // Whole records, each the record of a full run, and at least one per console line.
  const std::string records = folder.read("s30_26251_dom.c");
  const std::vector<std::string> record_lines = crlf_lines(records);
  const std::vector<std::string> console_lines = crlf_lines(ended.console);
  EXPECT_LT(records.size(), all_records.size()) << "the run was not ended early";
  EXPECT_EQ(all_records.compare(0, records.size(), records), 0) << "not the records of a full run";
  EXPECT_TRUE(records.empty() || records.ends_with("\r\n"));
  EXPECT_EQ(record_lines.size() % 7, 0u) << "the file does not end at a record boundary";
  ASSERT_GE(console_lines.size(), 100u);
  ASSERT_GE(record_lines.size() / 7, console_lines.size()) << "announced records missing";
  for (std::size_t i = 0; i < console_lines.size(); ++i) {
    const std::string number = console_lines[i].substr(0, console_lines[i].find(' '));
    ASSERT_EQ(record_lines[7 * i], number) << "record " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

}  // namespace
