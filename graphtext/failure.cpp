#include "failure.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace graphtext {
namespace {

constexpr int MAX_STREAMS = 16;
std::array<FlushOnFailure*, MAX_STREAMS> streams{};
char context[256] = "";
FailureHook failure_hook = nullptr;

unsigned code_address(Operation op) {
  switch (op) {
    case Operation::Open:
      return 0x00401A10;
    case Operation::Create:
      return 0x00401A40;
    case Operation::Read:
      return 0x00401B20;
    case Operation::Write:
      return 0x00401C30;
    case Operation::Close:
      return 0x00401D50;
    case Operation::Number:
      return 0x00401E60;
    case Operation::Record:
      return 0x00401F70;
  }
  return 0x00401000;
}

// The report goes straight to the descriptor: the console stream may be the one that broke.
void write_raw(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t done = ::write(fd, text, left);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;
    text += done;
    left -= static_cast<size_t>(done);
  }
}

// True when standard error shows what standard output shows: the same file (one opened
// twice, or "2>&1"), or the same terminal (/dev/tty being the controlling one). A script
// that keeps them apart then finds the report on standard error too.
bool error_shows_output() {
  struct stat out {};
  struct stat err {};
  if (::fstat(STDOUT_FILENO, &out) != 0 || ::fstat(STDERR_FILENO, &err) != 0) return true;
  if (out.st_dev == err.st_dev && out.st_ino == err.st_ino) return true;
  if (::isatty(STDOUT_FILENO) == 0 || ::isatty(STDERR_FILENO) == 0) return false;
  const dev_t controlling = makedev(5, 0);
  return out.st_rdev == err.st_rdev || out.st_rdev == controlling || err.st_rdev == controlling;
}

// True when the directory that would hold `path` exists.
bool parent_directory_exists(const char* path) {
  char dir[4096];
  std::snprintf(dir, sizeof dir, "%s", path);
  char* slash = std::strrchr(dir, '/');
  if (slash == nullptr) return ::access(".", F_OK) == 0;
  if (slash == dir) return true;
  *slash = '\0';
  struct stat st {};
  return ::stat(dir, &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file and a missing directory both come back as ENOENT; tell them apart,
// following a symbolic link one step when the name is one.
bool directory_is_missing(const char* name) {
  struct stat st {};
  if (::lstat(name, &st) == 0 && S_ISLNK(st.st_mode)) {
    char target[4096];
    ssize_t len = ::readlink(name, target, sizeof target - 1);
    if (len > 0) {
      target[len] = '\0';
      if (target[0] != '/' && std::strchr(name, '/') != nullptr) {
        char joined[8192];
        std::snprintf(joined, sizeof joined, "%.*s/%s",
                      static_cast<int>(std::strrchr(name, '/') - name), name, target);
        return !parent_directory_exists(joined);
      }
      return !parent_directory_exists(target);
    }
  }
  return !parent_directory_exists(name);
}

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : ENDING_SIGNALS) sigaddset(&set, sig);
  return set;
}

// Writes out what every stream holds of whole records, then ends the program as the
// signal would have without this handler.
void on_ending_signal(int sig) {
  for (FlushOnFailure* stream : streams) {
    if (stream != nullptr) stream->flush_for_signal();
  }
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(sig, &default_action, nullptr);
  sigset_t this_one;
  sigemptyset(&this_one);
  sigaddset(&this_one, sig);
  ::sigprocmask(SIG_UNBLOCK, &this_one, nullptr);
  ::raise(sig);
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t held = ending_signals();
  ::sigprocmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void write_whole_records_on_ending_signals() {
  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  action.sa_mask = ending_signals();  // one handler at a time
  action.sa_flags = SA_RESTART;
  for (int sig : ENDING_SIGNALS) {
    // A signal ignored when the program started (nohup, a background job of a shell
    // without job control) stays ignored.
    struct sigaction before {};
    ::sigaction(sig, nullptr, &before);
    if (before.sa_handler != SIG_IGN) ::sigaction(sig, &action, nullptr);
  }
}

int report_code(int error_number, const char* name, Operation op) {
  switch (error_number) {
    case ENOENT:
      if (op == Operation::Create) return 3;
      return directory_is_missing(name) ? 3 : 2;
    case ENOTDIR:
      return 3;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return 5;
    default:
      return error_number;
  }
}

void set_failure_context(const char* statement, ...) {
  va_list args;
  va_start(args, statement);
  std::vsnprintf(context, sizeof context, statement, args);
  va_end(args);
}

void set_failure_hook(FailureHook hook) { failure_hook = hook; }

void register_for_failure_flush(FlushOnFailure* stream) {
  const EndingSignalsHeld held;
  for (auto& slot : streams) {
    if (slot == nullptr) {
      slot = stream;
      return;
    }
  }
}

void unregister_for_failure_flush(FlushOnFailure* stream) {
  const EndingSignalsHeld held;
  for (auto& slot : streams) {
    if (slot == stream) slot = nullptr;
  }
}

void fail(int code, Operation op, const char* statement, ...) {
  char what[1024];
  va_list args;
  va_start(args, statement);
  std::vsnprintf(what, sizeof what, statement, args);
  va_end(args);

  // From here on the program ends with this report: an ending signal must not write the
  // streams' records a second time.
  const sigset_t held = ending_signals();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &held, &before);

  // Files first, then the console lines written so far, then the report after them.
  for (auto*& stream : streams) {
    if (stream != nullptr) {
      FlushOnFailure* s = stream;
      stream = nullptr;
      s->flush_for_failure();
    }
  }

  unsigned address = code_address(op);
  char report[3000];
  int size = std::snprintf(report, sizeof report, "Runtime error %d at $%08X\r\n  $%08X  %s\r\n",
                           code, address, address, what);
  if (context[0] != '\0' && size >= 0 && static_cast<size_t>(size) < sizeof report) {
    size +=
        std::snprintf(report + size, sizeof report - size, "  $%08X  %s\r\n", 0x00401000u, context);
  }
  if (size >= 0 && static_cast<size_t>(size) < sizeof report) {
    std::snprintf(report + size, sizeof report - size, "\r\n");
  }
  write_raw(STDOUT_FILENO, report);
  if (!error_shows_output()) write_raw(STDERR_FILENO, report);
  // A program ends here; a harness that goes on must not see this run's context.
  context[0] = '\0';
  if (failure_hook != nullptr) {
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    failure_hook(code);
  }
  std::_Exit(code);
}

VisibleText::VisibleText(std::string_view text, bool cut) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::size_t at = 0;
  const std::size_t shown_bytes = std::min(text.size(), SHOWN_BYTES);
  for (std::size_t i = 0; i < shown_bytes; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      shown_[at++] = '\\';
      shown_[at++] = '\\';
    } else if (c < 0x20 || c >= 0x7F) {
      shown_[at++] = '\\';
      shown_[at++] = 'x';
      shown_[at++] = HEX[c >> 4];
      shown_[at++] = HEX[c & 0xF];
    } else {
      shown_[at++] = static_cast<char>(c);
    }
  }
  if (cut || text.size() > SHOWN_BYTES) {
    for (int dot = 0; dot < 3; ++dot) shown_[at++] = '.';
  }
  shown_[at] = '\0';
}

}  // namespace graphtext
