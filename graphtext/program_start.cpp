#include "program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "failure.h"

namespace graphtext {
namespace {

// "-i, --input INPUT": how the help names an option.
std::string option_label(const FileOption& file) {
  std::string label = file.short_name != nullptr ? std::string(file.short_name) + ", " : "    ";
  return label + file.long_name + " " + file.value_name;
}

// "Usage: cyclesearch1 [-i INPUT] [-o OUTPUT] [-p PROTOCOL]", with its line end.
std::string synopsis(const ProgramDescription& d) {
  std::string text = std::string("Usage: ") + d.name;
  for (const FileOption& file : d.files) {
    text += std::string(" [") + (file.short_name != nullptr ? file.short_name : file.long_name) +
            " " + file.value_name + "]";
  }
  if (d.operands != nullptr) text += std::string(" [") + d.operands->value_name + "...]";
  return text + "\n";
}

// One row of the file table: the label, then the lines of `what` in a column after it.
std::string file_row(const std::string& label, const std::string& what, std::size_t width) {
  std::string row = "  " + label + std::string(width + 2 - label.size(), ' ');
  for (char c : what) row += c == '\n' ? "\n" + std::string(width + 4, ' ') : std::string(1, c);
  return row + "\n";
}

void print_help(const ProgramDescription& d) {
  std::vector<std::pair<std::string, std::string>> rows;  // label, what and the default
  for (const FileOption& file : d.files) {
    rows.emplace_back(option_label(file),
                      std::string(file.what) + "\n(default " + *file.name + ")");
  }
  if (d.operands != nullptr) {
    std::string defaults;
    for (const char* name : *d.operands->names) defaults += std::string(" ") + name;
    rows.emplace_back(std::string(d.operands->value_name) + "...",
                      std::string(d.operands->what) + "\n(default" + defaults + ")");
  }
  if (d.console != nullptr) rows.emplace_back("standard output", d.console);
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());

  std::string text = synopsis(d) + d.does;
  text += "\nFiles (in the current folder unless a name has a folder in it):\n";
  for (const auto& [label, what] : rows) text += file_row(label, what, width);
  text +=
      "\nA file that cannot be read or written, or a record that cannot be read, stops the\n"
      "program with its failure report on standard output (\"Runtime error <code> at $...\",\n"
      "what failed, an empty line) and the code as exit status. A command line it cannot use\n"
      "ends it with status 2 before any file is touched. -h or --help prints this text.\n";
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

// Sets the file names from the command line, or ends the program for help or a usage
// failure.
void read_command_line(int argc, char** argv, const ProgramDescription& d) {
  const std::string usage = synopsis(d);
  CommandLine args(argc, argv, d.name, usage.c_str());
  std::vector<const char*> operands;
  while (args.next()) {
    if (args.is("-h", "--help")) {
      print_help(d);
      std::exit(0);
    }
    bool taken = false;
    for (const FileOption& file : d.files) {
      if (!taken) taken = args.take(file.short_name, file.long_name, "a file name", *file.name);
    }
    if (taken) continue;
    if (args.is_option()) args.unknown_option();
    if (d.operands == nullptr) args.fail("takes no operands, not '%s'", args.argument());
    operands.push_back(args.argument());
  }
  if (!operands.empty()) *d.operands->names = operands;
}

// Opens /dev/null on every one of the descriptors 0, 1 and 2 that is closed: open takes
// the lowest free descriptor, which is then the closed one.
void open_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int null = ::open("/dev/null", O_RDWR);
    if (null != fd) {
      const int err = null < 0 ? errno : EBADF;
      fail(report_code(err, "/dev/null", Operation::Open), Operation::Open,
           "cannot open \"/dev/null\" for the closed descriptor %d: %s", fd, std::strerror(err));
    }
  }
}

void ignore_signal(int sig) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(sig, &ignore, nullptr);
}

}  // namespace

void start_program(int argc, char** argv, const ProgramDescription& description) {
  open_standard_descriptors();
  read_command_line(argc, argv, description);
  ignore_signal(SIGPIPE);
  ignore_signal(SIGXFSZ);
  write_whole_records_on_ending_signals();
}

}  // namespace graphtext
