// graphsplit: cuts "s30_c4_dom.c" into 29 consecutive parts, "s30_c4_dom_1.c" to
// "s30_c4_dom_28.c" of 1000 records each and "s30_c4_dom_29.c" of 400 records; records
// past the 28400th go on into "s30_c4_dom_30.c", "s30_c4_dom_31.c", ... of 1000 records
// each, the last one holding what is left.
//
// Lines are copied whole without looking into them, seven to a record, so each of the 29
// parts has its fixed line count; past the end of the input their lines are empty. The
// further parts are written only while the input holds more than blanks and line ends,
// and end with it: a longer input loses no record, and a run over the 28400 records of
// the collection makes the same 29 parts as ever.

#include <cstdint>
#include <cstdio>

#include "program_start.h"
#include "text_file.h"

using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

constexpr graphtext::ProgramDescription HELP = {
    .name = "graphsplit",
    .does =
        "Cuts the file into 29 parts: 28 of 1000 records and one of 400 (filled up with empty\n"
        "lines when the file is shorter); records past the 28400th go into further parts\n"
        "30, 31, ... of 1000 records, the last holding the rest.\n",
    .reads =
        "  s30_c4_dom.c         dominating-cycle records\n",
    .writes =
        "  s30_c4_dom_1.c       records 1 to 1000, and so on to\n"
        "  s30_c4_dom_29.c      records 28001 to 28400\n"
        "  s30_c4_dom_30.c ...  records past the 28400th, if any\n",
};

constexpr int32_t FULL_PARTS = 28;
constexpr int32_t FULL_PART_RECORDS = 1000;
constexpr int32_t LAST_PART_RECORDS = 400;
constexpr int32_t LINES_PER_RECORD = 7;

TextReader VSTUP;
TextWriter VYSTUP;

// Writes part `I` with the next `records` records of the input, and closes it before the
// next part is created. A part past the 29th ends with the input.
void WRITE_PART(int32_t I, int32_t records) {
  char NAZOV[32];
  std::snprintf(NAZOV, sizeof NAZOV, "s30_c4_dom_%d.c", I);
  VYSTUP.create(NAZOV);
  const bool fixed = I <= FULL_PARTS + 1;
  for (int32_t J = 1; J <= records && (fixed || !VSTUP.at_end()); ++J) {
    for (int32_t K = 1; K <= LINES_PER_RECORD && (fixed || !VSTUP.at_end()); ++K) {
      VSTUP.copy_line(VYSTUP);
      VYSTUP.end_line();
    }
    VYSTUP.end_record();
  }
  VYSTUP.close();
}

}  // namespace

int main(int argc, char** argv) {
  graphtext::START_PROGRAM(argc, argv, HELP);
  VSTUP.open("s30_c4_dom.c");
  for (int32_t I = 1; I <= FULL_PARTS; ++I) WRITE_PART(I, FULL_PART_RECORDS);
  WRITE_PART(FULL_PARTS + 1, LAST_PART_RECORDS);
  for (int32_t I = FULL_PARTS + 2; VSTUP.more_records(); ++I) WRITE_PART(I, FULL_PART_RECORDS);
  VSTUP.close();
  return 0;
}
