/*
 * Keeps a study folder's bookkeeping. manifest_text writes the manifest as a fixed first line
 * followed by "key: value" lines, parse_manifest reads it back through value_of, and
 * manifest_differences compares a recorded manifest with the one a run asks for. folder_use
 * decides from the folder's entries whether a run may start, resume or must refuse.
 * take_study_lock holds an exclusive flock on the work folder's lock file for the run, and
 * done_mark names the files that mark finished steps.
 */
#include "study_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace study {
namespace {

constexpr std::string_view FIRST_LINE = "cyclestudy study";

// Scans line by line for the first line that begins with the key followed by ": " and returns the
// rest of that line. A line "input form: x" does not match the key "input", because the character
// after "input" is a blank, not a colon. A line with nothing after ": " counts as missing. The
// result views into `text`.
std::string_view value_of(std::string_view text, std::string_view key, bool& found) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    if (line.size() > key.size() + 1 && line.starts_with(key) && line[key.size()] == ':' &&
        line[key.size() + 1] == ' ') {
      found = true;
      return line.substr(key.size() + 2);
    }
    at = end + 1;
  }
  found = false;
  return {};
}

}  // namespace

// Example: input a.g6, form graph6, forks 2 and all choices off give the fixed line, then "input:
// a.g6", "input form: graph6", the digest line, "forks: 2" and "all choices: no", with a newline
// at the very end.
std::string manifest_text(const Manifest& manifest) {
  std::string text(FIRST_LINE);
  text += "\ninput: " + manifest.input;
  text += "\ninput form: " + manifest.form;
  text += "\ninput sha256: " + manifest.sha256;
  text += "\nforks: " + std::to_string(manifest.forks);
  text += std::string("\nall choices: ") + (manifest.all_choices ? "yes" : "no") + "\n";
  return text;
}

bool parse_manifest(std::string_view text, Manifest& manifest) {
  // The fixed line must be followed by a newline, so text that merely begins with those characters
  // is refused.
  if (!text.starts_with(FIRST_LINE) || text.size() == FIRST_LINE.size() ||
      text[FIRST_LINE.size()] != '\n') {
    return false;
  }
  bool found[6] = {};
  manifest.input = value_of(text, "input", found[0]);
  manifest.form = value_of(text, "input form", found[1]);
  manifest.sha256 = value_of(text, "input sha256", found[2]);
  const std::string_view forks = value_of(text, "forks", found[3]);
  const std::string_view choices = value_of(text, "all choices", found[4]);
  for (int i = 0; i < 5; ++i) {
    if (!found[i]) return false;
  }
  // Only forks 1 to 3 and the words yes and no are accepted, so forks[0] below is a single digit.
  // A digest whose length is not 64 makes the whole manifest invalid.
  if ((forks != "1" && forks != "2" && forks != "3") || (choices != "yes" && choices != "no"))
    return false;
  manifest.forks = forks[0] - '0';
  manifest.all_choices = choices == "yes";
  return manifest.sha256.size() == 64;
}

std::vector<std::string> manifest_differences(const Manifest& recorded, const Manifest& now) {
  std::vector<std::string> lines;
  // Only the digests are compared, not the names or forms, so a renamed copy of the same input
  // gives no line.
  if (recorded.sha256 != now.sha256) {
    lines.push_back("the input: was " + recorded.input + " (sha256 " + recorded.sha256 + "), now " +
                    now.input + " (sha256 " + now.sha256 + ")");
  }
  if (recorded.forks != now.forks) {
    lines.push_back("--forks: was " + std::to_string(recorded.forks) + ", now " +
                    std::to_string(now.forks));
  }
  if (recorded.all_choices != now.all_choices) {
    lines.push_back(std::string("--all-choices: was ") +
                    (recorded.all_choices ? "given" : "not given") + ", now " +
                    (now.all_choices ? "given" : "not given"));
  }
  return lines;
}

FolderUse folder_use(const std::string& folder, std::string& entry) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  // A missing folder is new, and an existing one with a manifest is a study whatever else it
  // holds.
  if (status.type() == fs::file_type::not_found) return FolderUse::New;
  if (status.type() != fs::file_type::directory) return FolderUse::NotAFolder;
  if (fs::exists(fs::path(folder) / MANIFEST, error)) return FolderUse::Study;
  for (const fs::directory_entry& item : fs::directory_iterator(folder, error)) {
    const std::string name = item.path().filename().string();
    // The run's own work folder alone does not make a folder foreign; the first other entry met is
    // reported in `entry`.
    if (name == WORK_FOLDER) continue;
    entry = name;
    return FolderUse::Foreign;
  }
  // A folder that cannot be listed is left to the later steps, which name what failed.
  return FolderUse::New;
}

int take_study_lock(const std::string& work_folder, std::string& holder) {
  const std::string path = work_folder + "/lock";
  // No O_CLOEXEC: the programs of the run hold the lock too.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
  if (fd < 0) return -2;
  // LOCK_NB makes a held lock fail at once instead of waiting. The holder's process id is read
  // from the start of the file, at most 31 bytes, with trailing newlines and blanks trimmed.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    holder = got > 0 ? std::string(text, static_cast<std::size_t>(got)) : "";
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    ::close(fd);
    return -1;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The process id is a note for a second run's message; the lock holds without it.
  const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
  static_cast<void>(noted);
  return fd;
}

// Example: work folder W, step 3 and name "select" give W/done-3-select.
std::string done_mark(const std::string& work_folder, int number, const std::string& name) {
  return work_folder + "/done-" + std::to_string(number) + "-" + name;
}

}  // namespace study
