// partwork join: the files of the finished parts joined in part order into what one run
// over the whole input writes. The result files and the console lines are copied byte for
// byte (a program numbering its records by position has each part's numbers moved on by
// the records of the parts before it); the protocols are read with the tool chain's own
// protocol reader, their lists flowed anew ten to a line, their counts and times summed in
// 64 bits, and written with its own protocol writer. A protocol the readers refuse stops
// the join with the failure report, before anything is written.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "graph6_tool.h"
#include "partwork.h"
#include "protocol.h"
#include "protocol_reading.h"
#include "text_file.h"

using graphtext::fail;
using graphtext::INVALID_NUMERIC_FORMAT;
using graphtext::Operation;
using graphtext::report_code;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace partwork {
namespace {

struct JoinOptions {
  graphtext::CountWording wording = graphtext::CountWording::DominatingCycles;
  bool closing_line_end = false;  // the program ends its list with a line end
  bool by_position = false;       // records are numbered by their position in the run
  bool lists = true;              // the program lists the graphs without a result
  const char* folder = nullptr;
  const char* result = nullptr;
  const char* protocol = nullptr;
  const char* output = nullptr;
  const char* suffix = nullptr;
};

// What a part's protocol says: its counts and its elapsed time.
struct PartTotals {
  int64_t found = 0;
  int64_t unfound = 0;
  int64_t hundredths = 0;
};

// Adds `value` to `sum`; a sum past 64 bits is refused rather than wrapped.
void add_to(int64_t& sum, int64_t value, const char* path, const char* what) {
  if (__builtin_add_overflow(sum, value, &sum)) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record, "\"%s\": the %s summed up to it pass 64 bits",
         path, what);
  }
}

// Reads a part's protocol, handing every number of its list to `take`. A protocol without
// its count line or time line, with a number or time the readers refuse, or whose list
// does not hold as many numbers as its count line says, stops the join.
PartTotals read_part_protocol(const std::string& path, const JoinOptions& options,
                              const std::function<void(int32_t)>& take) {
  TextReader file;
  file.open(path.c_str());
  int64_t listed = 0;
  const auto count_line = tools::read_unfound_list(file, [&](int32_t number) {
    ++listed;
    take(number);
  });
  if (!count_line) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\" ends before its count line (a line beginning with \"B\")", file.name());
  }
  PartTotals totals;
  totals.found = tools::count_line_found(file, *count_line);
  totals.unfound = tools::count_line_unfound(file, *count_line);
  const int64_t expected = options.lists ? totals.unfound : 0;
  if (listed != expected) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\": its list holds %lld graph numbers, where its count line calls for %lld",
         file.name(), static_cast<long long>(listed), static_cast<long long>(expected));
  }
  if (file.at_end()) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\" ends after its count line, without its time line", file.name());
  }
  totals.hundredths = tools::read_time_line(file);
  file.close();
  return totals;
}

std::string in_part(const PlanPart& part, const char* name) { return part.folder + "/" + name; }

// A file read whole, line by line, with its line ends as they are.
class LineSource {
 public:
  explicit LineSource(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      const int err = errno;
      fail(report_code(err, path.c_str(), Operation::Open), Operation::Open,
           "cannot open \"%s\" for reading: %s", path.c_str(), std::strerror(err));
    }
  }
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;
  ~LineSource() { ::close(fd_); }

  // The next line with its line feed (the last one may have none); false at the end.
  bool next(std::string& line) {
    line.clear();
    for (;;) {
      const char* start = buffer_ + at_;
      const void* feed = std::memchr(start, '\n', size_ - at_);
      if (feed != nullptr) {
        const std::size_t length =
            static_cast<std::size_t>(static_cast<const char*>(feed) - start) + 1;
        line.append(start, length);
        at_ += length;
        return true;
      }
      line.append(start, size_ - at_);
      at_ = size_ = 0;
      if (!refill()) return !line.empty();
    }
  }

 private:
  bool refill() {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        const int err = errno;
        fail(report_code(err, path_.c_str(), Operation::Read), Operation::Read,
             "cannot read \"%s\": %s", path_.c_str(), std::strerror(err));
      }
      size_ = static_cast<std::size_t>(got);
      return got > 0;
    }
  }

  std::string path_;
  int fd_ = -1;
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  char buffer_[1 << 16] = {};
};

// The line with the number it begins with moved on by `offset` (nothing changes when the
// offset is 0 or the line begins with no number).
std::string_view moved_on(const std::string& line, int64_t offset, const char* path,
                          std::string& moved) {
  std::size_t end = line.starts_with('-') ? 1 : 0;
  const std::size_t digits_from = end;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  if (offset == 0 || end == digits_from) return line;
  int64_t number = 0;
  bool fits = true;
  for (std::size_t i = digits_from; i < end; ++i) {
    fits = fits && !__builtin_mul_overflow(number, 10, &number) &&
           !__builtin_add_overflow(number, line[i] - '0', &number);
  }
  if (digits_from == 1) number = -number;
  if (!fits || __builtin_add_overflow(number, offset, &number)) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\": the record number \"%.*s\" moved on by %lld passes 64 bits", path,
         static_cast<int>(end), line.data(), static_cast<long long>(offset));
  }
  char text[24];
  moved = graphtext::decimal_text(number, text);
  moved.append(line, end);
  return moved;
}

// Copies a part's result file: with an offset, the number that begins each block (the
// first line, and every line after an empty one) is moved on by it.
void copy_result(const std::string& path, int64_t offset, TextWriter& out) {
  LineSource source(path);
  std::string line;
  std::string moved;
  bool block_starts = true;
  while (source.next(line)) {
    out.write(block_starts ? moved_on(line, offset, path.c_str(), moved) : line);
    out.end_record();
    block_starts = line == "\n" || line == "\r\n";
  }
}

// Copies a part's console lines, each line's number moved on by the offset.
void copy_console(const std::string& path, int64_t offset, std::FILE* out) {
  LineSource source(path);
  std::string line;
  std::string moved;
  while (source.next(line)) {
    const std::string_view text = moved_on(line, offset, path.c_str(), moved);
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
      graph6::finish_output(out);  // reports the failed write
    }
  }
}

void rename_or_fail(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    const int err = errno;
    fail(report_code(err, to.c_str(), Operation::Create), Operation::Create,
         "cannot put \"%s\" in place: %s", to.c_str(), std::strerror(err));
  }
}

int join(const JoinOptions& options) {
  std::FILE* console = graph6::take_standard_output();
  const std::vector<PlanPart> parts = read_plan(options.folder);

  // Every protocol read and checked before anything is written; the offsets of numbering
  // by position are the records of the parts before.
  std::vector<int64_t> offsets;
  PartTotals total;
  for (const PlanPart& part : parts) {
    const std::string path = in_part(part, options.protocol);
    int64_t offset = 0;
    if (options.by_position) {
      add_to(offset, total.found, path.c_str(), "records");
      add_to(offset, total.unfound, path.c_str(), "records");
    }
    offsets.push_back(offset);
    const PartTotals totals = read_part_protocol(path, options, [](int32_t) {});
    add_to(total.found, totals.found, path.c_str(), "found counts");
    add_to(total.unfound, totals.unfound, path.c_str(), "unfound counts");
    add_to(total.hundredths, totals.hundredths, path.c_str(), "elapsed times");
  }

  const std::string output = options.output;
  const std::string joined_result = output + "/." + options.result + options.suffix;
  const std::string joined_protocol = output + "/." + options.protocol + options.suffix;
  TextWriter result;
  result.create(joined_result.c_str());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    copy_result(in_part(parts[i], options.result), offsets[i], result);
  }
  result.close();

  TextWriter protocol;
  protocol.create(joined_protocol.c_str());
  int64_t entries = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string path = in_part(parts[i], options.protocol);
    read_part_protocol(path, options, [&](int32_t number) {
      int64_t moved = offsets[i];
      add_to(moved, number, path.c_str(), "records");
      graphtext::write_list_entry(protocol, ++entries, moved);
    });
  }
  if (options.closing_line_end) protocol.end_line();
  graphtext::write_count_line(protocol, options.wording, total.found, total.unfound);
  graphtext::write_time_line(protocol, total.hundredths);
  protocol.close();

  {
    // The ending signals wait, so that the result and the protocol are replaced together.
    const graphtext::EndingSignalsHeld held;
    rename_or_fail(joined_result, output + "/" + options.result);
    rename_or_fail(joined_protocol, output + "/" + options.protocol);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    copy_console(in_part(parts[i], "console.txt"), offsets[i], console);
  }
  graph6::finish_output(console);
  return 0;
}

}  // namespace

int run_join(int argc, char** argv) {
  JoinOptions options;
  std::vector<const char*> operands;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--pairs") {
      options.wording = graphtext::CountWording::BipartizingPairs;
    } else if (arg == "--closing-line-end") {
      options.closing_line_end = true;
    } else if (arg == "--by-position") {
      options.by_position = true;
    } else if (arg == "--no-list") {
      options.lists = false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      graph6::fail_usage("unknown option %s", argv[i]);
    } else {
      operands.push_back(argv[i]);
    }
  }
  if (operands.size() != 5) {
    graph6::fail_usage(
        "join needs a folder, the result and protocol names, an output folder "
        "and a suffix");
  }
  options.folder = operands[0];
  options.result = operands[1];
  options.protocol = operands[2];
  options.output = operands[3];
  options.suffix = operands[4];
  return join(options);
}

}  // namespace partwork
