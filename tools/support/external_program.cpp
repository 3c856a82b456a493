/*
 * Finds programs on the PATH, writes text to temporary files and runs programs with posix_spawn,
 * optionally catching their standard output through a pipe. Both runners start the child through
 * start_program, which builds a null-ended argv, and then reap it with ended_well, which accepts
 * only a normal exit with status 0. A temporary file that cannot be made or written ends the run
 * through graph6::fail_input, while a program that cannot be started or fails is only reported as
 * false.
 */
#include "external_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "graph6_tool.h"

extern char** environ;

namespace tools {

std::string find_on_path(const char* program) {
  const char* path = std::getenv("PATH");
  // With PATH unset, only /usr/bin and /bin are searched, in that order.
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    // A leading or doubled colon gives an empty folder, searched as the current one; a trailing
    // colon leaves rest empty, so no empty last entry is tried.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    // The first executable candidate in PATH order wins.
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

std::string write_temporary_file(const char* stem, const std::string& text) {
  const char* folder = std::getenv("TMPDIR");
  std::string name =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + stem + "-XXXXXX";
  // mkstemp rewrites the XXXXXX in name's own buffer, so the returned name is the file actually
  // created.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) graph6::fail_input("cannot create a temporary file: %s", std::strerror(errno));
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      // errno is saved because close and unlink may change it before the message is built.
      const int error = errno;
      ::close(fd);
      ::unlink(name.c_str());
      graph6::fail_input("cannot write the temporary file %s: %s", name.c_str(),
                         std::strerror(error));
    }
    // A short write only advances the offset, and the loop writes the rest.
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
  return name;
}

namespace {

// Starts the program with `actions` on its descriptors; the child's id, or -1.
pid_t start_program(const std::string& path, const std::vector<std::string>& args,
                    const posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // The pointers borrow the strings in args, which outlive the posix_spawn call.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawn(&child, path.c_str(), actions, nullptr, argv.data(), environ) != 0) return -1;
  return child;
}

bool ended_well(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // A child ended by a signal, or one that waitpid could not reap, counts as a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool run_program(const std::string& path, const std::vector<std::string>& args) {
  const pid_t child = start_program(path, args, nullptr);
  return child > 0 && ended_well(child);
}

bool run_program_capturing(const std::string& path, const std::vector<std::string>& args,
                           std::string& output) {
  output.clear();
  int ends[2];
  // O_CLOEXEC keeps both pipe ends out of the child; only the dup2 copy on its standard output
  // stays open, so the read below sees end of file once that copy closes.
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const pid_t child = start_program(path, args, &actions);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  bool read_all = child > 0;
  char buffer[1 << 16];
  while (read_all) {
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // A read of 0 is end of file and counts as success; an error other than EINTR stops the loop
      // as a failure.
      read_all = got == 0;
      break;
    }
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(ends[0]);
  // ended_well is still reached when reading failed, so the child is always reaped; output may
  // then hold a partial text.
  return child > 0 && ended_well(child) && read_all;
}

}  // namespace tools
