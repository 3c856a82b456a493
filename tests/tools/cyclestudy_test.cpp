// cyclestudy end to end: a study leaves the files a run of the chain by hand leaves, in
// parts as in one run; it takes up an interrupted or failed study where it stopped; and
// it treats faults as the programs do: a missing input, a full disk, a signal, a second
// run in the same folder, a folder of something else, a failing cycle.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e.h"

namespace {

std::string sample(const std::string& name) { return e2e::source_dir() + "/samples/" + name; }

bool on_path(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

struct StudyOutcome {
  int status = -1;  // 128 + N for a run ended by signal N
  std::string out;
  std::string err;
};

// How cyclestudy is started besides its arguments.
struct Start {
  std::vector<std::string> environment;  // NAME=value settings
  long file_size_limit = -1;
};

// The command put before cyclestudy: E2E_WRAPPER (valgrind in scripts/valgrind.sh), its
// program found on the PATH now, since some tests give cyclestudy a PATH of their own. Not
// under a file-size limit, which the wrapper's own files could hit.
std::vector<std::string> wrapper_for(const Start& start) {
  std::vector<std::string> words;
  const char* wrapper = std::getenv("E2E_WRAPPER");
  std::istringstream in(wrapper != nullptr && start.file_size_limit < 0 ? wrapper : "");
  for (std::string word; in >> word;) words.push_back(word);
  if (words.empty() || words[0].find('/') != std::string::npos) return words;
  std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');) {
    if (access((folder + "/" + words[0]).c_str(), X_OK) == 0) {
      words[0] = folder + "/" + words[0];
      break;
    }
  }
  return words;
}

// Starts cyclestudy in `folder` in a process group of its own; its output goes to the
// files `out` and `err`.
pid_t start_study(const std::string& folder, const std::vector<std::string>& args,
                  const Start& start, const std::string& out, const std::string& err) {
  std::vector<std::string> words = wrapper_for(start);
  words.push_back(e2e::program_path("cyclestudy"));
  words.insert(words.end(), args.begin(), args.end());
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    for (int ending : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) ::signal(ending, SIG_DFL);
    if (chdir(folder.c_str()) != 0) _exit(127);
    if (!freopen("/dev/null", "r", stdin) || !freopen(out.c_str(), "w", stdout) ||
        !freopen(err.c_str(), "w", stderr)) {
      _exit(127);
    }
    for (const std::string& setting : start.environment) putenv(const_cast<char*>(setting.c_str()));
    if (start.file_size_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(start.file_size_limit),
                         static_cast<rlim_t>(start.file_size_limit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int exit_status(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

StudyOutcome study(const std::string& folder, const std::vector<std::string>& args,
                   const Start& start = {}) {
  e2e::Scratch logs;
  const pid_t pid = start_study(folder, args, start, logs.file("out"), logs.file("err"));
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  return {exit_status(wait_status), logs.read("out"), logs.read("err")};
}

using e2e::wait_until;

bool process_gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

std::set<std::string> entries(const std::string& folder) {
  std::set<std::string> names;
  std::string command = "ls -A '" + folder + "' 2>/dev/null";
  if (FILE* list = popen(command.c_str(), "r")) {
    char line[4096];
    while (fgets(line, sizeof line, list) != nullptr) {
      std::string name = line;
      if (!name.empty() && name.back() == '\n') name.pop_back();
      names.insert(name);
    }
    pclose(list);
  }
  return names;
}

// The study folder's files, with the parts that differ from run to run masked: the
// elapsed times of the protocols and of the report that quotes them.
e2e::Files study_files(const std::string& folder) {
  e2e::Files files;
  for (const std::string& name : entries(folder)) {
    struct stat st {};
    if (stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::string text = e2e::without_duration(e2e::read_file(folder + "/" + name));
    const std::string caption = "  elapsed time ";
    for (std::size_t at = text.find(caption); at != std::string::npos;
         at = text.find(caption, at + 1)) {
      text.replace(at, text.find('\n', at) - at, caption + "<time>");
    }
    files[name] = text;
  }
  return files;
}

// A program folder of the build's programs with some of them replaced by scripts.
struct StandInBin {
  e2e::Scratch bin;
  e2e::Scratch marks;
  StandInBin() {
    for (const char* program :
         {"cyclesearch1", "cyclesearch2", "cyclesearch3", "cyclesearch2x", "cyclesearch3x",
          "cyclecheck", "graphpick", "pairsearch", "pairsearchx", "graphimport", "graphexport",
          "cyclereport", "partwork", "inparts"}) {
      EXPECT_EQ(symlink(e2e::program_path(program).c_str(), bin.file(program).c_str()), 0)
          << program;
    }
  }
  // `program` runs `commands` first; "@marks@" stands for the folder of the marks, "@real@"
  // for the real program.
  void replace(const std::string& program, std::string commands) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"@marks@", marks.path()},
                                   {"@real@", e2e::program_path(program)}}) {
      for (std::size_t at = commands.find(from); at != std::string::npos;
           at = commands.find(from, at)) {
        commands.replace(at, from.size(), to);
      }
    }
    unlink(bin.file(program).c_str());
    bin.write(program, "#!/bin/sh\n" + commands + "\n");
    chmod(bin.file(program).c_str(), 0755);
  }
  // The process ids the stand-ins wrote to the mark "pids".
  std::vector<pid_t> pids() const {
    std::vector<pid_t> found;
    std::istringstream in(marks.exists("pids") ? marks.read("pids") : "");
    for (pid_t pid = 0; in >> pid;) found.push_back(pid);
    return found;
  }
};

// A stand-in that, the first time it runs, notes its process id and sleeps (a search
// that takes long); afterwards it is the real program.
const char* const SLEEPS_ONCE =
    "if mkdir @marks@/once 2>/dev/null; then echo $$ >> @marks@/pids; exec sleep 600; fi\nexec "
    "@real@";

class CycleStudy : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!on_path("gnuplot"))
      GTEST_SKIP() << "gnuplot is not installed (Debian package gnuplot-nox)";
  }
};

// ------------------------------------------------------------------ the chain by hand

struct Chain {
  const char* label;
  std::vector<std::string> options;
  const char* input;  // a sample
  bool graph6;        // given as graph6 (exported from the sample)
  const char* search;
  const char* collection;
  const char* result;
  const char* protocol;
};

void PrintTo(const Chain& chain, std::ostream* out) { *out << chain.label; }

const Chain CHAINS[] = {
    {"one_fork_from_graph6",
     {"--forks", "1"},
     "s26_c4.c",
     true,
     "cyclesearch1",
     "s26_c4",
     "s26_c4_dom.c",
     "protokol.txt"},
    {"two_forks", {}, "s30_c4.c", false, "cyclesearch2", "s30_c4", "s30_c4_dom.c", "protokol.txt"},
    // Two graphs without a cycle: cyclecheck ends with status 1 for them, which is no
    // failure of the study.
    {"three_forks",
     {"--forks", "3"},
     "s28_c4.c",
     false,
     "cyclesearch3",
     "s28_c4",
     "s28_c4_dom.c",
     "protokol.txt"},
    {"every_pair",
     {"--all-choices"},
     "s30_26251.c",
     false,
     "cyclesearch2x",
     "s30_26251",
     "s30_26251_dom.c",
     "protokol_26251.txt"},
    {"every_triple_from_graph6",
     {"--forks=3", "--all-choices"},
     "s30_26251.c",
     true,
     "cyclesearch3x",
     "s30_26251",
     "s30_26251_dom.c",
     "protokol_26251.txt"},
};

std::string graph6_of(const std::string& collection) {
  e2e::Scratch folder;
  e2e::Run run = folder.run("graphexport", {"-q", collection});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return run.out;
}

// What the chain leaves when run by hand with the programs' fixed names, one folder per
// step; `title` names the study in the plots.
e2e::Files by_hand(const Chain& chain, const std::string& input) {
  const bool all = std::string(chain.search).back() == 'x';
  const std::string stem = chain.collection;
  e2e::Files expected;
  std::string collection = e2e::read_file(sample(chain.input));
  if (chain.graph6) {
    e2e::Scratch folder;
    e2e::Run import = folder.run("graphimport", {input});
    EXPECT_EQ(import.exit_code, 0) << import.err;
    collection = import.out;
    expected["console-0-import.txt"] = import.err;
  }
  expected[stem + ".c"] = collection;
  e2e::Run search = e2e::run_with(chain.search, {{stem + ".c", collection}});
  EXPECT_EQ(search.exit_code, 0) << search.out;
  const std::string result = search.files[chain.result];
  expected[chain.result] = result;
  expected[chain.protocol] = search.files[chain.protocol];
  expected["console-1-search.txt"] = search.out + search.err;

  e2e::Run check = e2e::run_with("cyclecheck", {{"s30_26251_dom.c", result}});
  expected["cyclecheck.txt"] = check.files["protokol.txt"];
  expected["console-2-check.txt"] = check.out + check.err;

  e2e::Run select;
  if (all) {
    e2e::Scratch folder;
    folder.write("dom.c", result);
    select = folder.run("graphexport", {"--without-cycle", "-o", "out.g6", "dom.c"});
    expected[stem + "_dom_vyb.g6"] = folder.read("out.g6");
  } else {
    select = e2e::run_with(
        "graphpick", {{"protokol.txt", search.files[chain.protocol]}, {"s30_c4_dom.c", result}});
    expected[stem + "_dom_vyb.c"] = select.files["s30_c4_dom_vyb.c"];
  }
  expected["console-3-select.txt"] = select.out + select.err;

  e2e::Run pairs = all ? e2e::run_with("pairsearchx", {{"s30_26251_dom.c", result}})
                       : e2e::run_with("pairsearch", {{"s30_c4_dom_vyb.c", result}});
  EXPECT_EQ(pairs.exit_code, 0) << pairs.out;
  const std::string pair_file = stem + "_2dbp.c";
  expected[pair_file] = pairs.files[all ? "s30_26251_2dbp.c" : "s30_c4_2dbp_vyb.c"];
  expected["protokol_2dbp.txt"] = pairs.files[all ? "protokol_26251.txt" : "protokol_vyb.txt"];
  expected["console-4-pairs.txt"] = pairs.out + pairs.err;

  e2e::Scratch folder;
  for (const auto& name : {std::string(chain.result), std::string(chain.protocol), pair_file,
                           std::string("protokol_2dbp.txt")}) {
    folder.write(name, expected[name]);
  }
  e2e::Run report = folder.run(
      "cyclereport", {"-p", chain.protocol, "-p", "protokol_2dbp.txt", chain.result, pair_file});
  EXPECT_EQ(report.exit_code, 0) << report.err;
  expected["report.txt"] = report.out;
  expected["console-5-report.txt"] = report.err;
  expected["console-5-plots.txt"] = "";
  std::string notes;
  for (const char* form : {"jsonl", "csv"}) {
    const std::string output = std::string("results.") + form;
    e2e::Run run = folder.run("graphexport", {std::string("--") + form, "--pairs", pair_file, "-o",
                                              output, chain.result});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    expected[output] = folder.read(output);
    notes += run.out + run.err;
  }
  expected["console-6-results.txt"] = notes;
  return expected;
}

class SameAsByHand : public CycleStudy, public ::testing::WithParamInterface<Chain> {};

TEST_P(SameAsByHand, EveryFileAndTheProgress) {
  const Chain& chain = GetParam();
  e2e::Scratch folder;
  std::string input = sample(chain.input);
  if (chain.graph6) {
    folder.write("input.g6", graph6_of(input));
    input = folder.file("input.g6");
  }
  std::vector<std::string> args = chain.options;
  args.insert(args.end(), {"--progress", input, "my study"});
  const StudyOutcome run = study(folder.path(), args);
  ASSERT_EQ(run.status, 0) << run.err;

  const std::string dir = folder.file("my study");
  e2e::Files expected = by_hand(chain, input);
  expected["cyclestudy.txt"] = study_files(dir)["cyclestudy.txt"];
  e2e::Files masked_expected;
  for (const auto& [name, text] : expected) {
    e2e::Scratch one;
    one.write(name, text);
    masked_expected[name] = study_files(one.path())[name];
  }
  EXPECT_EQ(study_files(dir), masked_expected);
  EXPECT_NE(expected["cyclestudy.txt"].find(std::string("input form: ") +
                                            (chain.graph6 ? "graph6" : "collection")),
            std::string::npos);
  const std::set<std::string> plots = entries(dir + "/plots");
  EXPECT_EQ(plots.count("my study-cycle-lengths.pdf") + plots.count("my study-cycle-lengths.png") +
                plots.count("my study-cycle-lengths.svg"),
            3u)
      << "plots: " << plots.size();
  EXPECT_NE(run.out.find("step 6 results (graphexport): results.jsonl, results.csv\n"),
            std::string::npos)
      << run.out;

  // The progress of both searches ends with the whole count.
  const std::size_t graphs =
      std::count(expected[std::string(chain.collection) + ".c"].begin(),
                 expected[std::string(chain.collection) + ".c"].end(), '\n') /
      4;
  const std::size_t records =
      std::count(expected[chain.result].begin(), expected[chain.result].end(), '\n') / 7;
  for (const std::string& line :
       {"step 1 search (" + std::string(chain.search) + "): " + std::to_string(graphs) + " of " +
            std::to_string(graphs) + " records done (100.0%)",
        "step 4 pairs (" +
            std::string(std::string(chain.search).back() == 'x' ? "pairsearchx" : "pairsearch") +
            "): " + std::to_string(records) + " of " + std::to_string(records) +
            " records done (100.0%)"}) {
    EXPECT_NE(run.err.find("cyclestudy: " + line), std::string::npos) << line << "\n" << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, SameAsByHand, ::testing::ValuesIn(CHAINS),
                         [](const auto& test) { return std::string(test.param.label); });

// ------------------------------------------------------------------------ in parts

class InParts : public CycleStudy, public ::testing::WithParamInterface<Chain> {
 protected:
  void SetUp() override {
    CycleStudy::SetUp();
    if (!IsSkipped() && !on_path("parallel"))
      GTEST_SKIP() << "GNU parallel is not installed (Debian package parallel)";
  }
};

// The searches in two parts at once leave the files of one run, but for the elapsed
// times; -q shows no progress.
TEST_P(InParts, SameAsOneRun) {
  const Chain& chain = GetParam();
  e2e::Scratch folder;
  std::vector<std::string> args = chain.options;
  args.insert(args.end(), {"-q", sample(chain.input)});
  std::vector<std::string> one = args;
  one.emplace_back("one");
  std::vector<std::string> parts = args;
  parts.insert(parts.end() - 1, {"-j", "2"});
  parts.emplace_back("parts");
  const StudyOutcome one_run = study(folder.path(), one);
  ASSERT_EQ(one_run.status, 0) << one_run.err;
  const StudyOutcome parts_run = study(folder.path(), parts);
  ASSERT_EQ(parts_run.status, 0) << parts_run.err;
  EXPECT_EQ(parts_run.err, "");
  e2e::Files expected = study_files(folder.file("one"));
  EXPECT_EQ(study_files(folder.file("parts")), expected);
  EXPECT_EQ(entries(folder.file("parts/.cyclestudy")).count("1-search"), 0u)
      << "the work folders are removed";
}

INSTANTIATE_TEST_SUITE_P(Chains, InParts, ::testing::Values(CHAINS[2], CHAINS[3]),
                         [](const auto& test) { return std::string(test.param.label); });

// --------------------------------------------------------------- taking a study up

// A failed step stops the study; run again, it goes on from that step, the earlier ones
// not run again, and the study ends as one run without a failure.
TEST_F(CycleStudy, GoesOnFromTheStepThatFailed) {
  StandInBin bin;
  bin.replace("cyclesearch2", "echo search >> @marks@/runs\nexec @real@");
  bin.replace(
      "pairsearch",
      "if mkdir @marks@/once 2>/dev/null; then printf 'Runtime error 106 at $00401E60\\r\\n  "
      "a record\\r\\n\\r\\n'; exit 106; fi\nexec @real@");
  e2e::Scratch folder;
  const std::vector<std::string> args = {"-q", "--bin", bin.bin.path(), sample("s30_c4.c"),
                                         "study"};
  const StudyOutcome failed = study(folder.path(), args);
  EXPECT_EQ(failed.status, 106);
  for (const char* said : {"step 4 pairs (pairsearch) failed: pairsearch ended with status 106",
                           "reads s30_c4_dom.c; writes s30_c4_2dbp.c, protokol_2dbp.txt",
                           "  Runtime error 106 at $00401E60", "console-4-pairs.txt"}) {
    EXPECT_NE(failed.err.find(said), std::string::npos) << said << "\n" << failed.err;
  }
  const std::set<std::string> files = entries(folder.file("study"));
  EXPECT_EQ(files.count("s30_c4_dom_vyb.c"), 1u);
  EXPECT_EQ(files.count("s30_c4_2dbp.c") + files.count("report.txt"), 0u);

  const StudyOutcome resumed = study(folder.path(), args);
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(bin.marks.read("runs"), "search\n") << "the search ran again";
  EXPECT_NE(resumed.out.find(
                "step 3 select (graphpick): done before\nstep 4 pairs (pairsearch): s30_c4_2dbp.c"),
            std::string::npos)
      << resumed.out;
  const StudyOutcome clean = study(folder.path(), {"-q", sample("s30_c4.c"), "clean"});
  ASSERT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(study_files(folder.file("study")), study_files(folder.file("clean")));

  // A finished study run again does nothing but say so.
  const StudyOutcome again = study(folder.path(), args);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(std::count(again.out.begin(), again.out.end(), '\n'), 9) << again.out;
  EXPECT_EQ(bin.marks.read("runs"), "search\n");
}

// A cycle that is not a dominating cycle fails the study after the check: status 1, the
// graph named in cyclecheck.txt, no later step run.
TEST_F(CycleStudy, StopsOnAFailingCycle) {
  StandInBin bin;
  // The first record's cycle loses its last vertex.
  bin.replace("cyclesearch2",
              "@real@ && awk 'NR == 6 { $0 = ($0 + 0 - 1) \"\\r\" } NR == 7 { sub(/ [0-9]+\\r$/, "
              "\"\\r\") } { print }' s30_c4_dom.c > x && mv x s30_c4_dom.c");
  e2e::Scratch folder;
  const StudyOutcome run =
      study(folder.path(), {"-q", "--bin", bin.bin.path(), sample("s30_c4.c"), "study"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(
      run.err.find(
          "step 2 check (cyclecheck): cycles that are not dominating cycles of their graphs: 1"),
      std::string::npos)
      << run.err;
  const std::string dir = folder.file("study");
  EXPECT_EQ(e2e::read_file(dir + "/cyclecheck.txt"),
            e2e::crlf({"V pripade grafu 1 nie je dana kruznica dominujucou kruznicou."}));
  EXPECT_EQ(entries(dir).count("s30_c4_dom_vyb.c"), 0u);
}

// -------------------------------------------------------------------- the faults

struct Fault {
  const char* label;
  int status;
  const char* says;  // on standard error
  void (*arrange)(e2e::Scratch& folder, std::vector<std::string>& args, Start& start);
  bool folder_untouched;  // "study" stays as it was (or missing)
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.label; }

void foreign_file(e2e::Scratch& folder, std::vector<std::string>&, Start&) {
  mkdir(folder.file("study").c_str(), 0777);
  folder.write("study/notes.txt", "mine");
}

const Fault FAULTS[] = {
    {"missing_input", 2, "Runtime error 2 at $",
     [](e2e::Scratch&, std::vector<std::string>& args, Start&) { args[0] = "no-such-file.g6"; },
     true},
    {"input_is_a_folder", 5, "Runtime error 5 at $",
     [](e2e::Scratch& folder, std::vector<std::string>& args, Start&) {
       mkdir(folder.file("in").c_str(), 0777);
       args[0] = "in";
     },
     true},
    {"foreign_folder", 73, "holds files of something else than a study (notes.txt)", foreign_file,
     true},
    {"study_folder_is_a_file", 73, "is not a folder",
     [](e2e::Scratch& folder, std::vector<std::string>&, Start&) { folder.write("study", "x"); },
     true},
    {"study_of_other_options", 73, "--forks: was 2, now 3",
     [](e2e::Scratch& folder, std::vector<std::string>& args, Start&) {
       ASSERT_EQ(study(folder.path(), {"-q", "--no-plots", args[0], "study"}).status, 0);
       args.insert(args.begin(), {"--forks", "3"});
     },
     true},
    {"missing_program", 69, "missing: ",
     [](e2e::Scratch& folder, std::vector<std::string>& args, Start&) {
       mkdir(folder.file("empty").c_str(), 0777);
       args.insert(args.begin(), {"--bin", folder.file("empty")});
     },
     true},
    {"no_gnuplot", 69, "missing: gnuplot",
     [](e2e::Scratch&, std::vector<std::string>&, Start& start) {
       start.environment = {"PATH=/nonexistent"};
     },
     true},
    // The disk fills up while the input is copied, and while the search writes.
    // (The collection has 7509 bytes, the search's result 10989.)
    {"full_disk_in_the_copy", 27, "0-import/s30_c4.c: File too large",
     [](e2e::Scratch&, std::vector<std::string>&, Start& start) { start.file_size_limit = 4000; },
     false},
    {"full_disk_in_the_search", 27,
     "step 1 search (cyclesearch2) failed: cyclesearch2 ended with status 27",
     [](e2e::Scratch&, std::vector<std::string>&, Start& start) { start.file_size_limit = 9000; },
     false},
};

class FailsCleanly : public CycleStudy, public ::testing::WithParamInterface<Fault> {};

// Each fault ends the run with its status and message; a folder that is not this study's
// stays as it was, and once the fault is gone the same command makes the whole study.
TEST_P(FailsCleanly, AndTheStudyIsMadeOnceTheFaultIsGone) {
  const Fault& fault = GetParam();
  e2e::Scratch folder;
  std::vector<std::string> args = {sample("s30_c4.c"), "study"};
  Start start;
  fault.arrange(folder, args, start);
  const std::set<std::string> before = entries(folder.file("study"));
  const StudyOutcome run = study(folder.path(), args, start);
  EXPECT_EQ(run.status, fault.status) << run.err;
  EXPECT_NE(run.err.find(fault.says), std::string::npos) << run.err;
  if (fault.folder_untouched) {
    EXPECT_EQ(entries(folder.file("study")), before);
  } else {
    const StudyOutcome again = study(folder.path(), args);
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(study(folder.path(), {"-q", sample("s30_c4.c"), "clean"}).status, 0);
    EXPECT_EQ(study_files(folder.file("study")), study_files(folder.file("clean")));
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FailsCleanly, ::testing::ValuesIn(FAULTS),
                         [](const auto& test) { return std::string(test.param.label); });

// A bad graph6 line stops the import; graphimport's status 1 is not passed on, since 1
// would tell of failing cycles.
TEST_F(CycleStudy, BadGraph6LineStopsTheImportWithItsOwnStatus) {
  e2e::Scratch folder;
  folder.write("in.g6", graph6_of(sample("s26_c4.c")) + "Hz\n");
  const StudyOutcome run = study(folder.path(), {"-q", "in.g6", "study"});
  EXPECT_EQ(run.status, 70) << run.err;
  for (const char* said : {"step 0 import (graphimport) failed: graphimport ended with status 1",
                           "line 31", "no step was finished before it"}) {
    EXPECT_NE(run.err.find(said), std::string::npos) << said << "\n" << run.err;
  }
  EXPECT_EQ(entries(folder.file("study")).count("s26_c4.c") +
                entries(folder.file("study")).count("s30_c4.c"),
            0u);
}

struct Usage {
  const char* label;
  std::vector<std::string> args;
  const char* says;
};

void PrintTo(const Usage& usage, std::ostream* out) { *out << usage.label; }

class RefusesUsage : public ::testing::TestWithParam<Usage> {};

TEST_P(RefusesUsage, WithStatus2AndNothingMade) {
  e2e::Scratch folder;
  const StudyOutcome run = study(folder.path(), GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Try 'cyclestudy --help'."), std::string::npos) << run.err;
  EXPECT_FALSE(folder.exists("study"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusesUsage,
    ::testing::Values(
        Usage{"no_folder", {"in.g6"}, "give the input and the study folder"},
        Usage{"one_fork_all_choices",
              {"--forks", "1", "--all-choices", "in.g6", "study"},
              "--all-choices goes with --forks 2 or 3"},
        Usage{"four_forks", {"--forks", "4", "in.g6", "study"}, "--forks is 1, 2 or 3"},
        Usage{"no_jobs", {"-j", "0", "in.g6", "study"}, "-j needs a positive whole number"},
        Usage{"slurm_option_alone",
              {"--slurm-option=--time=1", "in.g6", "study"},
              "--slurm-option goes with --slurm"},
        Usage{"unknown_option", {"--fast", "in.g6", "study"}, "unknown option --fast"}),
    [](const auto& test) { return std::string(test.param.label); });

// ------------------------------------------------------------ signals and the lock

struct Stop {
  const char* label;
  int signal;
  bool in_parts;
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.label; }

class StopsOnASignal : public CycleStudy, public ::testing::WithParamInterface<Stop> {};

// An ending signal stops the running search and everything it started, keeps the
// finished steps, and ends the run as killed by the signal; run again, the study is
// finished from where it stopped.
TEST_P(StopsOnASignal, TheRunningStepAndKeepsTheFinishedOnes) {
  const Stop& stop = GetParam();
  if (stop.in_parts && !on_path("parallel")) GTEST_SKIP() << "GNU parallel is not installed";
  StandInBin bin;
  bin.replace("cyclesearch2", SLEEPS_ONCE);
  e2e::Scratch folder;
  std::vector<std::string> args = {"-q", "--bin", bin.bin.path(), sample("s30_c4.c"), "study"};
  if (stop.in_parts) args.insert(args.begin(), {"-j", "2"});
  e2e::Scratch logs;
  const pid_t pid = start_study(folder.path(), args, {}, logs.file("out"), logs.file("err"));
  ASSERT_TRUE(wait_until([&] { return bin.pids().size() == 1; }));
  kill(pid, stop.signal);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  EXPECT_TRUE(WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == stop.signal) << logs.read("err");
  EXPECT_NE(logs.read("err").find(std::string("stopped by SIG") + sigabbrev_np(stop.signal) +
                                  " during step 1 search"),
            std::string::npos)
      << logs.read("err");
  EXPECT_TRUE(wait_until([&] { return process_gone(bin.pids().front()); }))
      << "the search still runs";
  const std::set<std::string> files = entries(folder.file("study"));
  EXPECT_EQ(files.count("s30_c4.c"), 1u);
  EXPECT_EQ(files.count("s30_c4_dom.c"), 0u);

  const StudyOutcome resumed = study(folder.path(), args);
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_NE(resumed.out.find("step 0 import (copy): done before"), std::string::npos)
      << resumed.out;
  ASSERT_EQ(study(folder.path(), {"-q", sample("s30_c4.c"), "clean"}).status, 0);
  EXPECT_EQ(study_files(folder.file("study")), study_files(folder.file("clean")));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopsOnASignal,
                         ::testing::Values(Stop{"TERM", SIGTERM, false}, Stop{"HUP", SIGHUP, false},
                                           Stop{"INT_in_parts", SIGINT, true}),
                         [](const auto& test) { return std::string(test.param.label); });

// A second run in the folder of a running one stops at once, naming the folder, and
// leaves the first one's work alone.
TEST_F(CycleStudy, SecondRunInTheSameFolderStopsAtOnce) {
  StandInBin bin;
  bin.replace("cyclesearch2", SLEEPS_ONCE);
  e2e::Scratch folder;
  const std::vector<std::string> args = {"-q", "--bin", bin.bin.path(), sample("s30_c4.c"),
                                         "study"};
  e2e::Scratch logs;
  const pid_t first = start_study(folder.path(), args, {}, logs.file("out"), logs.file("err"));
  ASSERT_TRUE(wait_until([&] { return bin.pids().size() == 1; }));
  const StudyOutcome second = study(folder.path(), args);
  EXPECT_EQ(second.status, 75);
  EXPECT_NE(second.err.find("another run is working in the study folder " + folder.file("study") +
                            ": process " + std::to_string(first)),
            std::string::npos)
      << second.err;
  EXPECT_FALSE(process_gone(bin.pids().front())) << "the first run's search was stopped";
  kill(first, SIGTERM);
  int wait_status = 0;
  waitpid(first, &wait_status, 0);
  EXPECT_TRUE(WIFSIGNALED(wait_status));
}

}  // namespace
