#include "graph_record.h"

#include <cstdarg>
#include <cstdio>

using graphtext::fail;
using graphtext::INVALID_NUMERIC_FORMAT;
using graphtext::Operation;
using graphtext::TextReader;
using graphtext::TextWriter;

bool MORE_GRAPH_RECORDS(TextReader& file) { return file.more_records(); }

namespace {

// Ends the program with code 106: "<file>", record <r> (graph <number>): <what>.
[[noreturn]] __attribute__((format(printf, 3, 4))) void REFUSE_RECORD(const TextReader& file,
                                                                      int32_t number,
                                                                      const char* what, ...) {
  char text[512];
  va_list args;
  va_start(args, what);
  std::vsnprintf(text, sizeof text, what, args);
  va_end(args);
  fail(INVALID_NUMERIC_FORMAT, Operation::Record, "\"%s\", record %d (graph %d): %s", file.name(),
       file.record_number(), number, text);
}

// Reads one neighbour row into slot k and returns its entry count.
int32_t read_neighbour_row(TextReader& file, int32_t k) {
  int32_t j = 0;
  while (!file.at_line_end()) {
    ++j;
    if (j > MAX_RECORD_VERTICES) {
      fail(INVALID_NUMERIC_FORMAT, Operation::Record,
           "\"%s\", record %d (graph %d): neighbour row %d has more than %d entries",
           file.name(), file.record_number(), ZNACKA, k, MAX_RECORD_VERTICES);
    }
    V_SUSEDIA[j][k] = file.read_int();
  }
  file.skip_line();
  return j;
}

}  // namespace

void READ_GRAPH_RECORD(TextReader& file) {
  file.begin_record();
  ZNACKA = file.read_int();
  file.skip_line();

  int32_t row_length[4] = {0, 0, 0, 0};
  for (int32_t k = 1; k <= 3; ++k) row_length[k] = read_neighbour_row(file, k);
  V_POCET_VRCHOLOV = row_length[3];
  const int32_t n = V_POCET_VRCHOLOV;
  if (n == 0) {
    // No graph has no vertices: the file ended inside the record, or a line is missing.
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", record %d (graph %d): neighbour row 3 is empty (the record is cut short or "
         "a line is missing)",
         file.name(), file.record_number(), ZNACKA);
  }

  for (int32_t k = 1; k <= 2; ++k) {
    if (row_length[k] < n) {
      fail(INVALID_NUMERIC_FORMAT, Operation::Record,
           "\"%s\", record %d (graph %d): neighbour row %d has %d entries, fewer than the %d "
           "of row 3",
           file.name(), file.record_number(), ZNACKA, k, row_length[k], n);
    }
  }
  REQUIRE_SIMPLE_CUBIC_GRAPH(file, ZNACKA, n, V_SUSEDIA);
  for (int32_t v = 1; v <= n; ++v) V_POCET_SUSEDOV[v] = 3;
}

void REQUIRE_SIMPLE_CUBIC_GRAPH(const TextReader& file, int32_t number, int32_t n,
                                const int32_t (&SUSEDIA)[101][101]) {
  // The entries first: the symmetry test below indexes the rows with them.
  for (int32_t k = 1; k <= 3; ++k) {
    for (int32_t v = 1; v <= n; ++v) {
      if (SUSEDIA[v][k] < 1 || SUSEDIA[v][k] > n) {
        REFUSE_RECORD(file, number, "neighbour %d of vertex %d in row %d is outside 1..%d",
                      SUSEDIA[v][k], v, k, n);
      }
    }
  }
  for (int32_t v = 1; v <= n; ++v) {
    for (int32_t k = 1; k <= 3; ++k) {
      const int32_t w = SUSEDIA[v][k];
      if (w == v) REFUSE_RECORD(file, number, "vertex %d lists itself as a neighbour", v);
      for (int32_t j = 1; j < k; ++j) {
        if (SUSEDIA[v][j] == w) {
          REFUSE_RECORD(file, number, "vertex %d lists neighbour %d twice (rows %d and %d)", v,
                        w, j, k);
        }
      }
      if (SUSEDIA[w][1] != v && SUSEDIA[w][2] != v && SUSEDIA[w][3] != v) {
        REFUSE_RECORD(file, number, "vertex %d lists %d as a neighbour, but %d does not list %d",
                      v, w, w, v);
      }
    }
  }
}

namespace {

// Lines 6 and 7: the length L, and exactly L vertices on line 7 ("0" when L is 0). The
// vertices are counted up to the end of line 7, so a list longer than L is refused, not
// cut to L, and a list shorter than L does not take numbers from the next record.
int32_t READ_CYCLE_LINES(TextReader& file, int32_t (&cycle)[MAX_CYCLE_LENGTH + 1]) {
  if (!file.more_records()) REFUSE_RECORD(file, ZNACKA, "the file ends before its cycle length (line 6)");
  const int32_t length = file.read_int();
  file.skip_line();
  if (length < 0) REFUSE_RECORD(file, ZNACKA, "cycle length %d is negative", length);
  // A record cut short after line 6 would otherwise read as one without a cycle.
  if (file.at_end()) REFUSE_RECORD(file, ZNACKA, "the file ends before its cycle (line 7)");

  const int32_t expected = length == 0 ? 1 : length;
  int32_t listed = 0;
  int32_t first = 0;
  while (!file.at_line_end()) {
    const int32_t v = file.read_int();
    ++listed;
    if (listed == 1) first = v;
    if (listed > expected) break;
    if (listed <= MAX_CYCLE_LENGTH) cycle[listed] = v;
  }
  if (length == 0 && (listed != 1 || first != 0)) {
    REFUSE_RECORD(file, ZNACKA, "cycle length 0, but line 7 is not \"0\"");
  }
  if (listed > expected) {
    REFUSE_RECORD(file, ZNACKA, "line 7 lists more than the %d cycle vertices of line 6", length);
  }
  if (listed < expected) {
    REFUSE_RECORD(file, ZNACKA, "line 7 lists %d cycle vertices, line 6 gives %d", listed, length);
  }
  file.skip_line();
  return length;
}

}  // namespace

int32_t READ_DOMINATING_CYCLE_RECORD(TextReader& file, int32_t (&cycle)[MAX_CYCLE_LENGTH + 1]) {
  file.begin_record();
  ZNACKA = file.read_int();
  file.skip_line();
  if (!file.more_records()) REFUSE_RECORD(file, ZNACKA, "the file ends before its vertex count");
  const int32_t n = file.read_int();
  file.skip_line();
  if (n < 1 || n > MAX_RECORD_VERTICES) {
    REFUSE_RECORD(file, ZNACKA, "vertex count %d is outside 1..%d", n, MAX_RECORD_VERTICES);
  }
  for (int32_t k = 1; k <= 3; ++k) {
    for (int32_t v = 1; v <= n; ++v) V_SUSEDIA[v][k] = file.read_int();
    file.skip_line();
  }
  REQUIRE_SIMPLE_CUBIC_GRAPH(file, ZNACKA, n, V_SUSEDIA);
  V_POCET_VRCHOLOV = n;
  for (int32_t v = 1; v <= n; ++v) V_POCET_SUSEDOV[v] = 3;
  return READ_CYCLE_LINES(file, cycle);
}

void WRITE_GRAPH_LINES(TextWriter& file) {
  file.write_int(ZNACKA);
  file.end_line();
  file.write_int(V_POCET_VRCHOLOV);
  file.end_line();
  for (int32_t k = 1; k <= 3; ++k) {
    for (int32_t v = 1; v <= V_POCET_VRCHOLOV; ++v) file.write_int(V_SUSEDIA[v][k], 3);
    file.end_line();
  }
}

void WRITE_CYCLE_LINES(TextWriter& file, int32_t length, const int32_t* cycle) {
  file.write_int(length);
  file.end_line();
  for (int32_t i = 1; i <= length; ++i) {
    if (i > 1) file.write_char(' ');
    file.write_int(cycle[i]);
  }
  file.end_line();
  file.end_record();
}

void WRITE_NO_CYCLE_LINES(TextWriter& file) {
  file.write_char('0');
  file.end_line();
  file.write_char('0');
  file.end_line();
  file.end_record();
}
