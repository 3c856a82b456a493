// partwork: the record work behind scripts/inparts, one command per file: cutting the
// input into parts (cut.cpp), following the parts while they run (progress.cpp) and
// joining what they wrote (join.cpp). The plan that ties them together is read here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console_progress.h"

namespace partwork {

using tools::PlanPart;

// The parts of FOLDER/parts.txt in order; a plan that cannot be read, or a part line that
// is not "part_<digits> <first> <last>", stops the tool with status 1.
std::vector<PlanPart> read_plan(const std::string& folder);

// A positive whole number of 32 bits, for counts on the command line.
bool parse_count(const char* text, int64_t& value);

// The commands; each takes the whole command line (argv[1] is its name).
int run_cut(int argc, char** argv);
int run_progress(int argc, char** argv);
int run_join(int argc, char** argv);

}  // namespace partwork
