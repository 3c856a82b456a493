// The command line of every program and tool of the tool chain, read one way.
//
// Options and operands may come in any order. An option is "-x", "--name", and, when it
// takes a value, "-x VALUE", "--name VALUE" or "--name=VALUE" (the value may begin with
// '-'). "--" ends the options: every argument after it is an operand. "-" alone is an
// operand. A command line that cannot be used ends the program with status 2 and a
// message on standard error before anything else is done:
//
//   <program>: <what is wrong>
//   <the synopsis, when the program has one>
//   Try '<program> --help'.
//
//   CommandLine args(argc, argv, "graphimport");
//   while (args.next()) {
//     const char* value = nullptr;
//     if (args.is("-q", "--quiet")) ...
//     else if (args.take("-s", "--start", "a number", value)) ...
//     else if (args.is_option()) args.unknown_option();
//     else operands.push_back(args.argument());
//   }
#pragma once

#include <cstdarg>

namespace graphtext {

// The exit status of a command line that cannot be used.
inline constexpr int EXIT_USAGE = 2;

// Writes the message (printf-style), the synopsis when not nullptr and the pointer to
// --help to standard error and ends the program with EXIT_USAGE.
[[noreturn]] void fail_usage(const char* program, const char* synopsis, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void vfail_usage(const char* program, const char* synopsis, const char* format,
                              va_list args) __attribute__((format(printf, 3, 0)));

// The file a filter reads for its input operand: nullptr (standard input) when none was
// given or it is "-".
const char* input_file_or_standard_input(const char* operand);

class CommandLine {
 public:
  // `synopsis` (lines ended by "\n", or nullptr) is shown after every usage message.
  CommandLine(int argc, char** argv, const char* program, const char* synopsis = nullptr);

  // Moves to the next argument, passing over the "--" that ends the options; false when
  // none is left.
  bool next();
  // The current argument as given.
  const char* argument() const { return argv_[index_]; }

  // True when the current argument is the option without a value named `short_name`
  // ("-q") or `long_name` ("--quiet"); either may be nullptr. "--quiet=..." is refused.
  bool is(const char* short_name, const char* long_name) const;
  // True when the current argument is the option with a value named `short_name` or
  // `long_name`; `value` is then the argument after it, or the text after "--name=". A
  // missing or empty value is refused with "option <name> needs <what>".
  bool take(const char* short_name, const char* long_name, const char* what, const char*& value);
  // True when the current argument stands before "--", begins with '-' and is not "-":
  // an option, though not one of those the program asked for when it gets here.
  bool is_option() const;

  // The current argument as the one input file of a filter, kept in `operand` (nullptr
  // while none is given); a second one is refused with "only one input file can be given".
  void take_input_operand(const char*& operand) const;

  // "unknown option <argument>".
  [[noreturn]] void unknown_option() const;
  // Any other message about the command line.
  [[noreturn]] void fail(const char* format, ...) const __attribute__((format(printf, 2, 3)));

 private:
  int argc_;
  char** argv_;
  const char* program_;
  const char* synopsis_;
  int index_ = 0;
  bool options_ended_ = false;
};

}  // namespace graphtext
