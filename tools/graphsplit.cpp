// graphsplit: cuts "s30_c4_dom.c" into 29 consecutive parts, "s30_c4_dom_1.c" to
// "s30_c4_dom_28.c" of 1000 records each and "s30_c4_dom_29.c" of 400 records; records
// past the 28400th go on into "s30_c4_dom_30.c", "s30_c4_dom_31.c", ... of 1000 records
// each, the last one holding what is left. Options name another input and another prefix
// of the parts than "s30_c4_dom" (a path: the parts go to its folder).
//
// Lines are copied whole without looking into them, seven to a record, so each of the 29
// parts has its fixed line count; past the end of the input their lines are empty. The
// further parts are written only while the input holds more than blanks and line ends,
// and end with it: a longer input loses no record, and a run over the 28400 records of
// the collection makes the same 29 parts as ever.
//
// Parts of an earlier, longer split past the last part written ("s30_c4_dom_31.c" and on
// after a split into 30 parts) are removed: beside this split's parts they would look like
// its overflow. Only names of exactly that form are touched.
//
// The 29 parts are opened before the first is written: a part that cannot be written
// stops the run before any earlier split is touched.

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "program_start.h"
#include "run_files.h"
#include "text_file.h"

using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

constexpr int32_t FULL_PARTS = 28;
constexpr int32_t FULL_PART_RECORDS = 1000;
constexpr int32_t LAST_PART_RECORDS = 400;
constexpr int32_t LINES_PER_RECORD = 7;

constexpr std::string_view PART_ENDING = ".c";

// The files of a split: the input and the part being written.
struct Split {
  TextReader input;
  TextWriter part;
};

// Part `number` of the parts named by `prefix`: "<prefix>_<number>.c".
std::string part_name(std::string_view prefix, int32_t number) {
  return std::string(prefix) + "_" + std::to_string(number) + std::string(PART_ENDING);
}

// Writes part `number` with the next `records` records of the input, and closes it before
// the next part is written. A part past the 29th ends with the input.
void write_part(graphtext::RunFiles& files, Split& split, std::string_view prefix, int32_t number,
                int32_t records) {
  files.open_output(split.part, part_name(prefix, number).c_str());
  const bool fixed = number <= FULL_PARTS + 1;
  for (int32_t record = 1; record <= records && (fixed || !split.input.at_end()); ++record) {
    for (int32_t line = 1; line <= LINES_PER_RECORD && (fixed || !split.input.at_end()); ++line) {
      split.input.copy_line(split.part);
      split.part.end_line();
    }
    split.part.end_record();
  }
  split.part.close();
}

// True when `name` is the name of a part past part `last`: `start` (the prefix without
// its folder, and "_"), a number above `last` in decimal without leading zeros, the ending.
bool is_later_part(std::string_view name, std::string_view start, int32_t last) {
  if (!name.starts_with(start) || !name.ends_with(PART_ENDING)) return false;
  name.remove_prefix(start.size());
  name.remove_suffix(PART_ENDING.size());
  if (name.empty() || name.front() == '0') return false;
  if (name.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const std::string last_text = std::to_string(last);
  return name.size() > last_text.size() || (name.size() == last_text.size() && name > last_text);
}

// Removes the parts of an earlier split past part `last`, in the folder of the prefix. A
// part that cannot be removed stops the program with the failure report: it would pass
// for this split's own.
void remove_later_parts(std::string_view prefix, int32_t last) {
  const std::size_t slash = prefix.rfind('/');
  const std::string folder_name =
      slash == std::string_view::npos ? "." : std::string(prefix.substr(0, slash + 1));
  const std::string start =
      std::string(prefix.substr(slash == std::string_view::npos ? 0 : slash + 1)) + "_";
  DIR* folder = ::opendir(folder_name.c_str());
  if (folder == nullptr) {
    const int err = errno;
    graphtext::fail(graphtext::report_code(err, folder_name.c_str(), graphtext::Operation::Open),
                    graphtext::Operation::Open,
                    "cannot read the folder \"%s\" to remove earlier parts: %s",
                    folder_name.c_str(), std::strerror(err));
  }
  while (const dirent* entry = ::readdir(folder)) {
    if (!is_later_part(entry->d_name, start, last) || entry->d_type == DT_DIR) continue;
    // A folder of that name is no part (the kind may be known only on unlinking).
    const std::string name =
        slash == std::string_view::npos ? entry->d_name : folder_name + entry->d_name;
    if (::unlink(name.c_str()) != 0 && errno != ENOENT && errno != EISDIR) {
      const int err = errno;
      graphtext::fail(graphtext::report_code(err, name.c_str(), graphtext::Operation::Create),
                      graphtext::Operation::Create,
                      "cannot remove \"%s\", a part of an earlier split past the last part "
                      "written (%d): %s",
                      name.c_str(), last, std::strerror(err));
    }
  }
  ::closedir(folder);
}

}  // namespace

int main(int argc, char** argv) {
  const char* input = "s30_c4_dom.c";
  const char* prefix = "s30_c4_dom";
  const graphtext::FileOption options[] = {
      {"-i", "--input", "INPUT", &input, "dominating-cycle records"},
      {nullptr, "--prefix", "PREFIX", &prefix,
       "the parts: PREFIX_1.c to PREFIX_29.c, and PREFIX_30.c ... past 28400\nrecords"},
  };
  graphtext::start_program(
      argc, argv,
      {.name = "graphsplit",
       .does =
           "Cuts the file into 29 parts: 28 of 1000 records and one of 400 (filled up with empty\n"
           "lines when the file is shorter); records past the 28400th go into further parts\n"
           "30, 31, ... of 1000 records, the last holding the rest. Parts of an earlier,\n"
           "longer split past the last part written are removed. With the default prefix the\n"
           "parts are s30_c4_dom_1.c to s30_c4_dom_29.c.\n",
       .files = options});
  // The files' buffers are large: kept off the stack.
  static Split split;
  graphtext::RunFiles files;
  files.lock_folder_of(part_name(prefix, 1).c_str());
  files.open_input(split.input, input);
  for (int32_t part = 1; part <= FULL_PARTS + 1; ++part)
    files.reserve_output(part_name(prefix, part).c_str());
  for (int32_t part = 1; part <= FULL_PARTS; ++part)
    write_part(files, split, prefix, part, FULL_PART_RECORDS);
  write_part(files, split, prefix, FULL_PARTS + 1, LAST_PART_RECORDS);
  int32_t last = FULL_PARTS + 1;
  while (split.input.more_records()) write_part(files, split, prefix, ++last, FULL_PART_RECORDS);
  split.input.close();
  remove_later_parts(prefix, last);
  return 0;
}
