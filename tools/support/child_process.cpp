/*
 * Starts a program with posix_spawn. set_signal_defaults fills the spawn attributes and
 * start_child the file actions; both are destroyed once the call returns, whether it worked or
 * not. exit_status turns a wait status into a shell-style code.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tools {
namespace {

// Signals the parent handles or ignores are the child's defaults again; none is blocked.
void set_signal_defaults(posix_spawnattr_t& attributes) {
  sigset_t defaults;
  sigemptyset(&defaults);
  // Exec resets a handled signal by itself but keeps an ignored one, so listing both kinds returns
  // each to its default in the child.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGQUIT})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Group 0 makes the child the leader of a new group whose id is its own pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
}

}  // namespace

pid_t start_child(const ChildSetup& setup, int& error_number) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, setup.folder.c_str());
  // The child never reads the parent's standard input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, setup.standard_output, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, setup.standard_error, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  set_signal_defaults(attributes);
  std::vector<char*> argv;
  argv.reserve(setup.args.size() + 1);
  // posix_spawn takes char* const[], hence the const_cast; the strings stay owned by setup and
  // must outlive the call.
  for (const std::string& arg : setup.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  error_number =
      ::posix_spawn(&child, setup.path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error_number == 0 ? child : -1;
}

int exit_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  // SIGTERM, signal 15, gives 143.
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  // Any other status, such as a stop, gives 1.
  return 1;
}

}  // namespace tools
