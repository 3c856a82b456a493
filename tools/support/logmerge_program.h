// logmerge: joins the protocols "protokol_1.txt", "protokol_2.txt" and "protokol_3.txt"
// of three partial 2DBP runs into "protokol.txt", or any number of protocols into the
// file the options name.
//
// The unfound lists are joined in input order and flowed anew ten to a line over the
// whole merged list; the found counts and the elapsed times are summed, and the listed
// entries counted. An input without its count line or its time line is the protocol of a
// run that stopped early: merging it would give totals that look complete, so the merge
// stops with the failure report naming that input. So does an input that is no 2DBP
// protocol (the protocol of a cycle search, whose counts are of cycles; a file whose
// count line is none), one whose list does not hold the graphs its count line counts as
// not found, and a list entry, a found count or an elapsed time that is not a number in
// range. Every input is opened before the output, which is emptied only once the merge
// writes: a missing one leaves an earlier merged protocol as it was.
#pragma once

#include <vector>

// The files of a run: the program's own names unless the command line names others.
struct LogmergeFiles {
  std::vector<const char*> inputs = {"protokol_1.txt", "protokol_2.txt", "protokol_3.txt"};
  const char* output = "protokol.txt";
};

// Runs the program and returns its exit status 0; a failed file operation or an input
// that cannot be merged safely ends it with the failure report.
int run_logmerge(const LogmergeFiles& files = {});
