#include "whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tools {
namespace {

// The file a name leads to: the target of a symbolic link, so that the link survives the
// replacement; the name itself when it leads nowhere yet.
std::string resolved(const std::string& name) {
  char target[PATH_MAX];
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
      ::realpath(name.c_str(), target) != nullptr) {
    return target;
  }
  return name;
}

// The files not yet in place, discarded when the tool ends without putting them there
// (a message and exit status 1 of the tool's own).
constexpr std::size_t MAX_OPEN = 16;
WholeFile* unfinished[MAX_OPEN] = {};

void note_unfinished(WholeFile* file, bool open) {
  for (WholeFile*& slot : unfinished) {
    if (open && slot == nullptr) {
      slot = file;
      return;
    }
    if (!open && slot == file) slot = nullptr;
  }
}

void discard_unfinished() {
  for (WholeFile* file : unfinished) {
    if (file != nullptr) file->discard();
  }
}

// The permissions a new file gets from the umask.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

WholeFile::~WholeFile() { discard(); }

bool WholeFile::fail(const char* what, int error_number, std::string& error) {
  discard();
  error = "cannot " + std::string(what) + " " + name_ + ": " + std::strerror(error_number);
  return false;
}

bool WholeFile::open(const std::string& name, std::string& error) {
  discard();
  name_ = name;
  destination_ = resolved(name);
  temporary_[0] = '\0';
  struct stat st {};
  const bool exists = ::stat(destination_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return fail("write", EISDIR, error);
  if (exists && !S_ISREG(st.st_mode)) {
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) return fail("open", errno, error);
    open_ = true;
    return true;
  }
  const std::size_t slash = destination_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : destination_.substr(0, slash + 1);
  const std::string base =
      slash == std::string::npos ? destination_ : destination_.substr(slash + 1);
  const std::string pattern = (slash == std::string::npos ? "" : folder) + "." + base + ".XXXXXX";
  if (pattern.size() >= sizeof temporary_) return fail("create", ENAMETOOLONG, error);
  std::memcpy(temporary_, pattern.c_str(), pattern.size() + 1);
  fd_ = ::mkostemp(temporary_, O_CLOEXEC);
  if (fd_ < 0) {
    const int error_number = errno;
    temporary_[0] = '\0';
    return fail("create", error_number, error);
  }
  open_ = true;
  graphtext::register_for_failure_flush(this);
  note_unfinished(this, true);
  // A replaced file keeps its permissions; a new one gets those of any new file.
  if (::fchmod(fd_, exists ? (st.st_mode & 07777) : new_file_mode()) != 0)
    return fail("create", errno, error);
  return true;
}

bool WholeFile::write(std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    // A write that takes nothing without an error would repeat for ever.
    if (put <= 0) return fail("write", put < 0 ? errno : ENOSPC, error);
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool WholeFile::finish(std::string& error) {
  if (fd_ < 0) return open_;
  // A full disk may show only when the data reach it; a device or a pipe cannot be synced.
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return fail("write", errno, error);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return fail("write", errno, error);
  return true;
}

bool WholeFile::commit(std::string& error) {
  if (!finish(error)) return false;
  if (temporary_[0] != '\0' && std::rename(temporary_, destination_.c_str()) != 0) {
    return fail("write", errno, error);
  }
  temporary_[0] = '\0';
  open_ = false;
  graphtext::unregister_for_failure_flush(this);
  note_unfinished(this, false);
  return true;
}

void WholeFile::discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (temporary_[0] != '\0') ::unlink(temporary_);
  temporary_[0] = '\0';
  if (open_) {
    graphtext::unregister_for_failure_flush(this);
    note_unfinished(this, false);
  }
  open_ = false;
}

void WholeFile::flush_for_signal() noexcept {
  if (temporary_[0] != '\0') ::unlink(temporary_);
}

void prepare_whole_files() {
  ::signal(SIGXFSZ, SIG_IGN);
  graphtext::write_whole_records_on_ending_signals();
  std::atexit(discard_unfinished);
}

bool write_whole_file(const std::string& name, std::string_view bytes, std::string& error) {
  WholeFile file;
  return file.open(name, error) && file.write(bytes, error) && file.commit(error);
}

}  // namespace tools
