// partwork: the record work behind scripts/run-parts.sh.
//
//   partwork cut [--cycles] [--parts N] [--check-numbers] FOLDER NAME INPUT...
//   partwork progress [--choices] [--every SECONDS] [--terminal] FOLDER
//
// `cut` reads its inputs with the search programs' own record readers, so that a part
// begins exactly where a program would begin its next record: a record is wherever the
// reader takes it from (a blank or NUL line inside it, tokens of a dominating-cycle record
// spread over lines), never a count of lines. The parts are byte ranges of the input, so
// a program reads in a part exactly the bytes it would read in the whole file. A record
// the programs refuse stops the cut with their failure report, before anything runs.
//
// `progress` counts the records the parts have done from their console lines and writes
// the count, the rate and the time left to standard error until a signal ends it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "graph6_tool.h"
#include "graph_record.h"
#include "pair_records.h"
#include "text_file.h"

using graphtext::fail;
using graphtext::Operation;
using graphtext::report_code;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

const char USAGE[] =
    "Usage: partwork cut [--cycles] [--parts N] [--check-numbers] FOLDER NAME INPUT...\n"
    "       partwork progress [--choices] [--every SECONDS] [--terminal] FOLDER\n"
    "The record work of run-parts.sh.\n"
    "\n"
    "cut: one INPUT is cut into at most N parts (default 1) of consecutive records, as\n"
    "even as can be; several INPUTs are one part each. Part i is written to\n"
    "FOLDER/part_00i/NAME. Records are read as the search programs read them: graph\n"
    "records, or with --cycles dominating-cycle records; a record they refuse stops the cut\n"
    "with their failure report on standard error and its code as the exit status. Prints\n"
    "one line per part: its folder, and the first and last record of its input in it.\n"
    "With --check-numbers, a line 'shared I J NUMBER' tells that inputs I and J both hold\n"
    "the graph number NUMBER (the first such number found).\n"
    "\n"
    "progress: reads the plan FOLDER/parts.txt that cut printed and the console lines of\n"
    "the parts, and writes to standard error every SECONDS (default 60) how many records\n"
    "are done, the rate and the time left, until a signal ends it. A part with the file\n"
    "'done' counts whole. --choices: a graph may have several console lines (the\n"
    "all-choices searches); --terminal: one line, rewritten in place.\n"
    "\n"
    "  -h, --help  show this help and exit\n";

// --------------------------------------------------------------------------------- cut

struct CutOptions {
  bool cycles = false;
  bool check_numbers = false;
  int64_t parts = 1;
  const char* folder = nullptr;
  const char* name = nullptr;
  std::vector<const char*> inputs;
};

// Reads the next record as the search programs do and returns its graph number.
int32_t read_record(TextReader& file, bool cycles) {
  if (cycles) {
    static TGRAF G;
    int32_t number = 0;
    READ_CYCLE_RECORD(file, number, G);
    return number;
  }
  READ_GRAPH_RECORD(file);
  return ZNACKA;
}

// Graph numbers of one input as runs of consecutive numbers (a repeated number stays in
// its run): the inputs met in practice, slices numbered 1, 2, 3, ..., are one run each.
struct NumberRun {
  int64_t first;
  int64_t last;
  int32_t input;
};

void add_number(std::vector<NumberRun>& runs, int32_t input, bool starts_input, int64_t number) {
  if (!starts_input) {
    NumberRun& run = runs.back();
    if (number == run.last || number == run.last + 1) {
      run.last = number;
      return;
    }
  }
  runs.push_back({number, number, input});
}

// The first number two inputs share, found by a sweep over the runs in order of their
// first numbers that keeps the run reaching furthest and the one reaching furthest among
// the other inputs. Returns false when no number is shared.
bool find_shared_number(std::vector<NumberRun> runs, int32_t& input_a, int32_t& input_b,
                        int64_t& number) {
  std::sort(runs.begin(), runs.end(), [](const NumberRun& x, const NumberRun& y) {
    return x.first < y.first || (x.first == y.first && x.input < y.input);
  });
  NumberRun furthest{0, INT64_MIN, -1};
  NumberRun other{0, INT64_MIN, -1};  // furthest of an input other than furthest's
  for (const NumberRun& run : runs) {
    const NumberRun& rival = run.input != furthest.input ? furthest : other;
    if (rival.input >= 0 && run.first <= rival.last) {
      input_a = std::min(rival.input, run.input);
      input_b = std::max(rival.input, run.input);
      number = run.first;
      return true;
    }
    if (run.input == furthest.input) {
      if (run.last > furthest.last) furthest = run;
    } else if (run.last > furthest.last) {
      other = furthest;
      furthest = run;
    } else if (run.last > other.last) {
      other = run;
    }
  }
  return false;
}

// Counts the records of an input (and collects its graph numbers when asked).
int64_t count_records(const char* input, bool cycles, std::vector<NumberRun>* runs,
                      int32_t input_index) {
  TextReader file;
  file.open(input);
  int64_t count = 0;
  while (MORE_GRAPH_RECORDS(file)) {
    const int32_t number = read_record(file, cycles);
    if (runs != nullptr) add_number(*runs, input_index, count == 0, number);
    ++count;
  }
  file.close();
  return count;
}

// Where each of the parts begins in the input: the offset after the last record of the
// part before. `ends[p]` is the number of records in parts 1..p.
std::vector<uint64_t> part_starts(const char* input, bool cycles,
                                  const std::vector<int64_t>& ends) {
  std::vector<uint64_t> starts(ends.size(), 0);
  TextReader file;
  file.open(input);
  int64_t record = 0;
  for (std::size_t p = 1; p + 1 < ends.size(); ++p) {
    while (record < ends[p]) {
      MORE_GRAPH_RECORDS(file);
      read_record(file, cycles);
      ++record;
    }
    starts[p + 1] = file.offset();
  }
  file.close();
  return starts;
}

// FOLDER/PART or FOLDER/PART/NAME.
std::string path_in(const std::string& folder, const std::string& part,
                    const char* name = nullptr) {
  std::string path = folder;
  path += '/';
  path += part;
  if (name != nullptr) {
    path += '/';
    path += name;
  }
  return path;
}

std::string part_folder(int64_t part, int width) {
  char name[32];
  std::snprintf(name, sizeof name, "part_%0*lld", width, static_cast<long long>(part));
  return name;
}

// Copies the bytes [from, to) of the input (to the end when `to` is UINT64_MAX) into a
// new file.
void copy_range(const char* input, uint64_t from, uint64_t to, const std::string& path) {
  const int fd = ::open(input, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    fail(report_code(err, input, Operation::Open), Operation::Open,
         "cannot open \"%s\" for reading: %s", input, std::strerror(err));
  }
  TextWriter out;
  out.create(path.c_str());
  static char buffer[1 << 20];
  uint64_t at = from;
  while (at < to) {
    const uint64_t wanted = std::min<uint64_t>(sizeof buffer, to - at);
    const ssize_t got = ::pread(fd, buffer, wanted, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int err = errno;
      fail(report_code(err, input, Operation::Read), Operation::Read, "cannot read \"%s\": %s",
           input, std::strerror(err));
    }
    if (got == 0) break;
    out.write(std::string_view(buffer, static_cast<std::size_t>(got)));
    at += static_cast<uint64_t>(got);
  }
  out.close();
  ::close(fd);
}

void make_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0) {
    const int err = errno;
    fail(report_code(err, path.c_str(), Operation::Create), Operation::Create,
         "cannot make the folder \"%s\": %s", path.c_str(), std::strerror(err));
  }
}

int folder_width(int64_t parts) {
  const int digits = static_cast<int>(std::to_string(parts).size());
  return digits > 3 ? digits : 3;
}

int cut(const CutOptions& options) {
  std::FILE* plan = graph6::take_standard_output();
  const std::size_t inputs = options.inputs.size();
  std::vector<NumberRun> runs;
  std::vector<int64_t> counts;
  for (std::size_t i = 0; i < inputs; ++i) {
    counts.push_back(count_records(options.inputs[i], options.cycles,
                                   options.check_numbers ? &runs : nullptr,
                                   static_cast<int32_t>(i + 1)));
  }

  const std::string folder = options.folder;
  if (inputs > 1) {
    // Parts made already: each input is one part, copied whole.
    const int width = folder_width(static_cast<int64_t>(inputs));
    for (std::size_t i = 0; i < inputs; ++i) {
      const std::string part = part_folder(static_cast<int64_t>(i + 1), width);
      make_folder(path_in(folder, part));
      copy_range(options.inputs[i], 0, UINT64_MAX, path_in(folder, part, options.name));
      std::fprintf(plan, "%s 1 %lld\n", part.c_str(), static_cast<long long>(counts[i]));
    }
    int32_t a = 0;
    int32_t b = 0;
    int64_t number = 0;
    if (options.check_numbers && find_shared_number(runs, a, b, number)) {
      std::fprintf(plan, "shared %d %d %lld\n", a, b, static_cast<long long>(number));
    }
    graph6::finish_output(plan);
    return 0;
  }

  // One input: parts of consecutive records, the earlier ones one record more, never more
  // parts than records and at least one.
  const int64_t records = counts[0];
  const int64_t parts = std::max<int64_t>(1, std::min(options.parts, records));
  const int width = folder_width(parts);
  std::vector<int64_t> ends(static_cast<std::size_t>(parts) + 1, 0);
  for (int64_t p = 1; p <= parts; ++p) {
    ends[p] = ends[p - 1] + records / parts + (p <= records % parts ? 1 : 0);
  }
  const std::vector<uint64_t> starts = part_starts(options.inputs[0], options.cycles, ends);
  for (int64_t p = 1; p <= parts; ++p) {
    const std::string part = part_folder(p, width);
    make_folder(path_in(folder, part));
    const uint64_t to = p == parts ? UINT64_MAX : starts[p + 1];
    copy_range(options.inputs[0], starts[p], to, path_in(folder, part, options.name));
    std::fprintf(plan, "%s %lld %lld\n", part.c_str(), static_cast<long long>(ends[p - 1]) + 1,
                 static_cast<long long>(ends[p]));
  }
  graph6::finish_output(plan);
  return 0;
}

// ---------------------------------------------------------------------------- progress

struct ProgressOptions {
  bool choices = false;
  bool terminal = false;
  double every = 60;
  const char* folder = nullptr;
};

// One part as the progress sees it: the records of its input, the records its console
// lines tell done, how far its console has been read, and the graph of its last line.
struct PartProgress {
  std::string folder;
  int64_t records = 0;
  int64_t done = 0;
  uint64_t read_to = 0;
  std::string last_graph;
};

volatile std::sig_atomic_t stop_requested = 0;
void request_stop(int /*signal*/) { stop_requested = 1; }

std::vector<PartProgress> read_plan(const std::string& folder) {
  std::vector<PartProgress> parts;
  std::FILE* plan = std::fopen((folder + "/parts.txt").c_str(), "r");
  if (plan == nullptr) graph6::fail_input("cannot read %s/parts.txt", folder.c_str());
  char name[64];
  long long first = 0;
  long long last = 0;
  while (std::fscanf(plan, "%63s %lld %lld", name, &first, &last) == 3) {
    if (std::strncmp(name, "part_", 5) != 0) continue;
    parts.push_back({folder + "/" + name, last - first + 1, 0, 0, ""});
  }
  std::fclose(plan);
  return parts;
}

bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The graph a console line is about: "N ..." or "Pre N ..."; empty for any other line (a
// failure report).
std::string_view graph_of_line(std::string_view line) {
  if (line.starts_with("Pre ")) line.remove_prefix(4);
  std::size_t end = 0;
  if (end < line.size() && line[end] == '-') ++end;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  if (end == 0 || line[end - 1] == '-' || end == line.size() || line[end] != ' ') return {};
  return line.substr(0, end);
}

// Reads the console lines a part added since the last look, whole lines only.
void read_new_lines(PartProgress& part, bool choices) {
  const int fd = ::open((part.folder + "/console.txt").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  static char buffer[1 << 16];
  std::string carry;
  uint64_t at = part.read_to;
  for (;;) {
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(at));
    if (got <= 0) break;
    at += static_cast<uint64_t>(got);
    std::string_view text(buffer, static_cast<std::size_t>(got));
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
      carry.append(text.substr(0, end));
      text.remove_prefix(end + 1);
      part.read_to += carry.size() + 1;
      const std::string_view graph = graph_of_line(carry);
      if (!graph.empty() && (!choices || graph != part.last_graph)) {
        ++part.done;
        part.last_graph = graph;
      }
      carry.clear();
    }
    carry.append(text);
  }
  ::close(fd);
  part.done = std::min(part.done, part.records);
}

std::string duration_text(double seconds) {
  const long long s = std::llround(seconds);
  char text[64];
  if (s >= 86400) {
    std::snprintf(text, sizeof text, "%lld d %lld h", s / 86400, s % 86400 / 3600);
  } else if (s >= 3600) {
    std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s % 3600 / 60);
  } else if (s >= 60) {
    std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld s", s);
  }
  return text;
}

// Waits `seconds` in short steps, so that a signal or the end of the script that started
// the progress (a parent killed outright) ends the wait early.
void sleep_for(double seconds, pid_t parent) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (stop_requested == 0 && ::getppid() == parent) {
    const double left =
        std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    const double step = left < 0.5 ? left : 0.5;
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(step);
    wait.tv_nsec = static_cast<long>((step - static_cast<double>(wait.tv_sec)) * 1e9);
    ::nanosleep(&wait, nullptr);
  }
}

int progress(const ProgressOptions& options) {
  std::signal(SIGTERM, request_stop);
  std::signal(SIGINT, request_stop);
  std::signal(SIGHUP, request_stop);
  std::vector<PartProgress> parts = read_plan(options.folder);
  int64_t total = 0;
  for (const PartProgress& part : parts) total += part.records;
  const pid_t parent = ::getppid();
  const auto start = std::chrono::steady_clock::now();
  int64_t done_at_start = -1;
  std::size_t shown = 0;
  for (;;) {
    const bool last_look = stop_requested != 0 || ::getppid() != parent;
    int64_t done = 0;
    for (PartProgress& part : parts) {
      if (part.done < part.records && is_file(part.folder + "/done")) part.done = part.records;
      if (part.done < part.records) read_new_lines(part, options.choices);
      done += part.done;
    }
    if (done_at_start < 0) done_at_start = done;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char line[256];
    int size = std::snprintf(
        line, sizeof line, "%lld of %lld records done (%.1f%%)", static_cast<long long>(done),
        static_cast<long long>(total),
        total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 100.0);
    const double rate = elapsed > 0 ? static_cast<double>(done - done_at_start) / elapsed : 0;
    if (rate > 0 && size > 0) {
      size += std::snprintf(line + size, sizeof line - size, ", %.3g records/s", rate);
      if (done < total) {
        size += std::snprintf(line + size, sizeof line - size, ", about %s left",
                              duration_text(static_cast<double>(total - done) / rate).c_str());
      }
    }
    const std::size_t length = size > 0 ? static_cast<std::size_t>(size) : 0;
    if (options.terminal) {
      // Blanks over the rest of a longer line shown before.
      std::fprintf(stderr, "\r%s%*s", line, static_cast<int>(shown > length ? shown - length : 0),
                   "");
      shown = length;
      if (last_look) std::fputc('\n', stderr);
    } else {
      std::fprintf(stderr, "%s\n", line);
    }
    std::fflush(stderr);
    if (last_look) return 0;
    sleep_for(options.every, parent);
  }
}

// ----------------------------------------------------------------------------- options

bool parse_count(std::string_view text, int64_t& value) {
  int32_t v = 0;
  if (!graph6::parse_int32(text, v) || v < 1) return false;
  value = v;
  return true;
}

int run_cut(int argc, char** argv) {
  CutOptions options;
  std::vector<const char*> operands;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--cycles") {
      options.cycles = true;
    } else if (arg == "--check-numbers") {
      options.check_numbers = true;
    } else if (arg == "--parts") {
      if (i + 1 >= argc || !parse_count(argv[i + 1], options.parts)) {
        graph6::fail_usage("--parts needs a positive whole number");
      }
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      graph6::fail_usage("unknown option %s", argv[i]);
    } else {
      operands.push_back(argv[i]);
    }
  }
  if (operands.size() < 3) graph6::fail_usage("cut needs a folder, a name and an input");
  options.folder = operands[0];
  options.name = operands[1];
  options.inputs.assign(operands.begin() + 2, operands.end());
  return cut(options);
}

int run_progress(int argc, char** argv) {
  ProgressOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--choices") {
      options.choices = true;
    } else if (arg == "--terminal") {
      options.terminal = true;
    } else if (arg == "--every") {
      char* end = nullptr;
      options.every = i + 1 < argc ? std::strtod(argv[i + 1], &end) : 0;
      if (end == nullptr || *end != '\0' || !(options.every > 0)) {
        graph6::fail_usage("--every needs a positive number of seconds");
      }
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      graph6::fail_usage("unknown option %s", argv[i]);
    } else if (options.folder != nullptr) {
      graph6::fail_usage("progress reads one folder");
    } else {
      options.folder = argv[i];
    }
  }
  if (options.folder == nullptr) graph6::fail_usage("progress needs a folder");
  return progress(options);
}

}  // namespace

int main(int argc, char** argv) {
  graph6::set_tool_name("partwork");
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "-h" || command == "--help") {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (command == "cut") return run_cut(argc, argv);
  if (command == "progress") return run_progress(argc, argv);
  graph6::fail_usage("give 'cut' or 'progress'");
}
