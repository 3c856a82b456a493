// Running a program from outside the tool chain (Graphviz's neato for cycledraw, gnuplot
// for cyclereport) on a file the tool wrote.
#pragma once

#include <string>
#include <vector>

namespace tools {

// Where the PATH would start `program` from, or an empty text when it is not on it.
std::string find_on_path(const char* program);

// A new file in the temporary folder ($TMPDIR, else /tmp) holding `text`; returns its
// name. A file that cannot be written ends the run with a message (graph6::fail_input).
std::string write_temporary_file(const char* stem, const std::string& text);

// Starts the program at `path` with the arguments `args` (args[0] its name) and waits for
// it; true when it ran and ended with status 0.
bool run_program(const std::string& path, const std::vector<std::string>& args);

// The same, with what the program writes to its standard output caught in `output`: a
// picture written to a pipe reaches the tool whole, and the tool writes the file itself,
// checking every write (the programs do not all tell a failed write of a file).
bool run_program_capturing(const std::string& path, const std::vector<std::string>& args,
                           std::string& output);

}  // namespace tools
