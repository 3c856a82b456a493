#include "run_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace graphtext {
namespace {

// The folder a file name lies in, as a name: "." for a bare name.
std::string folder_of(const char* name) {
  const char* slash = std::strrchr(name, '/');
  if (slash == nullptr) return ".";
  if (slash == name) return "/";
  return std::string(name, static_cast<std::size_t>(slash - name));
}

// The full name of an existing file or folder, for messages and for removal through a link.
std::string resolved(const std::string& name) {
  char path[PATH_MAX];
  return ::realpath(name.c_str(), path) != nullptr ? std::string(path) : name;
}

bool is_link(const char* name) {
  struct stat st {};
  return ::lstat(name, &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

RunFiles::~RunFiles() {
  const EndingSignalsHeld held;
  if (registered_) unregister_for_failure_flush(this);
  for (Output& output : outputs_) {
    if (output.fd >= 0) ::close(output.fd);
    // A writer of a run that ended through a harness's failure hook keeps its file, but
    // no longer this run.
    if (output.writer != nullptr && output.writer->files_ == this) {
      output.writer->files_ = nullptr;
      output.writer->taken_over_ = true;
    }
  }
  for (int fd : locks_) ::close(fd);
}

void RunFiles::forget(const TextWriter& writer) {
  for (Output& output : outputs_) {
    if (output.writer == &writer) output.writer = nullptr;
  }
}

void RunFiles::lock_folders_of(std::initializer_list<const char*> names) {
  for (const char* name : names) lock_folder_of(name);
}

void RunFiles::lock_folder_of(const char* name) {
  const std::string folder = folder_of(name);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that is not there: opening the output will say so.
  if (fd < 0) return;
  const FileIdentity identity = identity_of(fd);
  for (const FileIdentity& locked : locked_folders_) {
    if (locked.same_file_as(identity)) {
      ::close(fd);
      return;
    }
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      fail(FOLDER_IN_USE, Operation::Create,
           "the folder \"%s\" is in use: another run is writing its files there; start this "
           "one when that run has ended, or in another folder",
           resolved(folder).c_str());
    }
    // A file system without locks (some network ones): the run goes on without.
    return;
  }
  locks_.push_back(fd);
  locked_folders_.push_back(identity);
}

void RunFiles::open_input(TextReader& input, const char* name) {
  input.open(name);
  inputs_.push_back({name, input.identity()});
}

RunFiles::Output& RunFiles::open_new_output(const char* name) {
  if (!registered_) {
    register_for_failure_flush(this);
    registered_ = true;
  }
  // Opened as it is, not emptied; made when it is not there.
  int fd = ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  bool made = false;
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    made = fd >= 0;
    if (fd < 0 && errno == EEXIST && is_link(name)) {
      // A link to a file not there yet: the file is made where it leads.
      fd = ::open(name, O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
      made = fd >= 0;
    }
  }
  if (fd < 0) {
    const int err = errno;
    fail(report_code(err, name, Operation::Create), Operation::Create, "cannot create \"%s\": %s",
         name, std::strerror(err));
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  Output output{.name = name,
                .fd = fd,
                .identity = identity_of(fd),
                .regular = regular,
                .made = made,
                .made_path = made && is_link(name) ? resolved(name) : std::string(name)};
  {
    // The signal handler reads the list.
    const EndingSignalsHeld held;
    outputs_.push_back(std::move(output));
  }
  Output& added = outputs_.back();
  refuse_same_file(added);
  if (writing_ && added.regular && ::ftruncate(added.fd, 0) != 0) {
    const int err = errno;
    fail(report_code(err, name, Operation::Write), Operation::Write, "cannot empty \"%s\": %s",
         name, std::strerror(err));
  }
  return added;
}

void RunFiles::refuse_same_file(const Output& output) const {
  for (const Input& input : inputs_) {
    if (output.identity.same_file_as(input.identity)) {
      fail(SAME_FILE, Operation::Create,
           "output \"%s\" is the same file as input \"%s\": writing it would destroy the input",
           output.name.c_str(), input.name.c_str());
    }
  }
  for (const Output& other : outputs_) {
    if (&other != &output && output.identity.same_file_as(other.identity)) {
      fail(SAME_FILE, Operation::Create, "output \"%s\" is the same file as output \"%s\"",
           output.name.c_str(), other.name.c_str());
    }
  }
}

void RunFiles::reserve_output(const char* name) { open_new_output(name); }

void RunFiles::open_output(TextWriter& writer, const char* name) {
  Output* output = nullptr;
  for (Output& reserved : outputs_) {
    if (reserved.writer == nullptr && reserved.fd >= 0 && reserved.name == name) {
      output = &reserved;
      break;
    }
  }
  if (output == nullptr) output = &open_new_output(name);
  const int fd = output->fd;
  output->fd = -1;
  writer.attach(fd, name, *this, output->regular);
  output->writer = &writer;
  output->taken = true;
}

void RunFiles::begin_writing() {
  if (writing_) return;
  const EndingSignalsHeld held;
  for (const Output& output : outputs_) {
    if (!output.regular) continue;
    const int fd = output.writer != nullptr ? output.writer->fd_ : output.fd;
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
      const int err = errno;
      fail(report_code(err, output.name.c_str(), Operation::Write), Operation::Write,
           "cannot empty \"%s\": %s", output.name.c_str(), std::strerror(err));
    }
  }
  writing_ = true;
  for (const Output& output : outputs_) {
    if (output.writer != nullptr && output.writer->files_ == this)
      output.writer->taken_over_ = true;
  }
}

void RunFiles::remove_made_files() noexcept {
  for (Output& output : outputs_) {
    // Once the run writes, an output it has written stays, whatever it holds.
    if (output.made && (!writing_ || !output.taken)) ::unlink(output.made_path.c_str());
    output.made = false;
  }
}

void RunFiles::flush_for_failure() noexcept {
  remove_made_files();
  registered_ = false;
}

void RunFiles::flush_for_signal() noexcept { remove_made_files(); }

}  // namespace graphtext
