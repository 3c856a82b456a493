// The one command-line reader of the programs and tools: the forms of an option with a
// value, "--" and "-" as operands, and the usage failure (status 2, message, synopsis,
// pointer to --help) for everything it cannot use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace {

// What a small program with "-o/--output FILE", "-q/--quiet" and operands made of its
// command line, in one text: "o=<output> q=<0|1> [operands...]".
std::string parsed(std::vector<std::string> words) {
  words.insert(words.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  graphtext::CommandLine args(static_cast<int>(words.size()), argv.data(), "prog",
                              "Usage: prog [-o FILE] [-q] [NAME...]\n");
  const char* output = "-";
  bool quiet = false;
  std::string operands;
  while (args.next()) {
    if (args.take("-o", "--output", "a file name", output)) continue;
    if (args.is("-q", "--quiet")) {
      quiet = true;
    } else if (args.is_option()) {
      args.unknown_option();
    } else {
      operands += std::string(" [") + args.argument() + "]";
    }
  }
  return std::string("o=") + output + " q=" + (quiet ? "1" : "0") + operands;
}

struct Accepted {
  const char* name;
  std::vector<std::string> words;
  const char* result;
};

class CommandLineAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(CommandLineAccepts, Reads) { EXPECT_EQ(parsed(GetParam().words), GetParam().result); }

INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineAccepts,
    ::testing::Values(Accepted{"nothing", {}, "o=- q=0"},
                      Accepted{"short_value", {"-o", "a.c"}, "o=a.c q=0"},
                      Accepted{"long_value", {"--output", "a.c"}, "o=a.c q=0"},
                      Accepted{"long_value_attached", {"--output=a.c"}, "o=a.c q=0"},
                      Accepted{"attached_value_with_equals", {"--output=x=y"}, "o=x=y q=0"},
                      // A value is the next argument whatever it looks like.
                      Accepted{"value_beginning_with_dash", {"-o", "-q"}, "o=-q q=0"},
                      Accepted{"last_value_wins", {"-o", "a", "--output=b"}, "o=b q=0"},
                      Accepted{
                          "options_among_operands", {"x", "-q", "y", "-o", "z"}, "o=z q=1 [x] [y]"},
                      Accepted{"dash_alone_is_an_operand", {"-"}, "o=- q=0 [-]"},
                      // "--" ends the options; a second "--" is an operand like any other argument.
                      Accepted{"after_double_dash",
                               {"--", "-q", "--output=a", "--"},
                               "o=- q=0 [-q] [--output=a] [--]"}),
    [](const auto& test) { return std::string(test.param.name); });

struct Refused {
  const char* name;
  std::vector<std::string> words;
  const char* message;
};

class CommandLineRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefuses, WithUsageAndStatus2) {
  const std::string expected = std::string("^prog: ") + GetParam().message +
                               "\nUsage: prog \\[-o FILE\\] \\[-q\\] \\[NAME\\.\\.\\.\\]\n"
                               "Try 'prog --help'\\.\n$";
  EXPECT_EXIT(parsed(GetParam().words), ::testing::ExitedWithCode(graphtext::EXIT_USAGE), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CommandLineRefuses,
    ::testing::Values(
        Refused{"unknown", {"a", "--frobnicate"}, "unknown option --frobnicate"},
        Refused{"unknown_short", {"-x"}, "unknown option -x"},
        Refused{"missing_value", {"-o"}, "option -o needs a file name"},
        Refused{"missing_long_value", {"q", "--output"}, "option --output needs a file name"},
        Refused{"empty_value", {"-o", ""}, "option -o needs a file name"},
        Refused{"empty_attached_value", {"--output="}, "option --output needs a file name"},
        Refused{"value_on_a_flag", {"--quiet=yes"}, "option --quiet takes no value"},
        // Only a long name takes its value after '='.
        Refused{"short_with_equals", {"-o=a"}, "unknown option -o=a"}),
    [](const auto& test) { return std::string(test.param.name); });

// A filter's one input operand: "-" and none both mean standard input (nullptr, here
// "<stdin>"); a second operand, even after "-", is refused.
std::string filter_input(std::vector<std::string> words) {
  words.insert(words.begin(), "filter");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  graphtext::CommandLine args(static_cast<int>(words.size()), argv.data(), "filter");
  const char* operand = nullptr;
  while (args.next()) args.take_input_operand(operand);
  const char* input = graphtext::input_file_or_standard_input(operand);
  return input == nullptr ? "<stdin>" : input;
}

TEST(CommandLine, OneInputOperand) {
  EXPECT_EQ(filter_input({"a.g6"}), "a.g6");
  EXPECT_EQ(filter_input({"-"}), "<stdin>");
  EXPECT_EQ(filter_input({}), "<stdin>");
  EXPECT_EXIT(filter_input({"-", "b.g6"}), ::testing::ExitedWithCode(graphtext::EXIT_USAGE),
              "^filter: only one input file can be given\n");
}

TEST(CommandLine, FailureWithoutSynopsis) {
  EXPECT_EXIT(graphtext::fail_usage("tool", nullptr, "only %d file", 1),
              ::testing::ExitedWithCode(2), "^tool: only 1 file\nTry 'tool --help'\\.\n$");
}

}  // namespace
