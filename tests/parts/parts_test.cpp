// scripts/inparts end to end: a search run over parts of its input, joined, leaves
// what one run over the whole input leaves (the result file byte for byte, the console
// lines, the protocol but for its elapsed time), whether the parts run at once under GNU
// parallel, on other logins, as Slurm tasks, or in two runs with an interruption between
// them; a failing part leaves nothing joined; the input is cut where the programs' own
// reader ends a record. Every test needs GNU parallel and is skipped on a machine without
// it; the Slurm tests need root and Debian's Slurm and munge packages.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/e2e.h"
#include "search.h"
#include "search_graph.h"

namespace {

const std::string SCRIPT = e2e::source_dir() + "/scripts/inparts";
// The script's former name, kept for stored command lines.
const std::string FORMER_SCRIPT = e2e::source_dir() + "/scripts/run-parts.sh";

bool have_gnu_parallel() {
  return std::system("parallel --will-cite --version 2>/dev/null | grep -q 'GNU parallel'") == 0;
}

bool have_rsync() { return std::system("command -v rsync >/dev/null 2>&1") == 0; }

std::string concat(std::initializer_list<std::string_view> texts) {
  std::string text;
  for (std::string_view t : texts) text += t;
  return text;
}

// Single quotes for the shell.
std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) {
    if (c == '\'') {
      q += "'\\''";
    } else {
      q += c;
    }
  }
  q += '\'';
  return q;
}

struct ScriptRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs the script in `folder` with the programs of this build; `environment` holds
// arguments of env for it: "-u NAME" options first, then NAME=value settings. `launcher`
// goes in front of bash (salloc, for a run inside a Slurm allocation).
std::string script_command(const std::string& folder, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment, const std::string& bin,
                           const std::vector<std::string>& launcher,
                           const std::string& script = SCRIPT) {
  std::string command = "cd ";
  command += quoted(folder);
  command += " && exec env";
  for (const auto& setting : environment) {
    command += ' ';
    command += quoted(setting);
  }
  for (const auto& word : launcher) {
    command += ' ';
    command += quoted(word);
  }
  command += " bash ";
  command += quoted(script);
  command += " --bin ";
  command += quoted(bin);
  for (const auto& arg : args) {
    command += ' ';
    command += quoted(arg);
  }
  return command;
}

ScriptRun run_script(const std::string& folder, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {},
                     const std::string& bin = e2e::program_dir(),
                     const std::vector<std::string>& launcher = {},
                     const std::string& script = SCRIPT) {
  e2e::Scratch logs;
  std::string command = script_command(folder, args, environment, bin, launcher, script);
  command += " </dev/null >";
  command += quoted(logs.file("out"));
  command += " 2>";
  command += quoted(logs.file("err"));
  int status = std::system(command.c_str());
  ScriptRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = logs.read("out");
  run.err = logs.read("err");
  return run;
}

// The script started as run_script runs it, but in the background, in a process group of
// its own and with the ending signals at their defaults; its output goes to `out` and
// `err`. Returns its process id.
pid_t start_script(const std::string& folder, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment, const std::string& bin,
                   const std::string& out, const std::string& err) {
  const std::string command = concat({script_command(folder, args, environment, bin, {}),
                                      " </dev/null >", quoted(out), " 2>", quoted(err)});
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    for (int ending : {SIGINT, SIGTERM, SIGHUP}) ::signal(ending, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

using e2e::wait_until;

// Waits for the child `pid` to end and returns its wait status; -1 when it has not ended
// within the bound of wait_until, after killing its process group.
int wait_for_child(pid_t pid) {
  int status = 0;
  if (wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; })) return status;
  kill(-pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// True when the process `pid` no longer runs (gone, or a zombie not yet reaped).
bool process_ended(pid_t pid) {
  if (kill(pid, 0) != 0) return errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t state = line.rfind(") ");
  return state != std::string::npos && line.compare(state + 2, 1, "Z") == 0;
}

// Every entry of a folder, folders included.
std::set<std::string> entries(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
  }
  return names;
}

mode_t mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// ------------------------------------------------------------------------ test inputs

using Records = std::vector<std::string>;

// The records of a file whose records are all `lines` CR LF lines long.
Records records_of(const std::string& text, int lines) {
  Records records;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    for (int i = 0; i < lines && end != std::string::npos; ++i) {
      end = text.find('\n', end);
      if (end != std::string::npos) ++end;
    }
    if (end == std::string::npos) end = text.size();
    records.push_back(text.substr(at, end - at));
    at = end;
  }
  return records;
}

Records first(Records records, std::size_t count) {
  if (records.size() > count) records.resize(count);
  return records;
}

std::string joined(const Records& records, std::size_t from = 0,
                   std::size_t to = std::string::npos) {
  std::string text;
  for (std::size_t i = from; i < records.size() && i < to; ++i) text += records[i];
  return text;
}

Records collection(const char* file) { return records_of(e2e::test_data(file), 4); }

// Dominating-cycle records of small girth-5 graphs; every 37th loses its cycle, so that
// all three kinds of 2DBP block occur (and pairsearchx counts records without a cycle as
// found, which its renumbering must follow).
Records cycle_records() {
  Records records = records_of(e2e::test_data("pairsearch/girth5_14_18.c"), 7);
  for (std::size_t i = 4; i < records.size(); i += 37) {
    std::string& r = records[i];
    std::size_t sixth = 0;
    for (int line = 0; line < 5; ++line) sixth = r.find('\n', sixth) + 1;
    r.replace(sixth, std::string::npos, "0\r\n0\r\n");
  }
  return records;
}

// Records apart by the blank lines a collection may hold: empty lines, lines of blanks
// and tabs, bare line feeds; one record has lone CR line ends; blank lines lead and trail.
std::string with_blank_lines(const Records& records) {
  const char* separators[] = {"\r\n", " \t \r\n", "\n\n", "", "\r\n\r\n"};
  std::string text = "\r\n  \r\n";
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string record = records[i];
    if (i == 2) {
      for (std::size_t at = record.find("\r\n"); at != std::string::npos;
           at = record.find("\r\n", at))
        record.erase(at + 1, 1);
    }
    text += record;
    text += separators[i % 5];
  }
  text += "\t\r\n\r\n";
  return text;
}

// Records apart by lines of NUL characters and blanks, which the programs' reader skips
// like blanks, and with NUL characters in front of a record's number on its line.
std::string with_nul_lines(const Records& records) {
  const std::string separators[] = {std::string("\0\r\n", 3), std::string("\0\0 \t\0", 5),
                                    std::string("\r\n\0\r\n\0", 6)};
  std::string text;
  for (std::size_t i = 0; i < records.size(); ++i) {
    text += records[i];
    text += separators[i % 3];
  }
  return text;
}

// Dominating-cycle records whose tokens lie on more lines than seven: an empty and a NUL
// line before the vertex count, a line of blanks before the cycle length, a neighbour row
// split in two. The 2DBP programs read the numbers as tokens, wherever the lines end.
std::string with_tokens_over_lines(const Records& records) {
  std::string text;
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string record = records[i];
    std::size_t line_ends[7];
    for (std::size_t at = 0, line = 0; line < 7; ++line) {
      at = record.find("\r\n", at) + 2;
      line_ends[line] = at;
    }
    if (i % 4 == 1) record.insert(line_ends[4], "  \t \r\n");
    if (i % 4 == 2) record.insert(line_ends[2] + 12, "\r\n");
    if (i % 4 == 3) record.insert(line_ends[0], std::string("\r\n\0\r\n", 5));
    text += record;
  }
  return text;
}

// ------------------------------------------------------------------------- stand-ins

// A stand-in for a program that logs the part it runs in and, the first time it runs in
// `part`, runs the shell commands `action` first (by default: dies by SIGKILL, a node
// lost; "@marks@" in them stands for the folder of the marks); then it runs the real
// program.
std::string once_in_part_program(const std::string& program, const std::string& log,
                                 const std::string& marks, const std::string& part,
                                 const std::string& action) {
  return concat(
      {"#!/bin/sh\n"
       "echo \"${PWD##*/}\" >> ",
       quoted(log), "\n", "if [ \"${PWD##*/}\" = ", part, " ] && mkdir ", quoted(marks + "/once"),
       " 2>/dev/null; then ", action, "; fi\n", "exec ", quoted(e2e::program_path(program)), "\n"});
}

// The programs of a test: the stand-in and the build's partwork.
struct StandIn {
  e2e::Scratch bin;
  e2e::Scratch marks;
  explicit StandIn(const std::string& program = "cyclesearch1",
                   const std::string& part = "part_002", const std::string& action = "kill -9 $$") {
    std::string commands = action;
    for (std::size_t at = commands.find("@marks@"); at != std::string::npos;
         at = commands.find("@marks@", at)) {
      commands.replace(at, 7, quoted(marks.path()));
    }
    bin.write(program,
              once_in_part_program(program, marks.file("log"), marks.path(), part, commands));
    chmod(bin.file(program).c_str(), 0755);
    EXPECT_EQ(symlink(e2e::program_path("partwork").c_str(), bin.file("partwork").c_str()), 0);
  }
  // The parts run since the last call.
  std::set<std::string> parts_run() {
    std::set<std::string> parts;
    std::string log = marks.exists("log") ? marks.read("log") : "";
    for (std::size_t at = 0, end = 0; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
      parts.insert(log.substr(at, end - at));
    marks.write("log", "");
    return parts;
  }
};

// ---------------------------------------------------------------------------- fixture

class RunParts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_gnu_parallel())
      GTEST_SKIP() << "GNU parallel is not installed (Debian package parallel)";
  }
};

struct Program {
  const char* name;
  const char* input;
  const char* result;
  const char* protocol;
};

const Program CYCLESEARCH1{"cyclesearch1", "s26_c4.c", "s26_c4_dom.c", "protokol.txt"};
const Program CYCLESEARCH2{"cyclesearch2", "s30_c4.c", "s30_c4_dom.c", "protokol.txt"};
const Program CYCLESEARCH2X{"cyclesearch2x", "s30_26251.c", "s30_26251_dom.c",
                            "protokol_26251.txt"};
const Program CYCLESEARCH3X{"cyclesearch3x", "s30_26251.c", "s30_26251_dom.c",
                            "protokol_26251.txt"};
const Program PAIRSEARCH{"pairsearch", "s30_c4_dom_vyb.c", "s30_c4_2dbp_vyb.c", "protokol_vyb.txt"};
const Program PAIRSEARCHX{"pairsearchx", "s30_26251_dom.c", "s30_26251_2dbp.c",
                          "protokol_26251.txt"};

// The input files of a case: one file, cut by the script into four parts, or several
// files taken as the parts; one run over their concatenation is the reference.
struct Case {
  const char* label;
  const Program& program;
  std::vector<std::string> (*pieces)();
  std::size_t parts;          // part folders the run must make
  bool options_last = false;  // every option after the inputs
};

// How the script is run besides its inputs: options in front of the program and after the
// inputs, environment settings (see run_script), a launcher in front of bash.
struct How {
  std::vector<std::string> options;
  std::vector<std::string> options_after;
  std::vector<std::string> environment;
  std::vector<std::string> launcher;
  bool options_last = false;  // the options in front go after the inputs too
};

// The files the work folder keeps besides the part folders ('made.txt': the script made
// the folder, so removes it once it is empty).
const std::set<std::string> WORK_FILES = {"joblog.txt", "lock", "made.txt", "parts.txt", "run.txt"};

std::set<std::string> part_folders(std::size_t parts, const std::set<std::string>& files) {
  std::set<std::string> names = files;
  for (std::size_t i = 1; i <= parts; ++i) names.insert(concat({"part_00", std::to_string(i)}));
  return names;
}

// Runs `program` once over `whole` and over `pieces` by the script (cut into four when
// there is one piece); expects the same files and console lines and `parts` part folders.
void expect_same_as_one_run(const Program& program, const std::vector<std::string>& pieces,
                            std::size_t parts, const How& how = {},
                            const std::set<std::string>& work_files = WORK_FILES) {
  std::string whole;
  for (const auto& piece : pieces) whole += piece;
  e2e::Run one = e2e::run_with(program.name, {{program.input, whole}});
  ASSERT_EQ(one.exit_code, 0) << one.out;

  e2e::Scratch folder;
  std::vector<std::string> options = {"-o", "joined", "--workdir", "work", "--keep"};
  options.insert(options.end(), how.options.begin(), how.options.end());
  if (pieces.size() == 1) options.insert(options.end(), {"-n", "4"});
  std::vector<std::string> args = how.options_last ? std::vector<std::string>{} : options;
  args.push_back(program.name);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string name = concat({"input_", std::to_string(i + 1), ".c"});
    folder.write(name, pieces[i]);
    args.push_back(name);
  }
  if (how.options_last) args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), how.options_after.begin(), how.options_after.end());
  ScriptRun run =
      run_script(folder.path(), args, how.environment, e2e::program_dir(), how.launcher);
  ASSERT_EQ(run.exit_code, 0) << run.err;

  EXPECT_EQ(entries(folder.file("work")), part_folders(parts, work_files));
  EXPECT_EQ(entries(folder.file("joined")),
            (std::set<std::string>{program.result, program.protocol}));
  EXPECT_EQ(folder.read(concat({"joined/", program.result})), one.files[program.result]);
  EXPECT_EQ(e2e::without_duration(folder.read(concat({"joined/", program.protocol}))),
            e2e::without_duration(one.files[program.protocol]));
  EXPECT_EQ(run.out, one.out);
  for (const char* name : {program.result, program.protocol}) {
    EXPECT_EQ(mode(folder.file(concat({"joined/", name}))),
              mode(folder.file(concat({"work/part_001/", name}))))
        << "the joined " << name << " has the permissions of the program's own file";
  }
}

class SameAsOneRun : public RunParts, public ::testing::WithParamInterface<Case> {};

TEST_P(SameAsOneRun, ResultProtocolAndConsole) {
  const Case& c = GetParam();
  How how;
  how.options_last = c.options_last;
  expect_same_as_one_run(c.program, c.pieces(), c.parts, how);
}

std::vector<std::string> one(std::string text) { return {std::move(text)}; }

const Case CASES[] = {
    {"snarks_26", CYCLESEARCH1, [] { return one(joined(collection("graphs/snarks_26.c"))); }, 4},
    // 13 graphs without a cycle; the first part lists ten of them, so its list ends in
    // an empty line that the joined list must not keep.
    {"unfound_list", CYCLESEARCH1, [] { return one(joined(collection("graphs/cubic_g5_20.c"))); },
     4},
    {"every_pair", CYCLESEARCH2X,
     [] { return one(joined(first(collection("graphs/snarks_30_first200.c"), 30))); }, 4},
    {"every_triple", CYCLESEARCH3X,
     [] { return one(joined(first(collection("graphs/snarks_30_first200.c"), 9))); }, 4},
    {"blank_lines", CYCLESEARCH2,
     [] { return one(with_blank_lines(first(collection("graphs/snarks_30_first200.c"), 23))); }, 4},
    {"fewer_records_than_parts", CYCLESEARCH1,
     [] { return one(joined(first(collection("graphs/snarks_26.c"), 3))); }, 3},
    {"no_record", CYCLESEARCH1, [] { return one("\r\n \r\n"); }, 1},
    {"nul_lines", CYCLESEARCH1,
     [] { return one(with_nul_lines(collection("graphs/snarks_26.c"))); }, 4},
    // Character 26 ends the file for the programs: what follows is no record.
    {"end_of_file_character", CYCLESEARCH1,
     [] {
       return one(joined(first(collection("graphs/snarks_26.c"), 41)) + "\x1a" + "no record\r\n");
     },
     4},
    {"cycle_tokens_over_lines", PAIRSEARCH,
     [] { return one(with_tokens_over_lines(cycle_records())); }, 4},
    {"options_after_the_inputs", CYCLESEARCH2X,
     [] { return one(joined(first(collection("graphs/snarks_30_first200.c"), 12))); }, 4, true},
    {"pairs", PAIRSEARCH, [] { return one(joined(cycle_records())); }, 4},
    {"pairs_by_position", PAIRSEARCHX, [] { return one(joined(cycle_records())); }, 4},
    {"made_parts", PAIRSEARCHX,
     [] {
       Records r = cycle_records();
       return std::vector<std::string>{joined(r, 0, 100), joined(r, 100, 101), joined(r, 101, 1000),
                                       joined(r, 1000)};
     },
     4},
    {"made_collection_parts", CYCLESEARCH1,
     [] {
       Records r = collection("graphs/cubic_g5_20.c");
       return std::vector<std::string>{
           joined(r, 0, 2000), with_blank_lines(first(Records(r.begin() + 2000, r.end()), 700))};
     },
     2},
};

INSTANTIATE_TEST_SUITE_P(Inputs, SameAsOneRun, ::testing::ValuesIn(CASES),
                         [](const auto& test) { return std::string(test.param.label); });

// ------------------------------------------------------------------------ failing parts

// The records part `part` of four holds when `records` records are cut into four.
std::string records_of_part(std::size_t records, std::size_t part) {
  std::size_t first = 1;
  for (std::size_t p = 1; p < part; ++p) first += records / 4 + (p <= records % 4 ? 1 : 0);
  const std::size_t last = first + records / 4 + (part <= records % 4 ? 1 : 0) - 1;
  return concat({"records ", std::to_string(first), " to ", std::to_string(last)});
}

// Replaces lines 6 and 7 of a dominating-cycle record.
void set_cycle(std::string& record, const std::string& lines) {
  std::size_t sixth = 0;
  for (int line = 0; line < 5; ++line) sixth = record.find('\n', sixth) + 1;
  record.replace(sixth, std::string::npos, lines);
}

TEST_F(RunParts, AFailingPartStopsTheRunAndNothingJoinedIsWritten) {
  Records records = cycle_records();
  // pairsearch fails in part 3 as on a record it cannot read.
  StandIn stand_in(
      "pairsearch", "part_003",
      "printf 'Runtime error 106 at $00401F70\\r\\n  a record refused\\r\\n\\r\\n'; exit 106");
  e2e::Scratch folder;
  folder.write("input.c", joined(records));
  folder.write("s30_c4_2dbp_vyb.c", "an earlier result\r\n");

  ScriptRun run =
      run_script(folder.path(), {"-n", "4", "--workdir", "work", "pairsearch", "input.c"}, {},
                 stand_in.bin.path());
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_NE(run.err.find(concat({"part 3 (part_003: ", records_of_part(records.size(), 3),
                                 " of input.c) failed with exit status 106"})),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Runtime error 106 at $"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("run the same command again"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(entries(folder.path()),
            (std::set<std::string>{"input.c", "s30_c4_2dbp_vyb.c", "work"}));
  EXPECT_EQ(folder.read("s30_c4_2dbp_vyb.c"), "an earlier result\r\n");
  EXPECT_TRUE(folder.exists("work/part_003/console.txt")) << "the parts are kept for a look";
}

// The three neighbour rows of the Moebius ladder on `n` vertices (n even, at least 6): the
// cycle 1..n with the chords i, i + n/2. Fields of width 3, as the files hold them.
std::string ladder_rows(int n) {
  std::string rows;
  for (int k = 0; k < 3; ++k) {
    for (int i = 1; i <= n; ++i) {
      const int neighbour = k == 0   ? (i + n - 2) % n + 1
                            : k == 1 ? i % n + 1
                                     : (i - 1 + n / 2) % n + 1;
      const std::string field = std::to_string(neighbour);
      rows += std::string(3 - std::min<std::size_t>(3, field.size()), ' ') + field;
    }
    rows += "\r\n";
  }
  return rows;
}

// A collection record of the Moebius ladder on `n` vertices.
std::string ladder_graph_record(int number, int n) {
  return concat({std::to_string(number), "\r\n", ladder_rows(n)});
}

// A dominating-cycle record of the Moebius ladder on `n` vertices with its Hamiltonian
// cycle 1..n: every chord is an item of the 2DBP search, n/2 of them.
std::string ladder_cycle_record(int number, int n) {
  std::string cycle;
  for (int i = 1; i <= n; ++i) cycle += (i > 1 ? " " : "") + std::to_string(i);
  return concat({std::to_string(number), "\r\n", std::to_string(n), "\r\n", ladder_rows(n),
                 std::to_string(n), "\r\n", cycle, "\r\n"});
}

// An input with a record the program refuses is refused before any part runs, with the
// reader's or the program's own failure report naming the record in the whole input;
// the program itself refuses the same input, so the cut promises nothing it does not keep.
struct RefusedInput {
  const char* label;
  const Program& program;
  std::string (*input)();
  const char* mentions;
};

void PrintTo(const RefusedInput& refused, std::ostream* out) { *out << refused.label; }

class RefusesInput : public RunParts, public ::testing::WithParamInterface<RefusedInput> {};

TEST_P(RefusesInput, BeforeAnyPartRuns) {
  const RefusedInput& refused = GetParam();
  const std::string input = refused.input();
  if (input.empty()) GTEST_SKIP() << "no record of the file formats passes the program's limit";
  e2e::Scratch folder;
  folder.write("input.c", input);
  ScriptRun run =
      run_script(folder.path(), {"-n", "4", "--workdir", "work", refused.program.name, "input.c"});
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_NE(run.err.find("no part was run"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Runtime error 106 at $"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(refused.mentions), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(entries(folder.path()), std::set<std::string>{"input.c"});
  EXPECT_EQ(e2e::run_with(refused.program.name, {{refused.program.input, input}}).exit_code, 106)
      << "the program refuses the input too";
}

INSTANTIATE_TEST_SUITE_P(
    Records, RefusesInput,
    ::testing::Values(RefusedInput{"letter_in_a_neighbour_row", CYCLESEARCH1,
                                   [] {
                                     Records records = collection("graphs/snarks_26.c");
                                     std::string& bad = records[150];
                                     bad[bad.find('\n') + 1] = 'x';
                                     return joined(records);
                                   },
                                   "\"input.c\", record 151"},
                      // A blank line inside a collection record is an empty neighbour row
                      // to the programs.
                      RefusedInput{"blank_line_inside_a_graph_record", CYCLESEARCH1,
                                   [] {
                                     Records records = collection("graphs/snarks_26.c");
                                     records[9].insert(records[9].find('\n') + 1, "\r\n");
                                     return joined(records);
                                   },
                                   "\"input.c\", record 10"},
                      RefusedInput{"cycle_record_cut_short", PAIRSEARCH,
                                   [] {
                                     Records records = first(cycle_records(), 30);
                                     std::string& last = records.back();
                                     last.erase(last.find("\r\n", last.find("\r\n") + 2) + 2);
                                     return joined(records);
                                   },
                                   "\"input.c\", record 30"},
                      // One fork leaves four vertices fewer than the graph has.
                      RefusedInput{"graph_too_large_for_the_search", CYCLESEARCH1,
                                   [] {
                                     Records records = first(collection("graphs/snarks_26.c"), 40);
                                     const int n = MAX_SEARCH_VERTICES + 4 + 2;
                                     records[30] = ladder_graph_record(31, n);
                                     return joined(records);
                                   },
                                   "\"input.c\", record 31 (graph 31)"},
                      // A triangle is no dominating cycle of a graph of girth 5.
                      RefusedInput{"not_a_dominating_cycle", PAIRSEARCH,
                                   [] {
                                     Records records = cycle_records();
                                     set_cycle(records[100], "3\r\n1 2 3\r\n");
                                     return joined(records);
                                   },
                                   "\"input.c\", record 101"},
                      RefusedInput{"more_items_than_the_search_takes", PAIRSEARCH,
                                   [] {
                                     const int n = 2 * (MAX_CYCLE_ITEMS + 1);
                                     if (n > 99) return std::string();
                                     Records records = first(cycle_records(), 40);
                                     records[20] = ladder_cycle_record(21, n);
                                     return joined(records);
                                   },
                                   "\"input.c\", record 21"}),
    [](const auto& test) { return std::string(test.param.label); });

struct UsageError {
  const char* label;
  std::vector<std::string> args;
  const char* mentions;
};

void PrintTo(const UsageError& error, std::ostream* out) { *out << error.label; }

class RejectsUsage : public RunParts, public ::testing::WithParamInterface<UsageError> {};

TEST_P(RejectsUsage, WithExitStatus2AndNoFiles) {
  e2e::Scratch folder;
  folder.write("a.c", joined(first(collection("graphs/snarks_26.c"), 2)));
  folder.write("b.c", joined(first(collection("graphs/snarks_26.c"), 2)));
  ASSERT_EQ(mkfifo(folder.file("fifo.c").c_str(), 0644), 0);
  ScriptRun run = run_script(folder.path(), GetParam().args);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
  EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"a.c", "b.c", "fifo.c"}));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RejectsUsage,
    ::testing::Values(
        UsageError{"unknown_program", {"graphsplit", "a.c"}, "unknown program 'graphsplit'"},
        UsageError{"missing_input", {"cyclesearch1", "a.c", "c.c"}, "cannot read the input 'c.c'"},
        UsageError{"no_input", {"cyclesearch1"}, "at least one input"},
        // The input is read twice and cut by byte ranges.
        UsageError{"fifo_input", {"cyclesearch1", "fifo.c"}, "'fifo.c' is not a regular file"},
        UsageError{"slurm_with_logins",
                   {"--slurm", "-S", "far", "cyclesearch1", "a.c"},
                   "--slurm and --sshlogin do not go together"},
        UsageError{"parts_of_parts", {"-n", "2", "cyclesearch1", "a.c", "b.c"}, "several inputs"},
        UsageError{"zero_parts", {"--parts=0", "cyclesearch1", "a.c"}, "positive whole number"},
        UsageError{"unknown_option", {"--fast", "cyclesearch1", "a.c"}, "unknown option --fast"}),
    [](const auto& test) { return std::string(test.param.label); });

// ----------------------------------------------------------------------- work folder

// The work folder is never the output folder, nor holds it or an input: its clean-up
// would take them along. Refused before anything is made.
struct Placement {
  const char* label;
  std::vector<std::string> args;
  const char* mentions;
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.label; }

class RefusesWorkFolder : public RunParts, public ::testing::WithParamInterface<Placement> {};

TEST_P(RefusesWorkFolder, BeforeAnythingIsMade) {
  e2e::Scratch folder;
  ASSERT_EQ(mkdir(folder.file("in").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.file("out").c_str(), 0755), 0);
  ASSERT_EQ(symlink("out", folder.file("link").c_str()), 0);
  folder.write("in/a.c", joined(first(collection("graphs/snarks_26.c"), 2)));
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"cyclesearch1", "in/a.c"});
  ScriptRun run = run_script(folder.path(), args);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
  EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"in", "link", "out"}));
  EXPECT_EQ(entries(folder.file("in")), std::set<std::string>{"a.c"});
  EXPECT_EQ(entries(folder.file("out")), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Places, RefusesWorkFolder,
                         ::testing::Values(Placement{"the_output_folder",
                                                     {"-o", "out", "--workdir", "out/"},
                                                     "is or holds the output folder"},
                                           Placement{"above_the_output_folder",
                                                     {"-o", "out/deeper", "--workdir", "."},
                                                     "is or holds the output folder"},
                                           Placement{"the_output_folder_by_a_link",
                                                     {"-o", "out", "--workdir", "link"},
                                                     "is or holds the output folder"},
                                           Placement{"the_folder_of_an_input",
                                                     {"-o", "out", "--workdir", "in"},
                                                     "is or holds the input 'in/a.c'"}),
                         [](const auto& test) { return std::string(test.param.label); });

// After the join the script removes what it made in the work folder, and the folder
// itself only when it made it and nothing else is left there.
TEST_F(RunParts, RemovesOnlyWhatItMade) {
  const std::string input = joined(first(collection("graphs/snarks_26.c"), 20));
  e2e::Scratch folder;
  folder.write("input.c", input);

  ASSERT_EQ(mkdir(folder.file("given").c_str(), 0755), 0);
  ScriptRun into_given =
      run_script(folder.path(), {"-q", "--workdir", "given", "cyclesearch1", "input.c"});
  ASSERT_EQ(into_given.exit_code, 0) << into_given.err;
  EXPECT_TRUE(folder.exists("given")) << "a work folder given, not made, stays";
  EXPECT_EQ(entries(folder.file("given")), std::set<std::string>{});

  // A file of someone else's lands in the work folder while the parts run.
  StandIn stand_in("cyclesearch1", "part_001", "echo notes > ../notes.txt");
  ScriptRun into_made =
      run_script(folder.path(), {"-q", "--workdir", "made", "cyclesearch1", "input.c"}, {},
                 stand_in.bin.path());
  ASSERT_EQ(into_made.exit_code, 0) << into_made.err;
  EXPECT_EQ(entries(folder.file("made")), std::set<std::string>{"notes.txt"});
  EXPECT_NE(into_made.err.find("holds files the script did not make"), std::string::npos)
      << into_made.err;
  EXPECT_EQ(entries(folder.path()),
            (std::set<std::string>{"input.c", "given", "made", "s26_c4_dom.c", "protokol.txt"}));
}

// ----------------------------------------------------------------------- summed times

// A stand-in for pairsearch that takes $STUB_TIME as its elapsed time, so that the sum of
// the parts' times can be checked.
const char* STUB_PAIRSEARCH =
    "#!/bin/sh\n"
    "cp s30_c4_dom_vyb.c s30_c4_2dbp_vyb.c\n"
    "printf '\\r\\nBolo najdenych %s dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych "
    "0\\r\\n"
    "Trvalo to celkovo: %s\\r\\n' \"${STUB_FOUND:-1}\" \"$STUB_TIME\" > protokol_vyb.txt\n";

struct TimeSum {
  const char* part_time;
  const char* total;  // of four parts
};

void PrintTo(const TimeSum& sum, std::ostream* out) { *out << sum.part_time; }

class SumsTimes : public RunParts, public ::testing::WithParamInterface<TimeSum> {};

TEST_P(SumsTimes, InTheElapsedTimeText) {
  e2e::Scratch bin;
  bin.write("pairsearch", STUB_PAIRSEARCH);
  chmod(bin.file("pairsearch").c_str(), 0755);
  ASSERT_EQ(symlink(e2e::program_path("partwork").c_str(), bin.file("partwork").c_str()), 0);
  e2e::Scratch folder;
  folder.write("input.c", joined(first(cycle_records(), 4)));
  const std::string setting = concat({"STUB_TIME=", GetParam().part_time});
  ScriptRun run =
      run_script(folder.path(), {"-n", "4", "pairsearch", "input.c"}, {setting}, bin.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string time_line = concat({"Trvalo to celkovo: ", GetParam().total});
  EXPECT_EQ(
      folder.read("protokol_vyb.txt"),
      e2e::crlf({"",
                 "Bolo najdenych 4 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych 0",
                 time_line}));
}

INSTANTIATE_TEST_SUITE_P(Times, SumsTimes,
                         ::testing::Values(TimeSum{"00:00:00.00", "00:00:00.00"},
                                           TimeSum{"00:00:15.25", "00:01:01.00"},
                                           TimeSum{"00:14:59.99", "00:59:59.96"},
                                           TimeSum{"99:59:59.99", "399:59:59.96"},
                                           TimeSum{"123:00:00.07", "492:00:00.28"}),
                         [](const auto& test) {
                           // "00:14:59.99" gives parts_of_00h14m59s99
                           std::string name = "parts_of_";
                           for (const char* c = test.param.part_time; *c != '\0'; ++c) {
                             name += *c == ':'   ? (name.find('h') == std::string::npos ? 'h' : 'm')
                                     : *c == '.' ? 's'
                                                 : *c;
                           }
                           return name;
                         });

// The stand-in for pairsearch of the tests above, in a folder of its own with partwork.
struct StubBin {
  e2e::Scratch bin;
  explicit StubBin(const char* script) {
    bin.write("pairsearch", script);
    chmod(bin.file("pairsearch").c_str(), 0755);
    EXPECT_EQ(symlink(e2e::program_path("partwork").c_str(), bin.file("partwork").c_str()), 0);
  }
};

// Counts and times are joined exactly past the 32 bits of the programs' protocols, and
// written in full.
TEST_F(RunParts, JoinsCountsAndTimesPast32Bits) {
  StubBin stub(STUB_PAIRSEARCH);
  e2e::Scratch folder;
  folder.write("input.c", joined(first(cycle_records(), 4)));
  ScriptRun run = run_script(folder.path(), {"-n", "4", "pairsearch", "input.c"},
                             {"STUB_FOUND=2147483647", "STUB_TIME=5965:13:56.47"}, stub.bin.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(folder.read("protokol_vyb.txt"),
            e2e::crlf({"",
                       "Bolo najdenych 8589934588 dvojic dizjunktnych bipartizujucich pareni, "
                       "nebolo najdenych 0",
                       "Trvalo to celkovo: 23860:55:45.88"}));
}

// A stand-in for pairsearch that writes $STUB_PROTOCOL (printf escapes) as its protocol.
const char* STUB_PROTOCOL_PAIRSEARCH =
    "#!/bin/sh\n"
    "cp s30_c4_dom_vyb.c s30_c4_2dbp_vyb.c\n"
    "printf \"$STUB_PROTOCOL\" > protokol_vyb.txt\n";

// The join reads the parts' protocols with the tool chain's protocol reader: what the
// readers refuse stops the join, and nothing joined is written.
struct BadProtocol {
  const char* label;
  const char* protocol;
  const char* mentions;
};

void PrintTo(const BadProtocol& bad, std::ostream* out) { *out << bad.label; }

class RefusesToJoin : public RunParts, public ::testing::WithParamInterface<BadProtocol> {};

TEST_P(RefusesToJoin, WhatTheReadersRefuse) {
  StubBin stub(STUB_PROTOCOL_PAIRSEARCH);
  e2e::Scratch folder;
  folder.write("input.c", joined(first(cycle_records(), 4)));
  ScriptRun run = run_script(folder.path(), {"-n", "2", "pairsearch", "input.c"},
                             {concat({"STUB_PROTOCOL=", GetParam().protocol})}, stub.bin.path());
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_NE(run.err.find("joining the parts failed"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Runtime error 106 at $"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
  EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"input.c", "inparts.pairsearch"}));
}

INSTANTIATE_TEST_SUITE_P(
    Protocols, RefusesToJoin,
    ::testing::Values(
        BadProtocol{"list_longer_than_its_count",
                    "5 7\\r\\nBolo najdenych 1 dvojic dizjunktnych bipartizujucich pareni, nebolo "
                    "najdenych 1\\r\\nTrvalo to celkovo: 00:00:01.00\\r\\n",
                    "its list holds 2 graph numbers, where its count line calls for 1"},
        BadProtocol{"minutes_past_59",
                    "\\r\\nBolo najdenych 2 dvojic dizjunktnych bipartizujucich pareni, nebolo "
                    "najdenych 0\\r\\nTrvalo to celkovo: 00:61:00.00\\r\\n",
                    "\"00:61:00.00\" is not an elapsed time"},
        BadProtocol{"found_count_past_32_bits",
                    "\\r\\nBolo najdenych 2147483648 dvojic dizjunktnych bipartizujucich pareni, "
                    "nebolo najdenych 0\\r\\nTrvalo to celkovo: 00:00:01.00\\r\\n",
                    "the found count \"2147483648\""},
        BadProtocol{
            "letter_in_the_list",
            "12 x4\\r\\nBolo najdenych 0 dvojic dizjunktnych bipartizujucich pareni, nebolo "
            "najdenych 2\\r\\nTrvalo to celkovo: 00:00:01.00\\r\\n",
            "x4"}),
    [](const auto& test) { return std::string(test.param.label); });

// ---------------------------------------------------------------------- remote machines

// A stand-in for ssh: runs the command on this machine in the folder $FAKE_REMOTE, the
// login folder of the pretended remote machine.
const char* FAKE_SSH =
    "#!/bin/sh\n"
    "while [ $# -gt 0 ]; do\n"
    "  case \"$1\" in\n"
    "    -l|-p|-o|-i|-S|-F|-E|-b|-c|-D|-e|-I|-J|-L|-m|-O|-Q|-R|-W|-w) shift 2 ;;\n"
    "    -*) shift ;;\n"
    "    *) shift; break ;;\n"
    "  esac\n"
    "done\n"
    "[ \"${1-}\" = \"--\" ] && shift\n"
    "cd \"$FAKE_REMOTE\" && HOME=\"$FAKE_REMOTE\" exec sh -c \"$*\"\n";

struct Remote {
  const char* label;
  std::vector<std::string> options;
  bool needs_rsync;
  bool shell_unset = false;  // as under cron and batch systems
};

void PrintTo(const Remote& remote, std::ostream* out) { *out << remote.label; }

class OnRemoteMachines : public RunParts, public ::testing::WithParamInterface<Remote> {};

TEST_P(OnRemoteMachines, SameAsOneRun) {
  if (GetParam().needs_rsync && !have_rsync()) GTEST_SKIP() << "rsync is not installed";
  e2e::Scratch remote;
  e2e::Scratch tools;
  tools.write("ssh", FAKE_SSH);
  chmod(tools.file("ssh").c_str(), 0755);
  std::vector<std::string> environment;
  if (GetParam().shell_unset) environment = {"-u", "SHELL"};
  environment.push_back(concat({"PARALLEL_SSH=", tools.file("ssh")}));
  environment.push_back(concat({"FAKE_REMOTE=", remote.path()}));
  How how;
  how.options = GetParam().options;
  how.environment = environment;
  expect_same_as_one_run(PAIRSEARCHX, one(joined(first(cycle_records(), 300))), 4, how);
  EXPECT_EQ(entries(remote.path()), std::set<std::string>{}) << "the remote copies are removed";
}

INSTANTIATE_TEST_SUITE_P(
    Logins, OnRemoteMachines,
    ::testing::Values(Remote{"files_sent_by_rsync", {"--sshlogin", "far"}, true},
                      Remote{"files_sent_and_local", {"-S", "far", "-S", ":"}, true},
                      Remote{"shared_folder", {"--shared", "-S", "far,:"}, false},
                      Remote{"files_sent_without_SHELL", {"-S", "far", "-S", ":"}, true, true},
                      Remote{
                          "shared_folder_without_SHELL", {"--shared", "-S", "far,:"}, false, true}),
    [](const auto& test) { return std::string(test.param.label); });

// ---------------------------------------------------------------------- shared numbers

// Parts made already (slices imported apart) that hold the same graph number make the
// joined protocol's list ambiguous: the script warns and still joins.
struct Slices {
  const char* label;
  const Program& program;
  std::vector<std::string> (*pieces)();
  const char* warning;  // nullptr: none
};

void PrintTo(const Slices& slices, std::ostream* out) { *out << slices.label; }

class WarnsOfSharedNumbers : public RunParts, public ::testing::WithParamInterface<Slices> {};

TEST_P(WarnsOfSharedNumbers, AndStillJoins) {
  const Slices& slices = GetParam();
  e2e::Scratch folder;
  std::vector<std::string> args = {"-q", slices.program.name};
  const std::vector<std::string> pieces = slices.pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string name = concat({"input_", std::to_string(i + 1), ".c"});
    folder.write(name, pieces[i]);
    args.push_back(name);
  }
  ScriptRun run = run_script(folder.path(), args);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  if (slices.warning == nullptr) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(slices.warning), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("graphimport --start"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(folder.exists(slices.program.result));
}

INSTANTIATE_TEST_SUITE_P(
    MadeParts, WarnsOfSharedNumbers,
    ::testing::Values(
        // Graph 5 ends one slice and begins the next; the shared number is named.
        Slices{
            "overlapping_slices", CYCLESEARCH1,
            [] {
              Records r = collection("graphs/snarks_26.c");
              return std::vector<std::string>{joined(r, 0, 5), joined(r, 4, 8), joined(r, 20, 30)};
            },
            "warning: input_1.c and input_2.c both hold graph 5"},
        Slices{
            "slices_numbered_apart", CYCLESEARCH1,
            [] {
              Records r = collection("graphs/snarks_26.c");
              return std::vector<std::string>{joined(r, 0, 5), joined(r, 5, 9), joined(r, 9, 12)};
            },
            nullptr},
        // pairsearchx numbers records by their place: the same numbers are no ambiguity.
        Slices{"numbered_by_position", PAIRSEARCHX,
               [] {
                 Records r = cycle_records();
                 return std::vector<std::string>{joined(r, 0, 5), joined(r, 0, 5)};
               },
               nullptr}),
    [](const auto& test) { return std::string(test.param.label); });

// ------------------------------------------------------------------ parts in order

// Parts named one prefix and a number, given in a glob's order (1, 10, 11, 2, ...), are
// joined in the order of their numbers.
TEST_F(RunParts, TakesNumberedPartsInTheOrderOfTheirNumbers) {
  const Records records = collection("graphs/snarks_26.c");
  e2e::Run one = e2e::run_with("cyclesearch1", {{"s26_c4.c", joined(records)}});
  e2e::Scratch folder;
  std::vector<std::string> names;
  for (std::size_t part = 1; part <= 11; ++part) {
    names.push_back(concat({"s26_c4_dom_", std::to_string(part), ".c"}));
    folder.write(names.back(), joined(records, (part - 1) * 26, part * 26));
  }
  std::sort(names.begin(), names.end());  // as a glob lists them
  std::vector<std::string> args = {"-q", "cyclesearch1"};
  args.insert(args.end(), names.begin(), names.end());
  ScriptRun run = run_script(folder.path(), args);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("in the order of their numbers: s26_c4_dom_1.c ... s26_c4_dom_11.c"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(folder.read("s26_c4_dom.c"), one.files["s26_c4_dom.c"]);
  EXPECT_EQ(run.out, one.out);
}

// Parts whose graph numbers run backwards from one to the next are refused before any
// part runs: their joined files would be out of order.
struct OutOfOrder {
  const char* label;
  const Program& program;
  std::vector<std::string> (*pieces)();
  const char* mentions;
};

void PrintTo(const OutOfOrder& parts, std::ostream* out) { *out << parts.label; }

class RefusesPartsOutOfOrder : public RunParts, public ::testing::WithParamInterface<OutOfOrder> {};

TEST_P(RefusesPartsOutOfOrder, BeforeAnyPartRuns) {
  e2e::Scratch folder;
  std::vector<std::string> args = {"-q", GetParam().program.name};
  const std::vector<std::string> pieces = GetParam().pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    args.push_back(std::string(1, static_cast<char>('a' + i)) + ".c");
    folder.write(args.back(), pieces[i]);
  }
  ScriptRun run = run_script(folder.path(), args);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("no part was run"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
  std::set<std::string> inputs;
  for (std::size_t i = 0; i < pieces.size(); ++i) inputs.insert(args[i + 2]);
  EXPECT_EQ(entries(folder.path()), inputs);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, RefusesPartsOutOfOrder,
    ::testing::Values(
        OutOfOrder{"swapped_slices", CYCLESEARCH1,
                   [] {
                     Records r = collection("graphs/snarks_26.c");
                     return std::vector<std::string>{joined(r, 20, 40), joined(r, 0, 20)};
                   },
                   "the graph numbers run backwards from a.c (its last graph 40) to b.c (its first "
                   "graph 1)"},
        OutOfOrder{"cycle_parts_out_of_order", PAIRSEARCH,
                   [] {
                     Records r = cycle_records();
                     return std::vector<std::string>{joined(r, 0, 10), joined(r, 20, 30),
                                                     joined(r, 10, 20)};
                   },
                   "the graph numbers run backwards from b.c"}),
    [](const auto& test) { return std::string(test.param.label); });

// ---------------------------------------------------------------------------- progress

// The progress counts records from the parts' console lines: one line a record, or for
// the all-choices searches one record per run of lines about one graph; lines of a
// failure report and an unfinished last line do not count; a finished part counts whole.
struct ConsoleCount {
  const char* label;
  std::vector<std::string> consoles;  // of parts of ten records each
  std::vector<bool> finished;
  bool choices;
  const char* line;  // the last progress line begins so
};

void PrintTo(const ConsoleCount& count, std::ostream* out) { *out << count.label; }

class CountsProgress : public ::testing::TestWithParam<ConsoleCount> {};

TEST_P(CountsProgress, FromConsoleLines) {
  const ConsoleCount& count = GetParam();
  e2e::Scratch folder;
  std::string plan;
  for (std::size_t i = 0; i < count.consoles.size(); ++i) {
    const std::string part = concat({"part_00", std::to_string(i + 1)});
    const std::string first = std::to_string(10 * i + 1);
    plan += concat({part, " ", first, " ", std::to_string(10 * i + 10), "\n"});
    ASSERT_EQ(mkdir(folder.file(part).c_str(), 0755), 0);
    folder.write(concat({part, "/console.txt"}), count.consoles[i]);
    if (count.finished[i]) folder.write(concat({part, "/done"}), "");
  }
  folder.write("parts.txt", plan);
  e2e::Scratch logs;
  // The first line is written once the signal handlers are in place; the signal is sent
  // then, as the script stops its progress: one TERM to the program itself (timeout would
  // follow it with a CONT, which a leak check at exit in the sanitizer build does not
  // survive). The last line is written when it comes. A progress still running after half
  // a minute is killed and fails the test.
  const std::string err_file = quoted(logs.file("err"));
  const std::string script = concat(
      {quoted(e2e::program_path("partwork")), " progress ", count.choices ? "--choices " : "",
       "--every 100 ", quoted(folder.path()), " 2>", err_file, " & p=$!; n=0; while [ ! -s ",
       err_file, " ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done; kill -TERM $p; wait $p"});
  const std::string command = concat({"timeout -s KILL 30 sh -c ", quoted(script)});
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string err = logs.read("err");
  const std::size_t last = err.rfind('\n', err.size() - 2);
  const std::string last_line = err.substr(last == std::string::npos ? 0 : last + 1);
  EXPECT_EQ(last_line.rfind(count.line, 0), 0u) << err;
}

std::string found(int graph) {
  return concat({std::to_string(graph), " Nasla sa dominujuca kruznica pre jednu vidlu.\r\n"});
}
std::string found_by_two_forks(int graph) {
  return concat({std::to_string(graph), " Nasla sa dominujuca kruznica pre dve vidly.\r\n"});
}

INSTANTIATE_TEST_SUITE_P(
    Consoles, CountsProgress,
    ::testing::Values(
        ConsoleCount{"line_a_record",
                     {found(1) + found(2) +
                      "Pre 3 jednu vidlu sa nenasla ziadna dominujuca "
                      "kruznica.\r\n"},
                     {false},
                     false,
                     "3 of 10 records done (30.0%)"},
        ConsoleCount{"unfinished_last_line",
                     {found(1) + "2 Nasla sa"},
                     {false},
                     false,
                     "1 of 10 records done"},
        ConsoleCount{"failure_report",
                     {found(1) + "Runtime error 106 at $00401F70\r\n  $00401F70  \"s26_c4.c\", "
                                 "record 2\r\n\r\n"},
                     {false},
                     false,
                     "1 of 10 records done"},
        ConsoleCount{"finished_part_counts_whole",
                     {"", found(11)},
                     {true, false},
                     false,
                     "11 of 20 records done (55.0%)"},
        ConsoleCount{"several_lines_a_graph",
                     {found_by_two_forks(7) + found_by_two_forks(7) + found_by_two_forks(8) +
                      "Pre 9 nebolo nic najdene!\r\n" + found_by_two_forks(10)},
                     {false},
                     true,
                     "4 of 10 records done"}),
    [](const auto& test) { return std::string(test.param.label); });

// ----------------------------------------------------------------------- interruptions

// Runs cyclesearch1 over 280 graphs in four parts, interrupted by the death of part 2;
// runs it again with the same arguments: only the parts that did not finish run again,
// and the joined files equal one run's.
void expect_resumed_same_as_one_run(const How& how) {
  const std::string input = joined(collection("graphs/snarks_26.c"));
  e2e::Run one = e2e::run_with("cyclesearch1", {{"s26_c4.c", input}});
  ASSERT_EQ(one.exit_code, 0) << one.out;
  StandIn stand_in;
  e2e::Scratch folder;
  folder.write("input.c", input);
  std::vector<std::string> args = {"-n", "4", "-o", "joined"};
  args.insert(args.end(), how.options.begin(), how.options.end());
  args.insert(args.end(), {"cyclesearch1", "input.c"});

  ScriptRun interrupted =
      run_script(folder.path(), args, how.environment, stand_in.bin.path(), how.launcher);
  EXPECT_EQ(interrupted.exit_code, 137) << interrupted.err;
  EXPECT_NE(interrupted.err.find("part 2 (part_002: records 71 to 140 of input.c) was ended by "
                                 "signal 9"),
            std::string::npos)
      << interrupted.err;
  EXPECT_EQ(entries(folder.file("joined")), std::set<std::string>{"inparts.cyclesearch1"});
  std::set<std::string> unfinished;
  for (const char* part : {"part_001", "part_002", "part_003", "part_004"}) {
    if (!folder.exists(concat({"joined/inparts.cyclesearch1/", part, "/done"})))
      unfinished.insert(part);
  }
  EXPECT_EQ(stand_in.parts_run().count("part_001"), 1u);

  ScriptRun resumed =
      run_script(folder.path(), args, how.environment, stand_in.bin.path(), how.launcher);
  ASSERT_EQ(resumed.exit_code, 0) << resumed.err;
  EXPECT_NE(resumed.err.find("taking up the interrupted run"), std::string::npos) << resumed.err;
  EXPECT_EQ(stand_in.parts_run(), unfinished) << "only the parts that did not finish run again";
  EXPECT_TRUE(unfinished.count("part_002") == 1 && unfinished.count("part_001") == 0);
  EXPECT_EQ(entries(folder.file("joined")), (std::set<std::string>{"s26_c4_dom.c", "protokol.txt"}))
      << "the work folder is removed after the joined run";
  EXPECT_EQ(folder.read("joined/s26_c4_dom.c"), one.files["s26_c4_dom.c"]);
  EXPECT_EQ(e2e::without_duration(folder.read("joined/protokol.txt")),
            e2e::without_duration(one.files["protokol.txt"]));
  EXPECT_EQ(interrupted.out + resumed.out, one.out);
}

TEST_F(RunParts, ResumesAfterAnInterruption) {
  How how;
  how.options = {"-j", "1"};
  expect_resumed_same_as_one_run(how);
}

// The former name runs the script, and takes up the work folder that an interrupted run
// under that name left (run-parts.PROGRAM), running only its unfinished parts.
TEST_F(RunParts, FormerNameTakesUpItsWorkFolder) {
  const std::string input = joined(collection("graphs/snarks_26.c"));
  e2e::Run one = e2e::run_with("cyclesearch1", {{"s26_c4.c", input}});
  ASSERT_EQ(one.exit_code, 0) << one.out;
  StandIn stand_in;
  e2e::Scratch folder;
  folder.write("input.c", input);
  const std::vector<std::string> args = {"-n", "4",      "-j",           "1",
                                         "-o", "joined", "cyclesearch1", "input.c"};
  std::vector<std::string> former_workdir = {"--workdir", "joined/run-parts.cyclesearch1"};
  former_workdir.insert(former_workdir.end(), args.begin(), args.end());
  ScriptRun interrupted = run_script(folder.path(), former_workdir, {}, stand_in.bin.path());
  ASSERT_EQ(interrupted.exit_code, 137) << interrupted.err;
  stand_in.parts_run();

  ScriptRun resumed = run_script(folder.path(), args, {}, stand_in.bin.path(), {}, FORMER_SCRIPT);
  ASSERT_EQ(resumed.exit_code, 0) << resumed.err;
  EXPECT_NE(resumed.err.find("taking up the work folder joined/run-parts.cyclesearch1"),
            std::string::npos)
      << resumed.err;
  EXPECT_EQ(stand_in.parts_run().count("part_001"), 0u) << "a finished part ran again";
  EXPECT_EQ(entries(folder.file("joined")),
            (std::set<std::string>{"s26_c4_dom.c", "protokol.txt"}));
  EXPECT_EQ(folder.read("joined/s26_c4_dom.c"), one.files["s26_c4_dom.c"]);
  EXPECT_EQ(interrupted.out + resumed.out, one.out);
}

// A work folder is taken up only by a run of the same program build, and with inputs
// that can be cut as they stand.
struct OtherRun {
  const char* label;
  void (*change)(e2e::Scratch& folder, StandIn& stand_in);
  const char* mentions;
};

void PrintTo(const OtherRun& other, std::ostream* out) { *out << other.label; }

class RefusesToResume : public RunParts, public ::testing::WithParamInterface<OtherRun> {};

TEST_P(RefusesToResume, TheWorkOfAnotherRun) {
  StandIn stand_in;
  e2e::Scratch folder;
  Records records = first(collection("graphs/snarks_26.c"), 40);
  folder.write("a.c", joined(records, 0, 20));
  folder.write("b.c", joined(records, 20, 40));
  const std::vector<std::string> args = {"--workdir", "work",         "-q",  "-j",
                                         "1",         "cyclesearch1", "a.c", "b.c"};
  ScriptRun interrupted = run_script(folder.path(), args, {}, stand_in.bin.path());
  ASSERT_EQ(interrupted.exit_code, 137) << interrupted.err;
  GetParam().change(folder, stand_in);
  ScriptRun refused = run_script(folder.path(), args, {}, stand_in.bin.path());
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find(GetParam().mentions), std::string::npos) << refused.err;
  EXPECT_EQ(stand_in.parts_run(), (std::set<std::string>{"part_001", "part_002"}));
  EXPECT_TRUE(folder.exists("work/part_001/done")) << "the work folder is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Changes, RefusesToResume,
                         ::testing::Values(OtherRun{"inputs_swapped",
                                                    [](e2e::Scratch& folder, StandIn&) {
                                                      std::string a = folder.read("a.c");
                                                      folder.write("a.c", folder.read("b.c"));
                                                      folder.write("b.c", a);
                                                    },
                                                    "the graph numbers run backwards from a.c"},
                                           OtherRun{"other_program_build",
                                                    [](e2e::Scratch&, StandIn& stand_in) {
                                                      stand_in.bin.write(
                                                          "cyclesearch1",
                                                          stand_in.bin.read("cyclesearch1") +
                                                              "# rebuilt\n");
                                                    },
                                                    "another build of cyclesearch1:\n"
                                                    "  was: program cyclesearch1 "}),
                         [](const auto& test) { return std::string(test.param.label); });

// Rows 1 and 2 of a collection record swapped: the same graph, another record.
std::string rows_swapped(const std::string& record) {
  const std::size_t row1 = record.find('\n') + 1;
  const std::size_t row2 = record.find('\n', row1) + 1;
  const std::size_t row3 = record.find('\n', row2) + 1;
  return record.substr(0, row1) + record.substr(row2, row3 - row2) +
         record.substr(row1, row2 - row1) + record.substr(row3);
}

// An input mended after an interrupted run: the run started again cuts it anew and keeps
// the finished parts whose slice is unchanged; the others run.
struct Mend {
  const char* label;
  std::size_t inputs;  // the 280 graphs as one input cut into four, or in two made parts
  const char* dies_in;
  void (*mend)(Records& records);
  std::set<std::string> rerun;
};

void PrintTo(const Mend& mend, std::ostream* out) { *out << mend.label; }

class ResumesAfterTheInputChanged : public RunParts, public ::testing::WithParamInterface<Mend> {};

TEST_P(ResumesAfterTheInputChanged, KeepingTheUnchangedFinishedParts) {
  const Mend& mend = GetParam();
  Records records = collection("graphs/snarks_26.c");
  StandIn stand_in("cyclesearch1", mend.dies_in);
  e2e::Scratch folder;
  std::vector<std::string> args = {"-q", "-j", "1", "--workdir", "work", "cyclesearch1"};
  auto write_inputs = [&] {
    if (mend.inputs == 1) {
      folder.write("input.c", joined(records));
    } else {
      folder.write("a.c", joined(records, 0, 140));
      folder.write("b.c", joined(records, 140));
    }
  };
  if (mend.inputs == 1) {
    args.insert(args.end(), {"-n", "4", "input.c"});
  } else {
    args.insert(args.end(), {"a.c", "b.c"});
  }
  write_inputs();
  ScriptRun interrupted = run_script(folder.path(), args, {}, stand_in.bin.path());
  ASSERT_EQ(interrupted.exit_code, 137) << interrupted.err;
  stand_in.parts_run();

  mend.mend(records);
  write_inputs();
  e2e::Run one = e2e::run_with("cyclesearch1", {{"s26_c4.c", joined(records)}});
  ScriptRun resumed = run_script(folder.path(), args, {}, stand_in.bin.path());
  ASSERT_EQ(resumed.exit_code, 0) << resumed.err;
  EXPECT_NE(resumed.err.find("the inputs changed since the interrupted run"), std::string::npos)
      << resumed.err;
  EXPECT_EQ(stand_in.parts_run(), mend.rerun);
  EXPECT_EQ(folder.read("s26_c4_dom.c"), one.files["s26_c4_dom.c"]);
  EXPECT_EQ(e2e::without_duration(folder.read("protokol.txt")),
            e2e::without_duration(one.files["protokol.txt"]));
  EXPECT_EQ(resumed.out, one.out);
}

INSTANTIATE_TEST_SUITE_P(Mends, ResumesAfterTheInputChanged,
                         ::testing::Values(
                             // Parts of records 1-70, 71-140, 141-210, 211-280; part 4 died.
                             Mend{"record_of_a_finished_part",
                                  1,
                                  "part_004",
                                  [](Records& r) { r[99] = rows_swapped(r[99]); },
                                  {"part_002", "part_004"}},
                             // Every part's slice moves.
                             Mend{"record_removed",
                                  1,
                                  "part_004",
                                  [](Records& r) { r.erase(r.begin() + 9); },
                                  {"part_001", "part_002", "part_003", "part_004"}},
                             Mend{"made_part_mended",
                                  2,
                                  "part_002",
                                  [](Records& r) { r[5] = rows_swapped(r[5]); },
                                  {"part_001", "part_002"}}),
                         [](const auto& test) { return std::string(test.param.label); });

// SIGINT, SIGTERM or SIGHUP stop the running part and start no other; the finished parts
// stay, the script ends with 128 + the signal's number, and the same command goes on.
struct Stop {
  const char* label;
  int signal;
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.label; }

class StopsOnASignal : public RunParts, public ::testing::WithParamInterface<Stop> {};

// The stand-in's part 2 tells its process id, then runs until it is stopped.
const char* RUN_UNTIL_STOPPED =
    "echo $$ > @marks@/pid.new && mv @marks@/pid.new @marks@/pid && exec sleep 600";

// Starts the script, sends `signal` once part 2 runs; expects the script to end with
// 128 + the signal and part 2 to be stopped. Returns the script's standard error.
std::string stop_while_part_2_runs(e2e::Scratch& folder, StandIn& stand_in,
                                   const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment, int signal) {
  e2e::Scratch logs;
  const pid_t script = start_script(folder.path(), args, environment, stand_in.bin.path(),
                                    logs.file("out"), logs.file("err"));
  EXPECT_TRUE(wait_until([&] { return stand_in.marks.exists("pid"); })) << logs.read("err");
  const pid_t part = stand_in.marks.exists("pid") ? std::stoi(stand_in.marks.read("pid")) : 0;
  kill(script, signal);
  const int status = wait_for_child(script);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal)
      << "wait status " << status << "\n"
      << logs.read("err");
  if (part > 0) {
    EXPECT_TRUE(wait_until([&] { return process_ended(part); })) << "the running part goes on";
    kill(part, SIGKILL);
  }
  EXPECT_EQ(logs.read("out"), "");
  return logs.read("err");
}

TEST_P(StopsOnASignal, EveryPartAndKeepsTheFinishedOnes) {
  const std::string input = joined(collection("graphs/snarks_26.c"));
  e2e::Run one = e2e::run_with("cyclesearch1", {{"s26_c4.c", input}});
  StandIn stand_in("cyclesearch1", "part_002", RUN_UNTIL_STOPPED);
  e2e::Scratch folder;
  folder.write("input.c", input);
  const std::vector<std::string> args = {"-n",        "4",    "-j",           "1",      "-q",
                                         "--workdir", "work", "cyclesearch1", "input.c"};
  const std::string err = stop_while_part_2_runs(folder, stand_in, args, {}, GetParam().signal);
  EXPECT_NE(err.find(concat({"stopped by SIG", GetParam().label, ": 1 of 4 parts finished"})),
            std::string::npos)
      << err;
  EXPECT_EQ(stand_in.parts_run(), (std::set<std::string>{"part_001", "part_002"}))
      << "no part starts after the signal";
  EXPECT_TRUE(folder.exists("work/part_001/done"));
  EXPECT_FALSE(folder.exists("s26_c4_dom.c"));

  ScriptRun resumed = run_script(folder.path(), args, {}, stand_in.bin.path());
  ASSERT_EQ(resumed.exit_code, 0) << resumed.err;
  EXPECT_EQ(stand_in.parts_run(), (std::set<std::string>{"part_002", "part_003", "part_004"}));
  EXPECT_EQ(folder.read("s26_c4_dom.c"), one.files["s26_c4_dom.c"]);
  EXPECT_EQ(resumed.out, one.out);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopsOnASignal,
                         ::testing::Values(Stop{"INT", SIGINT}, Stop{"TERM", SIGTERM},
                                           Stop{"HUP", SIGHUP}),
                         [](const auto& test) { return std::string(test.param.label); });

// ------------------------------------------------------------------------------- Slurm

// A one-node Slurm cluster of the test's own (tests/parts/slurm-node.sh), started for
// each test of the suite and stopped after it.
class OnSlurm : public RunParts {
 protected:
  static void SetUpTestSuite() {
    cluster_ = new e2e::Scratch;
    e2e::Scratch logs;
    const std::string command =
        concat({"bash ", quoted(concat({e2e::source_dir(), "/tests/parts/slurm-node.sh"})),
                " start ", quoted(cluster_->path()), " >", quoted(logs.file("out")), " 2>&1"});
    const int status = std::system(command.c_str());
    std::string out = logs.read("out");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    if (status == 0) {
      setting_ = new std::string(out);
    } else {
      why_not_ = new std::string(out);
    }
  }
  static void TearDownTestSuite() {
    const std::string command =
        concat({"bash ", quoted(concat({e2e::source_dir(), "/tests/parts/slurm-node.sh"})),
                " stop ", quoted(cluster_->path())});
    EXPECT_EQ(std::system(command.c_str()), 0);
    delete cluster_;
    delete setting_;
    delete why_not_;
    cluster_ = nullptr;
    setting_ = why_not_ = nullptr;
  }
  void SetUp() override {
    RunParts::SetUp();
    if (IsSkipped()) return;
    if (why_not_ != nullptr) GTEST_SKIP() << "no Slurm cluster for the test: " << *why_not_;
  }
  // The SLURM_CONF setting for the client commands.
  static const std::string& setting() { return *setting_; }

 private:
  static inline e2e::Scratch* cluster_ = nullptr;
  static inline std::string* setting_ = nullptr;
  static inline std::string* why_not_ = nullptr;
};

// A job array submitted by the script, or job steps in an allocation the script runs in.
struct SlurmWay {
  const char* label;
  std::vector<std::string> launcher;
};

void PrintTo(const SlurmWay& way, std::ostream* out) { *out << way.label; }

const SlurmWay SLURM_WAYS[] = {
    {"job_array", {}},
    {"steps_in_an_allocation", {"salloc", "--quiet", "--ntasks=2"}},
};

class SlurmRun : public OnSlurm, public ::testing::WithParamInterface<SlurmWay> {
 protected:
  How how() const {
    How how;
    how.options = {"--slurm"};
    how.environment = {setting()};
    how.launcher = GetParam().launcher;
    return how;
  }
};

TEST_P(SlurmRun, SameAsOneRun) {
  std::set<std::string> work_files = {"lock", "made.txt", "parts.txt", "run.txt"};
  if (GetParam().launcher.empty()) {
    work_files.insert({"slurm-job.txt", "slurm-task.sh"});
  } else {
    work_files.insert("joblog.txt");
  }
  expect_same_as_one_run(PAIRSEARCHX, one(joined(first(cycle_records(), 300))), 4, how(),
                         work_files);
}

TEST_P(SlurmRun, ResumesAfterAnInterruption) { expect_resumed_same_as_one_run(how()); }

INSTANTIATE_TEST_SUITE_P(Ways, SlurmRun, ::testing::ValuesIn(SLURM_WAYS),
                         [](const auto& test) { return std::string(test.param.label); });

// The script ended outright (its login session gone) while its job array runs on: started
// again, it waits for the array instead of clearing the parts under it, and joins.
TEST_F(OnSlurm, TakesUpAJobArrayStillRunning) {
  const std::string input = joined(first(collection("graphs/snarks_26.c"), 40));
  e2e::Run one = e2e::run_with("cyclesearch1", {{"s26_c4.c", input}});
  e2e::Scratch bin;
  e2e::Scratch marks;
  bin.write("cyclesearch1",
            concat({"#!/bin/sh\necho \"${PWD##*/}\" >> ", quoted(marks.file("log")),
                    "\nsleep 2\nexec ", quoted(e2e::program_path("cyclesearch1")), "\n"}));
  chmod(bin.file("cyclesearch1").c_str(), 0755);
  ASSERT_EQ(symlink(e2e::program_path("partwork").c_str(), bin.file("partwork").c_str()), 0);
  e2e::Scratch folder;
  folder.write("input.c", input);
  const std::string script =
      concat({"env ", quoted(setting()), " bash ", quoted(SCRIPT), " --bin ", quoted(bin.path()),
              " --slurm -n 4 -q --workdir work cyclesearch1 input.c"});
  const std::string command = concat(
      {"cd ", quoted(folder.path()), " && { ", script, " >/dev/null 2>&1 </dev/null & pid=$!; ",
       "while [ ! -s work/slurm-job.txt ]; do sleep 0.1; done; kill -9 $pid; wait $pid; ", script,
       " >out 2>err </dev/null; }"});
  ASSERT_EQ(std::system(command.c_str()), 0) << folder.read("err");
  EXPECT_NE(folder.read("err").find("waiting for Slurm job"), std::string::npos)
      << folder.read("err");
  EXPECT_EQ(folder.read("s26_c4_dom.c"), one.files["s26_c4_dom.c"]);
  EXPECT_EQ(e2e::without_duration(folder.read("protokol.txt")),
            e2e::without_duration(one.files["protokol.txt"]));
  EXPECT_EQ(folder.read("out"), one.out);
  EXPECT_EQ(marks.read("log").size(), std::string("part_00N\n").size() * 4)
      << "every part ran once: " << marks.read("log");
}

// A signal to the script cancels its job array: the running task is stopped, no other
// starts, and the script ends with 128 + the signal's number once the job has left the
// queue.
TEST_F(OnSlurm, StopsItsJobArrayOnASignal) {
  StandIn stand_in("cyclesearch1", "part_002", RUN_UNTIL_STOPPED);
  e2e::Scratch folder;
  folder.write("input.c", joined(first(collection("graphs/snarks_26.c"), 40)));
  const std::vector<std::string> args = {"--slurm", "-n",        "4",    "-j",           "1",
                                         "-q",      "--workdir", "work", "cyclesearch1", "input.c"};
  const std::string err = stop_while_part_2_runs(folder, stand_in, args, {setting()}, SIGTERM);
  EXPECT_NE(err.find("cancelled Slurm job"), std::string::npos) << err;
  EXPECT_FALSE(folder.exists("work/part_003/done") || folder.exists("work/part_004/done"));
}

// cyclestudy with --slurm runs both searches as job arrays through the script and leaves
// the study files of a run without parts, but for the elapsed times.
TEST_F(OnSlurm, StudyInPartsSameAsOneRun) {
  e2e::Scratch folder;
  const std::string study = quoted(e2e::program_path("cyclestudy"));
  const std::string input = quoted(concat({e2e::source_dir(), "/samples/s26_c4.c"}));
  const std::string command =
      concat({"cd ", quoted(folder.path()), " && ", study, " -q --no-plots --forks 1 ", input,
              " one >one.txt 2>&1 && env ", quoted(setting()), " ", study,
              " -q --no-plots --forks 1 --slurm -j 2 --slurm-option=--time=10 ", input,
              " parts >parts.txt 2>&1"});
  ASSERT_EQ(std::system(command.c_str()), 0) << folder.read("one.txt") << folder.read("parts.txt");
  EXPECT_EQ(folder.read("parts.txt"),
            folder.read("one.txt").replace(folder.read("one.txt").rfind("one/"), 3, "parts"));
  // The elapsed times: in the protocols, and quoted by the report.
  auto masked = [&](const std::string& study_folder) {
    e2e::Files files;
    for (const std::string& name : entries(folder.file(study_folder))) {
      if (!S_ISREG(mode(folder.file(study_folder + "/" + name))) || name == "cyclestudy.txt")
        continue;
      std::string text = e2e::without_duration(folder.read(study_folder + "/" + name));
      const std::string caption = "  elapsed time ";
      for (std::size_t at = text.find(caption); at != std::string::npos;
           at = text.find(caption, at + 1)) {
        text.replace(at, text.find('\n', at) - at, caption);
      }
      files[name] = text;
    }
    return files;
  };
  const e2e::Files one = masked("one");
  EXPECT_EQ(one.count("s26_c4_2dbp.c"), 1u);
  EXPECT_EQ(masked("parts"), one);
}

}  // namespace
