#include "graph_record.h"

#include <cstdarg>
#include <cstdio>

namespace graphtext {

bool more_graph_records(TextReader& file) { return file.more_records(); }

namespace {

// Ends the program with code 106: "<file>", record <r> (graph <number>): <what>.
[[noreturn]] __attribute__((format(printf, 3, 4))) void refuse_record(const TextReader& file,
                                                                      int32_t number,
                                                                      const char* what, ...) {
  // Text past 511 characters is cut off before it reaches fail.
  char text[512];
  va_list args;
  va_start(args, what);
  std::vsnprintf(text, sizeof text, what, args);
  va_end(args);
  fail(INVALID_NUMERIC_FORMAT, Operation::Record, "\"%s\", record %d (graph %d): %s", file.name(),
       file.record_number(), number, text);
}

// Reads one neighbour row into slot k and returns its entry count.
int32_t read_neighbour_row(TextReader& file, InputGraph& graph, int32_t k) {
  // Entries go to neighbours[j][k]: j is the vertex and k the row. The limit is tested before
  // storing, so j never reaches an index past MAX_RECORD_VERTICES.
  int32_t j = 0;
  while (!file.at_line_end()) {
    ++j;
    if (j > MAX_RECORD_VERTICES) {
      fail(INVALID_NUMERIC_FORMAT, Operation::Record,
           "\"%s\", record %d (graph %d): neighbour row %d has more than %d entries", file.name(),
           file.record_number(), graph.number, k, MAX_RECORD_VERTICES);
    }
    graph.neighbours[j][k] = file.read_int();
  }
  file.skip_line();
  return j;
}

}  // namespace

void read_graph_record(TextReader& file, InputGraph& graph) {
  file.begin_record();
  // The graph number is read first so that every later message can name it.
  graph.number = file.read_int();
  file.skip_line();

  int32_t row_length[4] = {0, 0, 0, 0};
  for (int32_t k = 1; k <= 3; ++k) row_length[k] = read_neighbour_row(file, graph, k);
  // The vertex count is taken from row 3 alone; rows 1 and 2 are measured only against it below.
  graph.vertex_count = row_length[3];
  const int32_t n = graph.vertex_count;
  if (n == 0) {
    // No graph has no vertices: the file ended inside the record, or a line is missing.
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", record %d (graph %d): neighbour row 3 is empty (the record is cut short or "
         "a line is missing)",
         file.name(), file.record_number(), graph.number);
  }

  for (int32_t k = 1; k <= 2; ++k) {
    // Example: row 3 with 10 entries and row 1 with 9 stops the program, naming row 1.
    if (row_length[k] < n) {
      fail(INVALID_NUMERIC_FORMAT, Operation::Record,
           "\"%s\", record %d (graph %d): neighbour row %d has %d entries, fewer than the %d "
           "of row 3",
           file.name(), file.record_number(), graph.number, k, row_length[k], n);
    }
  }
  require_simple_cubic_graph(file, graph.number, n, graph.neighbours);
  for (int32_t v = 1; v <= n; ++v) graph.degree[v] = 3;
}

void require_simple_cubic_graph(const TextReader& file, int32_t number, int32_t n,
                                const int32_t (&rows)[101][101]) {
  // The entries first: the symmetry test below indexes the rows with them.
  for (int32_t k = 1; k <= 3; ++k) {
    // Every entry is brought into 1..n before the loop below uses entries as row indices.
    for (int32_t v = 1; v <= n; ++v) {
      if (rows[v][k] < 1 || rows[v][k] > n) {
        refuse_record(file, number, "neighbour %d of vertex %d in row %d is outside 1..%d",
                      rows[v][k], v, k, n);
      }
    }
  }
  // No self-loop, no neighbour twice at one vertex, and each neighbour listing the vertex back:
  // example, vertex 1 listing 2 requires 1 among vertex 2's three rows.
  for (int32_t v = 1; v <= n; ++v) {
    for (int32_t k = 1; k <= 3; ++k) {
      const int32_t w = rows[v][k];
      if (w == v) refuse_record(file, number, "vertex %d lists itself as a neighbour", v);
      for (int32_t j = 1; j < k; ++j) {
        if (rows[v][j] == w) {
          refuse_record(file, number, "vertex %d lists neighbour %d twice (rows %d and %d)", v, w,
                        j, k);
        }
      }
      if (rows[w][1] != v && rows[w][2] != v && rows[w][3] != v) {
        refuse_record(file, number, "vertex %d lists %d as a neighbour, but %d does not list %d", v,
                      w, w, v);
      }
    }
  }
}

namespace {

// Lines 6 and 7: the length L, and exactly L vertices on line 7 ("0" when L is 0). The
// vertices are counted up to the end of line 7, so a list longer than L is refused, not
// cut to L, and a list shorter than L does not take numbers from the next record.
int32_t read_cycle_lines(TextReader& file, int32_t number, int32_t (&cycle)[MAX_CYCLE_LENGTH + 1]) {
  // Each line is checked for existence before reading, so a record cut short names the line it
  // lacks.
  if (!file.more_records())
    refuse_record(file, number, "the file ends before its cycle length (line 6)");
  const int32_t length = file.read_int();
  file.skip_line();
  if (length < 0) refuse_record(file, number, "cycle length %d is negative", length);
  // A record cut short after line 6 would otherwise read as one without a cycle.
  if (file.at_end()) refuse_record(file, number, "the file ends before its cycle (line 7)");

  const int32_t expected = length == 0 ? 1 : length;
  int32_t listed = 0;
  int32_t first = 0;
  while (!file.at_line_end()) {
    const int32_t v = file.read_int();
    ++listed;
    if (listed == 1) first = v;
    // At most expected + 1 entries are read, enough to tell that the list is too long.
    if (listed > expected) break;
    if (listed <= MAX_CYCLE_LENGTH) cycle[listed] = v;
  }
  if (length == 0 && (listed != 1 || first != 0)) {
    refuse_record(file, number, "cycle length 0, but line 7 is not \"0\"");
  }
  if (listed > expected) {
    refuse_record(file, number, "line 7 lists more than the %d cycle vertices of line 6", length);
  }
  if (listed < expected) {
    refuse_record(file, number, "line 7 lists %d cycle vertices, line 6 gives %d", listed, length);
  }
  file.skip_line();
  return length;
}

}  // namespace

int32_t read_dominating_cycle_record(TextReader& file, InputGraph& graph,
                                     int32_t (&cycle)[MAX_CYCLE_LENGTH + 1]) {
  file.begin_record();
  const int32_t number = file.read_int();
  graph.number = number;
  file.skip_line();
  if (!file.more_records()) refuse_record(file, number, "the file ends before its vertex count");
  const int32_t n = file.read_int();
  file.skip_line();
  // Checked before the rows are read so that the loops below stay inside the arrays.
  if (n < 1 || n > MAX_RECORD_VERTICES) {
    refuse_record(file, number, "vertex count %d is outside 1..%d", n, MAX_RECORD_VERTICES);
  }
  for (int32_t k = 1; k <= 3; ++k) {
    // n entries are read for each row, then skip_line moves on to the next row.
    for (int32_t v = 1; v <= n; ++v) graph.neighbours[v][k] = file.read_int();
    file.skip_line();
  }
  require_simple_cubic_graph(file, number, n, graph.neighbours);
  graph.vertex_count = n;
  for (int32_t v = 1; v <= n; ++v) graph.degree[v] = 3;
  return read_cycle_lines(file, number, cycle);
}

void write_graph_lines(TextWriter& file, const InputGraph& graph) {
  file.write_int(graph.number);
  file.end_line();
  file.write_int(graph.vertex_count);
  file.end_line();
  for (int32_t k = 1; k <= 3; ++k) {
    // Neighbour entries are written with width 3; the number and the count have no width.
    for (int32_t v = 1; v <= graph.vertex_count; ++v) file.write_int(graph.neighbours[v][k], 3);
    file.end_line();
  }
}

void write_cycle_lines(TextWriter& file, int32_t length, const int32_t* cycle) {
  file.write_int(length);
  file.end_line();
  // The cycle is taken from cycle[1] to cycle[length], with one space between entries.
  for (int32_t i = 1; i <= length; ++i) {
    if (i > 1) file.write_char(' ');
    file.write_int(cycle[i]);
  }
  file.end_line();
  file.end_record();
}

void write_no_cycle_lines(TextWriter& file) {
  file.write_char('0');
  file.end_line();
  file.write_char('0');
  file.end_line();
  file.end_record();
}

}  // namespace graphtext
