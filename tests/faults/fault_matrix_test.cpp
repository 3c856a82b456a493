// The fault matrix: every program of the tool chain against every way its files can go
// wrong. Rows are the twelve programs, columns the faults; a cell runs the real program
// in a scratch folder arranged to provoke its fault.
//
// A cell where the fault is a failure checks the exit status, the report, the console
// lines written before the fault and that every result written before it is still in
// its file, whole: it compares with a run on the input cut before the fault, whose files
// (without their closing lines) the failed run must have left exactly. A cell where the
// fault is defined as no failure (a truncated last record read as zeros, blank lines,
// lone CR line ends, character 26, long lines) compares with a run on the input that
// fault is defined to be the same as. A cell that cannot apply says why.
//
// A run that stops before its first whole record leaves every output as an earlier run
// left it; a run that stops later leaves its outputs ending with whole records.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e.h"

namespace {

using e2e::Files;

// ---------------------------------------------------------------- text of the inputs

// The lines of `text`, each with its own line end (LF, CR LF or a lone CR).
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool end =
        text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    if (end) {
      lines.push_back(text.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string joined(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && i < parts.size(); ++i) text += parts[i];
  return text;
}

// Records of a fixed number of lines.
std::vector<std::string> records_of(const std::string& text, int lines_per_record) {
  std::vector<std::string> lines = lines_of(text);
  std::vector<std::string> records;
  for (std::size_t i = 0; i < lines.size(); i += lines_per_record) {
    records.push_back(joined(lines, i, i + lines_per_record));
  }
  return records;
}

std::string without_line_end(const std::string& line) {
  std::size_t end = line.find_first_of("\r\n");
  return end == std::string::npos ? line : line.substr(0, end);
}

// `text` with line `line` (from 1) of record `record` (from 1) changed by `change`,
// which sees the line without its line end.
std::string with_line(const std::string& text, int lines_per_record, int record, int line,
                      const std::function<std::string(const std::string&)>& change) {
  std::vector<std::string> lines = lines_of(text);
  std::size_t at = static_cast<std::size_t>((record - 1) * lines_per_record + line - 1);
  std::string bare = without_line_end(lines.at(at));
  lines[at] = change(bare) + lines[at].substr(bare.size());
  return joined(lines, 0, lines.size());
}

// The file cut in the middle of line `line` of its last record, without a line end.
std::string cut_in_last_record(const std::string& text, int lines_per_record, int line) {
  std::vector<std::string> lines = lines_of(text);
  std::size_t first = (records_of(text, lines_per_record).size() - 1) * lines_per_record;
  std::size_t at = first + line - 1;
  std::string bare = without_line_end(lines.at(at));
  return joined(lines, 0, at) + bare.substr(0, bare.size() / 2);
}

std::string without_last_line(const std::string& text) {
  std::vector<std::string> lines = lines_of(text);
  return joined(lines, 0, lines.size() - 1);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string data(const std::string& relative) { return e2e::test_data(relative); }

// Collection records picked by their position (from 1) in a file of tests/data/graphs.
std::string collection(const std::string& file, const std::vector<int>& positions) {
  std::vector<std::string> records = records_of(data("graphs/" + file), 4);
  std::string text;
  for (int p : positions) text += records.at(p - 1);
  return text;
}

// ---------------------------------------------------------------- the programs

bool is_cycle_search(const std::string& name) { return name.rfind("cyclesearch", 0) == 0; }
bool is_pair_search(const std::string& name) { return name.rfind("pairsearch", 0) == 0; }

// What the failure report leaves of an output beside the records: a protocol has no
// count and time lines (and no closing line end), the verifier's report no closing line.
enum class Tail { None, Protocol, Report };

struct Output {
  std::string name;
  Tail tail = Tail::None;
};

struct Program {
  std::string name;
  Files inputs;                      // small valid inputs
  std::string record_input;          // the input the record faults go into
  int lines_per_record = 1;          // of record_input
  int bad_line = 1;                  // line of a record whose first token is spoiled
  std::string missing_input;         // the input taken away (the last one opened)
  std::vector<Output> outputs;       // in the order of creation
  bool outputs_in_sequence = false;  // each output closed before the next is created
  int status = 0;                    // the exit status of a run on its inputs without a fault
  // The command line that names every file by its default name (graphsplit's parts by
  // their prefix, the mergers' inputs as operands).
  std::vector<std::string> file_args;
};

// Text of an output once its closing lines, written only at a normal end, are taken away.
std::string without_closing_lines(const std::string& text, Tail tail) {
  if (tail == Tail::Report) {
    return replaced(text, "Vsetky grafy maju platne dominujuce kruznice.\r\n", "");
  }
  if (tail == Tail::None) return text;
  std::size_t count_line = text.rfind("Bolo najdenych ");
  if (count_line == std::string::npos) return text;
  std::string list = text.substr(0, count_line);
  // The closing line end ends a partly filled list line, or stands alone after a full one.
  if (list.size() >= 2 && list.compare(list.size() - 2, 2, "\r\n") == 0)
    list.resize(list.size() - 2);
  return list;
}

const std::string LOGMERGE_1 =
    e2e::crlf({"11 12 13 14 15 16 17 18 19 20", "21 22",
               "Bolo najdenych 5 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych 12",
               "Trvalo to celkovo: 00:30:00.50"});
const std::string LOGMERGE_2 = e2e::crlf(
    {"", "Bolo najdenych 7 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych 0",
     "Trvalo to celkovo: 01:45:10.60"});
const std::string LOGMERGE_3 = e2e::crlf(
    {"31 32 33", "Bolo najdenych 0 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych 3",
     "Trvalo to celkovo: 00:00:00.00"});

const std::string FOUR_DOM = data("tools/four_dom.c");
const std::string FOUR_DOM_BROKEN = data("tools/four_dom_broken.c");
// Records 1002 (its cycle repeats a vertex) and 1004 (its cycle is cut short) fail, the
// others pass.
const std::string MIXED_DOM =
    joined(records_of(FOUR_DOM_BROKEN, 7), 0, 2) + joined(records_of(FOUR_DOM, 7), 2, 4);
const std::string PICK_PROTOCOL =
    e2e::crlf({"1001 1002 1004", "Bolo najdenych 1 dominujucich kruznic, nebolo najdenych 3",
               "Trvalo to celkovo: 00:00:01.00"});

const std::string PAIRMERGE_1 = data("import/s26_first3_2dbp.c");
const std::string PAIRMERGE_2 = e2e::crlf(
    {"4", "Dominujuca kruznica: (0)", "Pre tento graf nie je najdena dominujuca kruznica.", ""});
const std::string PAIRMERGE_3 = e2e::crlf(
    {"5", "Dominujuca kruznica: (0)", "Pre tento graf nie je najdena dominujuca kruznica.", ""});

Program cycle_search(const std::string& name, const std::string& input, const std::string& result,
                     const std::string& protocol, const std::string& graphs) {
  return Program{.name = name,
                 .inputs = {{input, graphs}},
                 .record_input = input,
                 .lines_per_record = 4,
                 .bad_line = 3,
                 .missing_input = input,
                 .outputs = {{result}, {protocol, Tail::Protocol}},
                 .file_args = {"-i", input, "-o", result, "-p", protocol}};
}

Program pair_search(const std::string& name, const std::string& input, const std::string& result,
                    const std::string& protocol) {
  return Program{.name = name,
                 .inputs = {{input, data("pairsearch/s30_snarks_3.c")}},
                 .record_input = input,
                 .lines_per_record = 7,
                 .bad_line = 3,
                 .missing_input = input,
                 .outputs = {{result}, {protocol, Tail::Protocol}},
                 .file_args = {"-i", input, "-o", result, "-p", protocol}};
}

std::vector<Output> split_parts() {
  std::vector<Output> parts;
  for (int part = 1; part <= 29; ++part)
    parts.push_back({"s30_c4_dom_" + std::to_string(part) + ".c"});
  return parts;
}

const std::map<std::string, Program>& programs() {
  static const std::map<std::string, Program> all = [] {
    std::vector<Program> list = {
        cycle_search("cyclesearch1", "s26_c4.c", "s26_c4_dom.c", "protokol.txt",
                     collection("cubic_g5_14.c", {1, 2, 3, 4})),
        cycle_search("cyclesearch2", "s30_c4.c", "s30_c4_dom.c", "protokol.txt",
                     collection("cubic_g5_14.c", {1, 2, 3, 4})),
        cycle_search("cyclesearch2x", "s30_26251.c", "s30_26251_dom.c", "protokol_26251.txt",
                     collection("cubic_g5_14.c", {1, 2, 3, 4})),
        cycle_search("cyclesearch3", "s28_c4.c", "s28_c4_dom.c", "protokol.txt",
                     collection("snarks_26.c", {1, 2, 3, 4})),
        cycle_search("cyclesearch3x", "s30_26251.c", "s30_26251_dom.c", "protokol_26251.txt",
                     collection("snarks_26.c", {5, 1}) + collection("cubic_g5_14.c", {1}) +
                         collection("snarks_26.c", {2})),
        pair_search("pairsearch", "s30_c4_dom_vyb.c", "s30_c4_2dbp_vyb.c", "protokol_vyb.txt"),
        pair_search("pairsearchx", "s30_26251_dom.c", "s30_26251_2dbp.c", "protokol_26251.txt"),
        Program{.name = "cyclecheck",
                .inputs = {{"s30_26251_dom.c", MIXED_DOM}},
                .record_input = "s30_26251_dom.c",
                .lines_per_record = 7,
                .bad_line = 3,
                .missing_input = "s30_26251_dom.c",
                .outputs = {{"protokol.txt", Tail::Report}},
                .status = 1,  // not every cycle is valid
                .file_args = {"-i", "s30_26251_dom.c", "-p", "protokol.txt"}},
        Program{
            .name = "graphpick",
            .inputs = {{"protokol.txt", PICK_PROTOCOL}, {"s30_c4_dom.c", FOUR_DOM}},
            .record_input = "s30_c4_dom.c",
            .lines_per_record = 7,
            .bad_line = 1,
            .missing_input = "s30_c4_dom.c",
            .outputs = {{"s30_c4_dom_vyb.c"}},
            .file_args = {"-p", "protokol.txt", "-i", "s30_c4_dom.c", "-o", "s30_c4_dom_vyb.c"}},
        Program{.name = "graphsplit",
                .inputs = {{"s30_c4_dom.c", FOUR_DOM}},
                .record_input = "s30_c4_dom.c",
                .lines_per_record = 7,
                .missing_input = "s30_c4_dom.c",
                .outputs = split_parts(),
                .outputs_in_sequence = true,
                .file_args = {"-i", "s30_c4_dom.c", "--prefix", "s30_c4_dom"}},
        Program{.name = "logmerge",
                .inputs = {{"protokol_1.txt", LOGMERGE_1},
                           {"protokol_2.txt", LOGMERGE_2},
                           {"protokol_3.txt", LOGMERGE_3}},
                .record_input = "protokol_1.txt",
                .missing_input = "protokol_3.txt",
                .outputs = {{"protokol.txt", Tail::Protocol}},
                .file_args = {"-o", "protokol.txt", "protokol_1.txt", "protokol_2.txt",
                              "protokol_3.txt"}},
        Program{.name = "pairmerge",
                .inputs = {{"s28_c4_2dbp_1.c", PAIRMERGE_1},
                           {"s28_c4_2dbp_2.c", PAIRMERGE_2},
                           {"s28_c4_2dbp_3.c", PAIRMERGE_3}},
                .record_input = "s28_c4_2dbp_1.c",
                .missing_input = "s28_c4_2dbp_3.c",
                .outputs = {{"s28_c4_2dbp.c"}},
                .file_args = {"-o", "s28_c4_2dbp.c", "s28_c4_2dbp_1.c", "s28_c4_2dbp_2.c",
                              "s28_c4_2dbp_3.c"}},
    };
    std::map<std::string, Program> by_name;
    for (Program& p : list) by_name[p.name] = p;
    return by_name;
  }();
  return all;
}

// ---------------------------------------------------------------- running a cell

// How a scratch folder is spoiled before the run, beside its input files.
using Arrangement = std::function<void(const e2e::Scratch&)>;

// `settle` runs after the program, while the folder is still there.
e2e::Run run_in_scratch(const std::string& program, const Files& inputs,
                        const Arrangement& arrange = {}, const std::vector<std::string>& args = {},
                        const e2e::RunSetting& setting = {}, const Arrangement& settle = {}) {
  e2e::Scratch scratch;
  for (const auto& [name, bytes] : inputs) scratch.write(name, bytes);
  if (arrange) arrange(scratch);
  e2e::Run run = scratch.run(program, args, "", setting);
  if (settle) settle(scratch);
  for (const auto& [name, bytes] : inputs) run.files.erase(name);  // outputs only
  return run;
}

Arrangement symlink_to(const std::string& name, const std::string& target) {
  return [=](const e2e::Scratch& s) {
    ASSERT_EQ(::symlink(target.c_str(), s.file(name).c_str()), 0) << name;
  };
}

constexpr const char* KERNEL_READ_ONLY_FILE = "/sys/kernel/notes";

Arrangement directory_named(const std::string& name) {
  return [=](const e2e::Scratch& s) { ASSERT_EQ(::mkdir(s.file(name).c_str(), 0755), 0) << name; };
}

struct Expectation {
  // Own: `check` looks at the run itself.
  enum class Kind { Failure, Same, Own } kind = Kind::Same;
  int code = 0;  // the exit status of the run (and of a Same reference run)
  // The run compared with; without one, `outputs` are the files expected.
  std::optional<Files> reference{};
  Files outputs{};
  // Failure with a reference: the outputs equal the reference's without their closing
  // lines; when not exact (a write that fails only at the end) each output lies between
  // that and the reference's whole file.
  bool exact = true;
  std::optional<std::set<std::string>> present{};  // outputs left, when not all the reference's
  std::vector<std::string> trace{};                // Failure: texts the report's trace must hold
  // Same: in the run's outputs the first text stands where the reference has the second.
  std::optional<std::pair<std::string, std::string>> in_place_of{};
  std::function<void(const Program&, const e2e::Run&)> check{};
};

Expectation failure(int code, Files outputs) {
  return {.kind = Expectation::Kind::Failure, .code = code, .outputs = std::move(outputs)};
}
Expectation failure_after(int code, Files reference) {
  return {.kind = Expectation::Kind::Failure, .code = code, .reference = std::move(reference)};
}
Expectation same_as(Files reference) {
  return {.kind = Expectation::Kind::Same, .reference = std::move(reference)};
}

struct Cell {
  std::string program{};
  std::string fault{};
  std::string not_applicable{};  // why the fault cannot arise for this program
  Files inputs{};
  Arrangement arrange{};
  Expectation expect{};
  std::vector<std::string> args{};
  e2e::RunSetting setting{};
  Arrangement settle{};  // after the run, in its folder
  // Builds the cell when it runs (from a run of the program).
  std::function<Cell(const Program&)> built_when_run{};
};

void PrintTo(const Cell& cell, std::ostream* os) { *os << cell.program << " / " << cell.fault; }

Tail tail_of(const Program& p, const std::string& output) {
  for (const Output& o : p.outputs) {
    if (o.name == output) return o.tail;
  }
  return Tail::None;
}

// Names the first difference instead of printing whole files.
void expect_same_text(const std::string& got, const std::string& want, const std::string& what) {
  if (got == want) return;
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  std::size_t from = at < 40 ? 0 : at - 40;
  ADD_FAILURE() << what << ": " << got.size() << " bytes instead of " << want.size()
                << ", first difference at " << at
                << "\n got: " << ::testing::PrintToString(got.substr(from, 80))
                << "\nwant: " << ::testing::PrintToString(want.substr(from, 80));
}

bool is_prefix(const std::string& prefix, const std::string& text) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// "Runtime error <code> at $<8 hex>", trace lines, an empty line.
void expect_report(const std::string& report, int code) {
  const std::string head = "Runtime error " + std::to_string(code) + " at $";
  ASSERT_TRUE(is_prefix(head, report)) << "not the report of code " << code << ":\n" << report;
  const std::string address = report.substr(head.size(), 10);
  EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), 8u) << report;
  EXPECT_EQ(address.substr(8), "\r\n") << report;
  EXPECT_GE(report.size(), head.size() + 12 + 2);
  EXPECT_EQ(report.substr(report.size() - 4), "\r\n\r\n") << "the report ends with an empty line";
}

// Standard error, a file apart from standard output here, holds a copy of the report (not
// checked under a wrapper such as valgrind, which writes there too).
void expect_report_copy(const e2e::Run& run, const std::string& report) {
  if (std::getenv("E2E_WRAPPER") != nullptr) return;
  EXPECT_EQ(run.err, report) << "standard error";
}

void check_failure(const Program& p, const Cell& cell, const e2e::Run& run) {
  const Expectation& x = cell.expect;
  EXPECT_EQ(run.exit_code, x.code) << run.out;
  for (const std::string& text : x.trace) {
    EXPECT_NE(run.out.find(text), std::string::npos)
        << "the report does not say \"" << text << "\":\n"
        << run.out;
  }
  if (!x.reference) {
    expect_report(run.out, x.code);
    expect_report_copy(run, run.out);
    EXPECT_EQ(run.files, x.outputs);
    return;
  }
  e2e::Run ref = run_in_scratch(p.name, *x.reference);
  ASSERT_EQ(ref.exit_code, p.status) << "the reference run fails:\n" << ref.out;
  // The console lines of the records before the fault, then the report.
  ASSERT_TRUE(is_prefix(ref.out, run.out)) << "console:\n"
                                           << run.out << "\nreference:\n"
                                           << ref.out;
  expect_report(run.out.substr(ref.out.size()), x.code);
  expect_report_copy(run, run.out.substr(ref.out.size()));

  std::set<std::string> present;
  if (x.present) {
    present = *x.present;
  } else {
    for (const auto& [name, bytes] : ref.files) present.insert(name);
  }
  std::set<std::string> left;
  for (const auto& [name, bytes] : run.files) left.insert(name);
  EXPECT_EQ(left, present) << "outputs left by the failed run";

  for (const auto& [name, bytes] : run.files) {
    if (ref.files.count(name) == 0) continue;
    std::string whole = e2e::without_duration(ref.files[name]);
    std::string before = without_closing_lines(whole, tail_of(p, name));
    std::string got = e2e::without_duration(bytes);
    if (x.exact) {
      expect_same_text(got, before, name);
    } else {
      EXPECT_TRUE(is_prefix(before, got) && is_prefix(got, whole)) << "in " << name << ":\n" << got;
    }
  }
}

// The same exit status (`code` for both runs), console and outputs as the reference run.
void check_same(const Program& p, const Cell& cell, const e2e::Run& run) {
  const Expectation& x = cell.expect;
  Files expected = x.outputs;
  std::string out;
  if (x.reference) {
    e2e::Run ref = run_in_scratch(p.name, *x.reference);
    ASSERT_EQ(ref.exit_code, x.code) << "the reference run:\n" << ref.out;
    expected = ref.files;
    out = ref.out;
  }
  EXPECT_EQ(run.exit_code, x.code) << run.out;
  expect_same_text(run.out, out, "standard output");
  ASSERT_EQ(run.files.size(), expected.size());
  for (const auto& [name, bytes] : expected) {
    ASSERT_EQ(run.files.count(name), 1u) << "missing " << name;
    std::string got = run.files.at(name);
    if (x.in_place_of) got = replaced(got, x.in_place_of->first, x.in_place_of->second);
    expect_same_text(e2e::without_duration(got), e2e::without_duration(bytes), name);
  }
}

// ---------------------------------------------------------------- the columns

constexpr int BAD_RECORD = 3;  // the record that carries a bad token
constexpr int RECORDS_BEFORE_26 = 2;

Files with_input(const Program& p, const std::string& name, const std::string& bytes) {
  Files inputs = p.inputs;
  inputs[name] = bytes;
  return inputs;
}
Files with_record_input(const Program& p, const std::string& bytes) {
  return with_input(p, p.record_input, bytes);
}
const std::string& record_input(const Program& p) { return p.inputs.at(p.record_input); }

// A file of an earlier run under every output name.
Files earlier_outputs(const Program& p) {
  Files files;
  for (const Output& o : p.outputs) files[o.name] = "from an earlier run\r\n";
  return files;
}

Arrangement write_files(const Files& files) {
  return [=](const e2e::Scratch& s) {
    for (const auto& [name, bytes] : files) s.write(name, bytes);
  };
}

// The outputs of an earlier run stay as they were: every input is opened before any
// output is created, so a run started in the wrong folder destroys nothing.
Cell missing_input(const Program& p) {
  Files inputs = p.inputs;
  inputs.erase(p.missing_input);
  return {.inputs = inputs,
          .arrange = write_files(earlier_outputs(p)),
          .expect = failure(2, earlier_outputs(p))};
}

// The first output's name leads into a directory that does not exist.
Cell missing_directory(const Program& p) {
  return {.inputs = p.inputs,
          .arrange = symlink_to(p.outputs.front().name, "gone/" + p.outputs.front().name),
          .expect = failure(3, {})};
}

// The first output is a file of an earlier run that may not be written: it keeps its
// bytes. Permissions do not stop the superuser, so then the name leads to a file of the
// kernel's that nobody may write.
Cell output_read_only(const Program& p) {
  const std::string name = p.outputs.front().name;
  const std::string old = "from an earlier run\r\n";
  if (::geteuid() != 0) {
    return {.inputs = p.inputs,
            .arrange =
                [=](const e2e::Scratch& s) {
                  s.write(name, old);
                  ASSERT_EQ(::chmod(s.file(name).c_str(), 0444), 0);
                },
            .expect = failure(5, {{name, old}})};
  }
  if (::access(KERNEL_READ_ONLY_FILE, F_OK) != 0)
    return {.not_applicable = std::string("no ") + KERNEL_READ_ONLY_FILE};
  // The folder's listing reads the kernel's file through the name: it is unchanged.
  return {.inputs = p.inputs,
          .arrange = symlink_to(name, KERNEL_READ_ONLY_FILE),
          .expect = failure(5, {{name, e2e::read_file(KERNEL_READ_ONLY_FILE)}})};
}

// The last output is a directory: every output is opened before anything is written, so
// the run stops at once, and the outputs it made before are gone again.
Cell output_not_creatable(const Program& p) {
  return {.inputs = p.inputs,
          .arrange = directory_named(p.outputs.back().name),
          .expect = failure(5, {})};
}

// The last output is a file of an earlier run that may not be written (see
// output_read_only): every other output keeps what the earlier run left in it.
Cell output_read_only_keeps_others(const Program& p) {
  const std::string name = p.outputs.back().name;
  Files earlier = earlier_outputs(p);
  Files left = earlier;
  Arrangement protect;
  if (::geteuid() != 0) {
    protect = [=](const e2e::Scratch& s) { ASSERT_EQ(::chmod(s.file(name).c_str(), 0444), 0); };
  } else {
    if (::access(KERNEL_READ_ONLY_FILE, F_OK) != 0)
      return {.not_applicable = std::string("no ") + KERNEL_READ_ONLY_FILE};
    earlier.erase(name);
    left[name] = e2e::read_file(KERNEL_READ_ONLY_FILE);
    protect = symlink_to(name, KERNEL_READ_ONLY_FILE);
  }
  return {.inputs = p.inputs,
          .arrange =
              [=](const e2e::Scratch& s) {
                write_files(earlier)(s);
                protect(s);
              },
          .expect = failure(5, left)};
}

// The first output leads to a full disk. Its writes are buffered, so the failure may come
// only when it is flushed at its close; the other files are flushed before the report.
Cell write_fails(const Program& p) {
  Expectation x = failure_after(28, p.inputs);
  x.exact = false;
  std::set<std::string> others;
  for (std::size_t i = 1; i < p.outputs.size() && !p.outputs_in_sequence; ++i)
    others.insert(p.outputs[i].name);
  x.present = others;
  return {
      .inputs = p.inputs, .arrange = symlink_to(p.outputs.front().name, "/dev/full"), .expect = x};
}

std::string spoil_first_token(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  return line.substr(0, at) + "x" + line.substr(at);
}

// Record 3 carries a token that is not a number: the run stops there, with records 1 and
// 2 done as in a run on them alone.
Cell bad_number(const Program& p) {
  const std::string& text = record_input(p);
  std::string bad = with_line(text, p.lines_per_record, BAD_RECORD, p.bad_line, spoil_first_token);
  std::string before = joined(records_of(text, p.lines_per_record), 0, BAD_RECORD - 1);
  return {.inputs = with_record_input(p, bad),
          .expect = failure_after(106, with_record_input(p, before))};
}

// Record 3 with a typo in its first neighbour row: vertex 1's first neighbour becomes a
// vertex that does not list vertex 1. The run stops there, as for a bad number.
Cell not_simple_cubic(const Program& p) {
  const std::string& text = record_input(p);
  const int first_row = p.lines_per_record == 4 ? 2 : 3;
  std::vector<std::string> lines =
      lines_of(records_of(text, p.lines_per_record).at(BAD_RECORD - 1));
  std::set<std::string> listed_by_1 = {"1"};
  for (int k = 0; k < 3; ++k) {
    std::string row = without_line_end(lines.at(first_row - 1 + k));
    std::size_t start = row.find_first_not_of(" \t");
    listed_by_1.insert(row.substr(start, row.find_first_of(" \t", start) - start));
  }
  int other = 2;
  while (listed_by_1.count(std::to_string(other)) > 0) ++other;
  std::string bad =
      with_line(text, p.lines_per_record, BAD_RECORD, first_row, [&](const std::string& row) {
        std::size_t start = row.find_first_not_of(" \t");
        return row.substr(0, start) + std::to_string(other) +
               row.substr(row.find_first_of(" \t", start));
      });
  std::string before = joined(records_of(text, p.lines_per_record), 0, BAD_RECORD - 1);
  return {.inputs = with_record_input(p, bad),
          .expect = failure_after(106, with_record_input(p, before))};
}

// Line 6 of record 3 gives one vertex fewer than line 7 lists: the record is not one of
// a cycle of that length, and the run stops there.
Cell cycle_line_longer_than_length(const Program& p) {
  const std::string& text = record_input(p);
  std::string bad = with_line(text, 7, BAD_RECORD, 6, [](const std::string& line) {
    return std::to_string(std::stoi(line) - 1);
  });
  std::string before = joined(records_of(text, 7), 0, BAD_RECORD - 1);
  return {.inputs = with_record_input(p, bad),
          .expect = failure_after(106, with_record_input(p, before))};
}

Cell blank_lines_only(const Program& p) {
  return {.inputs = with_record_input(p, "\r\n \t\r\n\r\n\n\r\n"),
          .expect = same_as(with_record_input(p, ""))};
}

Cell lone_cr(const Program& p) {
  return {.inputs = with_record_input(p, replaced(record_input(p), "\r\n", "\r")),
          .expect = same_as(p.inputs)};
}

// Character 26 after record 2 ends the file there, whatever follows it.
Cell code_26(const Program& p) {
  std::vector<std::string> records = records_of(record_input(p), p.lines_per_record);
  std::string before = joined(records, 0, RECORDS_BEFORE_26);
  std::string after = joined(records, RECORDS_BEFORE_26, records.size());
  return {.inputs = with_record_input(p, before + "\x1a" + after),
          .expect = same_as(with_record_input(p, before))};
}

// A simple cubic graph with a dominating cycle of more items than the verdict tables take:
// the Moebius ladder on 56 vertices, the cycle 1..56 with the 28 chords v, v + 28.
std::string ladder_record(int number) {
  const int n = 56;
  std::vector<std::string> lines = {std::to_string(number), std::to_string(n), "", "", ""};
  for (int v = 1; v <= n; ++v) {
    lines[2] += std::to_string(v == 1 ? n : v - 1) + " ";
    lines[3] += std::to_string(v == n ? 1 : v + 1) + " ";
    lines[4] += std::to_string((v + n / 2 - 1) % n + 1) + " ";
  }
  lines.push_back(std::to_string(n));
  lines.emplace_back();
  for (int v = 1; v <= n; ++v) lines.back() += std::to_string(v) + " ";
  return e2e::crlf(lines);
}

// Record 3 leaves 28 items, more than the verdict tables take: it is searched like any
// other (a pair is found), and the run ends normally.
Cell many_items(const Program& p) {
  std::vector<std::string> records = records_of(record_input(p), p.lines_per_record);
  std::string before = joined(records, 0, BAD_RECORD - 1);
  std::string after = joined(records, BAD_RECORD, records.size());
  Expectation x{.kind = Expectation::Kind::Own};
  x.check = [](const Program& program, const e2e::Run& run) {
    EXPECT_EQ(run.exit_code, 0) << run.out;
    const std::string label = program.name == "pairsearchx" ? "3" : "50";
    EXPECT_NE(run.out.find("\n" + label + " Boli najdene 2DBP pre tuto dominujucu kruznicu.\r\n"),
              std::string::npos)
        << run.out;
    std::string cycle = "Dominujuca kruznica: (56)";
    for (int v = 1; v <= 56; ++v) cycle += " " + std::to_string(v);
    const std::string& result = run.files.at(program.outputs.front().name);
    EXPECT_NE(result.find("\r\n" + label + "\r\n" + cycle + "\r\nPrve bipartizujuce parenie:\r\n"),
              std::string::npos)
        << result;
  };
  return {.inputs = with_record_input(p, before + ladder_record(50) + after), .expect = x};
}

std::string padded(const std::string& line) { return line + std::string(300, ' '); }
std::string indented(const std::string& line) { return std::string(300, ' ') + line; }
std::string with_long_text(const std::string& line) { return line + " " + std::string(300, 'z'); }
std::string long_row(const std::string& line) { return line + std::string(300, '7'); }

struct LineChange {
  int record, line;
  std::string (*change)(const std::string&);
};

// Lines made longer than 255 characters by what the reading skips: the same run.
Cell long_lines_read_as_numbers(const Program& p, const std::vector<LineChange>& changes) {
  std::string text = record_input(p);
  for (const LineChange& c : changes)
    text = with_line(text, p.lines_per_record, c.record, c.line, c.change);
  return {.inputs = with_record_input(p, text), .expect = same_as(p.inputs)};
}

// A line copied as text is copied whole: the outputs are those of the input without the
// long line, with the long line in its place.
Cell long_lines_copied(const Program& p, int line,
                       std::string (*change)(const std::string&) = long_row) {
  std::string text = record_input(p);
  std::string longer = with_line(text, p.lines_per_record, 2, line, change);
  Expectation x = same_as(p.inputs);
  std::string original =
      without_line_end(lines_of(text).at((2 - 1) * p.lines_per_record + line - 1));
  x.in_place_of = {change(original), original};
  return {.inputs = with_record_input(p, longer), .expect = x};
}

// "--help" and "-h" tell what the program reads and writes and end with status 0; a
// command line the program cannot use gives the usage on standard error, saying what is
// wrong, and status 2. No file is touched either way.
Cell with_arguments(const Program& p, const std::vector<std::string>& args,
                    const std::string& says) {
  Expectation x{.kind = Expectation::Kind::Own};
  Files before = earlier_outputs(p);
  before.insert(p.inputs.begin(), p.inputs.end());
  const bool help = says.empty();
  x.check = [=](const Program& program, const e2e::Run& run) {
    Files left = run.files;
    for (const auto& [name, bytes] : program.inputs) left[name] = bytes;
    EXPECT_EQ(left, before) << "files touched";
    const std::string usage = "Usage: " + program.name;
    if (help) {
      EXPECT_EQ(run.exit_code, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out.rfind(usage, 0), 0u) << run.out;
      for (const auto& [name, bytes] : program.inputs)
        EXPECT_NE(run.out.find(name), std::string::npos) << name;
      for (const std::string& name : {program.outputs.front().name, program.outputs.back().name}) {
        EXPECT_NE(run.out.find(name), std::string::npos) << name;
      }
    } else {
      EXPECT_EQ(run.exit_code, 2) << run.out;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind(program.name + ": " + says + "\n" + usage, 0), 0u) << run.err;
    }
  };
  return {
      .inputs = p.inputs, .arrange = write_files(earlier_outputs(p)), .expect = x, .args = args};
}

// ---------------------------------------------------------------- files named by options

const std::map<std::string, std::string> LONG_OPTION = {
    {"-i", "--input"}, {"-o", "--output"}, {"-p", "--protocol"}};

// The program's command line that names every file (p.file_args) with each name passed
// through `rename`; with `long_form` every option as "--name=VALUE".
std::vector<std::string> file_args_renamed(
    const Program& p, const std::function<std::string(const std::string&)>& rename,
    bool long_form = false) {
  std::vector<std::string> args;
  for (std::size_t i = 0; i < p.file_args.size(); ++i) {
    const std::string& arg = p.file_args[i];
    if (arg.front() != '-') {
      args.push_back(rename(arg));
    } else if (long_form) {
      const auto long_name = LONG_OPTION.find(arg);
      args.push_back((long_name == LONG_OPTION.end() ? arg : long_name->second) + "=" +
                     rename(p.file_args.at(++i)));
    } else {
      args.push_back(arg);
      args.push_back(rename(p.file_args.at(++i)));
    }
  }
  return args;
}

// Inputs go to the folder "in", the first output (graphsplit's parts) to "out", a second
// output to "log": a program then writes into two folders other than its own.
std::string folder_of_output(const Program& p, const std::string& name) {
  return name == p.outputs.front().name || p.outputs_in_sequence ? "out/" : "log/";
}

// The file names of file_args moved to those folders (a prefix of parts counts as the
// first output).
std::function<std::string(const std::string&)> into_folders(const Program& p) {
  return [p](const std::string& name) {
    if (p.inputs.count(name) > 0) return "in/" + name;
    for (const Output& o : p.outputs) {
      if (o.name == name) return folder_of_output(p, name) + name;
    }
    return "out/" + name;
  };
}

// The folders "in", "out" and "log" with the inputs in "in".
Arrangement make_folders(const Program& p, const Files& earlier = {}) {
  return [=](const e2e::Scratch& s) {
    for (const char* folder : {"in", "out", "log"})
      ASSERT_EQ(::mkdir(s.file(folder).c_str(), 0755), 0) << folder;
    for (const auto& [name, bytes] : p.inputs) s.write("in/" + name, bytes);
    for (const auto& [name, bytes] : earlier) s.write(name, bytes);
  };
}

// Every regular file of the folders "in", "out" and "log", by its name from the scratch
// folder; kept where a check looks at it after the run.
struct FolderFiles {
  Files files;
  std::string scratch;
};

std::vector<std::string> regular_files_in(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st {};
    const std::string name = entry->d_name;
    if (::stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

Arrangement collect_folders(const std::shared_ptr<FolderFiles>& into) {
  return [into](const e2e::Scratch& s) {
    into->scratch = s.path();
    for (const char* folder : {"in", "out", "log"}) {
      for (const std::string& name : regular_files_in(s.file(folder))) {
        into->files[std::string(folder) + "/" + name] = s.read(std::string(folder) + "/" + name);
      }
    }
  };
}

// The files named by options, in other folders than the program's own, with the options
// in short or long form: the run writes there exactly what the run on the default names
// writes in its folder, prints the same and leaves its own folder empty.
Cell files_in_other_folders(const Program& p, bool long_form) {
  auto left = std::make_shared<FolderFiles>();
  Expectation x{.kind = Expectation::Kind::Own};
  x.check = [left](const Program& program, const e2e::Run& run) {
    e2e::Run ref = run_in_scratch(program.name, program.inputs);
    EXPECT_EQ(run.exit_code, ref.exit_code) << run.out;
    expect_same_text(run.out, ref.out, "standard output");
    EXPECT_EQ(run.files, Files{}) << "files written in the program's own folder";
    Files expected;
    for (const auto& [name, bytes] : program.inputs) expected["in/" + name] = bytes;
    for (const auto& [name, bytes] : ref.files)
      expected[folder_of_output(program, name) + name] = bytes;
    std::set<std::string> got_names;
    std::set<std::string> expected_names;
    for (const auto& [name, bytes] : left->files) got_names.insert(name);
    for (const auto& [name, bytes] : expected) expected_names.insert(name);
    ASSERT_EQ(got_names, expected_names);
    for (const auto& [name, bytes] : expected) {
      expect_same_text(e2e::without_duration(left->files.at(name)), e2e::without_duration(bytes),
                       name);
    }
  };
  return {.arrange = make_folders(p),
          .expect = x,
          .args = file_args_renamed(p, into_folders(p), long_form),
          .settle = collect_folders(left)};
}

// Every file named by its default name through the options: the run without options.
Cell default_names_given(const Program& p) {
  return {.inputs = p.inputs, .expect = same_as(p.inputs), .args = p.file_args};
}

// The record input named by the options under the name of the first output (of part 1,
// for graphsplit): refused with code 5 before anything is written, the input whole.
Cell output_names_an_input(const Program& p) {
  const std::string output = p.outputs.front().name;
  Files inputs = p.inputs;
  inputs.erase(p.record_input);
  inputs[output] = record_input(p);
  Expectation x = failure(5, {});
  x.trace = {"output \"" + output + "\" is the same file as input \"" + output + "\""};
  const std::string bytes = record_input(p);
  return {.inputs = inputs,
          .expect = x,
          .args = file_args_renamed(
              p, [&](const std::string& name) { return name == p.record_input ? output : name; }),
          .settle = [=](const e2e::Scratch& s) {
            EXPECT_EQ(s.read(output), bytes) << "the input was changed";
          }};
}

// Both outputs named alike ("./x" and "x"): refused with code 5 before anything is
// written; the files of an earlier run stay as they were.
Cell two_outputs_one_file(const Program& p) {
  if (p.outputs.size() != 2 || p.outputs_in_sequence) return {.not_applicable = "names one output"};
  const std::string first = p.outputs.front().name;
  const std::string second = p.outputs.back().name;
  Expectation x = failure(5, earlier_outputs(p));
  x.trace = {"output \"./" + first + "\" is the same file as output \"" + first + "\""};
  return {.inputs = p.inputs,
          .arrange = write_files(earlier_outputs(p)),
          .expect = x,
          .args = file_args_renamed(
              p, [=](const std::string& name) { return name == second ? "./" + first : name; })};
}

// Another run holds the folder of the last output named by the options (the lock covers
// every folder the program writes to, not only its own): the run stops at once with code
// 11 naming that folder and makes no file.
Cell output_folder_in_use(const Program& p) {
  struct Holder {
    int lock = -1;
    std::string folder;
  };
  auto holder = std::make_shared<Holder>();
  auto left = std::make_shared<FolderFiles>();
  const std::string folder = folder_of_output(p, p.outputs.back().name);
  Expectation x{.kind = Expectation::Kind::Own};
  x.check = [=](const Program& program, const e2e::Run& run) {
    EXPECT_EQ(run.exit_code, 11) << run.out;
    expect_report(run.out, 11);
    expect_report_copy(run, run.out);
    EXPECT_NE(run.out.find("the folder \"" + holder->folder + "\" is in use"), std::string::npos)
        << run.out;
    Files expected;
    for (const auto& [name, bytes] : program.inputs) expected["in/" + name] = bytes;
    EXPECT_EQ(left->files, expected) << "files made";
  };
  return {.arrange =
              [=](const e2e::Scratch& s) {
                make_folders(p)(s);
                holder->folder = s.file(folder.substr(0, folder.size() - 1));
                holder->lock = ::open(holder->folder.c_str(), O_RDONLY | O_DIRECTORY);
                ASSERT_GE(holder->lock, 0);
                ASSERT_EQ(::flock(holder->lock, LOCK_EX), 0);
              },
          .expect = x,
          .args = file_args_renamed(p, into_folders(p)),
          .settle =
              [=](const e2e::Scratch& s) {
                ::close(holder->lock);
                collect_folders(left)(s);
              }};
}

// Started with descriptors 0, 1 and 2 closed, the program writes the files of a plain
// run: no file it opens takes the place of standard output and gets the console lines.
Cell standard_descriptors_closed(const Program& p) {
  Expectation x{.kind = Expectation::Kind::Own};
  x.check = [](const Program& program, const e2e::Run& run) {
    e2e::Run ref = run_in_scratch(program.name, program.inputs);
    EXPECT_EQ(run.exit_code, ref.exit_code);
    ASSERT_EQ(run.files.size(), ref.files.size());
    for (const auto& [name, bytes] : ref.files) {
      ASSERT_EQ(run.files.count(name), 1u) << "missing " << name;
      expect_same_text(e2e::without_duration(run.files.at(name)), e2e::without_duration(bytes),
                       name);
    }
  };
  return {.inputs = p.inputs, .expect = x, .setting = {.standard_descriptors_closed = true}};
}

// Under a file-size limit of 50 bytes the write that passes it fails with the failure
// report (code 27, EFBIG) instead of a silent end by SIGXFSZ; what was written before it
// stays, up to its last whole record.
Cell file_size_limit(const Program& p) {
  constexpr long LIMIT = 50;
  Expectation x{.kind = Expectation::Kind::Own};
  x.check = [](const Program& program, const e2e::Run& run) {
    EXPECT_EQ(run.exit_code, 27) << run.out;
    std::size_t report = run.out.find("Runtime error ");
    ASSERT_NE(report, std::string::npos) << run.out;
    expect_report(run.out.substr(report), 27);
    e2e::Run ref = run_in_scratch(program.name, program.inputs);
    bool cut = false;
    for (const auto& [name, bytes] : run.files) {
      EXPECT_LE(bytes.size(), static_cast<std::size_t>(LIMIT)) << name;
      const std::string whole = ref.files.count(name) ? ref.files.at(name) : "";
      EXPECT_TRUE(is_prefix(bytes, whole)) << name << ":\n" << bytes;
      cut = cut || bytes.size() < whole.size();
    }
    EXPECT_TRUE(cut) << "no output met the limit";
  };
  return {.inputs = p.inputs, .expect = x, .setting = {.file_size_limit = LIMIT}};
}

// A directory under the name of the record input is refused when it is opened, with code
// 5 (access denied), before any output is created: earlier outputs stay.
Cell input_is_directory(const Program& p) {
  Files inputs = p.inputs;
  inputs.erase(p.record_input);
  const Files earlier = earlier_outputs(p);
  return {.inputs = inputs,
          .arrange =
              [=](const e2e::Scratch& s) {
                write_files(earlier)(s);
                ASSERT_EQ(::mkdir(s.file(p.record_input).c_str(), 0755), 0);
              },
          .expect = failure(5, earlier)};
}

// The record input is a FIFO that another process fills: it is read as a stream, once,
// front to back, and the run is that on the plain file. The writer gives up after a
// minute if the program never opens the FIFO.
Cell input_is_fifo(const Program& p) {
  Files inputs = p.inputs;
  const std::string bytes = inputs.at(p.record_input);
  inputs.erase(p.record_input);
  Expectation x = same_as(p.inputs);
  return {.inputs = inputs,
          .arrange =
              [=](const e2e::Scratch& s) {
                const std::string fifo = s.file(p.record_input);
                ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
                std::thread([fifo, bytes] {
                  int fd = -1;
                  for (int tries = 0; fd < 0 && tries < 60000; ++tries) {
                    fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // ENXIO: no reader yet
                    if (fd < 0) ::usleep(1000);
                  }
                  if (fd < 0) return;
                  ::fcntl(fd, F_SETFL, 0);
                  for (std::size_t done = 0; done < bytes.size();) {
                    ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
                    if (wrote <= 0) break;
                    done += static_cast<std::size_t>(wrote);
                  }
                  ::close(fd);
                }).detach();
              },
          .expect = x};
}

// The length of the first whole record of an output: a dominating-cycle record (7 lines),
// a 2DBP block (up to its empty line), a line of a report or a merged file, a list entry
// of a protocol.
std::size_t first_record_size(const Program& p, const std::string& text) {
  if (p.name == "logmerge") return text.find(' ', 1);
  if (is_pair_search(p.name)) return text.find("\r\n\r\n") + 4;
  if (p.name == "cyclecheck" || p.name == "pairmerge") return text.find("\r\n") + 2;
  return joined(lines_of(text), 0, 7).size();
}

// A file-size limit that falls inside the second record of the first output (inside the
// first, when it has one only): the write fails with the report (27, EFBIG), and the file
// is cut back to its first record (to nothing), so that no record is left torn. The other
// outputs end with whole records too.
Cell short_write_built(const Program& p) {
  e2e::Run ref = run_in_scratch(p.name, p.inputs);
  const std::string first = ref.files.at(p.outputs.front().name);
  std::size_t record = first_record_size(p, first);
  std::size_t limit = record / 2;
  if (record < first.size()) {
    limit = record + first_record_size(p, first.substr(record)) / 2;
  } else {
    record = 0;
  }
  // A wrapper (valgrind) writes files of its own before the program starts, longer than
  // a limit inside a short first line: it would end by SIGXFSZ before the program runs.
  if (std::getenv("E2E_WRAPPER") != nullptr && limit < 128) {
    return {.not_applicable = "a limit of " + std::to_string(limit) + " bytes under a wrapper"};
  }
  Expectation x{.kind = Expectation::Kind::Own};
  x.check = [=](const Program& program, const e2e::Run& run) {
    EXPECT_EQ(run.exit_code, 27) << run.out;
    const std::size_t report = run.out.find("Runtime error ");
    ASSERT_NE(report, std::string::npos) << run.out;
    expect_report(run.out.substr(report), 27);
    expect_same_text(run.files.at(program.outputs.front().name), first.substr(0, record),
                     program.outputs.front().name);
    for (const auto& [name, bytes] : run.files) {
      const std::string whole = e2e::without_duration(ref.files.at(name));
      EXPECT_TRUE(is_prefix(bytes, without_closing_lines(whole, tail_of(program, name))))
          << name << ":\n"
          << bytes;
    }
  };
  return {
      .inputs = p.inputs, .expect = x, .setting = {.file_size_limit = static_cast<long>(limit)}};
}

// The limit follows from a run of the program: made when the cell runs, not for every
// test process that lists the cells.
Cell short_write(const Program&) { return {.built_when_run = short_write_built}; }

// Earlier outputs and a first record the program refuses: nothing of the earlier run is
// lost.
Cell first_record_refused(const Program& p) {
  const std::string& text = record_input(p);
  std::string bad = with_line(text, p.lines_per_record, 1, p.bad_line, spoil_first_token);
  return {.inputs = with_record_input(p, bad),
          .arrange = write_files(earlier_outputs(p)),
          .expect = failure(106, earlier_outputs(p))};
}

// The first output's name leads to the record input (a symbolic or a hard link): refused
// with code 5 before anything is written, the input whole.
Cell output_linked_to_input(const Program& p, bool hard) {
  const std::string output = p.outputs.front().name;
  Expectation x = failure(5, {{output, record_input(p)}});
  x.trace = {"output \"" + output + "\" is the same file as input \"" + p.record_input + "\""};
  return {.inputs = p.inputs,
          .arrange =
              [=](const e2e::Scratch& s) {
                if (hard) {
                  ASSERT_EQ(::link(s.file(p.record_input).c_str(), s.file(output).c_str()), 0);
                } else {
                  ASSERT_EQ(::symlink(p.record_input.c_str(), s.file(output).c_str()), 0);
                }
              },
          .expect = x};
}

// A run of the program holds the folder (it waits for its record input, a FIFO, which the
// test opens only once that run has it open: the lock is taken before any input). A
// second run started there, which finds the input as a plain file in place of the FIFO,
// stops at once with code 11 naming the folder and touches no file; the first, fed
// afterwards, writes what a run alone writes.
Cell second_run_in_the_same_folder(const Program& p) {
  struct Holder {
    std::optional<e2e::Started> first;
    int feed = -1;
    std::string folder;
  };
  auto holder = std::make_shared<Holder>();
  Files inputs = p.inputs;
  inputs.erase(p.record_input);
  const Files earlier = earlier_outputs(p);
  Expectation x{.kind = Expectation::Kind::Own};
  x.check = [=](const Program&, const e2e::Run& second) {
    EXPECT_EQ(second.exit_code, 11) << second.out;
    expect_report(second.out, 11);
    EXPECT_NE(second.out.find("the folder \"" + holder->folder + "\" is in use"), std::string::npos)
        << second.out;
    for (const auto& [name, bytes] : earlier) {
      EXPECT_EQ(second.files.count(name) ? second.files.at(name) : "<gone>", bytes) << name;
    }
  };
  Arrangement feed_the_first = [=](const e2e::Scratch&) {
    ASSERT_TRUE(holder->first.has_value() && holder->feed >= 0);
    const std::string& bytes = record_input(p);
    EXPECT_EQ(::write(holder->feed, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
    ::close(holder->feed);
    e2e::Run first = holder->first->wait();
    e2e::Run alone = run_in_scratch(p.name, p.inputs);
    // cyclecheck ends with 1 on an input where some record holds no cycle.
    EXPECT_EQ(first.exit_code, alone.exit_code) << first.out;
    EXPECT_EQ(first.out, alone.out);
    for (const auto& [name, text] : alone.files) {
      ASSERT_EQ(first.files.count(name), 1u) << name;
      expect_same_text(e2e::without_duration(first.files.at(name)), e2e::without_duration(text),
                       name);
    }
  };
  return {.inputs = inputs,
          .arrange =
              [=](const e2e::Scratch& s) {
                write_files(earlier)(s);
                const std::string fifo = s.file(p.record_input);
                ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
                holder->folder = s.path();
                holder->first.emplace(s.start(p.name));
                // The FIFO opens for writing once the run has opened it for reading.
                while ((holder->feed = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
                  ASSERT_EQ(errno, ENXIO);
                  ASSERT_FALSE(holder->first->ended())
                      << "the first run ended before it opened its input";
                  ::usleep(1000);
                }
                ::fcntl(holder->feed, F_SETFL, 0);
                // The first run holds the FIFO open; a second one would read the file.
                s.write(p.record_input + ".plain", record_input(p));
                ASSERT_EQ(::rename(s.file(p.record_input + ".plain").c_str(), fifo.c_str()), 0);
              },
          .expect = x,
          .settle = feed_the_first};
}

// ---------------------------------------------------------------- the matrix

const std::vector<std::string> COLUMNS = {"MissingInput",
                                          "MissingDirectory",
                                          "OutputNotCreatable",
                                          "OutputReadOnly",
                                          "WriteFails",
                                          "BadNumber",
                                          "TruncatedLastRecord",
                                          "BlankLinesOnly",
                                          "LoneCR",
                                          "Code26InTheMiddle",
                                          "LongLines",
                                          "NotSimpleCubic",
                                          "CycleLineLongerThanLength",
                                          "ManyItems",
                                          "HelpArgument",
                                          "OtherArgument",
                                          "StandardDescriptorsClosed",
                                          "FileSizeLimit",
                                          "InputIsDirectory",
                                          "InputIsFifo",
                                          "ShortWrite",
                                          "FirstRecordRefused",
                                          "OutputReadOnlyKeepsOthers",
                                          "OutputSymlinkToInput",
                                          "OutputHardLinkToInput",
                                          "SecondRunInTheSameFolder",
                                          "ShortHelpArgument",
                                          "OptionWithoutValue",
                                          "StrayOperand",
                                          "DefaultNamesGiven",
                                          "FilesInOtherFolders",
                                          "FilesInOtherFoldersLongOptions",
                                          "OutputNamesAnInput",
                                          "TwoOutputsOneFile",
                                          "OutputFolderInUse"};

Cell not_applicable(const std::string& reason) { return {.not_applicable = reason}; }

// Where a cell is particular to its program, it is built here; every other cell follows
// its column's rule.
Cell build_cell(const Program& p, const std::string& fault) {
  const std::string& n = p.name;
  if (fault == "MissingInput") return missing_input(p);
  if (fault == "MissingDirectory") return missing_directory(p);
  if (fault == "OutputNotCreatable") return output_not_creatable(p);
  if (fault == "OutputReadOnly") return output_read_only(p);
  if (fault == "WriteFails") return write_fails(p);
  if (fault == "BadNumber") {
    if (n == "graphsplit") return not_applicable("copies lines as text and reads no number");
    if (n == "pairmerge") return not_applicable("copies lines as text and reads no number");
    if (n == "logmerge") {
      // A list token that is not a number stops the merge; the list so far is written.
      std::string bad = with_line(LOGMERGE_1, 1, 2, 1, spoil_first_token);
      return {.inputs = with_record_input(p, bad),
              .expect = failure(106, {{"protokol.txt", "11 12 13 14 15 16 17 18 19 20\r\n"}})};
    }
    return bad_number(p);
  }
  if (fault == "TruncatedLastRecord") {
    const std::string& text = record_input(p);
    std::string before = joined(records_of(text, p.lines_per_record), 0,
                                records_of(text, p.lines_per_record).size() - 1);
    if (is_cycle_search(n)) {
      // Row 3 cut short leaves neighbours of the shorter graph outside it: a record the
      // tables cannot hold.
      return {.inputs = with_record_input(p, cut_in_last_record(text, 4, 4)),
              .expect = failure_after(106, with_record_input(p, before))};
    }
    if (is_pair_search(n)) {
      // A cycle line that lists fewer vertices than its length: refused.
      return {.inputs = with_record_input(p, cut_in_last_record(text, 7, 7)),
              .expect = failure_after(106, with_record_input(p, before))};
    }
    if (n == "cyclecheck") {
      // A cycle line that lists fewer vertices than its length was not checked: refused.
      return {.inputs = with_record_input(p, cut_in_last_record(text, 7, 7)),
              .expect = failure_after(106, with_record_input(p, before))};
    }
    if (n == "graphpick") {
      // Read as every reader reads the record: a row cut short is refused, not copied.
      return {.inputs = with_record_input(p, cut_in_last_record(text, 7, 4)),
              .expect = failure_after(106, with_record_input(p, before))};
    }
    if (n == "logmerge") {
      // A protocol cut before its count line is that of a run that stopped early.
      Files inputs = p.inputs;
      inputs["protokol_3.txt"] = "31 32 33";
      Expectation x = failure_after(106, p.inputs);
      return {.inputs = inputs, .expect = x};
    }
    // The line copiers take the cut line as it is, and give it its line end.
    std::string cut = n == "pairmerge" ? cut_in_last_record(without_last_line(text), 1, 1)
                                       : cut_in_last_record(text, 7, 4);
    return {.inputs = with_record_input(p, cut),
            .expect = same_as(with_record_input(p, cut + "\r\n"))};
  }
  if (fault == "BlankLinesOnly") {
    if (n == "pairmerge" || n == "graphsplit") {
      // Blank lines are lines like any other: copied, with the system's line ends.
      return {.inputs = with_record_input(p, "\r\n \t\r\n\n"),
              .expect = same_as(with_record_input(p, "\r\n \t\r\n\r\n"))};
    }
    if (n == "logmerge") {
      // A list line of blanks holds no token (a tab would be one, read as 0); without a
      // count line the merge stops as for an empty protocol.
      Expectation x = same_as(with_record_input(p, ""));
      x.code = 106;
      return {.inputs = with_record_input(p, "\r\n   \r\n\n"), .expect = x};
    }
    return blank_lines_only(p);
  }
  if (fault == "LoneCR") return lone_cr(p);
  if (fault == "Code26InTheMiddle") {
    if (n == "logmerge") {
      // Nothing after it is read, not even a further count line.
      std::string junk = e2e::crlf(
          {"41 42",
           "Bolo najdenych 99 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych 2"});
      return {.inputs = with_record_input(p, LOGMERGE_1 + "\x1a" + junk),
              .expect = same_as(p.inputs)};
    }
    return code_26(p);
  }
  if (fault == "LongLines") {
    if (is_cycle_search(n)) {
      // Text after the graph number is skipped, blanks after a row end no entry.
      return long_lines_read_as_numbers(
          p, {{2, 1, with_long_text}, {2, 2, padded}, {2, 3, padded}, {2, 4, padded}});
    }
    if (is_pair_search(n)) {
      // Blanks after a row and after the cycle are skipped (a token after the cycle is
      // one vertex too many).
      return long_lines_read_as_numbers(
          p, {{2, 3, padded}, {2, 4, padded}, {2, 5, padded}, {2, 7, padded}});
    }
    if (n == "cyclecheck") {
      // Blanks after a row and after the cycle are skipped (a token after the cycle is
      // one vertex too many).
      return long_lines_read_as_numbers(
          p, {{2, 3, padded}, {2, 4, padded}, {2, 5, padded}, {2, 7, padded}});
    }
    if (n == "logmerge") {
      // A list line is read whole, numbers past its 255th character too; blanks after
      // the count line are skipped.
      return long_lines_read_as_numbers(p, {{1, 1, indented}, {3, 1, padded}});
    }
    // graphpick reads the record as the other readers do: blanks after a row are passed
    // over, and copied with the row.
    if (n == "graphpick") return long_lines_copied(p, 3, padded);
    return long_lines_copied(p, 3);
  }
  if (fault == "NotSimpleCubic") {
    if (!is_cycle_search(n) && !is_pair_search(n) && n != "cyclecheck" && n != "graphpick") {
      return not_applicable("reads no graph");
    }
    return not_simple_cubic(p);
  }
  if (fault == "CycleLineLongerThanLength") {
    if (!is_pair_search(n) && n != "cyclecheck" && n != "graphpick")
      return not_applicable("reads no cycle line");
    // Every reader of the record refuses a cycle line that does not list its length.
    return cycle_line_longer_than_length(p);
  }
  if (fault == "ManyItems") {
    if (is_pair_search(n)) return many_items(p);
    return not_applicable("searches no 2DBP candidates");
  }
  if (fault == "HelpArgument") return with_arguments(p, {"--help"}, "");
  if (fault == "ShortHelpArgument") return with_arguments(p, {"-h"}, "");
  if (fault == "OtherArgument")
    return with_arguments(p, {"--no-such-option"}, "unknown option --no-such-option");
  if (fault == "OptionWithoutValue") {
    const std::string& option = p.file_args.front();
    return with_arguments(p, {option}, "option " + option + " needs a file name");
  }
  if (fault == "StrayOperand") {
    if (n == "logmerge" || n == "pairmerge") return not_applicable("takes its inputs as operands");
    return with_arguments(p, {"extra.c"}, "takes no operands, not 'extra.c'");
  }
  if (fault == "DefaultNamesGiven") return default_names_given(p);
  if (fault == "FilesInOtherFolders") return files_in_other_folders(p, false);
  if (fault == "FilesInOtherFoldersLongOptions") return files_in_other_folders(p, true);
  if (fault == "OutputNamesAnInput") return output_names_an_input(p);
  if (fault == "TwoOutputsOneFile") return two_outputs_one_file(p);
  if (fault == "OutputFolderInUse") return output_folder_in_use(p);
  if (fault == "StandardDescriptorsClosed") return standard_descriptors_closed(p);
  if (fault == "FileSizeLimit") return file_size_limit(p);
  if (fault == "InputIsDirectory") return input_is_directory(p);
  if (fault == "InputIsFifo") return input_is_fifo(p);
  if (fault == "ShortWrite") return short_write(p);
  if (fault == "FirstRecordRefused") {
    if (n == "graphsplit" || n == "pairmerge")
      return not_applicable("copies lines as text and reads no number");
    if (n == "logmerge") {
      Files earlier = earlier_outputs(p);
      return {.inputs = with_record_input(p, with_line(LOGMERGE_1, 1, 1, 1, spoil_first_token)),
              .arrange = write_files(earlier),
              .expect = failure(106, earlier)};
    }
    return first_record_refused(p);
  }
  if (fault == "OutputReadOnlyKeepsOthers") return output_read_only_keeps_others(p);
  if (fault == "OutputSymlinkToInput") return output_linked_to_input(p, false);
  if (fault == "OutputHardLinkToInput") return output_linked_to_input(p, true);
  if (fault == "SecondRunInTheSameFolder") return second_run_in_the_same_folder(p);
  ADD_FAILURE() << "no column " << fault;
  return {};
}

std::vector<Cell> matrix() {
  std::vector<Cell> cells;
  for (const auto& [name, program] : programs()) {
    for (const std::string& fault : COLUMNS) {
      Cell cell = build_cell(program, fault);
      // A run without a fault ends as the program's runs on its inputs do.
      if (cell.expect.kind == Expectation::Kind::Same && cell.expect.code == 0)
        cell.expect.code = program.status;
      cell.program = name;
      cell.fault = fault;
      cells.push_back(cell);
    }
  }
  return cells;
}

class FaultMatrix : public ::testing::TestWithParam<Cell> {};

TEST_P(FaultMatrix, Cell) {
  const Program& p = programs().at(GetParam().program);
  const Cell cell = GetParam().built_when_run ? GetParam().built_when_run(p) : GetParam();
  if (!cell.not_applicable.empty()) GTEST_SKIP() << "does not apply: " << cell.not_applicable;
  e2e::Run run =
      run_in_scratch(p.name, cell.inputs, cell.arrange, cell.args, cell.setting, cell.settle);
  if (cell.expect.kind == Expectation::Kind::Failure) {
    check_failure(p, cell, run);
  } else if (cell.expect.kind == Expectation::Kind::Own) {
    cell.expect.check(p, run);
  } else {
    check_same(p, cell, run);
  }
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, FaultMatrix, ::testing::ValuesIn(matrix()),
                         [](const auto& test) {
                           return test.param.program + "_" + test.param.fault;
                         });

}  // namespace
