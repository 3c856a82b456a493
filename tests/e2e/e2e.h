// End-to-end runs: a built program started in a fresh scratch folder
// that holds the given input files; afterwards every file it left and its standard
// output can be compared byte for byte with the expected ones.
#pragma once

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace e2e {

using Files = std::map<std::string, std::string>;  // file name -> exact bytes

struct Run {
  int exit_code = -1;  // 128 + the signal for a program killed by one
  std::string out;     // standard output
  std::string err;     // standard error
  Files files;         // every file in the folder after the run, inputs included
};

// How a program is started beside its arguments and standard input.
struct RunSetting {
  // Started with descriptors 0, 1 and 2 closed (under E2E_WRAPPER only 0 and 1).
  bool standard_descriptors_closed = false;
  long file_size_limit = -1;  // RLIMIT_FSIZE in bytes, when not negative
};

class Scratch;

// A program started in a scratch folder and not yet waited for.
class Started {
 public:
  Started(Started&& other) noexcept;
  Started& operator=(Started&&) = delete;
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  // Waits for a program not waited for (and lets it go).
  ~Started();
  // True once the program has ended (it is then still to be waited for).
  bool ended();
  // Waits for the program to end; what it printed and every file of the folder.
  Run wait();

 private:
  friend class Scratch;
  Started(const Scratch& scratch, int pid, int pipe_from, std::string out_path, bool quiet);

  const Scratch* scratch_;
  int pid_;
  int pipe_from_;  // standard output when it is a pipe, else -1
  bool piped_;
  std::string out_path_;
  bool quiet_;  // started with its standard descriptors closed
  bool waited_ = false;
  int status_ = 0;
};

// A fresh empty folder below the system's temporary folder, removed on destruction.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  Files files() const;

  // Runs the program (a name from the build's program folder, or a path) in this folder.
  // `args` are passed on.
  Run run(const std::string& program, const std::vector<std::string>& args = {},
          const std::string& stdin_bytes = "", const RunSetting& setting = {}) const;
  // Starts it the same way without waiting for it.
  Started start(const std::string& program, const std::vector<std::string>& args = {},
                const std::string& stdin_bytes = "", const RunSetting& setting = {}) const;

 private:
  std::string path_;
};

// Runs `program` in a new scratch folder holding `inputs`.
Run run_with(const std::string& program, const Files& inputs);

// The folders of this build: the programs (E2E_PROGRAM_DIR in the environment names
// another one, as scripts/valgrind.sh does to run the suites against a build without
// sanitizers), the source tree and its test data.
std::string program_dir();
std::string source_dir();
std::string test_data_dir();

std::string program_path(const std::string& program);
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
// A file of the test data folder.
std::string test_data(const std::string& relative);

// Replaces the duration of every time line ("Trvalo to celkovo: ...") with "<time>", the
// one part of a protocol that differs from run to run.
std::string without_duration(const std::string& text);

// Lines with CR LF ends, for writing expected files readably: crlf({"a", "b"}) == "a\r\nb\r\n".
std::string crlf(const std::vector<std::string>& lines);

// Expects exactly these files (durations aside); names a difference precisely.
void expect_files(const Run& run, const Files& expected);

// Waits in short steps until `ready` holds; false when it still does not after five
// minutes, a bound far past any wait under load, only so that a broken program fails the
// test instead of hanging it.
template <typename Ready>
bool wait_until(Ready ready) {
  for (int step = 0; step < 6000; ++step) {
    if (ready()) return true;
    ::usleep(50000);
  }
  return ready();
}

}  // namespace e2e
