// Runs a piece of code that must end the program through the failure report.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e.h"

// Runs `body` in a child process with standard output sent to a file; returns what the
// child printed. The child must end through the failure report with `expected_code`.
template <typename Body>
std::string report_of(const e2e::Scratch& scratch, int expected_code, Body body) {
  std::string out = scratch.file("report.txt");
  EXPECT_EXIT(
      {
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        body();
      },
      ::testing::ExitedWithCode(expected_code), "");
  return scratch.read("report.txt");
}
