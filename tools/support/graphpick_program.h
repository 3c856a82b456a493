// graphpick: copies from "s30_c4_dom.c" to "s30_c4_dom_vyb.c" the records of the graphs
// named in the unfound list of "protokol.txt", in the order of the record file.
//
// A selected record gets its number line written anew and its other six lines copied as
// they are, whole. Every record of the file is read (no fixed count), and reading stops at
// its end: what is not in the input is never written, and nothing in it is dropped. The
// protocol is read whole and the record file opened before the output is created, so a
// missing input or a list entry that is not a number leaves an earlier selection as it
// was.
#pragma once

// Runs the program in the current folder and returns its exit status 0; a failed file
// operation ends it with the failure report.
int RUN_GRAPHPICK();
