#include "study_plan.h"

#include <utility>

namespace study {
namespace {

// The parts script's command line for `program` over `input` (a file of the work folder):
// its joined files land in the work folder, its progress is cyclestudy's.
Command in_parts(const RunWay& way, const std::string& program, const std::string& input) {
  Command command{"inparts", {"-q", "--bin", way.bin, "-o", "."}, "", "inparts.txt"};
  std::vector<std::string>& args = command.arguments;
  if (way.jobs_given) args.insert(args.end(), {"-j", std::to_string(way.jobs)});
  if (way.slurm) args.emplace_back("--slurm");
  for (const std::string& option : way.slurm_options) args.push_back("--slurm-option=" + option);
  args.insert(args.end(), {"--", program, input});
  return command;
}

// A step of one of the two searches: `program` over the study file `input`, handed to it
// under the name it reads, run as it is or over parts.
Step searching_step(const RunWay& way, const char* name, const std::string& program,
                    const Link& input, std::vector<Output> outputs, const Counted& counted) {
  Step step;
  step.name = name;
  step.doing = program;
  step.links = {input};
  step.in_parts = way.in_parts();
  step.commands = {step.in_parts ? in_parts(way, program, input.work_name)
                                 : Command{program, {}, "", ""}};
  step.outputs = std::move(outputs);
  step.counted = counted;
  return step;
}

Step first_step(const StudyKind& kind, const StudyFiles& files, const std::string& input) {
  Step step;
  step.name = "import";
  step.outputs = {{files.collection, files.collection}};
  if (kind.form == InputForm::Collection) {
    step.doing = "copy";
    step.copies_input = true;
    return step;
  }
  step.doing = "graphimport";
  step.console = "console-0-import.txt";
  step.commands = {{"graphimport", {input}, files.collection, ""}};
  return step;
}

Step search_step(const StudyKind& kind, const RunWay& way, const StudyFiles& files) {
  return searching_step(way, "search", files.search, {files.collection, files.collection},
                        {{files.result, files.result}, {files.protocol, files.protocol}},
                        {files.collection, false, kind.all_choices});
}

Step check_step(const StudyFiles& files) {
  Step step;
  step.name = "check";
  step.doing = "cyclecheck";
  step.links = {{files.result, "s30_26251_dom.c"}};
  step.commands = {{"cyclecheck", {}, "", ""}};
  step.outputs = {{"protokol.txt", "cyclecheck.txt"}};
  step.checks_cycles = true;
  return step;
}

// First cycles: graphpick takes the records of the graphs the search protocol lists. The
// all-choices protocols list no graphs, so there the records without a cycle are taken
// from the result file itself, as graph6.
Step select_step(const StudyKind& kind, const StudyFiles& files) {
  Step step;
  step.name = "select";
  if (kind.all_choices) {
    step.doing = "graphexport";
    step.links = {{files.result, files.result}};
    step.commands = {
        {"graphexport", {"--without-cycle", "-o", files.selection, files.result}, "", ""}};
    step.outputs = {{files.selection, files.selection}};
    return step;
  }
  step.doing = "graphpick";
  step.links = {{files.protocol, "protokol.txt"}, {files.result, "s30_c4_dom.c"}};
  step.commands = {{"graphpick", {}, "", ""}};
  step.outputs = {{"s30_c4_dom_vyb.c", files.selection}};
  return step;
}

// The 2DBP search on every record of the result file: its first cycles, or every cycle.
Step pairs_step(const RunWay& way, const StudyFiles& files) {
  return searching_step(
      way, "pairs", files.pair_search, {files.result, files.pair_input},
      {{files.pair_result, files.pairs}, {files.pair_protocol, files.pairs_protocol}},
      {files.result, true, false});
}

// cyclereport's arguments after its options: both protocols and both result files.
std::vector<std::string> report_inputs(const StudyFiles& files) {
  return {"-p", files.protocol, "-p", files.pairs_protocol, files.result, files.pairs};
}

std::vector<Link> report_links(const StudyFiles& files) {
  return {{files.result, files.result},
          {files.pairs, files.pairs},
          {files.protocol, files.protocol},
          {files.pairs_protocol, files.pairs_protocol}};
}

Step report_step(const StudyFiles& files) {
  Step step;
  step.name = "report";
  step.doing = "cyclereport";
  step.links = report_links(files);
  step.commands = {{"cyclereport", report_inputs(files), "report.txt", ""}};
  step.outputs = {{"report.txt", "report.txt"}};
  return step;
}

// The plots go to plots/TITLE-NAME.png, .svg and .pdf; the summary cyclereport prints
// again stays in the work folder.
Step plots_step(const RunWay& way, const StudyFiles& files) {
  Step step;
  step.name = "plots";
  step.doing = "cyclereport --plots";
  step.links = report_links(files);
  step.folders = {"plots"};
  std::vector<std::string> args = {"--plots", "plots/" + way.title, "--title", way.title};
  const std::vector<std::string> inputs = report_inputs(files);
  args.insert(args.end(), inputs.begin(), inputs.end());
  step.commands = {{"cyclereport", args, "summary.txt", ""}};
  step.outputs = {{"plots", "plots"}};
  return step;
}

Step results_step(const StudyFiles& files) {
  Step step;
  step.name = "results";
  step.doing = "graphexport";
  step.links = {{files.result, files.result}, {files.pairs, files.pairs}};
  for (const char* form : {"jsonl", "csv"}) {
    const std::string output = std::string("results.") + form;
    step.commands.push_back(
        {"graphexport",
         {std::string("--") + form, "--pairs", files.pairs, "-o", output, files.result},
         "",
         ""});
    step.outputs.push_back({output, output});
  }
  return step;
}

}  // namespace

StudyFiles study_files(const StudyKind& kind) {
  StudyFiles files;
  const char* forks = kind.forks == 1 ? "1" : kind.forks == 3 ? "3" : "2";
  std::string stem = kind.forks == 1 ? "s26_c4" : kind.forks == 3 ? "s28_c4" : "s30_c4";
  files.search = std::string("cyclesearch") + forks;
  files.protocol = "protokol.txt";
  files.pair_search = "pairsearch";
  files.pair_input = "s30_c4_dom_vyb.c";
  files.pair_result = "s30_c4_2dbp_vyb.c";
  files.pair_protocol = "protokol_vyb.txt";
  if (kind.all_choices) {
    stem = "s30_26251";
    files.search += "x";
    files.protocol = "protokol_26251.txt";
    files.pair_search = "pairsearchx";
    files.pair_input = "s30_26251_dom.c";
    files.pair_result = "s30_26251_2dbp.c";
    files.pair_protocol = "protokol_26251.txt";
  }
  files.collection = stem + ".c";
  files.result = stem + "_dom.c";
  files.selection = stem + (kind.all_choices ? "_dom_vyb.g6" : "_dom_vyb.c");
  files.pairs = stem + "_2dbp.c";
  files.pairs_protocol = "protokol_2dbp.txt";
  return files;
}

std::vector<Step> plan_study(const StudyKind& kind, const RunWay& way, const std::string& input) {
  const StudyFiles files = study_files(kind);
  std::vector<Step> steps = {
      first_step(kind, files, input), search_step(kind, way, files), check_step(files),
      select_step(kind, files),       pairs_step(way, files),        report_step(files)};
  if (way.plots) steps.push_back(plots_step(way, files));
  steps.push_back(results_step(files));
  int number = 0;
  for (Step& step : steps) {
    step.number = step.name == "plots" ? number - 1 : number;
    if (step.name != "plots") ++number;
    if (step.console.empty() && !step.copies_input) {
      step.console = "console-" + std::to_string(step.number) + "-" + step.name + ".txt";
    }
  }
  return steps;
}

}  // namespace study
