// Starting a program of a study as a child process: in a folder of its own, in a process
// group of its own (so that an ending signal reaches it and everything it started), with
// the signals at their defaults and its descriptors set up by the parent.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tools {

struct ChildSetup {
  std::string path;               // the program to run
  std::vector<std::string> args;  // args[0]: its name
  std::string folder;             // its working folder
  int standard_output = -1;       // open descriptors it gets as 1 and 2; 0 is /dev/null
  int standard_error = -1;
};

// The child's process id (also its process group's), or -1 with `error_number` set.
pid_t start_child(const ChildSetup& setup, int& error_number);

// A wait status as an exit status: the code, or 128 + the signal that ended the program.
int exit_status(int wait_status);

}  // namespace tools
