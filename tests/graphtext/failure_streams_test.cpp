// Where the failure report goes: standard output always, standard error as well unless it
// is the same file (a script that keeps them apart sees the report where it looks for
// errors, a console that joins them shows it once).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "e2e/e2e.h"
#include "failure.h"

namespace {

enum class ErrorGoes { ToAnotherFile, OntoOutput, ToOutputOpenedAgain, ToDevNull };

struct Streams {
  const char* name;
  ErrorGoes error;
  int reports_in_output;  // how often the report stands in the output file
  bool report_in_error;   // the error file holds it once
};

class FailureStreams : public ::testing::TestWithParam<Streams> {};

TEST_P(FailureStreams, ReportOnErrorUnlessItIsTheOutput) {
  e2e::Scratch scratch;
  const std::string out_name = scratch.file("out");
  const std::string err_name = scratch.file("err");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int out = ::open(out_name.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    int err = -1;
    switch (GetParam().error) {
      case ErrorGoes::ToAnotherFile:
        err = ::open(err_name.c_str(), O_WRONLY | O_CREAT, 0644);
        break;
      case ErrorGoes::OntoOutput:
        err = out;
        break;
      case ErrorGoes::ToOutputOpenedAgain:
        err = ::open(out_name.c_str(), O_WRONLY | O_APPEND);
        break;
      case ErrorGoes::ToDevNull:
        err = ::open("/dev/null", O_WRONLY);
        break;
    }
    if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
      _exit(127);
    graphtext::fail(2, graphtext::Operation::Open, "cannot open \"%s\" for reading", "s26_c4.c");
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);

  const std::string report =
      "Runtime error 2 at $00401A10\r\n  $00401A10  cannot open \"s26_c4.c\" for reading\r\n\r\n";
  std::string expected_output;
  for (int i = 0; i < GetParam().reports_in_output; ++i) expected_output += report;
  EXPECT_EQ(scratch.read("out"), expected_output);
  if (GetParam().report_in_error) {
    EXPECT_EQ(scratch.read("err"), report);
  } else {
    EXPECT_FALSE(scratch.exists("err"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Redirections, FailureStreams,
    ::testing::Values(Streams{"separate_files", ErrorGoes::ToAnotherFile, 1, true},
                      Streams{"error_onto_output", ErrorGoes::OntoOutput, 1, false},
                      Streams{"output_opened_twice", ErrorGoes::ToOutputOpenedAgain, 1, false},
                      // /dev/null is a file of its own: the copy is written there, unseen.
                      Streams{"error_to_dev_null", ErrorGoes::ToDevNull, 1, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A terminal of the tests' own: the reading end and the name of the terminal.
struct Terminal {
  int master = -1;
  std::string name;

  Terminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    name = ::ptsname(master);
  }
  ~Terminal() {
    if (held >= 0) ::close(held);
    if (master >= 0) ::close(master);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Holds the terminal open, so that reading it cannot end before the program has opened
  // it.
  void hold() { held = ::open(name.c_str(), O_RDWR | O_NOCTTY); }

  // Everything shown on the terminal: read once the program has ended; the reading ends
  // when the last writer, this hold, closes (what was written before stays to be read).
  std::string shown() {
    if (held >= 0) ::close(held);
    held = -1;
    std::string text;
    char buffer[512];
    for (;;) {
      const ssize_t got = ::read(master, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(got));
    }
  }

  int held = -1;
};

int times_in(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Standard output on the controlling terminal and standard error on /dev/tty (another
// file, the same terminal): the report is shown once. On another terminal it is shown
// there as well.
TEST(FailureStreams, OneTerminalShowsTheReportOnce) {
  Terminal own;
  Terminal other;
  if (own.name.empty() || other.name.empty()) GTEST_SKIP() << "no pseudo-terminals here";
  for (const bool error_on_other : {false, true}) {
    own.hold();
    other.hold();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A new session whose first terminal opened becomes its controlling terminal.
      if (::setsid() < 0) _exit(127);
      const int out = ::open(own.name.c_str(), O_RDWR);
      const int err = error_on_other ? ::open(other.name.c_str(), O_RDWR | O_NOCTTY)
                                     : ::open("/dev/tty", O_RDWR);
      if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
        _exit(127);
      ::close(out);
      ::close(err);
      for (const int fd : {own.master, other.master, own.held, other.held}) ::close(fd);
      graphtext::fail(2, graphtext::Operation::Open, "cannot open \"%s\" for reading", "s26_c4.c");
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::string on_own = own.shown();
    const std::string on_other = other.shown();
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 2) << "the child could not set up its terminals";
    EXPECT_EQ(times_in(on_own, "Runtime error 2 at $00401A10"), 1) << on_own;
    EXPECT_EQ(times_in(on_other, "Runtime error 2 at $00401A10"), error_on_other ? 1 : 0)
        << on_other;
  }
}

}  // namespace
