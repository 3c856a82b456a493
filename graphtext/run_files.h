// The files of one run of a program, opened so that a run that stops early loses nothing.
//
// A run first locks the folders its outputs go to: a second run that would write there
// stops at once with the failure report, so two runs never mix their files. Then it opens
// its inputs and its outputs, all before anything is written. An output is opened without
// being emptied, and refused when it leads to one of the inputs or to another output (a
// link, a second name of the same file): emptying it would destroy what is read.
//
// The outputs are emptied together when the run writes its first whole record to any of
// them, or closes one. A run that stops before that (an output that cannot be opened, a
// first record refused, an ending signal) leaves every file as it was and removes the
// outputs it made new; a run that stops later removes those it made and never wrote.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "failure.h"
#include "text_file.h"

namespace graphtext {

// The code of the report when another run holds the lock of an output folder: the
// system's error number of the refused lock.
inline constexpr int FOLDER_IN_USE = 11;  // EWOULDBLOCK
// The code when an output is an input or another output: access denied.
inline constexpr int SAME_FILE = 5;

class RunFiles final : public FlushOnFailure {
 public:
  RunFiles() = default;
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;
  // Lets go of the locks and of every output no writer took.
  ~RunFiles();

  // Locks the folder of each named output for the rest of the run (each folder once).
  void lock_folders_of(std::initializer_list<const char*> names);
  void lock_folder_of(const char* name);
  // Opens the input; every output opened afterwards is checked against it.
  void open_input(TextReader& input, const char* name);
  // Opens the output `name` for `writer`: taken from reserve_output, or opened now.
  void open_output(TextWriter& writer, const char* name);
  // Opens the output `name` now, for a writer that takes it later (a file written after
  // others, which must not fail only once they are written).
  void reserve_output(const char* name);

  // A writer that goes before the run's files.
  void forget(const TextWriter& writer);

  // Empties every output, once: from now on they hold this run's records.
  void begin_writing();
  bool writing() const { return writing_; }

  // A failure or an ending signal removes the outputs the run made and has not written
  // (before it writes, every output it made).
  void flush_for_failure() noexcept override;
  void flush_for_signal() noexcept override;

 private:
  struct Input {
    std::string name;
    FileIdentity identity;
  };
  struct Output {
    std::string name;
    int fd = -1;  // until a writer takes it
    FileIdentity identity;
    bool regular = false;
    // Made by this run, at `made_path` (the name resolved when it is a link).
    bool made = false;
    std::string made_path;
    TextWriter* writer = nullptr;
    bool taken = false;  // by a writer, at some time
  };

  Output& open_new_output(const char* name);
  // Fails when the newest output leads to an input or to an earlier output.
  void refuse_same_file(const Output& output) const;
  void remove_made_files() noexcept;

  std::vector<int> locks_;
  std::vector<FileIdentity> locked_folders_;
  std::vector<Input> inputs_;
  std::vector<Output> outputs_;
  bool writing_ = false;
  bool registered_ = false;
};

}  // namespace graphtext
