// Output files of the tools that appear whole or not at all (cycledraw's pictures,
// cyclereport's plots, graphexport's tables). The bytes go to a temporary file in the
// destination's folder, which replaces the destination by a rename only once all of them
// are written and synced. A failed write, the failure report or an ending signal removes
// the temporary file, and a file of the destination's name stays as it was.
#pragma once

#include <string>
#include <string_view>

#include "failure.h"

namespace tools {

class WholeFile final : public graphtext::FlushOnFailure {
 public:
  WholeFile() = default;
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Starts the file `name`. A symbolic link is followed, so that its target is replaced
  // and the link stays; a device or a FIFO (/dev/null, a pipe) is written in place, since
  // it cannot be replaced. false, with `error` telling why, when it cannot be started.
  bool open(const std::string& name, std::string& error);
  bool write(std::string_view bytes, std::string& error);
  // Syncs and closes the temporary file, so that only the rename is left: several files
  // that belong together are finished first and then put in place together.
  bool finish(std::string& error);
  // Puts the file in place (finishing it first); false, with `error` set and nothing in
  // place, on a failure.
  bool commit(std::string& error);
  // Drops what was written so far; the destination stays as it was.
  void discard() noexcept;

  void flush_for_failure() noexcept override { discard(); }
  void flush_for_signal() noexcept override;

 private:
  bool fail(const char* what, int error_number, std::string& error);

  std::string name_;         // as given, for messages
  std::string destination_;  // the file that is replaced
  // The temporary file, in a fixed buffer that the signal handler may read; empty when
  // the destination is written in place.
  char temporary_[4096] = {};
  int fd_ = -1;
  bool open_ = false;
};

// Sets up the process for whole files: a file-size limit makes a write fail (EFBIG)
// instead of killing the tool with SIGXFSZ, and an ending signal removes the temporary
// files. Called once, before the first file is opened.
void prepare_whole_files();

// The whole of `bytes` as the file `name`; false, with `error` set, when it cannot be
// written (the destination then stays as it was).
bool write_whole_file(const std::string& name, std::string_view bytes, std::string& error);

}  // namespace tools
