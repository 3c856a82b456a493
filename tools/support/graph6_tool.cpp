/*
 * Holds the tool-wide message and output state: the tool name that prefixes every message and the
 * descriptor the results go to. take_standard_output must come before any result is written and
 * before refuse_output_onto_input. It moves the real standard output to a stream of its own,
 * points descriptor 1 at standard error so that stray prints cannot mix into the results, and
 * registers a flush so that a failure report still emits the results written so far.
 */
#include "graph6_tool.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "command_line.h"
#include "failure.h"
#include "text_file.h"

namespace graph6 {
namespace {

// Only the pointer is stored, so a name given to set_tool_name must outlive every message.
const char* tool_name = "graph6";
// The descriptor the results go to, once taken.
int results_fd = -1;

void vwarn(const char* format, va_list args) {
  std::fprintf(stderr, "%s: ", tool_name);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
}

// Lets the failure report of the shared reader flush the results written so far.
class OutputFlush : public graphtext::FlushOnFailure {
 public:
  explicit OutputFlush(std::FILE* out) : out_(out) {}
  void flush_for_failure() noexcept override { std::fflush(out_); }

 private:
  std::FILE* out_;
};

}  // namespace

void set_tool_name(const char* name) { tool_name = name; }

void warn(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vwarn(format, args);
  va_end(args);
}

void fail_input(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vwarn(format, args);
  va_end(args);
  // std::exit flushes open C streams, the results stream among them.
  std::exit(EXIT_BAD_INPUT);
}

void fail_usage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  graphtext::vfail_usage(tool_name, nullptr, format, args);
}

std::FILE* take_standard_output() {
  const int results = ::dup(STDOUT_FILENO);
  std::FILE* out = results < 0 ? nullptr : ::fdopen(results, "w");
  // After dup2, anything written to descriptor 1 goes to standard error.
  if (out == nullptr || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    fail_input("cannot set up standard output: %s", std::strerror(errno));
  }
  // Stays -1 until here, so refuse_output_onto_input checks the real output only after this call.
  results_fd = results;
  // Static, so the flush object stays alive as long as the failure report may use it.
  static OutputFlush flush(out);
  graphtext::register_for_failure_flush(&flush);
  return out;
}

void refuse_output_onto_input(const graphtext::FileIdentity& input, const char* input_name) {
  if (graphtext::identity_of(results_fd).same_file_as(input)) {
    fail_input("standard output is the same file as the input %s: writing there would destroy it",
               input_name);
  }
}

void finish_output(std::FILE* out) {
  // ferror also catches a write error from earlier buffered writes that this fflush alone would
  // not show.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    fail_input("cannot write the results: %s", std::strerror(errno));
  }
}

}  // namespace graph6
