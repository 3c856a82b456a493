// Times the 2DBP search against the literal reference in one run:
//
//  1. find_pair per graph on fixed graphs without a pair (the literal search must
//     rule out all 3^N candidates), N = 10..27; the literal one up to N = 15;
//  2. the programs' driver over three files, the whole file with the program's search
//     and a spread sample of it with both searches:
//     - pairsearch over 3000 snarks on 30 vertices with dominating cycles (literal on
//       100 records, about a second each),
//     - pairsearchx over 200 records spread evenly over the all-choices output of
//       cyclesearch2x on all 28399 snarks on 30 vertices (literal on all of them),
//     - pairsearchx over the all-choices output on the first 10 snarks on 36 vertices,
//       3085 records (literal on 20, about 5 s each).
//
// usage: pair_bench [--literal-records K]   (literal on K records of each file; 0: all)
//        pair_bench --literal-per-record FILE  (the literal search's seconds per record of
//        FILE, "-" when a record has more than 15 items; for wide_bench.sh)
//        pair_bench --wide-per-record FILE  (the search past the tables alone on every
//        record of FILE: processor seconds and search nodes)
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "items.h"
#include "literal_search.h"
#include "pair_program.h"
#include "pair_records.h"
#include "search.h"
#include "verdicts.h"
#include "wide_search.h"

namespace {

using bench::Clock;
using bench::read_file;
using bench::seconds_since;
using bench::write_file;

// The records of a dominating-cycle file as texts of seven lines each.
std::vector<std::string> records_of(const std::string& text) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    for (int line = 0; line < 7 && end != std::string::npos; ++line) {
      end = text.find('\n', end);
      if (end != std::string::npos) ++end;
    }
    if (end == std::string::npos) end = text.size();
    records.push_back(text.substr(start, end - start));
    start = end;
  }
  return records;
}

// The program's search with one set of tables for the whole bench, as a run has.
PairResult program_search(const CycleGraph& graph) {
  static const std::unique_ptr<SearchTables> tables = make_search_tables();
  return find_pair(graph, *tables);
}

// Every record of a dominating-cycle file.
std::vector<std::unique_ptr<CycleGraph>> graphs_of(const std::string& path) {
  std::vector<std::unique_ptr<CycleGraph>> graphs;
  graphtext::TextReader file;
  file.open(path.c_str());
  int32_t number = 0;
  while (file.more_records()) {
    graphs.push_back(std::make_unique<CycleGraph>());
    read_cycle_record(file, number, *graphs.back());
  }
  file.close();
  return graphs;
}

// Seconds per call of `search` on G, repeated for at least half a second.
template <class SEARCH>
double seconds_per_search(const CycleGraph& G, SEARCH search) {
  int repeats = 0;
  const Clock::time_point start = Clock::now();
  do {
    search(G);
    ++repeats;
  } while (seconds_since(start) < 0.5);
  return seconds_since(start) / repeats;
}

// Above this the literal search on a graph without a pair takes minutes.
constexpr int MAX_LITERAL_ITEMS = 15;

void bench_no_pair_graphs(const std::string& folder) {
  std::printf("find_pair on graphs without a pair (time per graph)\n");
  std::printf("%4s %4s %12s %12s %12s %9s\n", "N", "n", "candidates", "program", "literal",
              "ratio");
  const std::string path = folder + "/no_pair.c";
  graphtext::TextReader file;
  file.open(path.c_str());
  auto G = std::make_unique<CycleGraph>();
  int32_t number = 0;
  while (file.more_records()) {
    read_cycle_record(file, number, *G);
    const bool found = program_search(*G).found;
    const double fast = seconds_per_search(*G, program_search);
    if (found) std::printf("  (graph %d has a pair!)\n", number);
    if (count_items(*G) > MAX_LITERAL_ITEMS) {
      std::printf("%4d %4d %12.3g %10.2fms %12s %9s\n", count_items(*G), G->vertex_count,
                  std::pow(3.0, count_items(*G)), fast * 1e3, "-", "-");
      continue;
    }
    const Clock::time_point literal_start = Clock::now();
    const bool literal_found = literal::VYHLADAVANIE(*G).found;
    const double literal = seconds_since(literal_start);
    if (literal_found) std::printf("  (graph %d has a pair!)\n", number);
    std::printf("%4d %4d %12lld %10.2fms %10.0fms %8.0fx\n", count_items(*G), G->vertex_count,
                static_cast<long long>(literal::POCET_KANDIDATOV), fast * 1e3, literal * 1e3,
                literal / fast);
  }
  file.close();
}

const PairProgram PAIRSEARCH = {.input = "s30_c4_dom_vyb.c",
                                .result = "s30_c4_2dbp_vyb.c",
                                .protocol = "protokol_vyb.txt",
                                .label = RecordLabel::GraphNumber,
                                .no_cycle_counts_as_found = false};
const PairProgram PAIRSEARCHX = {.input = "s30_26251_dom.c",
                                 .result = "s30_26251_2dbp.c",
                                 .protocol = "protokol_26251.txt",
                                 .label = RecordLabel::Position,
                                 .no_cycle_counts_as_found = true};

// Runs the driver of `program` with `search` over `input` in a scratch folder, its
// console lines sent to /dev/null; returns the elapsed seconds and leaves the result
// file text.
double run_driver(const std::string& input, const PairProgram& program, PairSearch search,
                  std::string* result) {
  char folder[] = "/tmp/pair_bench.XXXXXX";
  if (mkdtemp(folder) == nullptr) std::exit(1);
  const std::string dir = folder;
  write_file(dir + "/" + program.input, input);
  char previous[4096];
  if (getcwd(previous, sizeof previous) == nullptr || chdir(folder) != 0) std::exit(1);
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);

  const Clock::time_point start = Clock::now();
  run_pair_search(program, search);
  const double elapsed = seconds_since(start);

  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(null);
  *result = read_file(dir + "/" + program.result);
  if (chdir(previous) != 0) std::exit(1);
  std::system(("rm -rf '" + dir + "'").c_str());
  return elapsed;
}

// The quickest of five runs of the driver with the program's search.
double quickest_run(const std::string& input, const PairProgram& program, std::string* result) {
  double best = run_driver(input, program, find_pair, result);
  for (int run = 1; run < 5; ++run) {
    const double t = run_driver(input, program, find_pair, result);
    best = t < best ? t : best;
  }
  return best;
}

// The driver over the whole file with the program's search, then over `literal_records`
// records spread evenly over it (all for 0) with both searches, the program's time the
// quickest of five runs. In the sample the
// records are renumbered by position, so the two result files are compared whole.
void bench_file(const std::string& title, const std::string& path, const PairProgram& program,
                int literal_records, bool literal_on_a_record_without_pair = false) {
  const std::string text = read_file(path);
  const std::vector<std::string> records = records_of(text);
  std::string fast_result;
  const double fast_all = quickest_run(text, program, &fast_result);
  std::printf("\n%s: %zu records\n", title.c_str(), records.size());
  std::printf("  program's search, whole file: %.3f s (%.1f us per record)\n", fast_all,
              fast_all * 1e6 / records.size());

  std::string sample = text;
  std::size_t count = records.size();
  std::size_t stride = 1;
  if (literal_records > 0 && static_cast<std::size_t>(literal_records) < records.size()) {
    sample.clear();
    count = 0;
    stride = records.size() / literal_records;
    for (std::size_t r = 0; r < records.size() && count < static_cast<std::size_t>(literal_records);
         r += stride, ++count) {
      sample += records[r];
    }
  }
  std::string fast_sample_result;
  std::string literal_result;
  const double fast_sample = quickest_run(sample, program, &fast_sample_result);
  const double literal = run_driver(sample, program, literal::search, &literal_result);
  std::printf(
      "  on %zu records (every %zu-th): program %.4f s, literal %.1f s (%.2f s per record), "
      "ratio %.0fx%s\n",
      count, stride, fast_sample, literal, literal / count, literal / fast_sample,
      fast_sample_result == literal_result ? "" : "  RESULT FILES DIFFER");
  if (count < records.size()) {
    std::printf("  literal over the whole file, at that ratio: about %.0f min\n",
                fast_all * literal / fast_sample / 60);
  }

  // The records without a pair, where the literal search tries every candidate.
  const std::vector<std::unique_ptr<CycleGraph>> graphs = graphs_of(path);
  double slowest = 0;
  double total = 0;
  const CycleGraph* first = nullptr;
  int without = 0;
  for (const auto& G : graphs) {
    if (G->cycle_length < 1 || program_search(*G).found) continue;
    const double t = seconds_per_search(*G, program_search);
    slowest = t > slowest ? t : slowest;
    total += t;
    if (first == nullptr) first = G.get();
    ++without;
  }
  if (without == 0) return;
  std::printf("  %d records without a pair: find_pair %.3f ms each on average, %.3f ms at most\n",
              without, total * 1e3 / without, slowest * 1e3);
  if (literal_on_a_record_without_pair) {
    const Clock::time_point start = Clock::now();
    literal::VYHLADAVANIE(*first);
    const double t = seconds_since(start);
    std::printf("  literal on the first of them (N = %d, %lld candidates): %.1f s, ratio %.0fx\n",
                count_items(*first), static_cast<long long>(literal::POCET_KANDIDATOV), t,
                t / seconds_per_search(*first, program_search));
  }
}

// The literal search on every record of a file that it finishes in minutes (at most
// MAX_LITERAL_ITEMS items): seconds per record, or "-" when a record has more items.
void literal_per_record(const std::string& path) {
  graphtext::TextReader file;
  file.open(path.c_str());
  auto G = std::make_unique<CycleGraph>();
  int32_t number = 0;
  double total = 0;
  int records = 0;
  while (file.more_records()) {
    read_cycle_record(file, number, *G);
    if (count_items(*G) > MAX_LITERAL_ITEMS) {
      std::printf("-\n");
      return;
    }
    const Clock::time_point start = Clock::now();
    literal::VYHLADAVANIE(*G);
    total += seconds_since(start);
    ++records;
  }
  std::printf("%.4f\n", records > 0 ? total / records : 0.0);
}

// The search past the tables alone on every record of a file that is a dominating cycle
// of a simple cubic graph: processor seconds (which a busy machine inflates less than
// elapsed time) and search nodes per record, then the average and the slowest.
void wide_per_record(const std::string& path) {
  graphtext::TextReader file;
  file.open(path.c_str());
  auto graph = std::make_unique<CycleGraph>();
  auto items = std::make_unique<Items>();
  auto requirements = std::make_unique<Requirements>();
  int32_t number = 0;
  double total = 0;
  double slowest = 0;
  int records = 0;
  std::printf("%8s %4s %6s %10s %10s\n", "graph", "N", "found", "seconds", "nodes");
  while (file.more_records()) {
    read_cycle_record(file, number, *graph);
    prepare_items(*graph, *items);
    if (items->count < 1 || !prepare_requirements(*graph, *items, *requirements)) {
      continue;
    }
    WidePair pair{0, 0};
    WideSearchCounts counts;
    const std::clock_t start = std::clock();
    const bool found = find_first_wide_pair(*items, *requirements, pair, &counts);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("%8d %4d %6s %10.3f %10lld\n", number, items->count, found ? "yes" : "no", seconds,
                static_cast<long long>(counts.nodes));
    total += seconds;
    slowest = seconds > slowest ? seconds : slowest;
    ++records;
  }
  file.close();
  std::printf("%d records: %.3f s on average, %.3f s at most\n", records,
              records > 0 ? total / records : 0.0, slowest);
}

}  // namespace

int main(int argc, char** argv) {
  int literal_records = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--literal-records") == 0 && i + 1 < argc) {
      literal_records = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--literal-per-record") == 0 && i + 1 < argc) {
      literal_per_record(argv[++i]);
      return 0;
    } else if (std::strcmp(argv[i], "--wide-per-record") == 0 && i + 1 < argc) {
      wide_per_record(argv[++i]);
      return 0;
    } else {
      std::fprintf(
          stderr,
          "usage: %s [--literal-records K | --literal-per-record FILE | --wide-per-record FILE]\n",
          argv[0]);
      return 2;
    }
  }
  auto or_default = [literal_records](int k) { return literal_records >= 0 ? literal_records : k; };
  const std::string data = BENCH_DATA_DIR;
  bench_no_pair_graphs(data);
  bench_file("pairsearch, snarks on 30 vertices with a dominating cycle",
             data + "/s30_c4_dom_3000.c", PAIRSEARCH, or_default(100));
  bench_file("pairsearchx, all-choices cycles of the 28399 snarks on 30 vertices, every 27180th",
             data + "/s30_26251_dom_sample.c", PAIRSEARCHX, or_default(0));
  bench_file("pairsearchx, all-choices cycles of the first 10 snarks on 36 vertices",
             data + "/s36_first10_dom.c", PAIRSEARCHX, or_default(20), true);
  return 0;
}
