// The chain of programs that cyclestudy runs on a study's input, as data: for every step
// the programs with their arguments, the study files each reads under the fixed name it
// reads, and the files it writes with the names they get in the study folder.
//
// A step runs in a work folder of its own, where the files it reads are hard links to
// the study's files under the program's fixed input names; its outputs are moved into the
// study folder once the step has ended well. So every program runs exactly as a manual
// run with the fixed names would, a file in the study folder is always complete, and no
// output name of a step is ever a link to a study file.
#pragma once

#include <string>
#include <vector>

namespace study {

enum class InputForm { Collection, Graph6 };

// What decides the study's files: the search and the input's form.
struct StudyKind {
  int forks = 2;
  bool all_choices = false;
  InputForm form = InputForm::Collection;
};

// How the steps run, which may change from one run of a study to the next.
struct RunWay {
  std::string bin;          // the folder of the programs and of inparts
  int jobs = 1;             // parts of the two searches run at once
  bool jobs_given = false;  // -j was given (passed on to inparts)
  bool slurm = false;       // the searches' parts as Slurm tasks
  std::vector<std::string> slurm_options;
  bool plots = true;
  std::string title;  // the plots' title: the study folder's name

  bool in_parts() const { return jobs > 1 || slurm; }
};

// A study file handed to a program under the fixed name it reads.
struct Link {
  std::string study_name;
  std::string work_name;
};

// A file a step writes in its work folder, moved into the study folder under its name.
struct Output {
  std::string work_name;
  std::string study_name;
};

struct Command {
  std::string program;                 // in RunWay::bin
  std::vector<std::string> arguments;  // after the program's name
  std::string standard_output;         // a file of the work folder, or empty: the console
  std::string standard_error;          // the same
};

// What the progress of a step counts: the records of a study file, told done by the
// console lines (several lines of one graph counting once with `choices`).
struct Counted {
  std::string study_name;  // empty: the step shows no counts
  bool cycle_records = false;
  bool choices = false;
};

struct Step {
  int number = 0;
  std::string name;     // "search"
  std::string doing;    // "cyclesearch2" or "copy": what runs, for messages
  std::string console;  // the console file in the study folder
  std::vector<Link> links;
  std::vector<std::string> folders;  // made in the work folder before the commands run
  std::vector<Command> commands;
  std::vector<Output> outputs;
  bool copies_input = false;   // cyclestudy copies the input itself (a collection)
  bool checks_cycles = false;  // cyclecheck: status 1 is a failure only with failing lines
  bool in_parts = false;       // the command is inparts running a search over parts
  Counted counted;
};

// The names of the study's files for a kind of study.
struct StudyFiles {
  std::string search;          // cyclesearch1, 2, 3, 2x, 3x
  std::string collection;      // the search's fixed input name: s26_c4.c, s30_c4.c, ...
  std::string result;          // its result: s30_c4_dom.c, ...
  std::string protocol;        // its protocol: protokol.txt or protokol_26251.txt
  std::string selection;       // the graphs without a cycle
  std::string pair_search;     // pairsearch or pairsearchx
  std::string pair_input;      // its fixed input name
  std::string pair_result;     // its fixed result name
  std::string pair_protocol;   // its fixed protocol name
  std::string pairs;           // the 2DBP result in the study folder
  std::string pairs_protocol;  // the 2DBP protocol in the study folder
};

StudyFiles study_files(const StudyKind& kind);

// The steps of a study of the file `input` (an absolute path) in order.
std::vector<Step> plan_study(const StudyKind& kind, const RunWay& way, const std::string& input);

}  // namespace study
