#include "program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "failure.h"

namespace graphtext {
namespace {

constexpr int EXIT_USAGE = 2;

void print_help(const ProgramDescription& d) {
  std::printf(
      "Usage: %s (no arguments)\n%s\nReads, in the current folder:\n%sWrites, in the current folder:\n%s\n"
      "A file that cannot be read or written, or a record that cannot be read, stops the\n"
      "program with its failure report on standard output (\"Runtime error <code> at $...\",\n"
      "what failed, an empty line) and the code as exit status. --help prints this text.\n",
      d.name, d.does, d.reads, d.writes);
  std::fflush(stdout);
}

// Opens /dev/null on every one of the descriptors 0, 1 and 2 that is closed: open takes
// the lowest free descriptor, which is then the closed one.
void OPEN_STANDARD_DESCRIPTORS() {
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

void IGNORE_SIGNAL(int sig) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(sig, &ignore, nullptr);
}

}  // namespace

void START_PROGRAM(int argc, char** argv, const ProgramDescription& description) {
  OPEN_STANDARD_DESCRIPTORS();
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      print_help(description);
      std::exit(0);
    }
    std::fprintf(stderr,
                 "%s: takes no arguments, not '%s'\n"
                 "Usage: %s (run in the folder of its files; '%s --help' tells which)\n",
                 description.name, argv[1], description.name, description.name);
    std::exit(EXIT_USAGE);
  }
  IGNORE_SIGNAL(SIGPIPE);
  IGNORE_SIGNAL(SIGXFSZ);
  write_whole_records_on_ending_signals();
}

}  // namespace graphtext
