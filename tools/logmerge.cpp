// logmerge: joins the protocols "protokol_1.txt", "protokol_2.txt" and "protokol_3.txt"
// into "protokol.txt", or the files the command line names; see logmerge_program.h.
#include "logmerge_program.h"
#include "program_start.h"

int main(int argc, char** argv) {
  LogmergeFiles names;
  const graphtext::FileOption files[] = {
      {"-o", "--output", "OUTPUT", &names.output, "the merged protocol"},
  };
  const graphtext::FileOperands inputs = {"INPUT", &names.inputs,
                                          "2DBP run protocols, merged in this order"};
  graphtext::start_program(
      argc, argv,
      {.name = "logmerge",
       .does = "Joins 2DBP run protocols into one: the unfound lists in order, ten numbers to\n"
               "a line, the found counts and the elapsed times summed.\n",
       .files = files,
       .operands = &inputs});
  return run_logmerge(names);
}
