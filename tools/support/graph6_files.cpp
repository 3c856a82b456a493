/*
 * Checks and classifies the graph files the graph6 tools read, copies standard input to a
 * temporary file so that it can be read twice, reads dominating-cycle records with range checks,
 * and turns a record's graph into an adjacency matrix. Every refusal ends the run through
 * fail_input; fail_record adds the file name, the record number and the graph number to the
 * message.
 */
#include "graph6_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graph6_tool.h"
#include "graph_record.h"

using graphtext::TextReader;

namespace graph6 {
namespace {

// The detail text is cut at 255 characters by snprintf.
[[noreturn]] void fail_record(TextReader& file, int32_t number, const char* what, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, what, values...);
  fail_input("%s, record %d (graph %d): %s", file.name(), file.record_number(), number, text);
}

}  // namespace

void check_readable(const char* name, const char* label) {
  // The kind of file is told by a first reading, so the file is read twice: a pipe, a
  // FIFO or a device would give its text to the first reading only (or wait for a
  // writer that has gone).
  struct stat st {};
  // A failed stat is not refused here; the fopen below then reports why the file cannot be opened.
  if (::stat(name, &st) == 0 && !S_ISREG(st.st_mode)) {
    fail_input("%s is not a regular file (give it on standard input instead)", label);
  }
  std::FILE* probe = std::fopen(name, "rb");
  if (probe == nullptr) fail_input("cannot open %s: %s", label, std::strerror(errno));
  std::fclose(probe);
}

FileKind detect_kind(TextReader& file) {
  if (!graphtext::more_graph_records(file)) return FileKind::Empty;
  file.read_int();
  file.skip_line();
  file.read_int();
  return file.at_line_end() ? FileKind::DominatingCycles : FileKind::Collection;
}

std::string spool_standard_input() {
  const char* folder = std::getenv("TMPDIR");
  std::string name =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/graph6-stdin-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) fail_input("cannot create a temporary file: %s", std::strerror(errno));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail_input("cannot read standard input: %s", std::strerror(errno));
    if (got == 0) break;
    // Each chunk read is written out wholly before the next read, with interrupted writes retried.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(fd, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) {
        ::unlink(name.c_str());
        fail_input("cannot write the temporary file %s: %s", name.c_str(), std::strerror(errno));
      }
      done += put;
    }
  }
  ::close(fd);
  return name;
}

void read_cycle_record(TextReader& file, CycleRecord& record) {
  record.cycle_length = graphtext::read_dominating_cycle_record(file, record.graph, record.cycle);
  const int32_t number = record.graph.number;
  const int32_t n = record.graph.vertex_count;
  const int32_t length = record.cycle_length;
  // A length of 0 passes as no cycle; for n = 10 a length of 11 is refused.
  if (length > n) fail_record(file, number, "cycle length %d is outside 0..%d", length, n);
  for (int32_t i = 1; i <= length; ++i) {
    const int32_t v = record.cycle[i];
    // Every listed vertex must name a vertex of the graph: with n = 10, an entry of 0 or 11 ends
    // the run.
    if (v < 1 || v > n) fail_record(file, number, "cycle vertex %d is outside 1..%d", v, n);
  }
}

void graph_from_input_model(const graphtext::InputGraph& input, Graph& graph) {
  const int32_t n = input.vertex_count;
  graph.n = n;
  for (int32_t v = 1; v <= n; ++v) {
    // Only rows and columns 1..n are cleared, so entries left over from a larger earlier graph
    // never show.
    for (int32_t w = 1; w <= n; ++w) graph.adjacent[v][w] = false;
  }
  for (int32_t v = 1; v <= n; ++v) {
    // Each vertex marks exactly its three listed neighbours in its own row.
    for (int32_t k = 1; k <= 3; ++k) graph.adjacent[v][input.neighbours[v][k]] = true;
  }
}

}  // namespace graph6
