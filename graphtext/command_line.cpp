/*
 * Reads the arguments one at a time through CommandLine: next() moves index_ and passes over the
 * first "--", after which options_ended_ makes is, take and is_option report no option. Every
 * refusal goes through fail or fail_usage into vfail_usage, which prints the message, the synopsis
 * and the --help pointer and exits with EXIT_USAGE, so a refusing call never returns to its
 * caller.
 */
#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace graphtext {
namespace {

// The name an option is called by in a message: the one given on the command line.
bool names(std::string_view argument, const char* name) {
  // A nullptr name matches nothing, so a caller may leave out the short or the long form.
  return name != nullptr && argument == name;
}

// "--name=..." for the long name `name`: the text after '=', or nullptr.
const char* after_equals(const char* argument, const char* name) {
  // Only names beginning with "--" take an attached value: for the name "--start", "--start=5"
  // gives "5", while "--starts" gives nullptr because the character after the name is not '='.
  if (name == nullptr || name[0] != '-' || name[1] != '-') return nullptr;
  const std::size_t size = std::strlen(name);
  if (std::strncmp(argument, name, size) != 0 || argument[size] != '=') return nullptr;
  return argument + size + 1;
}

}  // namespace

void vfail_usage(const char* program, const char* synopsis, const char* format, va_list args) {
  std::fprintf(stderr, "%s: ", program);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  if (synopsis != nullptr) std::fputs(synopsis, stderr);
  std::fprintf(stderr, "Try '%s --help'.\n", program);
  std::exit(EXIT_USAGE);
}

void fail_usage(const char* program, const char* synopsis, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vfail_usage(program, synopsis, format, args);
}

CommandLine::CommandLine(int argc, char** argv, const char* program, const char* synopsis)
    : argc_(argc), argv_(argv), program_(program), synopsis_(synopsis) {}

bool CommandLine::next() {
  ++index_;
  // Only the first "--" is passed over, so a later one is an operand; "--" as the last argument
  // leaves index_ at argc_ and ends the loop.
  if (!options_ended_ && index_ < argc_ && std::strcmp(argv_[index_], "--") == 0) {
    options_ended_ = true;
    ++index_;
  }
  return index_ < argc_;
}

bool CommandLine::is(const char* short_name, const char* long_name) const {
  if (options_ended_) return false;
  const char* arg = argument();
  if (names(arg, short_name) || names(arg, long_name)) return true;
  // A flag written as "--quiet=x" is refused here rather than being reported as an unknown option.
  if (after_equals(arg, long_name) != nullptr) fail("option %s takes no value", long_name);
  return false;
}

bool CommandLine::take(const char* short_name, const char* long_name, const char* what,
                       const char*& value) {
  if (options_ended_) return false;
  const char* arg = argument();
  if (const char* attached = after_equals(arg, long_name)) {
    if (attached[0] == '\0') fail("option %s needs %s", long_name, what);
    value = attached;
    return true;
  }
  if (!names(arg, short_name) && !names(arg, long_name)) return false;
  // The next argument is taken even when it begins with '-'; for "-s 5" index_ moves onto "5", so
  // the following next() passes over it.
  if (index_ + 1 >= argc_ || argv_[index_ + 1][0] == '\0') fail("option %s needs %s", arg, what);
  value = argv_[++index_];
  return true;
}

bool CommandLine::is_option() const {
  const char* arg = argument();
  return !options_ended_ && arg[0] == '-' && arg[1] != '\0';
}

void CommandLine::take_input_operand(const char*& operand) const {
  if (operand != nullptr) fail("only one input file can be given");
  operand = argument();
}

const char* input_file_or_standard_input(const char* operand) {
  return operand != nullptr && std::strcmp(operand, "-") == 0 ? nullptr : operand;
}

void CommandLine::unknown_option() const { fail("unknown option %s", argument()); }

void CommandLine::fail(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  vfail_usage(program_, synopsis_, format, args);
}

}  // namespace graphtext
