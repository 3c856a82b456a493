// Benchmarks of the dominating-cycle search: single path searches on reduced graphs of 22,
// 28 and 32 vertices, and the five search programs over fixed collections, each beside the
// same work done by a reference: the literal level-by-level search where its tables fit
// (reduced graphs of at most 22 vertices), the unbounded depth-first search beyond.
//
//   cycle_bench [--quick] [--programs DIR] [SECTION...]
//
// Sections: searches (single path searches), programs (the programs on the snarks of 26 to
// 30 vertices against the literal ones), larger (on the snarks of 28 and 36 vertices
// against the unbounded ones), all-choices (cyclesearch2x on 40 snarks on 30 vertices
// against the literal program, and over all 28399). Without a section the first three run;
// all-choices takes about ten minutes and runs only when named. --quick runs smaller slices.
// --programs DIR times the five search programs found in DIR instead of this build's (the
// programs of another build, for figures before and after a change); the references and
// the single searches stay this build's.
//
// A program run is timed as a whole, process start included, in processor time (user and
// system) so that other work on the machine does not count; short runs are repeated and
// the quickest counts. The ratio "on these graphs" compares two runs over the same graphs;
// "per graph" divides the reference's time per graph of its slice by the fast program's
// time per graph of the whole collection.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "fork_construction.h"
#include "literal_path_search.h"
#include "path_search.h"
#include "text_file.h"
#include "unbounded_path_search.h"

namespace {

using bench::Clock;
using bench::read_file;
using bench::seconds_since;
using bench::write_file;

// The first `count` four-line records of a collection.
std::string first_records(const std::string& collection, int count) {
  std::size_t pos = 0;
  for (int line = 0; line < 4 * count && pos < collection.size(); ++line) {
    pos = collection.find('\n', pos);
    pos = pos == std::string::npos ? collection.size() : pos + 1;
  }
  return collection.substr(0, pos);
}

// Records first..last (from 1) of a collection.
std::string record_range(const std::string& collection, int first, int last) {
  std::string head = first_records(collection, first - 1);
  return first_records(collection.substr(head.size()), last - first + 1);
}

int records_in(const std::string& collection) {
  return static_cast<int>(std::count(collection.begin(), collection.end(), '\n') / 4);
}

// A collection converted from a graph6 list of this folder by graphimport.
std::string import_graph6(const std::string& bin, const std::string& list) {
  const std::string path = "/tmp/cycle_bench_import.c";
  const std::string convert = bin + "/graphimport -q " + BENCH_DATA_DIR + "/" + list + " > " + path;
  if (std::system(convert.c_str()) != 0) {
    std::fprintf(stderr, "cannot convert %s\n", list.c_str());
    std::exit(1);
  }
  std::string collection = read_file(path);
  std::remove(path.c_str());
  return collection;
}

// ------------------------------------------------------------ single searches

// A search graph as a fork choice leaves it, kept compact to be searched again and again.
struct StoredChoice {
  int32_t n, start, pairs;
  int32_t degree[MAX_SEARCH_VERTICES + 1];
  int32_t plain[MAX_SEARCH_VERTICES + 1][4];
  int32_t v1[64], v2[64];

  void install(SearchGraph& graph) const {
    graph.vertex_count = n;
    for (int v = 1; v <= n; ++v) {
      graph.degree[v] = degree[v];
      for (int l = 1; l <= degree[v]; ++l) graph.neighbours[v][l] = plain[v][l];
    }
    graph.pair_count = pairs;
    for (int k = 1; k <= pairs; ++k) {
      graph.pair_first[k] = v1[k];
      graph.pair_second[k] = v2[k];
    }
  }
};

// The search graphs of every fork choice of the first graphs of a collection.
std::vector<StoredChoice> search_graphs(const std::string& collection, int32_t forks, int limit) {
  std::vector<StoredChoice> graphs;
  const std::string path = "/tmp/cycle_bench_graphs.c";
  write_file(path, collection);
  graphtext::TextReader in;
  in.open(path.c_str());
  static graphtext::InputGraph input;
  static ForkReduction reduction;
  const SearchGraph& search = reduction.search;
  while (static_cast<int>(graphs.size()) < limit && graphtext::more_graph_records(in)) {
    graphtext::read_graph_record(in, input);
    prepare_graph(input, reduction);
    for_each_fork_choice(input, reduction, forks, [&](const int32_t* centre) {
      if (static_cast<int>(graphs.size()) >= limit) return false;
      if (!prepare_fork_choice(input, reduction, centre, forks)) return true;
      StoredChoice g{};
      g.n = search.vertex_count;
      g.start = reduction.start;
      g.pairs = search.pair_count;
      for (int v = 1; v <= g.n; ++v) {
        g.degree[v] = search.degree[v];
        for (int l = 1; l <= search.degree[v]; ++l) g.plain[v][l] = search.neighbours[v][l];
      }
      for (int k = 1; k <= g.pairs; ++k) {
        g.v1[k] = search.pair_first[k];
        g.v2[k] = search.pair_second[k];
      }
      graphs.push_back(g);
      return true;
    });
  }
  in.close();
  std::remove(path.c_str());
  return graphs;
}

struct SearchTiming {
  double seconds = 0;
  int found = 0;
  uint64_t states = 0;
};

SearchTiming time_searches(const std::vector<StoredChoice>& graphs, std::size_t count,
                           PathSearch search, const std::function<uint64_t()>& states) {
  SearchTiming t;
  static SearchGraph graph;
  CycleSequence found;
  uint64_t before = states();
  auto start = Clock::now();
  for (std::size_t i = 0; i < count && i < graphs.size(); ++i) {
    graphs[i].install(graph);
    t.found += search(graph, graphs[i].start, found);
  }
  t.seconds = seconds_since(start);
  t.states = states() - before;
  return t;
}

struct Reference {
  const char* name;
  PathSearch search;
  std::function<uint64_t()> states;
  const char* states_word;
};

const Reference LITERAL{"literal", literal_path_search, literal_discovered_states, "discovered"};
const Reference UNBOUNDED{"unbounded", unbounded_path_search, unbounded_expanded_states,
                          "expanded"};

void bench_single_searches(const char* what, const std::vector<StoredChoice>& graphs,
                           std::size_t reference_count, const Reference& reference) {
  auto fast_states = [] { return path_search_counters().expanded_states; };
  SearchTiming fast = time_searches(graphs, graphs.size(), find_dominating_path, fast_states);
  SearchTiming slow = time_searches(graphs, reference_count, reference.search, reference.states);
  // The same searches again, repeated so that the short run is timed reliably.
  constexpr int REPEATS = 50;
  SearchTiming fast_same;
  for (int r = 0; r < REPEATS; ++r) {
    SearchTiming once = time_searches(graphs, reference_count, find_dominating_path, fast_states);
    fast_same.seconds += once.seconds / REPEATS;
    fast_same.found = once.found;
  }
  std::printf("Single path searches on %s\n", what);
  std::printf(
      "  fast:      %6zu searches, %5d found, %8.3f s, %10.0f searches/s, %12.0f states expanded/s "
      "(%.0f states/search)\n",
      graphs.size(), fast.found, fast.seconds, graphs.size() / fast.seconds,
      fast.states / fast.seconds, static_cast<double>(fast.states) / graphs.size());
  std::printf(
      "  %-9s  %6zu searches, %5d found, %8.3f s, %10.1f searches/s, %12.0f states %s/s (%.0f "
      "states/search)\n",
      (std::string(reference.name) + ":").c_str(), reference_count, slow.found, slow.seconds,
      reference_count / slow.seconds, slow.states / slow.seconds, reference.states_word,
      static_cast<double>(slow.states) / reference_count);
  std::printf("  ratio on the same %zu searches: %.0f times faster (fast found %d of them)\n\n",
              reference_count, slow.seconds / fast_same.seconds, fast_same.found);
}

// ------------------------------------------------------------ whole programs

struct ProgramRun {
  double seconds = 0;
  long peak_kb = 0;
  long long result_bytes = 0;
  std::string result;
};

// Runs a program in a fresh folder through a re-executed copy of this bench, so that its
// peak memory is its own and not that of this process, which holds the literal tables.
// Short runs are repeated (up to five times, while they take under three seconds in all)
// and the quickest counts, so that a run of a few milliseconds is not timed by chance.
// The result file is read back only when asked for (the all-choices file of the whole
// 30-vertex list has 2 GB); the folder is removed afterwards.
ProgramRun run_program(const std::string& exe, const std::string& input_name,
                       const std::string& input, const std::string& result_name,
                       bool read_result = true) {
  char dir_template[] = "/tmp/cycle_bench.XXXXXX";
  std::string dir = mkdtemp(dir_template);
  write_file(dir + "/" + input_name, input);
  char self[4096];
  ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  self[len > 0 ? len : 0] = '\0';
  std::string command = std::string(self) + " --measure '" + dir + "' '" + exe + "'";
  std::fflush(stdout);
  ProgramRun run;
  double total = 0;
  for (int runs = 0; runs < 5 && total < 3.0; ++runs) {
    double seconds = 0;
    long peak_kb = 0;
    FILE* measure = popen(command.c_str(), "r");
    if (measure == nullptr || std::fscanf(measure, "%lf %ld", &seconds, &peak_kb) != 2 ||
        pclose(measure) != 0) {
      std::fprintf(stderr, "%s failed\n", exe.c_str());
      std::exit(1);
    }
    run.seconds = runs == 0 ? seconds : std::min(run.seconds, seconds);
    run.peak_kb = std::max(run.peak_kb, peak_kb);
    total += seconds;
  }
  const std::string result_path = dir + "/" + result_name;
  struct stat info {};
  if (stat(result_path.c_str(), &info) == 0) run.result_bytes = info.st_size;
  if (read_result) run.result = read_file(result_path);
  std::string cleanup = "rm -rf '" + dir + "'";
  if (std::system(cleanup.c_str()) != 0) std::perror("cleanup");
  return run;
}

// The measuring side: runs `exe` in `dir` with its console silenced and prints its
// processor time (user and system) and peak resident memory.
int measure(const char* dir, const char* exe) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir) != 0 || !freopen("/dev/null", "w", stdout)) _exit(127);
    execl(exe, exe, nullptr);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
  std::printf("%f %ld\n", seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

struct ProgramCase {
  const char* program;
  const char* input_name;
  const char* result_name;
  const char* collection;  // its name in the table
  std::string whole;       // the graphs of the fast run over the collection
  std::string slice;       // the graphs both programs run, for the ratio
  const char* slice_name;  // which graphs the slice holds
  const char* reference;   // "literal" or "unbounded"
};

// Where the fast programs are: this build's folder unless --programs names another.
std::string fast_programs = PROGRAM_DIR;

void bench_program(const std::string& bin, const ProgramCase& c) {
  const std::string fast_program = fast_programs + "/" + c.program;
  ProgramRun fast = run_program(fast_program, c.input_name, c.whole, c.result_name);
  ProgramRun fast_slice = run_program(fast_program, c.input_name, c.slice, c.result_name);
  ProgramRun slow =
      run_program(bin + "/" + c.program + "_" + c.reference, c.input_name, c.slice, c.result_name);
  const int graphs = records_in(c.whole);
  const double fast_per_graph = fast.seconds / graphs;
  const double slow_per_graph = slow.seconds / records_in(c.slice);
  std::printf(
      "  %-13s %-9s fast: %5d graphs %7.2f s, %8.3f ms/graph, %8.1f graphs/s, peak %6ld KB"
      " | %s: fast %7.3f s, %s %8.2f s (%9.3f ms/graph, peak %7ld KB):"
      " %5.0fx on these graphs, %5.0fx per graph, output %s\n",
      c.program, c.collection, graphs, fast.seconds, 1000 * fast_per_graph, 1 / fast_per_graph,
      fast.peak_kb, c.slice_name, fast_slice.seconds, c.reference, slow.seconds,
      1000 * slow_per_graph, slow.peak_kb, slow.seconds / fast_slice.seconds,
      slow_per_graph / fast_per_graph,
      fast_slice.result == slow.result ? "identical" : "DIFFERENT");
  if (fast_slice.result != slow.result) std::exit(1);
}

// The records of a collection numbered 1, 2, ... whose numbers are listed, in list order.
std::string records_numbered(const std::string& collection, const std::vector<int>& numbers) {
  std::string picked;
  for (int k : numbers) picked += record_range(collection, k, k);
  return picked;
}

// 40 snarks on 30 vertices drawn at random once: the slice of the all-choices ratio.
const std::vector<int> PICK40 = {10206, 20205, 18001, 5711,  21372, 3934,  23743, 19631,
                                 20609, 8572,  4699,  14965, 24764, 8780,  8258,  18440,
                                 11294, 3964,  4521,  1655,  13132, 16640, 28269, 3484,
                                 22330, 11893, 8762,  25679, 18484, 5992,  23556, 11057,
                                 17495, 19822, 1152,  5268,  18286, 13057, 22900, 3602};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--measure") == 0) return measure(argv[2], argv[3]);
  bool quick = false;
  std::set<std::string> sections;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else if (std::strcmp(argv[i], "--programs") == 0 && i + 1 < argc) {
      fast_programs = argv[++i];
    } else {
      sections.insert(argv[i]);
    }
  }
  if (sections.empty()) sections = {"searches", "programs", "larger"};
  const std::string bin = PROGRAM_DIR;
  const std::string graphs = std::string(SOURCE_DIR) + "/tests/data/graphs/";
  const std::string s26 = read_file(graphs + "snarks_26.c");
  const std::string s28 = read_file(graphs + "snarks_28.c");
  const std::string s30 = import_graph6(bin, "s30_c4.g6");
  const std::string s36 = import_graph6(bin, "s36_c4.g6");

  if (sections.count("searches") != 0) {
    bench_single_searches("22-vertex reduced graphs (two-fork choices of 30-vertex snarks)",
                          search_graphs(s30, 2, quick ? 600 : 3000), quick ? 10 : 40, LITERAL);
    bench_single_searches("28-vertex reduced graphs (two-fork choices of 36-vertex snarks)",
                          search_graphs(s36, 2, quick ? 600 : 3000), quick ? 100 : 400, UNBOUNDED);
    bench_single_searches("32-vertex reduced graphs (one-fork choices of 36-vertex snarks)",
                          search_graphs(s36, 1, quick ? 100 : 1000), quick ? 10 : 40, UNBOUNDED);
  }

  auto whole = [](const std::string& c, int count) {
    return count > 0 ? first_records(c, count) : c;
  };
  if (sections.count("programs") != 0) {
    std::printf(
        "Whole programs on the snarks of 26 to 30 vertices: the fast one over the "
        "collection, then both on the same graphs (the literal output must be identical)\n");
    const ProgramCase cases[] = {
        {"cyclesearch1", "s26_c4.c", "s26_c4_dom.c", "snarks26", s26,
         record_range(s26, 1, quick ? 20 : 280), quick ? "graphs 1-20" : "graphs 1-280", "literal"},
        {"cyclesearch2", "s30_c4.c", "s30_c4_dom.c", "snarks30", whole(s30, quick ? 2000 : 0),
         record_range(s30, 1, quick ? 5 : 40), quick ? "graphs 1-5" : "graphs 1-40", "literal"},
        {"cyclesearch3", "s28_c4.c", "s28_c4_dom.c", "snarks28", s28,
         record_range(s28, quick ? 1101 : 1, quick ? 1200 : 2900),
         quick ? "graphs 1101-1200" : "graphs 1-2900", "literal"},
        {"cyclesearch2x", "s30_26251.c", "s30_26251_dom.c", "snarks30",
         whole(s30, quick ? 200 : 2000), record_range(s30, 1, quick ? 1 : 3),
         quick ? "graph 1" : "graphs 1-3", "literal"},
        {"cyclesearch3x", "s30_26251.c", "s30_26251_dom.c", "snarks30",
         whole(s30, quick ? 500 : 5000), record_range(s30, 1, quick ? 3 : 20),
         quick ? "graphs 1-3" : "graphs 1-20", "literal"},
    };
    for (const auto& c : cases) bench_program(bin, c);
    std::printf("\n");
  }

  if (sections.count("larger") != 0) {
    std::printf(
        "Whole programs on larger snarks (reduced graphs of 24 to 32 vertices): the fast "
        "one over the collection, then fast and unbounded on the same graphs\n");
    const ProgramCase cases[] = {
        {"cyclesearch1", "s26_c4.c", "s26_c4_dom.c", "snarks28", s28, whole(s28, quick ? 100 : 0),
         quick ? "graphs 1-100" : "all graphs", "unbounded"},
        {"cyclesearch2", "s30_c4.c", "s30_c4_dom.c", "snarks36", whole(s36, quick ? 1000 : 0),
         whole(s36, quick ? 100 : 0), quick ? "graphs 1-100" : "all graphs", "unbounded"},
        {"cyclesearch3", "s28_c4.c", "s28_c4_dom.c", "snarks36", whole(s36, quick ? 1000 : 0),
         whole(s36, quick ? 100 : 0), quick ? "graphs 1-100" : "all graphs", "unbounded"},
        {"cyclesearch2x", "s30_26251.c", "s30_26251_dom.c", "snarks36", first_records(s36, 20),
         first_records(s36, quick ? 2 : 20), quick ? "graphs 1-2" : "graphs 1-20", "unbounded"},
        {"cyclesearch3x", "s30_26251.c", "s30_26251_dom.c", "snarks36", first_records(s36, 20),
         first_records(s36, quick ? 2 : 20), quick ? "graphs 1-2" : "graphs 1-20", "unbounded"},
    };
    for (const auto& c : cases) bench_program(bin, c);
    std::printf("\n");
  }

  if (sections.count("all-choices") != 0) {
    std::printf("Every fork pair of the snarks on 30 vertices\n");
    bench_program(bin, {"cyclesearch2x", "s30_26251.c", "s30_26251_dom.c", "pick40",
                        records_numbered(s30, PICK40), records_numbered(s30, PICK40), "the same 40",
                        "literal"});
    ProgramRun all =
        run_program(fast_programs + "/cyclesearch2x", "s30_26251.c", s30, "s30_26251_dom.c", false);
    std::printf(
        "  cyclesearch2x snarks30  fast: %5d graphs %7.2f s, %8.3f ms/graph, peak %6ld KB,"
        " result file %lld bytes\n",
        records_in(s30), all.seconds, 1000 * all.seconds / records_in(s30), all.peak_kb,
        all.result_bytes);
  }
  return 0;
}
