// What every program of the tool chain does first, before it opens any file.
#pragma once

#include <span>
#include <vector>

namespace graphtext {

// A file the program reads or writes, under the name the program has always used unless
// an option names another (a path, in another folder too).
struct FileOption {
  const char* short_name;  // "-i", or nullptr
  const char* long_name;   // "--input"
  const char* value_name;  // "INPUT", as the usage shows the value
  const char** name;       // the default name; the option's value replaces it
  const char* what;        // what the file holds, one line of help
};

// Files given as operands (the inputs of the mergers): those given replace the defaults.
struct FileOperands {
  const char* value_name;           // "INPUT"
  std::vector<const char*>* names;  // the default names; the operands, when any are given
  const char* what;                 // what each file holds, one line of help
};

// What a program tells about itself on --help.
struct ProgramDescription {
  const char* name;                   // "cyclesearch1"
  const char* does;                   // what it does, lines ended by "\n"
  std::span<const FileOption> files;  // in the order the usage lists them
  const FileOperands* operands = nullptr;
  const char* console = nullptr;  // what goes to standard output, one line of help
};

// Reads the command line: the options of `description.files` and, for a program with
// operands, its operands set the file names; "-h" or "--help" prints the description on
// standard output and ends the program with status 0; an unknown option, an option
// without its value or an operand the program does not take print the usage on standard
// error and end it with status 2. No file is touched in either case.
//
// Then it makes sure that descriptors 0, 1 and 2 are open (on /dev/null where they were
// closed), so that no file the program opens takes the place of standard output and
// receives its console lines or its failure report. SIGPIPE and SIGXFSZ are ignored: a
// closed pipe or a file-size limit is then a failed write, with the failure report
// (codes 32 and 27) instead of a silent end. SIGINT, SIGTERM and SIGHUP write out every
// whole record buffered for a file before the program ends as killed by the signal, so
// that every record announced on the console is on disk.
void start_program(int argc, char** argv, const ProgramDescription& description);

}  // namespace graphtext
