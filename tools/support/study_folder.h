// The study folder of cyclestudy: its manifest (what the study is of), the lock that keeps
// a second run out while one works there, and the marks of the finished steps.
//
//   STUDYDIR/cyclestudy.txt        the manifest
//   STUDYDIR/.cyclestudy/lock      held (flock) by the run working in the folder
//   STUDYDIR/.cyclestudy/done-N-NAME   step N finished: its outputs are complete
//   STUDYDIR/.cyclestudy/N-NAME/   the work folder of a step while it runs
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace study {

inline constexpr const char* MANIFEST = "cyclestudy.txt";
inline constexpr const char* WORK_FOLDER = ".cyclestudy";

// What a study is of: the input's bytes and the search. The input's name and form are
// noted for the reader; a study of the same bytes under another name is the same study.
struct Manifest {
  std::string input;
  std::string form;  // "graph6" or "collection"
  std::string sha256;
  int forks = 2;
  bool all_choices = false;
};

std::string manifest_text(const Manifest& manifest);
// False when `text` is not a manifest.
bool parse_manifest(std::string_view text, Manifest& manifest);
// What tells the recorded study from the one asked for, one "what: was ..., now ..." line
// each; empty for the same study.
std::vector<std::string> manifest_differences(const Manifest& recorded, const Manifest& now);

enum class FolderUse {
  New,         // missing, empty, or only holding the work folder of a run that wrote no manifest
  Study,       // holds a manifest
  NotAFolder,  // a file or something else of that name
  Foreign,     // holds other files and no manifest
};

// How `folder` can be used; `entry` names an entry that makes it foreign.
FolderUse folder_use(const std::string& folder, std::string& entry);

// Takes the lock of the study folder's work folder for this run: the descriptor, which
// the programs the run starts inherit, so that the folder stays locked while any of them
// still runs. -1 when another run holds it (`holder` then tells its process id, if known),
// -2 when the lock file cannot be opened (errno set).
int take_study_lock(const std::string& work_folder, std::string& holder);

// The mark of a finished step.
std::string done_mark(const std::string& work_folder, int number, const std::string& name);

}  // namespace study
