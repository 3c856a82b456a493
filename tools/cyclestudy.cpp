// cyclestudy: a whole study of a graph collection in one command. It runs the chain a
// study runs by hand (the search, the verifier, the selection of the graphs without a
// cycle, the 2DBP search, the report with plots, the export for Python) in a study folder
// that it can take up again after an interruption, finishing only the steps not done.
// The chain itself is data (support/study_plan.h); this file runs it: the folder, the
// steps, the progress, and the signals.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "console_progress.h"
#include "external_program.h"
#include "failure.h"
#include "graph6_tool.h"
#include "graph_record.h"
#include "sha256.h"
#include "study_folder.h"
#include "study_plan.h"
#include "text_file.h"

namespace {

namespace fs = std::filesystem;
using graphtext::Operation;

const char USAGE[] =
    "Usage: cyclestudy [--forks 1|2|3] [--all-choices] [-j N] [--slurm [--slurm-option=OPT]...]\n"
    "                  [--no-plots] [--progress | -q] [--bin DIR] INPUT STUDYDIR\n"
    "Runs a whole study of the graphs in INPUT (graph6 or sparse6 lines, or a collection of\n"
    "the tool chain) in the folder STUDYDIR, step by step:\n"
    "\n"
    "  0 import   graph6/sparse6 converted once by graphimport into the collection, graphs\n"
    "             numbered 1, 2, ... in file order; a collection is copied\n"
    "  1 search   the dominating-cycle search: cyclesearch1, 2 or 3 (--forks, default 2),\n"
    "             with --all-choices cyclesearch2x or 3x (every fork choice, a record per\n"
    "             cycle found)\n"
    "  2 check    cyclecheck on every cycle of the result\n"
    "  3 select   the graphs without a cycle: graphpick by the search protocol's list; for\n"
    "             --all-choices, whose protocols list no graphs, graphexport\n"
    "             --without-cycle writes them as graph6 lines\n"
    "  4 pairs    the 2DBP search on every record of the result: pairsearch (the first\n"
    "             cycles), pairsearchx (--all-choices)\n"
    "  5 report   cyclereport with both protocols, and its plots (--plots, titled by the\n"
    "             name of STUDYDIR)\n"
    "  6 results  graphexport --jsonl and --csv, joined with the 2DBP results\n"
    "\n"
    "STUDYDIR then holds (names for --forks 2; s26_c4 for 1, s28_c4 for 3, s30_26251 for\n"
    "--all-choices, whose search protocol is protokol_26251.txt):\n"
    "  cyclestudy.txt        the study: the input's name, form and SHA-256, the options\n"
    "  s30_c4.c              the collection searched\n"
    "  s30_c4_dom.c          the search's result, protokol.txt its protocol\n"
    "  cyclecheck.txt        cyclecheck's report\n"
    "  s30_c4_dom_vyb.c      the records of the graphs without a cycle (--all-choices:\n"
    "                        s30_26251_dom_vyb.g6, their graphs as graph6)\n"
    "  s30_c4_2dbp.c         the 2DBP result of every record, protokol_2dbp.txt its protocol\n"
    "  report.txt            cyclereport's summary\n"
    "  plots/                the plots, STUDY-NAME.png, .svg and .pdf (STUDY: the folder's\n"
    "                        name)\n"
    "  results.jsonl         one JSON object per record of the result, with its 2DBP\n"
    "  results.csv           the same as CSV\n"
    "  console-N-STEP.txt    what step N's programs printed (standard output and error)\n"
    "  .cyclestudy/          the lock, the marks of the finished steps and the work\n"
    "                        folder of the running step\n"
    "The programs' own files have the same bytes as those of a run by hand with their\n"
    "fixed names. A file appears in STUDYDIR only once its step has ended well.\n"
    "\n"
    "STUDYDIR must be new, empty, or a study of the same input (the same bytes) with the\n"
    "same --forks and --all-choices; started again on an interrupted or failed study, the\n"
    "command runs only the steps not finished (and, in parts, only the unfinished parts).\n"
    "A second run in the same STUDYDIR stops at once. The other options may change from\n"
    "run to run.\n"
    "\n"
    "  --forks N          1, 2 or 3 fork centres left out (default 2)\n"
    "  --all-choices      every fork choice (--forks 2 or 3)\n"
    "  -j, --jobs N       steps 1 and 4 in N parts at once through inparts (GNU parallel)\n"
    "  --slurm            steps 1 and 4 as Slurm tasks through inparts (STUDYDIR must be\n"
    "                     seen by every node at the same path); with -j N, N tasks at once\n"
    "  --slurm-option OPT an option for sbatch or srun (--slurm-option=--time=2:00:00);\n"
    "                     may be repeated\n"
    "  --no-plots         no plots (gnuplot is not needed then)\n"
    "  --progress         progress lines on standard error even when it is no terminal\n"
    "                     (one a minute and one at the end of each search); on a terminal\n"
    "                     they are shown anyway\n"
    "  -q, --quiet        no progress lines\n"
    "  --bin DIR          where the programs and inparts are (default: cyclestudy's folder)\n"
    "  -h, --help         show this help and exit\n"
    "\n"
    "Standard output gets a line per step; standard error the progress (records done, the\n"
    "rate, the time left) and what went wrong.\n"
    "\n"
    "Exit status:\n"
    "  0    every step ended well and every cycle passed cyclecheck\n"
    "  1    cyclecheck found cycles that are not dominating cycles of their graphs (named\n"
    "       in cyclecheck.txt); the later steps were not run\n"
    "  2    a bad command line; nothing was touched\n"
    "  69   a program the study needs is missing (a program of the tool chain or inparts\n"
    "       in the program folder, gnuplot, GNU parallel for -j)\n"
    "  73   STUDYDIR holds something else: other files, or a study of another input or\n"
    "       other options; it was left as it was\n"
    "  70   a step's program failed with status 1 (graphimport: a bad graph6 line or a\n"
    "       failed read or write; graphexport, cyclereport alike); standard error names\n"
    "       the step and shows what the program said\n"
    "  75   another run is working in STUDYDIR\n"
    "  128+N  stopped by signal N (SIGINT, SIGTERM, SIGHUP stop the running step and\n"
    "       everything it started; the finished steps are kept)\n"
    "  any other: the failed step's exit status (a program's failure report code: 2 a\n"
    "       missing file, 27 a file too large, 28 a full disk, 106 a record that cannot be\n"
    "       read, ...; standard error names the step and its files), or the failure report\n"
    "       code of cyclestudy's own file operation (2 for a missing INPUT).\n";

constexpr int EXIT_CYCLES_FAIL = 1;
// A step's program that failed with status 1 (graphimport, graphexport, cyclereport: a
// bad line or a failed read or write): 1 is kept for failing cycles.
constexpr int EXIT_STEP_FAILED = 70;
constexpr int EXIT_MISSING_PROGRAM = 69;
constexpr int EXIT_OTHER_FOLDER = 73;
constexpr int EXIT_FOLDER_IN_USE = 75;

enum class ProgressMode { Automatic, Always, Never };

struct Options {
  study::StudyKind kind;
  study::RunWay way;
  ProgressMode progress = ProgressMode::Automatic;
  std::string input;
  std::string folder;
};

// ------------------------------------------------------------------------ command line

// The value of the option `arg` at argv[i]: "--name=VALUE", "-jN", or the next argument.
std::string option_value(int argc, char** argv, int& i, std::string_view arg,
                         std::string_view name) {
  if (arg.size() > name.size() && arg.starts_with(name)) {
    std::string_view rest = arg.substr(name.size());
    if (rest.front() == '=') rest.remove_prefix(1);
    if (!rest.empty()) return std::string(rest);
  } else if (i + 1 < argc && argv[i + 1][0] != '\0') {
    return argv[++i];
  }
  graph6::fail_usage("option %.*s needs a value", static_cast<int>(name.size()), name.data());
}

// True when `arg` is the option `name` with its value attached or standing alone.
bool names_option(std::string_view arg, std::string_view name, bool short_form) {
  return arg == name || (arg.starts_with(name) && (short_form || arg[name.size()] == '='));
}

int count_value(const std::string& text, const char* option) {
  int32_t value = 0;
  if (!graphtext::parse_int32(text, value) || value < 1) {
    graph6::fail_usage("%s needs a positive whole number, not '%s'", option, text.c_str());
  }
  return value;
}

Options parse_options(int argc, char** argv) {
  Options options;
  std::vector<std::string> operands;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      operands.emplace_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(USAGE, stdout);
      std::exit(0);
    } else if (names_option(arg, "--forks", false)) {
      const std::string value = option_value(argc, argv, i, arg, "--forks");
      if (value != "1" && value != "2" && value != "3")
        graph6::fail_usage("--forks is 1, 2 or 3, not '%s'", value.c_str());
      options.kind.forks = value[0] - '0';
    } else if (names_option(arg, "-j", true) || names_option(arg, "--jobs", false)) {
      const std::string value =
          option_value(argc, argv, i, arg, arg.starts_with("--") ? "--jobs" : "-j");
      options.way.jobs = count_value(value, "-j");
      options.way.jobs_given = true;
    } else if (names_option(arg, "--slurm-option", false)) {
      options.way.slurm_options.push_back(option_value(argc, argv, i, arg, "--slurm-option"));
    } else if (names_option(arg, "--bin", false)) {
      options.way.bin = option_value(argc, argv, i, arg, "--bin");
    } else if (arg == "--all-choices") {
      options.kind.all_choices = true;
    } else if (arg == "--slurm") {
      options.way.slurm = true;
    } else if (arg == "--no-plots") {
      options.way.plots = false;
    } else if (arg == "--progress") {
      options.progress = ProgressMode::Always;
    } else if (arg == "-q" || arg == "--quiet") {
      options.progress = ProgressMode::Never;
    } else {
      graph6::fail_usage("unknown option %s", argv[i]);
    }
  }
  if (operands.size() != 2) graph6::fail_usage("give the input and the study folder");
  if (options.kind.all_choices && options.kind.forks == 1) {
    graph6::fail_usage(
        "--all-choices goes with --forks 2 or 3: there is no one-fork all-choices search");
  }
  if (!options.way.slurm && !options.way.slurm_options.empty())
    graph6::fail_usage("--slurm-option goes with --slurm");
  options.input = operands[0];
  options.folder = operands[1];
  return options;
}

// ------------------------------------------------------------------------- the screen

// Where the run speaks: a line per step on standard output, progress and trouble on
// standard error; a progress line on a terminal is rewritten in place and cleared before
// anything else is written.
struct Screen {
  std::FILE* out = stdout;
  bool progress = false;
  bool terminal = false;
  std::size_t shown = 0;  // length of the progress line on the terminal
};

void clear_progress(Screen& screen) {
  if (screen.shown == 0) return;
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(screen.shown), "");
  std::fflush(stderr);
  screen.shown = 0;
}

void show_progress(Screen& screen, const std::string& line) {
  tools::show_progress_line(line, screen.terminal, screen.shown);
}

// A line of the run's log on standard output.
void say(Screen& screen, const char* format, ...) __attribute__((format(printf, 2, 3)));
void say(Screen& screen, const char* format, ...) {
  clear_progress(screen);
  va_list args;
  va_start(args, format);
  std::vfprintf(screen.out, format, args);
  va_end(args);
  std::fputc('\n', screen.out);
  std::fflush(screen.out);
}

// "cyclestudy: ..." on standard error.
void complain(Screen& screen, const char* format, ...) __attribute__((format(printf, 2, 3)));
void complain(Screen& screen, const char* format, ...) {
  clear_progress(screen);
  std::fflush(screen.out);
  std::fputs("cyclestudy: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

// -------------------------------------------------------------------------- signals

volatile std::sig_atomic_t stop_signal = 0;

void note_stop(int signal) {
  if (stop_signal == 0) stop_signal = signal;
}

// SIGINT, SIGTERM and SIGHUP are noted; the run stops the running step and then itself.
// A closed pipe or a file-size limit makes a write fail instead of ending the run.
void prepare_signals() {
  struct sigaction action {};
  action.sa_handler = note_stop;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

// Descriptors 0, 1 and 2 open, so that no file the run opens takes their place.
void open_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd)
      std::_Exit(1);
  }
}

// -------------------------------------------------------------------------- the run

struct StudyRun {
  std::string folder;  // the study folder, absolute
  std::string work;    // its work folder
  std::string input;   // absolute
  study::RunWay way;
  Screen screen;
};

std::string study_path(const StudyRun& run, const std::string& name) {
  return run.folder + "/" + name;
}

std::string step_label(const study::Step& step) {
  return "step " + std::to_string(step.number) + " " + step.name + " (" + step.doing + ")";
}

std::string work_folder_of(const StudyRun& run, const study::Step& step) {
  return run.work + "/" + std::to_string(step.number) + "-" + step.name;
}

// Ends the run as killed by the signal that stopped it, once the running step has ended.
[[noreturn]] void end_by_signal(StudyRun& run, const char* during) {
  const int signal = stop_signal;
  const char* name = sigabbrev_np(signal) != nullptr ? sigabbrev_np(signal) : "?";
  if (run.folder.empty()) {
    complain(run.screen, "stopped by SIG%s before the study began; nothing was done", name);
  } else {
    complain(run.screen,
             "stopped by SIG%s%s; the finished steps are kept in %s: run the same command again to "
             "go on",
             name, during, run.folder.c_str());
  }
  std::signal(signal, SIG_DFL);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal);
  sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  ::raise(signal);
  // A fallback only: at its default action and unblocked, the signal ends the process.
  // cppcheck-suppress unreachableCode
  std::_Exit(128 + signal);
}

void check_stop(StudyRun& run) {
  if (stop_signal != 0) end_by_signal(run, "");
}

// cyclestudy's own file operations end the run with the failure report.
[[noreturn]] void fail_on(Operation op, const std::string& path, int error_number,
                          const char* what) {
  graphtext::fail(graphtext::report_code(error_number, path.c_str(), op), op, "cannot %s %s: %s",
                  what, path.c_str(), std::strerror(error_number));
}

// The file is on disk (its data and its name) before a mark vouches for it.
void sync_path(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) {
    for (const fs::directory_entry& item : fs::directory_iterator(path, error))
      sync_path(item.path().string());
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail_on(Operation::Open, path, errno, "open");
  if (::fsync(fd) != 0 && errno != EINVAL) {
    const int error_number = errno;
    ::close(fd);
    fail_on(Operation::Write, path, error_number, "write");
  }
  ::close(fd);
}

// Writes `text` as the file `path`, whole or not at all (a temporary file renamed).
void write_small_file(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fail_on(Operation::Create, temporary, errno, "create");
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::fsync(fd) != 0) {
    const int error_number = errno != 0 ? errno : ENOSPC;
    ::close(fd);
    ::unlink(temporary.c_str());
    fail_on(Operation::Write, temporary, error_number, "write");
  }
  ::close(fd);
  if (std::rename(temporary.c_str(), path.c_str()) != 0)
    fail_on(Operation::Write, path, errno, "write");
}

// Copies `from` to the new file `to`; false when a signal stopped it.
bool copy_file(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) fail_on(Operation::Open, from, errno, "open");
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) fail_on(Operation::Create, to, errno, "create");
  static char buffer[1 << 16];
  for (;;) {
    if (stop_signal != 0) break;
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail_on(Operation::Read, from, errno, "read");
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) fail_on(Operation::Write, to, put < 0 ? errno : ENOSPC, "write");
      done += put;
    }
  }
  ::close(in);
  if (::close(out) != 0) fail_on(Operation::Write, to, errno, "write");
  return stop_signal == 0;
}

// ------------------------------------------------------------------ the input, the folder

// The form of the input, told as the programs tell it: the first character that is not a
// blank or a line end is a digit or a sign in a collection, anything else begins a graph6
// or sparse6 line. The input must be a regular file: it is read more than once.
study::InputForm input_form(const std::string& input) {
  struct stat st {};
  if (::stat(input.c_str(), &st) != 0) fail_on(Operation::Open, input, errno, "open the input");
  if (S_ISDIR(st.st_mode)) fail_on(Operation::Open, input, EISDIR, "open the input");
  if (!S_ISREG(st.st_mode)) {
    graph6::fail_usage(
        "the input '%s' is not a regular file (a pipe or device cannot be read twice; save it to a "
        "file first)",
        input.c_str());
  }
  const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail_on(Operation::Open, input, errno, "open the input");
  char buffer[4096];
  study::InputForm form = study::InputForm::Collection;
  for (bool told = false; !told;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail_on(Operation::Read, input, errno, "read the input");
    told = got == 0;
    for (ssize_t i = 0; i < got && !told; ++i) {
      const unsigned char c = static_cast<unsigned char>(buffer[i]);
      if (c <= ' ' && c != 26) continue;
      told = true;
      const bool record = c == 26 || (c >= '0' && c <= '9') || c == '-' || c == '+';
      form = record ? study::InputForm::Collection : study::InputForm::Graph6;
    }
  }
  ::close(fd);
  return form;
}

std::string folder_of_this_program() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

// Every program the plan runs is in the program folder, and what they need is there.
void require_programs(StudyRun& run, const std::vector<study::Step>& plan) {
  std::vector<std::string> missing;
  auto need = [&](const std::string& path) {
    if (::access(path.c_str(), X_OK) != 0) missing.push_back(path);
  };
  for (const study::Step& step : plan) {
    for (const study::Command& command : step.commands) need(run.way.bin + "/" + command.program);
    if (step.in_parts) {
      need(run.way.bin + "/partwork");
      const std::vector<std::string>& args = step.commands.front().arguments;
      need(run.way.bin + "/" + args[args.size() - 2]);
    }
  }
  if (run.way.plots && tools::find_on_path("gnuplot").empty()) {
    missing.emplace_back("gnuplot (Debian package gnuplot-nox; or give --no-plots)");
  }
  if (run.way.in_parts() && !run.way.slurm && tools::find_on_path("parallel").empty()) {
    missing.emplace_back("GNU parallel (Debian package parallel), for -j");
  }
  if (missing.empty()) return;
  for (const std::string& program : missing) complain(run.screen, "missing: %s", program.c_str());
  complain(run.screen, "nothing was done");
  std::exit(EXIT_MISSING_PROGRAM);
}

// The whole of a small file; false, with `error_number` set, when it cannot be read.
bool read_small_file(const std::string& path, std::string& text, int& error_number) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error_number = errno;
    return false;
  }
  text.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error_number = got < 0 ? errno : 0;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return error_number == 0;
}

// A study folder is taken up only by a run of the same study.
void check_manifest(StudyRun& run, const std::string& path, const study::Manifest& manifest) {
  std::string text;
  int error_number = 0;
  if (!read_small_file(path, text, error_number))
    fail_on(Operation::Read, path, error_number, "read");
  study::Manifest recorded;
  if (!study::parse_manifest(text, recorded)) {
    complain(run.screen, "%s is not the manifest of a study; give a new or empty folder",
             path.c_str());
    std::exit(EXIT_OTHER_FOLDER);
  }
  const std::vector<std::string> differences = study::manifest_differences(recorded, manifest);
  if (differences.empty()) return;
  complain(run.screen, "the study folder %s holds a study of another input or with other options:",
           run.folder.c_str());
  for (const std::string& line : differences) std::fprintf(stderr, "  %s\n", line.c_str());
  complain(run.screen,
           "give a new or empty folder, or the input and options of that study; nothing was done");
  std::exit(EXIT_OTHER_FOLDER);
}

// Makes the study folder, or checks that it is one of this study, and locks it; returns
// with the lock held and the manifest in place.
void open_study_folder(StudyRun& run, const std::string& given, const study::Manifest& manifest) {
  std::string entry;
  const study::FolderUse use = study::folder_use(given, entry);
  if (use == study::FolderUse::NotAFolder) {
    complain(run.screen, "the study folder %s is not a folder", given.c_str());
    std::exit(EXIT_OTHER_FOLDER);
  }
  if (use == study::FolderUse::Foreign) {
    complain(run.screen,
             "the study folder %s holds files of something else than a study (%s); give a new or "
             "empty folder",
             given.c_str(), entry.c_str());
    std::exit(EXIT_OTHER_FOLDER);
  }
  std::error_code error;
  fs::create_directories(given, error);
  if (error) fail_on(Operation::Create, given, error.value(), "create the study folder");
  run.folder = fs::canonical(given, error).string();
  if (error) fail_on(Operation::Open, given, error.value(), "open the study folder");
  run.work = run.folder + "/" + study::WORK_FOLDER;
  if (::mkdir(run.work.c_str(), 0777) != 0 && errno != EEXIST)
    fail_on(Operation::Create, run.work, errno, "create");
  std::string holder;
  const int lock = study::take_study_lock(run.work, holder);
  if (lock == -2) fail_on(Operation::Create, run.work + "/lock", errno, "create");
  if (lock == -1) {
    // The programs of a run ended outright hold the lock on until they end.
    int32_t holder_pid = 0;
    const bool gone = graphtext::parse_int32(holder, holder_pid) && holder_pid > 0 &&
                      ::kill(holder_pid, 0) != 0 && errno == ESRCH;
    complain(run.screen, "another run is working in the study folder %s%s%s%s; nothing was done",
             run.folder.c_str(), holder.empty() ? "" : ": process ", holder.c_str(),
             gone ? ", which has ended, but its programs still run" : "");
    std::exit(EXIT_FOLDER_IN_USE);
  }
  const std::string manifest_path = study_path(run, study::MANIFEST);
  if (fs::exists(manifest_path, error)) {
    check_manifest(run, manifest_path, manifest);
    return;
  }
  // A new study: nothing an earlier run left in the work folder counts.
  for (const fs::directory_entry& item : fs::directory_iterator(run.work, error)) {
    if (item.path().filename() != "lock") fs::remove_all(item.path(), error);
  }
  write_small_file(manifest_path, study::manifest_text(manifest));
}

// ------------------------------------------------------------------------- progress

// The records of a study file as the programs read them, counted by a child process, so
// that a record they refuse ends only the count (the step's program then reports it).
// The count arrives through a pipe while the step runs.
struct RecordCount {
  pid_t child = -1;
  int pipe = -1;
  int64_t records = -1;
};

[[noreturn]] void end_count(int /*code*/) { ::_exit(1); }

void start_count(RecordCount& count, const std::string& path, bool cycle_records) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    graphtext::set_failure_hook(end_count);
    graphtext::TextReader file;
    file.open(path.c_str());
    static graphtext::InputGraph graph;
    static int32_t cycle[graphtext::MAX_CYCLE_LENGTH + 1];
    int64_t records = 0;
    for (; graphtext::more_graph_records(file); ++records) {
      if (cycle_records) {
        graphtext::read_dominating_cycle_record(file, graph, cycle);
      } else {
        graphtext::read_graph_record(file, graph);
      }
    }
    ::_exit(::write(ends[1], &records, sizeof records) == sizeof records ? 0 : 1);
  }
  ::close(ends[1]);
  if (child < 0) {
    ::close(ends[0]);
    return;
  }
  count.child = child;
  count.pipe = ends[0];
}

// Takes the count when it has arrived (waiting for it when `wait` holds), or gives up
// on it when the child ended without one.
void take_count(RecordCount& count, bool wait) {
  if (count.pipe < 0) return;
  if (!wait) {
    pollfd ready{count.pipe, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return;
  }
  int64_t records = -1;
  ssize_t got = -1;
  do {
    got = ::read(count.pipe, &records, sizeof records);
  } while (got < 0 && errno == EINTR && stop_signal == 0);
  if (got < 0 && errno == EINTR) return;
  count.records = got == static_cast<ssize_t>(sizeof records) ? records : -1;
  ::close(count.pipe);
  count.pipe = -1;
  ::waitpid(count.child, nullptr, 0);
  count.child = -1;
}

void drop_count(RecordCount& count) {
  if (count.child > 0) {
    ::kill(count.child, SIGKILL);
    ::waitpid(count.child, nullptr, 0);
  }
  if (count.pipe >= 0) ::close(count.pipe);
  count = RecordCount{};
}

// The progress of a counting step: its console lines (one console, or each part's when
// inparts runs it) against the records of its input.
struct StepProgress {
  bool counting = false;
  bool in_parts = false;
  bool choices = false;
  std::string label;  // "cyclestudy: step 1 search"
  std::string plan;   // inparts' work folder, where the plan appears
  tools::ConsoleTally console;
  std::vector<tools::PartTally> parts;
  RecordCount count;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point shown{};
  bool looked = false;
  int64_t done_at_start = 0;
};

StepProgress progress_of(const StudyRun& run, const study::Step& step, const std::string& work) {
  StepProgress progress;
  progress.label = "cyclestudy: " + step_label(step);
  progress.counting = run.screen.progress && !step.counted.study_name.empty();
  if (!progress.counting) return progress;
  progress.in_parts = step.in_parts;
  progress.choices = step.counted.choices;
  if (step.in_parts) {
    const std::vector<std::string>& args = step.commands.front().arguments;
    progress.plan = work + "/inparts." + args[args.size() - 2];
  }
  progress.console.console = study_path(run, step.console);
  start_count(progress.count, study_path(run, step.counted.study_name), step.counted.cycle_records);
  return progress;
}

// Records done and the total (-1 when not known yet). The parts that inparts runs have
// console lines of their own until it joins them into the step's console.
std::pair<int64_t, int64_t> records_done(StepProgress& progress, bool last_look) {
  take_count(progress.count, last_look);
  if (!progress.in_parts || last_look) {
    tools::ConsoleTally& console = progress.console;
    console.records = progress.count.records;
    tools::read_new_console_lines(console, progress.choices);
    return {console.done, console.records};
  }
  std::string error;
  std::vector<tools::PlanPart> plan;
  if (progress.parts.empty() && tools::read_part_plan(progress.plan, plan, error)) {
    progress.parts = tools::part_tallies(plan);
  }
  const int64_t done = tools::records_done_in_parts(progress.parts, progress.choices);
  int64_t total = progress.parts.empty() ? progress.count.records : 0;
  for (const tools::PartTally& part : progress.parts) total += part.tally.records;
  return {done, total};
}

// Shows the progress once a second on a terminal, once a minute elsewhere, and at the
// end of a step that ended well.
void tick(StudyRun& run, StepProgress& progress, bool last_look) {
  if (!run.screen.progress) return;
  const auto now = std::chrono::steady_clock::now();
  const bool first_look = !progress.looked;
  progress.looked = true;
  if (first_look) progress.shown = now;
  const double since_shown = std::chrono::duration<double>(now - progress.shown).count();
  if (!first_look && !last_look && since_shown < (run.screen.terminal ? 1.0 : 60.0)) return;
  if (!progress.counting) {
    if (run.screen.terminal && !last_look) show_progress(run.screen, progress.label);
    progress.shown = now;
    return;
  }
  const auto [done, total] = records_done(progress, last_look);
  if (first_look) progress.done_at_start = done;
  const double elapsed = std::chrono::duration<double>(now - progress.start).count();
  const double rate =
      elapsed > 0 ? static_cast<double>(done - progress.done_at_start) / elapsed : 0;
  // The first look only takes the records done before (a resumed run in parts), unless
  // the step has ended already: its last line is always shown.
  if (!first_look || last_look)
    show_progress(run.screen, progress.label + ": " + tools::progress_text(done, total, rate));
  progress.shown = now;
}

// ---------------------------------------------------------------------------- a step

// The last failure report in a console file, or its last lines: what a failed step said.
std::vector<std::string> last_words(const std::string& path) {
  std::string text;
  int error_number = 0;
  if (!read_small_file(path, text, error_number)) return {};
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("Runtime error ")) lines.clear();
    lines.push_back(line);
    at = end + 1;
  }
  if (lines.size() > 10) lines.erase(lines.begin(), lines.end() - 10);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string joined_names(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Names the failed step, its files and what its program said, and tells how to go on.
void report_failed_step(StudyRun& run, const study::Step& step, const study::Command& command,
                        int status, const std::string& work) {
  std::vector<std::string> reads;
  std::vector<std::string> writes;
  for (const study::Link& link : step.links) reads.push_back(link.study_name);
  for (const study::Output& output : step.outputs) writes.push_back(output.study_name);
  complain(run.screen, "%s failed: %s ended with status %d", step_label(step).c_str(),
           command.program.c_str(), status);
  std::fprintf(stderr, "  reads %s; writes %s\n",
               reads.empty() ? run.input.c_str() : joined_names(reads).c_str(),
               joined_names(writes).c_str());
  const std::string said = command.standard_error.empty() ? study_path(run, step.console)
                                                          : work + "/" + command.standard_error;
  for (const std::string& line : last_words(said)) std::fprintf(stderr, "  %s\n", line.c_str());
  complain(run.screen, "its console lines: %s; its work folder: %s",
           study_path(run, step.console).c_str(), work.c_str());
  complain(run.screen, "%s; run the same command again to go on from it",
           step.number == 0 ? "no step was finished before it"
                            : "the steps before it are finished and kept");
}

// A file of the work folder for a command's standard output or error, or the console.
int output_for(const std::string& work, const std::string& name, int console) {
  if (name.empty()) return console;
  const std::string path = work + "/" + name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fail_on(Operation::Create, path, errno, "create");
  return fd;
}

void nap() {
  timespec wait{0, 100 * 1000 * 1000};
  ::nanosleep(&wait, nullptr);
}

// Runs one command of a step in its work folder and waits for it, showing the progress;
// an ending signal is passed on to the command's process group and ends the run once
// the command has ended. Returns its exit status.
int run_command(StudyRun& run, const study::Step& step, const study::Command& command,
                const std::string& work, int console) {
  tools::ChildSetup setup;
  setup.path = run.way.bin + "/" + command.program;
  setup.args.push_back(command.program);
  setup.args.insert(setup.args.end(), command.arguments.begin(), command.arguments.end());
  setup.folder = work;
  setup.standard_output = output_for(work, command.standard_output, console);
  setup.standard_error = output_for(work, command.standard_error, console);
  int error_number = 0;
  const pid_t child = tools::start_child(setup, error_number);
  for (int fd : {setup.standard_output, setup.standard_error}) {
    if (fd != console) ::close(fd);
  }
  if (child < 0) {
    complain(run.screen, "cannot start %s: %s", setup.path.c_str(), std::strerror(error_number));
    return error_number == ENOENT ? 127 : 126;
  }
  StepProgress progress = progress_of(run, step, work);
  bool passed_on = false;
  int wait_status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(child, &wait_status, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) break;
    if (stop_signal != 0 && !passed_on) {
      ::kill(-child, stop_signal);
      passed_on = true;
    }
    tick(run, progress, false);
    nap();
  }
  const int status = tools::exit_status(wait_status);
  if (status == 0 && stop_signal == 0) {
    tick(run, progress, true);
  } else {
    clear_progress(run.screen);
  }
  drop_count(progress.count);
  if (stop_signal != 0) end_by_signal(run, (" during " + step_label(step)).c_str());
  return status;
}

// The work folder of a step, emptied of an earlier attempt's files; the work folder of
// inparts stays, so that its finished parts are taken up.
std::string prepare_work_folder(const StudyRun& run, const study::Step& step) {
  std::string work = work_folder_of(run, step);
  std::error_code error;
  fs::create_directories(work, error);
  if (error) fail_on(Operation::Create, work, error.value(), "create");
  for (const fs::directory_entry& item : fs::directory_iterator(work, error)) {
    const std::string name = item.path().filename().string();
    if (step.in_parts && name.starts_with("inparts.")) continue;
    fs::remove_all(item.path(), error);
    if (error) fail_on(Operation::Write, item.path().string(), error.value(), "remove");
  }
  for (const std::string& folder : step.folders) {
    const std::string path = fs::path(work) / folder;
    if (::mkdir(path.c_str(), 0777) != 0) fail_on(Operation::Create, path, errno, "create");
  }
  return work;
}

// The study files a step reads, under the names its programs read: hard links, or copies
// where the file system has none.
void link_inputs(const StudyRun& run, const study::Step& step, const std::string& work) {
  for (const study::Link& link : step.links) {
    const std::string from = study_path(run, link.study_name);
    const std::string to = work + "/" + link.work_name;
    if (::link(from.c_str(), to.c_str()) == 0) continue;
    if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != ENOTSUP) {
      fail_on(Operation::Create, to, errno, "link");
    }
    if (!copy_file(from, to)) end_by_signal(const_cast<StudyRun&>(run), "");
  }
}

// The outputs of a finished step move into the study folder, on disk before its mark.
void move_outputs(const StudyRun& run, const study::Step& step, const std::string& work) {
  for (const study::Output& output : step.outputs) {
    const std::string from = work + "/" + output.work_name;
    const std::string to = study_path(run, output.study_name);
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) {
      graphtext::fail(2, Operation::Open, "%s ended well but did not write %s",
                      step_label(step).c_str(), from.c_str());
    }
    sync_path(from);
    std::error_code error;
    if (S_ISDIR(st.st_mode)) fs::remove_all(to, error);
    if (std::rename(from.c_str(), to.c_str()) != 0) fail_on(Operation::Write, to, errno, "write");
  }
  sync_path(run.folder);
}

// Failing cycles are named in cyclecheck's report; a status 1 without them comes from
// records that carry no cycle (graphs the search found none for).
int64_t failing_cycles(const std::string& report) {
  std::string text;
  int error_number = 0;
  if (!read_small_file(report, text, error_number))
    fail_on(Operation::Read, report, error_number, "read");
  int64_t failing = 0;
  for (std::size_t at = text.find("V pripade grafu "); at != std::string::npos;
       at = text.find("V pripade grafu ", at + 1)) {
    if (at == 0 || text[at - 1] == '\n') ++failing;
  }
  return failing;
}

// Runs a step that is not finished; returns 0, or the status the run ends with.
int run_step(StudyRun& run, const study::Step& step) {
  check_stop(run);
  // A failure report of the run's own file operations names the step they were for.
  graphtext::set_failure_context("in %s of the study in %s", step_label(step).c_str(),
                                 run.folder.c_str());
  const std::string work = prepare_work_folder(run, step);
  link_inputs(run, step, work);
  if (step.copies_input) {
    if (!copy_file(run.input, work + "/" + step.outputs.front().work_name))
      end_by_signal(run, " while copying the input");
  }
  if (!step.commands.empty()) {
    const std::string console_path = study_path(run, step.console);
    const int console =
        ::open(console_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
    if (console < 0) fail_on(Operation::Create, console_path, errno, "create");
    for (const study::Command& command : step.commands) {
      const int status = run_command(run, step, command, work, console);
      if (status == 0 || (step.checks_cycles && status == EXIT_CYCLES_FAIL)) continue;
      ::close(console);
      report_failed_step(run, step, command, status, work);
      return status == EXIT_CYCLES_FAIL ? EXIT_STEP_FAILED : status;
    }
    ::close(console);
  }
  const int64_t failing =
      step.checks_cycles ? failing_cycles(work + "/" + step.outputs.front().work_name) : 0;
  move_outputs(run, step, work);
  if (failing > 0) {
    complain(
        run.screen,
        "%s: cycles that are not dominating cycles of their graphs: %lld, named in %s; the later "
        "steps were not run",
        step_label(step).c_str(), static_cast<long long>(failing),
        study_path(run, step.outputs.front().study_name).c_str());
    return EXIT_CYCLES_FAIL;
  }
  write_small_file(study::done_mark(run.work, step.number, step.name), "done\n");
  std::error_code error;
  fs::remove_all(work, error);
  std::vector<std::string> written;
  for (const study::Output& output : step.outputs) written.push_back(output.study_name);
  say(run.screen, "%s: %s", step_label(step).c_str(), joined_names(written).c_str());
  return 0;
}

// A step is finished when its mark stands and its outputs are there.
bool step_finished(const StudyRun& run, const study::Step& step) {
  if (::access(study::done_mark(run.work, step.number, step.name).c_str(), F_OK) != 0) return false;
  for (const study::Output& output : step.outputs) {
    if (::access(study_path(run, output.study_name).c_str(), F_OK) != 0) return false;
  }
  return true;
}

// Runs the steps from the first one not finished; the marks of every later step go
// first, since their inputs are made anew.
int run_study(StudyRun& run, const std::vector<study::Step>& plan) {
  bool redoing = false;
  for (const study::Step& step : plan) {
    if (!redoing && step_finished(run, step)) {
      say(run.screen, "%s: done before", step_label(step).c_str());
      continue;
    }
    if (!redoing) {
      for (const study::Step& later : plan) {
        if (later.number >= step.number)
          ::unlink(study::done_mark(run.work, later.number, later.name).c_str());
      }
      redoing = true;
    }
    const int status = run_step(run, step);
    if (status != 0) return status;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  graph6::set_tool_name("cyclestudy");
  open_standard_descriptors();
  Options options = parse_options(argc, argv);
  prepare_signals();
  StudyRun run;
  // The failure report goes to standard error with every other message; standard output
  // keeps the lines of the steps.
  run.screen.out = graph6::take_standard_output();
  ::fcntl(fileno(run.screen.out), F_SETFD, FD_CLOEXEC);
  run.screen.terminal = ::isatty(STDERR_FILENO) != 0;
  run.screen.progress = options.progress == ProgressMode::Always ||
                        (options.progress == ProgressMode::Automatic && run.screen.terminal);

  options.kind.form = input_form(options.input);
  std::error_code error;
  run.input = fs::absolute(options.input, error).lexically_normal().string();
  run.way = options.way;
  if (run.way.bin.empty()) run.way.bin = folder_of_this_program();
  run.way.bin = fs::absolute(run.way.bin, error).lexically_normal().string();
  run.way.title = fs::absolute(options.folder, error).lexically_normal().filename().string();
  if (run.way.title.empty())
    run.way.title =
        fs::absolute(options.folder, error).lexically_normal().parent_path().filename().string();
  if (run.way.title.empty()) run.way.title = "study";
  const std::vector<study::Step> plan = study::plan_study(options.kind, run.way, run.input);
  require_programs(run, plan);

  study::Manifest manifest;
  manifest.input = run.input;
  manifest.form = options.kind.form == study::InputForm::Graph6 ? "graph6" : "collection";
  manifest.forks = options.kind.forks;
  manifest.all_choices = options.kind.all_choices;
  int error_number = 0;
  if (!tools::sha256_of_file(run.input, manifest.sha256, error_number)) {
    fail_on(Operation::Read, run.input, error_number, "read the input");
  }
  check_stop(run);
  open_study_folder(run, options.folder, manifest);

  const int status = run_study(run, plan);
  if (status != 0) return status;
  say(run.screen, "the study is complete: %s", study_path(run, "report.txt").c_str());
  return 0;
}
