// partwork cut: the input cut into parts where the search programs' own readers end a
// record, so that a part begins exactly where a program would begin its next record: a
// record is wherever the reader takes it from (a blank or NUL line inside it, tokens of a
// dominating-cycle record spread over lines), never a count of lines. The parts are byte
// ranges of the input, so a program reads in a part exactly the bytes it would read in
// the whole file. Every record is also put to the checks the program makes before it
// searches one, so a record the program would refuse stops the cut with its failure
// report, before anything runs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fork_construction.h"
#include "graph6_tool.h"
#include "graph_record.h"
#include "pair_program.h"
#include "pair_records.h"
#include "partwork.h"
#include "text_file.h"

using graphtext::fail;
using graphtext::Operation;
using graphtext::report_code;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace partwork {
namespace {

struct CutOptions {
  bool cycles = false;  // dominating-cycle records (the 2DBP programs), else graph records
  int32_t forks = 0;    // graph records: the forks of the cycle search, 0 for no check
  bool check_numbers = false;
  int64_t parts = 1;
  const char* folder = nullptr;
  const char* name = nullptr;
  std::vector<const char*> inputs;
};

// Reads the next record as the search programs do and returns its graph number. With
// `check`, the record must also pass what the program asks of a record before its search.
int32_t read_record(TextReader& file, const CutOptions& options, bool check) {
  // The graph of the record read last, in the form its search reads it.
  static CycleGraph pair_graph;
  static graphtext::InputGraph graph;
  int32_t number = 0;
  if (options.cycles) {
    read_cycle_record(file, number, pair_graph, graph);
  } else {
    graphtext::read_graph_record(file, graph);
    number = graph.number;
  }
  if (!check) return number;
  // The programs' own checks name no file: the record is named here.
  graphtext::set_failure_context("\"%s\", record %d (graph %d)", file.name(), file.record_number(),
                                 number);
  if (options.cycles) {
    require_searchable_record(file, number, pair_graph);
  } else if (options.forks > 0) {
    static ForkReduction reduction;
    require_searchable_graph(graph, reduction, options.forks);
  }
  graphtext::set_failure_context("%s", "");
  return number;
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

// What counting an input found: its records and the numbers of its first and last one.
struct InputCount {
  int64_t records = 0;
  int32_t first_number = 0;
  int32_t last_number = 0;
};

// Counts and checks the records of an input (and collects its graph numbers when asked).
InputCount count_records(const char* input, const CutOptions& options, std::vector<NumberRun>* runs,
                         int32_t input_index) {
  TextReader file;
  file.open(input);
  InputCount count;
  while (graphtext::more_graph_records(file)) {
    const int32_t number = read_record(file, options, true);
    if (runs != nullptr) add_number(*runs, input_index, count.records == 0, number);
    if (count.records == 0) count.first_number = number;
    count.last_number = number;
    ++count.records;
  }
  file.close();
  return count;
}

// Parts made already must follow each other in the order of their graph numbers: the
// joined files keep the order of the parts. A part whose first graph comes before the
// last graph of the part before it was given out of order (a shell's glob puts part 10
// before part 2), and is refused before anything is made.
void require_numbers_in_order(const CutOptions& options, const std::vector<InputCount>& counts) {
  const InputCount* before = nullptr;
  std::size_t before_index = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i].records == 0) continue;
    if (before != nullptr && counts[i].first_number < before->last_number) {
      graph6::fail_input(
          "the graph numbers run backwards from %s (its last graph %d) to %s (its first graph "
          "%d): give the parts in the order of their graph numbers",
          options.inputs[before_index], before->last_number, options.inputs[i],
          counts[i].first_number);
    }
    before = &counts[i];
    before_index = i;
  }
}

// Where each of the parts begins in the input: the offset after the last record of the
// part before. `ends[p]` is the number of records in parts 1..p.
std::vector<uint64_t> part_starts(const char* input, const CutOptions& options,
                                  const std::vector<int64_t>& ends) {
  std::vector<uint64_t> starts(ends.size(), 0);
  TextReader file;
  file.open(input);
  int64_t record = 0;
  for (std::size_t p = 1; p + 1 < ends.size(); ++p) {
    while (record < ends[p]) {
      graphtext::more_graph_records(file);
      read_record(file, options, false);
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
  std::vector<InputCount> counts;
  for (std::size_t i = 0; i < inputs; ++i) {
    counts.push_back(count_records(options.inputs[i], options,
                                   options.check_numbers ? &runs : nullptr,
                                   static_cast<int32_t>(i + 1)));
  }

  const std::string folder = options.folder;
  if (inputs > 1) {
    if (options.check_numbers) require_numbers_in_order(options, counts);
    // Parts made already: each input is one part, copied whole.
    const int width = folder_width(static_cast<int64_t>(inputs));
    for (std::size_t i = 0; i < inputs; ++i) {
      const std::string part = part_folder(static_cast<int64_t>(i + 1), width);
      make_folder(path_in(folder, part));
      copy_range(options.inputs[i], 0, UINT64_MAX, path_in(folder, part, options.name));
      std::fprintf(plan, "%s 1 %lld\n", part.c_str(), static_cast<long long>(counts[i].records));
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
  const int64_t records = counts[0].records;
  const int64_t parts = std::max<int64_t>(1, std::min(options.parts, records));
  const int width = folder_width(parts);
  std::vector<int64_t> ends(static_cast<std::size_t>(parts) + 1, 0);
  for (int64_t p = 1; p <= parts; ++p) {
    ends[p] = ends[p - 1] + records / parts + (p <= records % parts ? 1 : 0);
  }
  const std::vector<uint64_t> starts = part_starts(options.inputs[0], options, ends);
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

}  // namespace

int run_cut(int argc, char** argv) {
  CutOptions options;
  std::vector<const char*> operands;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--cycles") {
      options.cycles = true;
    } else if (arg == "--check-numbers") {
      options.check_numbers = true;
    } else if (arg == "--parts" || arg == "--forks") {
      int64_t value = 0;
      if (i + 1 >= argc || !parse_count(argv[i + 1], value)) {
        graph6::fail_usage("%s needs a positive whole number", argv[i]);
      }
      if (arg == "--parts") {
        options.parts = value;
      } else if (value > 3) {
        graph6::fail_usage("--forks is 1, 2 or 3");
      } else {
        options.forks = static_cast<int32_t>(value);
      }
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      graph6::fail_usage("unknown option %s", argv[i]);
    } else {
      operands.push_back(argv[i]);
    }
  }
  if (operands.size() < 3) graph6::fail_usage("cut needs a folder, a name and an input");
  if (options.cycles && options.forks > 0) graph6::fail_usage("--forks is for graph records");
  options.folder = operands[0];
  options.name = operands[1];
  options.inputs.assign(operands.begin() + 2, operands.end());
  return cut(options);
}

}  // namespace partwork
