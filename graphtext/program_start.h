// What every program of the tool chain does first, before it opens any file.
#pragma once

namespace graphtext {

// What a program tells about itself on --help.
struct ProgramDescription {
  const char* name;    // "cyclesearch1"
  const char* does;    // what it does, lines ended by "\n"
  const char* reads;   // one line per file read, "  <name>  <what it is>\n"
  const char* writes;  // one line per file written (and what goes to standard output)
};

// The programs take no arguments. Without any, this returns; with "--help" it prints the
// description on standard output and ends the program with status 0; with anything else
// it prints the usage on standard error and ends it with status 2. No file is touched in
// either case.
//
// Then it makes sure that descriptors 0, 1 and 2 are open (on /dev/null where they were
// closed), so that no file the program opens takes the place of standard output and
// receives its console lines or its failure report. SIGPIPE and SIGXFSZ are ignored: a
// closed pipe or a file-size limit is then a failed write, with the failure report
// (codes 32 and 27) instead of a silent end. SIGINT, SIGTERM and SIGHUP write out every
// whole record buffered for a file before the program ends as killed by the signal, so
// that every record announced on the console is on disk.
void START_PROGRAM(int argc, char** argv, const ProgramDescription& description);

}  // namespace graphtext
