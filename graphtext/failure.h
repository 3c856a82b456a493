// The one way every program of the tool chain fails: the I/O failure report.
//
// On the first failed file operation (or a record that cannot be read safely) the
// program writes to standard output
//
//   Runtime error <code> at $<8 hex digits>
//   <trace lines: a plain statement of what failed>
//   <empty line>
//
// and ends with <code> as its exit status. Every output file opened so far is flushed
// first, so whatever was written before the failure stays on disk.
#pragma once

#include <signal.h>

#include <cstdarg>
#include <cstddef>
#include <string_view>

namespace graphtext {

// Codes of the report besides the operating system's error numbers.
inline constexpr int FILE_NOT_OPEN = 103;
inline constexpr int FILE_NOT_OPEN_FOR_INPUT = 104;
inline constexpr int FILE_NOT_OPEN_FOR_OUTPUT = 105;
inline constexpr int INVALID_NUMERIC_FORMAT = 106;

// Which kind of operation failed; it selects the code address of the report line.
enum class Operation { Open, Create, Read, Write, Close, Number, Record };

// Writes the report and ends the program. `statement` is printf-style text.
[[noreturn]] void fail(int code, Operation op, const char* statement, ...)
    __attribute__((format(printf, 3, 4)));

// Called by `fail` with the code once the report is written, instead of ending the
// program at once. It is for harnesses that run a program's logic many times in one
// process (the fuzz targets and their regression test): such a hook throws an exception
// that the harness catches. A hook must not return; if it does, `fail` ends the program
// as without one. The programs never set it. nullptr removes the hook.
using FailureHook = void (*)(int code);
void set_failure_hook(FailureHook hook);

// The code for a failed system call on the file `name`, in the report's convention:
// 2 missing file, 3 missing directory, 5 access denied, otherwise the error number.
int report_code(int error_number, const char* name, Operation op);

// An extra trace line naming what the program was doing (the record being read, the
// graph being searched). An empty statement removes it.
void set_failure_context(const char* statement, ...) __attribute__((format(printf, 1, 2)));

// Output streams that must be flushed before the report is written, and whose whole
// records must be written out when an ending signal arrives.
class FlushOnFailure {
 public:
  virtual void flush_for_failure() noexcept = 0;
  // Runs in a signal handler: only async-signal-safe calls (write(2)) may be made.
  virtual void flush_for_signal() noexcept {}

 protected:
  ~FlushOnFailure() = default;
};
void register_for_failure_flush(FlushOnFailure* stream);
void unregister_for_failure_flush(FlushOnFailure* stream);

// From now on SIGINT, SIGTERM and SIGHUP (an interrupt, a batch system ending a job, a
// closed terminal) make every registered stream write out its whole records, and then end
// the program as killed by that signal.
void write_whole_records_on_ending_signals();

// While an object of this class lives, the ending signals wait: a stream's buffer and its
// bookkeeping change together, never half, as the signal handler sees them.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A token or a piece of a line as a failure statement quotes it: every byte that would not
// show itself (a control character, DEL, a byte of 0x80 or above such as those of a
// byte-order mark) as \xHH, and a backslash as \\, so that the report shows plainly what
// the file holds where it looks right. At most 120 bytes of the text are shown; "..."
// follows when there was more, or when `cut` says that `text` is itself only the start.
class VisibleText {
 public:
  explicit VisibleText(std::string_view text, bool cut = false);
  const char* c_str() const { return shown_; }

 private:
  static constexpr std::size_t SHOWN_BYTES = 120;
  char shown_[SHOWN_BYTES * 4 + 4];
};

}  // namespace graphtext
