/*
 * Runs built programs end to end in a fresh temporary folder. Scratch makes the folder with
 * mkdtemp. start forks a child that changes into the folder, sends standard input, output and
 * error to side files just outside it (or output to a pipe under a file-size limit), applies the
 * RunSetting and execs the program, behind any E2E_WRAPPER words. Started::wait collects the exit
 * code and the console text, deletes the side files and records every regular file left in the
 * folder. expect_files compares that record both ways with durations masked.
 */
#include "e2e/e2e.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace e2e {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file in binary mode and throws when it cannot be opened.
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Checks the stream after writing, so a failed open or a failed write throws the same error.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string program_dir() {
  const char* dir = std::getenv("E2E_PROGRAM_DIR");
  // An unset or empty variable falls back to the build's own program folder.
  return dir != nullptr && *dir != '\0' ? dir : PROGRAM_DIR;
}

std::string source_dir() { return SOURCE_DIR; }

std::string test_data_dir() { return TEST_DATA_DIR; }

std::string program_path(const std::string& program) {
  // A name with a slash is used as given. The child changes into the scratch folder before exec,
  // so a relative path resolves from there.
  if (program.find('/') != std::string::npos) return program;
  return program_dir() + "/" + program;
}

std::string test_data(const std::string& relative) {
  return read_file(test_data_dir() + "/" + relative);
}

Scratch::Scratch() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/e2e.XXXXXX";
  // mkdtemp overwrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

Scratch::~Scratch() {
  // Restore permissions a test may have taken away, then remove everything.
  std::string cmd = "chmod -R u+rwx '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
  // The exit status of the removal is ignored, so a destructor never throws.
  [[maybe_unused]] int rc = std::system(cmd.c_str());
}

void Scratch::write(const std::string& name, const std::string& bytes) const {
  write_file(file(name), bytes);
}

std::string Scratch::read(const std::string& name) const { return read_file(file(name)); }

bool Scratch::exists(const std::string& name) const {
  struct stat st {};
  // lstat counts a dangling symbolic link as existing.
  return ::lstat(file(name).c_str(), &st) == 0;
}

// Lists only entries that stat, following links, finds to be regular files. Folders are skipped,
// and a file that cannot be read is recorded as "<unreadable>". A missing folder gives an empty
// map.
Files Scratch::files() const {
  Files found;
  DIR* dir = opendir(path_.c_str());
  if (dir == nullptr) return found;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::stat(file(name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      try {
        found[name] = read(name);
      } catch (const std::exception&) {
        found[name] = "<unreadable>";
      }
    }
  }
  closedir(dir);
  return found;
}

// The words of E2E_WRAPPER, a command put before every program run (scripts/valgrind.sh
// runs the programs under valgrind this way; its error exit code fails the test).
std::vector<std::string> wrapper_words() {
  std::vector<std::string> words;
  const char* wrapper = std::getenv("E2E_WRAPPER");
  // Words split on whitespace only, with no quoting.
  std::istringstream in(wrapper ? wrapper : "");
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

Run Scratch::run(const std::string& program, const std::vector<std::string>& args,
                 const std::string& stdin_bytes, const RunSetting& setting) const {
  return start(program, args, stdin_bytes, setting).wait();
}

Started Scratch::start(const std::string& program, const std::vector<std::string>& args,
                       const std::string& stdin_bytes, const RunSetting& setting) const {
  std::string exe = program_path(program);
  // Beside the folder, under a name of its own for every start.
  static int starts = 0;
  // The counter is shared by every Scratch. Folder /tmp/e2e.ab12cd at its third start gives
  // /tmp/e2e.ab12cd.3.stdout, with .stderr and .stdin appended to that name. Keeping them outside
  // the folder keeps them out of files().
  std::string out_path = path_ + "/../" + std::string(std::strrchr(path_.c_str(), '/') + 1) + "." +
                         std::to_string(++starts) + ".stdout";
  std::string err_path = out_path + ".stderr";
  std::string in_path = out_path + ".stdin";
  write_file(in_path, stdin_bytes);
  // Under a file-size limit standard output is a pipe: the limit holds for every file the
  // program writes, and its console lines are not what is limited.
  const bool piped = setting.file_size_limit >= 0;
  int pipe_ends[2] = {-1, -1};
  if (piped && pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    // Any setup failure in the child ends it with 127, the same code as a failed exec.
    if (chdir(path_.c_str()) != 0) _exit(127);
    int out = piped ? pipe_ends[1] : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child drops the read end, so the parent's read sees end of file once the program exits.
    if (piped) close(pipe_ends[0]);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open(in_path.c_str(), O_RDONLY);
    if (out < 0 || err < 0 || in < 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    dup2(in, STDIN_FILENO);
    // Closed after dup2, so the program itself starts with them closed.
    if (setting.standard_descriptors_closed) {
      // A wrapper needs standard error for its own messages (valgrind does not start
      // without it); the program under it then finds 0 and 1 closed.
      const bool wrapped = !wrapper_words().empty();
      for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fd != STDERR_FILENO || !wrapped) close(fd);
      }
    }
    if (setting.file_size_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(setting.file_size_limit),
                         static_cast<rlim_t>(setting.file_size_limit)};
      // Soft and hard limits are equal, so the program cannot raise the limit.
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    std::vector<std::string> words = wrapper_words();
    words.push_back(exe);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The first word runs: the wrapper when one is set, found on PATH by execvp, otherwise the
    // program.
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // Without closing the parent's write end, the read loop in wait would never reach end of file.
  if (piped) close(pipe_ends[1]);
  // Without a pipe, pipe_ends[0] stays −1, which makes piped_ false.
  return Started(*this, pid, pipe_ends[0], out_path, setting.standard_descriptors_closed);
}

Started::Started(const Scratch& scratch, int pid, int pipe_from, std::string out_path, bool quiet)
    : scratch_(&scratch),
      pid_(pid),
      pipe_from_(pipe_from),
      piped_(pipe_from >= 0),
      out_path_(std::move(out_path)),
      quiet_(quiet) {}

Started::Started(Started&& other) noexcept
    : scratch_(other.scratch_),
      pid_(other.pid_),
      pipe_from_(other.pipe_from_),
      piped_(other.piped_),
      out_path_(std::move(other.out_path_)),
      quiet_(other.quiet_),
      waited_(other.waited_),
      status_(other.status_) {
  // The moved-from object counts as waited and owns no pipe, so its destructor does nothing.
  other.waited_ = true;
  other.pipe_from_ = -1;
}

Started::~Started() {
  if (!waited_) {
    try {
      // Reaps the child and removes the side files. Errors are swallowed so the destructor does
      // not throw.
      wait();
    } catch (...) {
    }
  }
}

bool Started::ended() {
  if (waited_) return true;
  int status = 0;
  // Polls without blocking. A reaped status is kept so that wait does not call waitpid on the same
  // child again.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  waited_ = true;
  status_ = status;
  return true;
}

Run Started::wait() {
  Run result;
  if (pipe_from_ >= 0) {
    char buffer[4096];
    // The pipe is drained before waiting, because a child blocked on a full pipe would never exit.
    for (ssize_t got; (got = ::read(pipe_from_, buffer, sizeof buffer)) != 0;) {
      if (got > 0) result.out.append(buffer, static_cast<std::size_t>(got));
      if (got < 0 && errno != EINTR) break;
    }
    close(pipe_from_);
    pipe_from_ = -1;
  }
  if (!waited_) {
    waitpid(pid_, &status_, 0);
    waited_ = true;
  }
  // A killed program gives 128 + signal; SIGXFSZ (25 on Linux) gives 153.
  result.exit_code = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  const std::string err_path = out_path_ + ".stderr";
  // With the standard descriptors closed, out and err stay empty and the side files are not read.
  if (!quiet_) {
    if (!piped_) result.out = read_file(out_path_);
    result.err = read_file(err_path);
  }
  // What a wrapper (valgrind) says on standard error goes on into the test's log.
  if (!result.err.empty() && !wrapper_words().empty()) std::cerr << result.err;
  ::unlink(out_path_.c_str());
  ::unlink(err_path.c_str());
  ::unlink((out_path_ + ".stdin").c_str());
  // Taken after the side files are gone, as a snapshot of the folder at the end of the run.
  result.files = scratch_->files();
  return result;
}

Run run_with(const std::string& program, const Files& inputs) {
  Scratch scratch;
  for (const auto& [name, bytes] : inputs) scratch.write(name, bytes);
  return scratch.run(program);
}

// Keeps each caption and the line end after it, and replaces only the time text in between.
// "Trvalo to celkovo: 00:30:00.50\r\n" becomes "Trvalo to celkovo: <time>\r\n". A caption on the
// last line without a line end runs to the end of the text.
std::string without_duration(const std::string& text) {
  static const std::string caption = "Trvalo to celkovo: ";
  std::string result;
  std::size_t pos = 0;
  for (;;) {
    std::size_t at = text.find(caption, pos);
    if (at == std::string::npos) break;
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    result.append(text, pos, at - pos);
    result += caption + "<time>";
    pos = end;
  }
  result.append(text, pos, std::string::npos);
  return result;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  // No lines give an empty string; every line, the last one included, gets CR LF.
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

void expect_files(const Run& run, const Files& expected) {
  for (const auto& [name, bytes] : expected) {
    auto it = run.files.find(name);
    if (it == run.files.end()) {
      ADD_FAILURE() << "missing file " << name;
      continue;
    }
    EXPECT_EQ(without_duration(it->second), without_duration(bytes)) << "in file " << name;
  }
  // Names a file both when it is expected and missing and when it is present and not expected.
  for (const auto& [name, bytes] : run.files) {
    if (expected.find(name) == expected.end()) ADD_FAILURE() << "unexpected file " << name;
  }
}

}  // namespace e2e
