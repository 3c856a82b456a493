// partwork: the record work behind scripts/inparts.
//
//   partwork cut [--cycles | --forks N] [--parts N] [--check-numbers] FOLDER NAME INPUT...
//   partwork progress [--choices] [--every SECONDS] [--terminal] FOLDER
//   partwork join [--pairs] [--closing-line-end] [--by-position] [--no-list]
//                 FOLDER RESULT PROTOCOL OUTPUT SUFFIX
//
// Each command lives in its own file under partwork/.
#include <cstdio>
#include <string_view>

#include "graph6_tool.h"
#include "partwork/partwork.h"

namespace {

// The help text, written as it stands to standard output by -h or --help only; its option lists
// match what run_cut and run_join accept, so a new option in either parser belongs here too.
const char USAGE[] =
    "Usage: partwork cut [--cycles | --forks N] [--parts N] [--check-numbers] FOLDER NAME "
    "INPUT...\n"
    "       partwork progress [--choices] [--every SECONDS] [--terminal] FOLDER\n"
    "       partwork join [--pairs] [--closing-line-end] [--by-position] [--no-list]\n"
    "                     FOLDER RESULT PROTOCOL OUTPUT SUFFIX\n"
    "The record work of inparts.\n"
    "\n"
    "cut: one INPUT is cut into at most N parts (default 1) of consecutive records, as\n"
    "even as can be; several INPUTs are one part each. Part i is written to\n"
    "FOLDER/part_00i/NAME. Records are read as the search programs read them: graph\n"
    "records, or with --cycles dominating-cycle records, and checked as the programs check\n"
    "them before a search (--forks N: the search of N forks must be able to hold the\n"
    "graph). A record they refuse stops the cut with their failure report on standard error\n"
    "and its code as the exit status. Prints one line per part: its folder, and the first\n"
    "and last record of its input in it. With --check-numbers, several INPUTs whose graph\n"
    "numbers run backwards from one to the next are refused, and a line 'shared I J NUMBER'\n"
    "tells that inputs I and J both hold the graph number NUMBER (the first such number).\n"
    "\n"
    "progress: reads the plan FOLDER/parts.txt that cut printed and the console lines of\n"
    "the parts, and writes to standard error every SECONDS (default 60) how many records\n"
    "are done, the rate and the time left, until a signal ends it. A part with the file\n"
    "'done' counts whole. --choices: a graph may have several console lines (the\n"
    "all-choices searches); --terminal: one line, rewritten in place.\n"
    "\n"
    "join: joins the parts of the plan in FOLDER: their RESULT files and PROTOCOLs into\n"
    "OUTPUT/RESULT and OUTPUT/PROTOCOL (written as OUTPUT/.RESULT SUFFIX and\n"
    "OUTPUT/.PROTOCOL SUFFIX first, then moved there), then their console.txt lines to\n"
    "standard output. The lists are flowed anew ten to a line, counts and times summed\n"
    "exactly in 64 bits (a sum past 2147483647 is written in full). --pairs: the 2DBP\n"
    "wording of the count line; --closing-line-end: a line end after the list;\n"
    "--by-position: records numbered by position, moved on part by part; --no-list: the\n"
    "protocols list no graphs. A protocol the readers refuse stops it with the failure\n"
    "report on standard error, before anything is written.\n"
    "\n"
    "  -h, --help  show this help and exit\n";

}  // namespace

// Dispatches on the first argument alone: each command gets the whole argc and argv, and its own
// parser starts at argv[2], so "partwork cut --parts 4 F N IN" reaches run_cut with "--parts" at
// index 2.
int main(int argc, char** argv) {
  // Set before any branch, so the name is in place for every command and for the usage failure at
  // the end.
  graph6::set_tool_name("partwork");
  // With no argument at all the command is empty, matches no branch and reaches the usage failure.
  const std::string_view command = argc > 1 ? argv[1] : "";
  // Help is recognised only in first place: "partwork cut --help" hands "--help" to run_cut, which
  // refuses it as an unknown option.
  if (command == "-h" || command == "--help") {
    std::fputs(USAGE, stdout);
    // Help is no failure: the exit status is 0.
    return 0;
  }
  // Each run_* function returns its command's exit status, which main passes on unchanged.
  if (command == "cut") return partwork::run_cut(argc, argv);
  if (command == "progress") return partwork::run_progress(argc, argv);
  if (command == "join") return partwork::run_join(argc, argv);
  // Any other first argument, an unknown command or an option such as "-x", ends here with the
  // usage failure.
  graph6::fail_usage("give 'cut', 'progress' or 'join'");
}
