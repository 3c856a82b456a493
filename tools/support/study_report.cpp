/*
 * Tallies the records of a dominating-cycle file into a Study, together with each record's 2DBP
 * block when a pair file was read, and turns the tallies into a text summary and gnuplot scripts.
 * add_record is called once per record in file order and opens and closes graphs as the graph
 * number changes; finish_records closes the last graph. read_protocol takes what a search protocol
 * claims, which protocol_differences later checks against the tallies. write_summary prints the
 * sections in a fixed order, and plots with plot_script builds one script per picture, its
 * terminal chosen by the output format.
 */
#include "study_report.h"

#include <algorithm>
#include <cstdarg>
#include <string_view>

#include "failure.h"
#include "protocol.h"
#include "protocol_reading.h"
#include "text_file.h"

namespace report {
namespace {

// The wordings that read_protocol looks for in a count line to tell a cycle-search protocol from a
// 2DBP protocol.
constexpr std::string_view CYCLE_WORDING = "dominujucich kruznic";
constexpr std::string_view PAIR_WORDING = "dvojic dizjunktnych bipartizujucich pareni";
// Numbers a list shows unless every one is asked for, and numbers to a line.
constexpr std::size_t SHOWN_NUMBERS = 100;
constexpr std::size_t NUMBERS_PER_LINE = 10;
// A distribution with more values than this is shown by its quartiles; the plot shows all.
constexpr std::size_t LISTED_VALUES = 12;
// Labels are padded to this width so that the values line up; a longer label is not cut and pushes
// its value to the right.
constexpr int LABEL_WIDTH = 30;

std::string format(const char* text, ...) __attribute__((format(printf, 1, 2)));
// Text longer than the buffer is cut at 511 characters by vsnprintf.
std::string format(const char* text, ...) {
  char out[512];
  va_list args;
  va_start(args, text);
  std::vsnprintf(out, sizeof out, text, args);
  va_end(args);
  return out;
}

// Only a count of exactly 1 takes the singular; 0 takes the plural.
const char* plural(int64_t count, const char* one, const char* more) {
  return count == 1 ? one : more;
}

// ------------------------------------------------------------------------------ counting

void close_graph(Study& study) {
  // Does nothing when no graph is open, so the first record and a repeated finish_records count no
  // empty graph.
  if (!study.in_graph) return;
  study.in_graph = false;
  ++study.graphs;
  ++study.vertex_counts[study.current_vertices];
  // Keyed by the number of records of the graph that have a cycle.
  ++study.choices_per_graph[study.current_cycles];
  if (study.current_records > 1) study.several_records_per_graph = true;
  if (study.current_cycles == 0) {
    study.without_cycle.push_back(study.current_number);
    return;
  }
  // The per-graph 2DBP tallies are kept only when a pair file is read.
  if (study.pair_file.empty()) return;
  ++study.no_pair_per_graph[study.current_no_pair];
  // A graph with no NoPair block counts as every cycle paired, even when its records carried no
  // blocks. Example: three cycles with two Found and one NoPair go to the some-unpaired list.
  if (study.current_no_pair == 0) {
    ++study.graphs_every_cycle_paired;
  } else if (study.current_found > 0) {
    study.graphs_some_unpaired.push_back(study.current_number);
  } else {
    study.graphs_never_paired.push_back(study.current_number);
  }
}

void open_graph(Study& study, int32_t number, int32_t vertices) {
  // For the first graph `graphs` is still 0, so its number becomes both the lowest and the
  // highest.
  if (study.graphs == 0 || number < study.lowest_number) study.lowest_number = number;
  if (study.graphs == 0 || number > study.highest_number) study.highest_number = number;
  study.in_graph = true;
  study.current_number = number;
  study.current_vertices = vertices;
  study.current_records = study.current_cycles = study.current_found = study.current_no_pair = 0;
}

// The first of pairs_by_length counts cycles with 2DBP and the second counts those without. A
// NoPair block also keeps the block's own number, for comparison with the protocol list, and the
// record's 1-based position, which add_record has already counted.
void add_block(Study& study, int32_t length, const tools::PairBlock& block) {
  switch (block.outcome) {
    case tools::PairOutcome::Found:
      ++study.pair_found;
      ++study.current_found;
      ++study.pairs_by_length[length].first;
      break;
    case tools::PairOutcome::NoPair:
      ++study.no_pair;
      ++study.current_no_pair;
      ++study.pairs_by_length[length].second;
      study.no_pair_labels.push_back(block.number);
      study.no_pair_records.push_back(study.records);
      break;
    case tools::PairOutcome::NoCycle:
      ++study.no_cycle_blocks;
      break;
  }
}

// ------------------------------------------------------------------------------ the text

void row(std::FILE* out, const std::string& label, const std::string& text) {
  std::fprintf(out, "  %-*s%s\n", LABEL_WIDTH, label.c_str(), text.c_str());
}

// Numbers ten to a line under a label; the first hundred unless `every`.
void number_rows(std::FILE* out, const std::string& label, const std::vector<int32_t>& numbers,
                 bool every) {
  // An empty list prints "none" on the label's row.
  if (numbers.empty()) {
    row(out, label, "none");
    return;
  }
  const std::size_t shown = every ? numbers.size() : std::min(numbers.size(), SHOWN_NUMBERS);
  std::string line;
  bool first_line = true;
  for (std::size_t i = 0; i < shown; ++i) {
    if (!line.empty()) line += ' ';
    line += std::to_string(numbers[i]);
    // A row is written after every tenth number and after the last one shown. Example: 23 numbers
    // give rows of 10, 10 and 3; 150 numbers without `every` give ten rows and "... and 50 more".
    if ((i + 1) % NUMBERS_PER_LINE == 0 || i + 1 == shown) {
      row(out, first_line ? label : "", line);
      first_line = false;
      line.clear();
    }
  }
  if (shown < numbers.size()) {
    row(out, "", format("... and %zu more (--all lists every one)", numbers.size() - shown));
  }
}

// The value below which `share` of the counted items lie.
int64_t quantile(const Distribution& distribution, double share) {
  // Returns the first value at which the running count reaches share times the total. Example:
  // counts {1: 2, 3: 1, 7: 1}, total 4; share 0.5 needs 2 and returns 1, share 0.75 needs 3 and
  // returns 3.
  int64_t total = 0;
  for (const auto& [value, count] : distribution) total += count;
  int64_t passed = 0;
  for (const auto& [value, count] : distribution) {
    passed += count;
    if (static_cast<double>(passed) >= share * static_cast<double>(total)) return value;
  }
  // With the shares used here this is reached only for an empty distribution, which gives 0.
  return distribution.empty() ? 0 : distribution.rbegin()->first;
}

// A distribution as "value: count unit" rows, or by its quartiles when it has many values.
void distribution_rows(std::FILE* out, const std::string& label, const Distribution& distribution,
                       const char* one, const char* more) {
  // Up to twelve values are listed one per row, and only the first row carries the label.
  if (distribution.size() <= LISTED_VALUES) {
    bool first = true;
    for (const auto& [value, count] : distribution) {
      row(out, first ? label : "",
          format("%lld: %lld %s", static_cast<long long>(value), static_cast<long long>(count),
                 plural(count, one, more)));
      first = false;
    }
    return;
  }
  row(out, label,
      format("%lld values: lowest %lld, quartiles %lld, %lld, %lld, highest %lld (the plot shows "
             "each)",
             static_cast<long long>(distribution.size()),
             static_cast<long long>(distribution.begin()->first),
             static_cast<long long>(quantile(distribution, 0.25)),
             static_cast<long long>(quantile(distribution, 0.5)),
             static_cast<long long>(quantile(distribution, 0.75)),
             static_cast<long long>(distribution.rbegin()->first)));
}

std::string vertex_text(const Study& study) {
  // Called only when at least one graph was closed, so vertex_counts holds at least one entry.
  if (study.vertex_counts.size() == 1) {
    return format("%lld vertices", static_cast<long long>(study.vertex_counts.begin()->first));
  }
  return format("%lld to %lld vertices", static_cast<long long>(study.vertex_counts.begin()->first),
                static_cast<long long>(study.vertex_counts.rbegin()->first));
}

// "28 (2 off the cycle)" when every graph has the same vertex count, else "28".
std::string length_text(const Study& study, int64_t length) {
  if (study.vertex_counts.size() != 1) return std::to_string(length);
  // Example: every graph has 30 vertices and the cycle has 28, which gives "28 (2 off the cycle)".
  const int64_t off = study.vertex_counts.begin()->first - length;
  return format("%lld (%lld off the cycle)", static_cast<long long>(length),
                static_cast<long long>(off));
}

void cycle_section(std::FILE* out, const Study& study) {
  std::fprintf(out, "Dominating cycles: %s\n", study.cycle_file.c_str());
  row(out, "records",
      study.several_records_per_graph ? format("%lld, one for every fork choice that gave a cycle",
                                               static_cast<long long>(study.records))
                                      : std::to_string(study.records));
  // The rows below need at least one graph.
  if (study.graphs == 0) return;
  row(out, "graphs",
      format("%lld (graph numbers %d to %d, %s)", static_cast<long long>(study.graphs),
             study.lowest_number, study.highest_number, vertex_text(study).c_str()));
  // Graphs with a cycle are the graphs that are not in the without-cycle list.
  row(out, "with a cycle",
      std::to_string(study.graphs - static_cast<int64_t>(study.without_cycle.size())));
  row(out, "without a cycle", std::to_string(study.without_cycle.size()));
  if (study.several_records_per_graph) {
    distribution_rows(out, "fork choices with a cycle", study.choices_per_graph, "graph", "graphs");
  }
  bool first = true;
  for (const auto& [length, count] : study.cycle_lengths) {
    row(out, first ? "cycle lengths" : "",
        format("%s: %lld %s", length_text(study, length).c_str(), static_cast<long long>(count),
               plural(count, "cycle", "cycles")));
    first = false;
  }
  // The check line is printed only when some record had a cycle.
  if (study.cycles == 0) return;
  if (study.not_dominating.empty()) {
    row(out, "checked", "every cycle is a dominating cycle of its graph");
  } else {
    std::string positions;
    // Only the first ten record positions are named; for 12 such records the line ends in " ...".
    for (std::size_t i = 0; i < study.not_dominating.size() && i < NUMBERS_PER_LINE; ++i) {
      positions += ' ';
      positions += std::to_string(study.not_dominating[i]);
    }
    row(out, "checked",
        format("%zu %s not a dominating cycle of %s graph: record%s%s%s",
               study.not_dominating.size(),
               plural(static_cast<int64_t>(study.not_dominating.size()), "is", "are"),
               plural(static_cast<int64_t>(study.not_dominating.size()), "its", "their"),
               plural(static_cast<int64_t>(study.not_dominating.size()), "", "s"),
               positions.c_str(), study.not_dominating.size() > NUMBERS_PER_LINE ? " ..." : ""));
  }
}

void pair_section(std::FILE* out, const Study& study) {
  std::fprintf(out, "\n2DBP: %s\n", study.pair_file.c_str());
  // Printed as the record count, on the rule that a pair file holds one block per record.
  row(out, "blocks", format("%lld, one for every record", static_cast<long long>(study.records)));
  row(out, "2DBP found",
      format("%lld %s", static_cast<long long>(study.pair_found),
             plural(study.pair_found, "cycle", "cycles")));
  row(out, "no 2DBP",
      format("%lld %s", static_cast<long long>(study.no_pair),
             plural(study.no_pair, "cycle", "cycles")));
  row(out, "no cycle",
      format("%lld %s", static_cast<long long>(study.no_cycle_blocks),
             plural(study.no_cycle_blocks, "record", "records")));
  bool first = true;
  for (const auto& [length, counts] : study.pairs_by_length) {
    row(out, first ? "by cycle length" : "",
        format("%s: %lld with 2DBP, %lld without", length_text(study, length).c_str(),
               static_cast<long long>(counts.first), static_cast<long long>(counts.second)));
    first = false;
  }
  // The per-graph rows are printed only when some graph had several records.
  if (!study.several_records_per_graph) return;
  row(out, "graphs with a cycle",
      format("%lld with 2DBP for every cycle, %zu for some, %zu for none",
             static_cast<long long>(study.graphs_every_cycle_paired),
             study.graphs_some_unpaired.size(), study.graphs_never_paired.size()));
  distribution_rows(out, "cycles without 2DBP", study.no_pair_per_graph, "graph", "graphs");
}

// What a protocol claims against what the files hold; an empty text when they agree.
std::string protocol_differences(const Study& study, const Protocol& protocol) {
  std::string differences;
  // Each disagreement is appended to the text, separated from the previous one by "; ".
  auto compare = [&](const char* what, int64_t claimed, int64_t held) {
    if (claimed != held) {
      differences +=
          format("%s%s %lld in the protocol, %lld in the file", differences.empty() ? "" : "; ",
                 what, static_cast<long long>(claimed), static_cast<long long>(held));
    }
  };
  if (protocol.kind == ProtocolKind::Cycles) {
    compare("found", protocol.found, study.cycles);
    compare("not found", protocol.unfound, static_cast<int64_t>(study.without_cycle.size()));
    // The all-choices searches list nothing; the others list the graphs without a cycle.
    if (!protocol.listed.empty() && protocol.listed != study.without_cycle) {
      differences += std::string(differences.empty() ? "" : "; ") +
                     "its list is not the graphs without a cycle";
    }
  } else {
    // pairsearchx counts the records without a cycle as found.
    const int64_t found = protocol.found == study.pair_found + study.no_cycle_blocks
                              ? study.pair_found + study.no_cycle_blocks
                              : study.pair_found;
    compare("found", protocol.found, found);
    compare("not found", protocol.unfound, study.no_pair);
    // The protocol list must equal the NoPair block numbers exactly, in the same order.
    if (protocol.listed != study.no_pair_labels) {
      differences +=
          std::string(differences.empty() ? "" : "; ") + "its list is not the blocks without 2DBP";
    }
  }
  return differences;
}

void protocol_section(std::FILE* out, const Study& study, const Protocol& protocol) {
  const bool cycles = protocol.kind == ProtocolKind::Cycles;
  std::fprintf(out, "\nProtocol: %s (%s)\n", protocol.name.c_str(),
               cycles ? "dominating-cycle search" : "2DBP search");
  // A protocol without a count line shows only how many numbers it listed, and it is not compared
  // with any file.
  if (!protocol.complete) {
    row(out, "incomplete", "no count line: the run stopped before its end");
    row(out, "listed so far", std::to_string(protocol.listed.size()));
    return;
  }
  row(out, "found, not found", format("%d, %d", protocol.found, protocol.unfound));
  row(out, "listed", std::to_string(protocol.listed.size()));
  // A negative value stands for a missing time line. Larger values are capped at INT32_MAX before
  // they are formatted.
  row(out, "elapsed time",
      protocol.hundredths < 0 ? "no time line"
                              : graphtext::elapsed_time_text(static_cast<int32_t>(
                                    std::min<int64_t>(protocol.hundredths, INT32_MAX))));
  const std::string& compared = cycles ? study.cycle_file : study.pair_file;
  // The comparison is made only when the file this protocol describes was read.
  if (compared.empty()) return;
  const std::string differences = protocol_differences(study, protocol);
  row(out, differences.empty() ? "agrees with" : "differs from",
      differences.empty() ? compared : compared + ": " + differences);
}

void result_section(std::FILE* out, const Study& study, bool every_number) {
  std::fprintf(out, "\nGraphs without a result\n");
  number_rows(out, "without a dominating cycle", study.without_cycle, every_number);
  if (study.pair_file.empty()) return;
  // With one record per graph, a graph of the never-paired list is one whose single cycle has no
  // 2DBP.
  if (!study.several_records_per_graph) {
    number_rows(out, "cycle without 2DBP", study.graphs_never_paired, every_number);
    return;
  }
  number_rows(out, "no cycle with 2DBP", study.graphs_never_paired, every_number);
  number_rows(out, "some cycles without 2DBP", study.graphs_some_unpaired, every_number);
  std::vector<int32_t> records;
  // The record positions are narrowed to int32_t so that number_rows can list them.
  for (int64_t position : study.no_pair_records) records.push_back(static_cast<int32_t>(position));
  number_rows(out, "records without 2DBP", records, every_number);
}

// ------------------------------------------------------------------------------ plots

// A text in gnuplot's single quotes.
std::string quoted(const std::string& text) {
  // Gnuplot writes a quote inside single quotes as two quotes. Example: it's becomes 'it''s'.
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("''") : std::string(1, c);
  return q + "'";
}

// The smallest step of 1, 2 or 5 times a power of ten that cuts 0..highest into at most
// ten: whole numbers on a count axis.
int64_t count_step(int64_t highest) {
  // Example: highest 37 tries 1, 2 and 5 and returns 5; highest 130 returns 20; highest 0 returns
  // 1.
  for (int64_t scale = 1;; scale *= 10) {
    for (int64_t step : {scale, 2 * scale, 5 * scale}) {
      if (highest <= 10 * step) return step;
    }
  }
}

// Titles, axes and the count axis for counts up to `highest`.
void style_plot(std::string& script, const std::string& title, const char* x, const char* y,
                int64_t highest) {
  const int64_t step = count_step(highest);
  script += "set title ";
  script += quoted(title);
  script += '\n';
  script += format("set xlabel '%s'\nset ylabel '%s'\nset ytics %lld\n", x, y,
                   static_cast<long long>(step));
  script +=
      "set style fill solid 0.85 border rgb 'black'\nset grid ytics\nset yrange [0:*]\nset key top "
      "left\n";
}

int64_t highest_count(const Distribution& distribution) {
  int64_t highest = 0;
  for (const auto& [value, count] : distribution) highest = std::max(highest, count);
  return highest;
}

// Bars of a distribution over its values: a box for every value, or for every bin of
// 2, 5, 10, ... values when they spread over more than 40, so that the bars stay readable.
void value_bars(std::string& script, const std::string& title, const char* x, const char* y,
                const Distribution& distribution, const char* block, const char* colour) {
  // The distribution must not be empty. Example: values from 3 to 92 span 90, so the bins are
  // count_step(45) = 5 values wide.
  const int64_t span = distribution.rbegin()->first - distribution.begin()->first + 1;
  const int64_t bin = span <= 40 ? 1 : count_step(span / 2);
  Distribution bins;
  for (const auto& [value, count] : distribution) {
    // Floor division also for negative values: with bins of 5, value 7 goes to 5 and value -3 goes
    // to -5.
    bins[value >= 0 ? value / bin * bin : -((-value + bin - 1) / bin) * bin] += count;
  }
  const std::string axis =
      bin == 1 ? std::string(x) : format("%s (bins of %lld)", x, static_cast<long long>(bin));
  style_plot(script, title, axis.c_str(), y, highest_count(bins));
  // The bars go into an inline gnuplot data block named by `block`.
  script += format("$%s << EOD\n", block);
  for (const auto& [start, count] : bins) {
    // Each box is centred on its bin, so the bin 5..9 is drawn at 7.
    script += format("%g %lld\n", static_cast<double>(start) + static_cast<double>(bin - 1) / 2,
                     static_cast<long long>(count));
  }
  script += "EOD\n";
  // A bin of room is left at each end. Example: bins starting at 0 and 45 with width 5 give the
  // range [-5:54].
  const int64_t lowest = bins.begin()->first - bin;
  const int64_t highest = bins.rbegin()->first + 2 * bin - 1;
  script +=
      format("set boxwidth %g absolute\nset xrange [%lld:%lld]\nset xtics %lld\n",
             0.8 * static_cast<double>(bin), static_cast<long long>(lowest),
             static_cast<long long>(highest), static_cast<long long>(count_step(highest - lowest)));
  script += format("plot $%s using 1:2 with boxes lc rgb '%s' notitle\n", block, colour);
}

}  // namespace

void add_record(Study& study, int32_t number, int32_t vertices, int32_t length, bool dominating,
                const tools::PairBlock* block) {
  // A graph's records must be consecutive: a number that differs from the open graph's closes that
  // graph, so a number that comes back later is counted as a new graph.
  if (!study.in_graph || number != study.current_number) {
    close_graph(study);
    open_graph(study, number, vertices);
  }
  ++study.records;
  ++study.current_records;
  if (length > 0) {
    ++study.cycles;
    ++study.current_cycles;
    ++study.cycle_lengths[length];
    // Keeps the record's 1-based position, because `records` has already been counted.
    if (!dominating) study.not_dominating.push_back(study.records);
  }
  // `block` is null when no pair file is read.
  if (block != nullptr) add_block(study, length, *block);
}

// Must follow the last record, or the last graph is never counted.
void finish_records(Study& study) { close_graph(study); }

Protocol read_protocol(const char* name) {
  Protocol protocol;
  protocol.name = name;
  graphtext::TextReader file;
  file.open(name);
  // Collects the listed numbers up to the count line; a file without a count line leaves the
  // protocol incomplete.
  const auto count_line =
      tools::read_unfound_list(file, [&](int32_t number) { protocol.listed.push_back(number); });
  if (!count_line) return protocol;
  if (count_line->text.find(CYCLE_WORDING) != std::string_view::npos) {
    protocol.kind = ProtocolKind::Cycles;
  } else if (count_line->text.find(PAIR_WORDING) != std::string_view::npos) {
    protocol.kind = ProtocolKind::Pairs;
  } else {
    // A count line with neither wording is reported through graphtext::fail.
    graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                    "\"%s\", line %d: the count line names neither dominating cycles nor 2DBP",
                    name, count_line->line);
  }
  protocol.complete = true;
  protocol.found = tools::count_line_found(file, *count_line);
  protocol.unfound = tools::count_line_unfound(file, *count_line);
  // The time line is read only if something follows the count line.
  if (!file.at_end()) protocol.hundredths = tools::read_time_line(file);
  file.close();
  return protocol;
}

// The sections come in this order: cycles, then 2DBP when a pair file was read, then each
// protocol, then the graph lists when there was any graph.
void write_summary(std::FILE* out, const Study& study, bool every_number) {
  cycle_section(out, study);
  if (!study.pair_file.empty()) pair_section(out, study);
  for (const Protocol& protocol : study.protocols) protocol_section(out, study, protocol);
  if (study.graphs > 0) result_section(out, study, every_number);
}

namespace {

// The cycle lengths, stacked by 2DBP outcome when a 2DBP file was read. The cycles without
// 2DBP get a panel of their own below, on a scale of their own, with their counts on the
// bars: next to thousands of cycles with 2DBP a handful without would not show.
std::string cycle_length_plot(const Study& study) {
  std::string script;
  // The second panel is drawn only when a pair file was read and at least one cycle lacks 2DBP.
  const bool panel = !study.pair_file.empty() && study.no_pair > 0;
  if (panel) script += "set multiplot layout 2,1\n";
  style_plot(script, study.title + ": cycle lengths", "cycle length (vertices)", "cycles",
             highest_count(study.cycle_lengths));
  script += "$lengths << EOD\n";
  int64_t highest_no_pair = 0;
  for (const auto& [length, count] : study.cycle_lengths) {
    const auto pairs = study.pairs_by_length.find(length);
    const int64_t found = pairs == study.pairs_by_length.end() ? 0 : pairs->second.first;
    const int64_t no_pair = pairs == study.pairs_by_length.end() ? 0 : pairs->second.second;
    highest_no_pair = std::max(highest_no_pair, no_pair);
    // Each data row is the length, all cycles, cycles with 2DBP and cycles without; columns 3 and
    // 4 are stacked, and column 2 is used when there is no pair file.
    script += format("%lld %lld %lld %lld\n", static_cast<long long>(length),
                     static_cast<long long>(count), static_cast<long long>(found),
                     static_cast<long long>(no_pair));
  }
  script += "EOD\nset style data histograms\nset style histogram rowstacked\nset boxwidth 0.7\n";
  if (study.pair_file.empty()) {
    return script + format("plot $lengths using 2:xtic(1) lc rgb '#4c72b0' title 'cycles (%lld)'\n",
                           static_cast<long long>(study.cycles));
  }
  script += format(
      "plot $lengths using 3:xtic(1) lc rgb '#4c72b0' title 'with 2DBP (%lld)', "
      "'' using 4 lc rgb '#c44e52' title 'without 2DBP (%lld)'\n",
      static_cast<long long>(study.pair_found), static_cast<long long>(study.no_pair));
  if (!panel) return script;
  style_plot(script, study.title + ": cycles without 2DBP", "cycle length (vertices)", "cycles",
             highest_no_pair);
  // Room above the highest bar for its count.
  const int64_t top = highest_no_pair + highest_no_pair / 4 + 1;
  // Example: a highest bar of 8 gives a top of 8 + 2 + 1 = 11.
  script += format("set yrange [0:%lld]\n", static_cast<long long>(top));
  // Column 0, the row index, puts each label over its histogram bar; a zero count gets an empty
  // label.
  return script +
         "plot $lengths using 4:xtic(1) lc rgb '#c44e52' notitle, "
         "'' using 0:4:(column(4) > 0 ? sprintf('%d', column(4)) : '') with labels offset 0,0.7 "
         "notitle\n"
         "unset multiplot\n";
}

}  // namespace

std::vector<Plot> plots(const Study& study, const std::string& prefix) {
  std::vector<Plot> plots;
  // The cycle-length plot is made only when some record had a cycle, and the per-graph plots only
  // when graphs had several records.
  if (!study.cycle_lengths.empty())
    plots.push_back({prefix + "-cycle-lengths", cycle_length_plot(study)});
  if (study.several_records_per_graph) {
    std::string& script = plots.emplace_back(Plot{prefix + "-fork-choices", ""}).commands;
    value_bars(script, study.title + ": fork choices with a dominating cycle, per graph",
               "fork choices with a cycle", "graphs", study.choices_per_graph, "choices",
               "#4c72b0");
  }
  if (study.several_records_per_graph && !study.no_pair_per_graph.empty()) {
    std::string& script = plots.emplace_back(Plot{prefix + "-cycles-without-2dbp", ""}).commands;
    value_bars(script, study.title + ": cycles without 2DBP, per graph", "cycles without 2DBP",
               "graphs", study.no_pair_per_graph, "unpaired", "#c44e52");
  }
  return plots;
}

std::string plot_script(const Plot& plot, std::string_view format) {
  // Screen sizes for PNG and SVG; the PDF is made for a printed column 8 cm wide, its
  // text 7 pt at that size. Two panels get twice the height.
  const bool panels = plot.commands.find("set multiplot") != std::string::npos;
  std::string script;
  // The mode noenhanced makes gnuplot print characters such as underscores in titles as they are.
  // Any format other than png or svg gets the PDF terminal.
  if (format == "png") {
    script = panels ? "set terminal pngcairo noenhanced size 900,900 font 'Sans,11'\n"
                    : "set terminal pngcairo noenhanced size 900,560 font 'Sans,11'\n";
  } else if (format == "svg") {
    script = panels ? "set terminal svg noenhanced size 900,900 dynamic font 'Sans,11'\n"
                    : "set terminal svg noenhanced size 900,560 dynamic font 'Sans,11'\n";
  } else {
    script = panels
                 ? "set terminal pdfcairo noenhanced size 8cm,9cm font 'Sans,7' linewidth 0.5\n"
                 : "set terminal pdfcairo noenhanced size 8cm,5.5cm font 'Sans,7' linewidth 0.5\n";
  }
  // No file named: the picture goes to standard output.
  script += "set output\n";
  return script + plot.commands;
}

}  // namespace report
