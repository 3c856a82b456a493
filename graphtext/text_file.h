// Text files as every program of the tool chain reads and writes them.
//
// Reading: a line ends at LF, CR LF or a lone CR; the character 26 is the end of the
// file. An integer is a token after skipping every character of code 32 or below (so it
// may come from a later line) and ends at the next such character. Reading a line keeps
// at most 255 characters and skips the rest of the line.
//
// Writing: every line ends with CR LF, in files and on the console. A writer knows where
// each whole record of its buffer ends: a full buffer is written up to its last one
// (unless one record fills it), and an ending signal or a failure writes out up to there,
// so that a file left by an interrupted or failed run ends with a whole record. A write
// that fails part-way (a full disk, a file-size limit) cuts the file back to the end of
// the last whole record that reached it.
//
// Every operation is checked at once; a failure ends the program with the failure report.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "failure.h"

namespace graphtext {

inline constexpr int MAX_LINE = 255;

class TextWriter;
class RunFiles;

// Which file an open descriptor leads to, whatever name it was opened by.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  // A character device (a terminal, /dev/null) is a stream that keeps nothing: reading
  // and writing it at once loses no data.
  bool keeps_data = false;

  // True when both lead to one file that keeps data.
  bool same_file_as(const FileIdentity& other) const {
    return keeps_data && other.keeps_data && device == other.device && inode == other.inode;
  }
};

// The file an open descriptor leads to (nothing known when it cannot be told).
FileIdentity identity_of(int fd);

// An optionally signed decimal that fits 32 bits, and nothing else: the one rule by which
// every number of every file is read.
bool parse_int32(std::string_view token, int32_t& value);

class TextReader {
 public:
  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  void open(const char* name);
  void close();
  bool is_open() const { return fd_ >= 0; }
  const char* name() const { return name_; }
  // The file it read or reads, as it was opened.
  const FileIdentity& identity() const { return identity_; }
  // The name every failure statement gives the file from now on, when it is not the one
  // it was opened by (standard input copied to a temporary file is "standard input").
  void set_label(const char* label);

  // Skips every character of code 32 or below; true when anything but the end follows.
  bool more_records();
  // Reads one integer token; 0 when nothing but blanks and line ends remains.
  // A token that is not an optionally signed decimal fitting 32 bits fails with 106.
  int32_t read_int();
  // Skips blanks and other characters below 32 that do not end a line; true when the
  // current line is at its end (CR, LF, character 26 or the end of the file).
  bool at_line_end();
  // Moves past the next line end (or to the end of the file).
  void skip_line();
  // Reads the rest of the current line, at most 255 characters kept, and moves past its
  // line end. At the end of the file the line is empty. The view stays valid until the
  // next call.
  std::string_view read_line();
  // Reads the rest of the current line into `line`, whole up to `limit` characters, and
  // moves past its line end; false when the line is longer (`line` then holds its first
  // `limit` characters). At the end of the file the line is empty.
  bool read_long_line(std::string& line, std::size_t limit);
  // Copies the rest of the current line, whole however long it is, to `to` (without its
  // line end) and moves past its line end. At the end of the file nothing is copied.
  void copy_line(TextWriter& to);
  // True when no character is left (or the next one is character 26).
  bool at_end();
  // The next character without taking it; -1 at the end of the file.
  int next_char() { return peek(); }
  // True when the next character is `c`.
  bool next_is(char c) { return peek() == static_cast<unsigned char>(c); }
  // Bytes of the file taken so far: where the next read starts (at character 26, once
  // it has been met, the place of that character).
  uint64_t offset() const { return taken_ + pos_; }
  // From now on every character taken from the file is appended to `*sink` as well, until
  // capture(nullptr): a copier keeps the text of a record exactly as the reader took it,
  // from a file that may be a stream and cannot be read twice.
  void capture(std::string* sink);

  // Numbering of records for failure statements: `begin_record` marks where a record
  // starts; `record_number` and `record_line` tell which record and line that was.
  void begin_record();
  int32_t record_number() const { return record_number_; }
  int32_t record_line() const { return record_line_; }
  int32_t line_number() const { return line_; }

 private:
  static constexpr std::size_t BUFFER_SIZE = 1 << 16;
  static constexpr int END = -1;
  static constexpr unsigned char END_OF_FILE_CHARACTER = 26;

  // The next character without taking it, END at the end of the file.
  int peek() {
    if (pos_ < len_ && buffer_[pos_] != END_OF_FILE_CHARACTER) return buffer_[pos_];
    return peek_slow();
  }
  // Takes the next character, counting lines (a CR LF pair as one line end).
  int get() {
    int c = peek();
    if (c == END) return END;
    ++pos_;
    if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
    return c;
  }
  int peek_slow();
  bool refill();
  void require_open() const;
  // Appends the characters taken since the last call to the capture (if there is one).
  void keep_captured();

  int fd_ = -1;
  bool ended_ = false;
  uint64_t taken_ = 0;  // bytes of the buffers read before the current one
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  int32_t line_ = 1;
  int32_t record_number_ = 0;
  int32_t record_line_ = 0;
  FileIdentity identity_;
  std::string* capture_ = nullptr;
  std::size_t captured_to_ = 0;  // buffer_[captured_to_..pos_) is taken but not captured yet
  char name_[256] = "";
  char line_text_[MAX_LINE + 1] = "";
  unsigned char buffer_[BUFFER_SIZE];
};

class TextWriter final : public FlushOnFailure {
 public:
  TextWriter() = default;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter();

  // Creates (or replaces) the file at once. The outputs of a program's run are opened
  // through RunFiles instead, which empties them only once the run writes.
  void create(const char* name);
  // Writes to `fd`, an output `files` opened for the run without emptying it: the run's
  // outputs are emptied together when the first whole record is written or at a close.
  // `regular`: a regular file, which a failed write can cut back.
  void attach(int fd, const char* name, RunFiles& files, bool regular);
  // Flushes and closes; a failed flush or close is a failed write.
  void close();
  bool is_open() const { return fd_ >= 0; }
  const char* name() const { return name_; }

  void write(std::string_view text);
  void write_char(char c);
  // Decimal, no leading zeros or blanks.
  void write_int(int64_t value);
  // Decimal right-aligned in a field of `width` characters (wider numbers in full).
  void write_int(int64_t value, int width);
  void end_line();
  // Marks the end of a whole record (a record, a block, a list entry, a copied line):
  // everything written so far may go to the file on its own.
  void end_record() {
    if (!taken_over_) [[unlikely]]
      take_over();
    marks_[used_ / 64] |= uint64_t{1} << (used_ % 64);
    whole_.store(used_, std::memory_order_release);
  }

  // Standard output: flushed at every line end, so progress shows while a run goes on.
  static TextWriter& console();

  void flush();
  // Writes the whole records of the buffer; what follows the last one is dropped.
  void flush_for_failure() noexcept override;
  // The same with async-signal-safe calls only (write(2), ftruncate(2)): it runs in a
  // signal handler.
  void flush_for_signal() noexcept override;

 private:
  static constexpr std::size_t BUFFER_SIZE = 1 << 16;

  void require_open() const;
  // Writes to `fd` from now on (none: -1), letting go of an earlier file.
  void attach_descriptor(int fd, RunFiles* files, bool regular);
  // The run begins writing: its outputs are emptied (once, for all of them).
  void take_over();
  void put(const char* data, std::size_t size);
  // Writes buffer_[0..size); a failed write cuts the file back to its last whole record
  // and ends the program with the failure report.
  void write_out(std::size_t size);
  // The buffer is full: writes its whole records and keeps the unfinished one.
  void flush_whole_records();
  // Writes buffer_[0..size) as far as it goes, without failing (for the failure and
  // signal paths); returns the bytes written.
  std::size_t write_quietly(std::size_t size) noexcept;
  // buffer_[0..size) has reached the file: the last record end in it is now on disk.
  void note_written(std::size_t size) noexcept;
  // Cuts a file that holds part of a record after its last whole one back to there.
  void cut_back() noexcept;
  // The last record end at or before buffer offset `size`; 0 when there is none.
  std::size_t last_mark_up_to(std::size_t size) const noexcept;
  void clear_marks(std::size_t up_to) noexcept;

  friend class RunFiles;

  int fd_ = -1;
  bool flush_each_line_ = false;
  // False while the run's outputs hold what they held before it (see attach).
  bool taken_over_ = true;
  // A regular file: a failed write can be cut back to a record end.
  bool regular_ = false;
  RunFiles* files_ = nullptr;
  std::size_t used_ = 0;
  // buffer_[0..whole_) holds whole records; read by the signal handler.
  std::atomic<std::size_t> whole_ = 0;
  // Bytes written to the file, and the end of the last whole record among them.
  uint64_t on_disk_ = 0;
  uint64_t whole_on_disk_ = 0;
  char name_[256] = "";
  // A bit for every buffer offset where a record ends.
  uint64_t marks_[BUFFER_SIZE / 64 + 1] = {};
  char buffer_[BUFFER_SIZE];
};

// The decimal text of a number, as the writers put it.
std::string_view decimal_text(int64_t value, char (&out)[24]);

}  // namespace graphtext
