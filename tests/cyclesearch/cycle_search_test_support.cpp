/*
 * Helpers that rewrite test collections and run the search programs in-process. A collection is
 * text records, each a count line followed by three rows, where row k lists every vertex's slot-k
 * neighbour. The three rewriting helpers skip blank lines and walk four-line records.
 * run_program_in_process writes the collection into a scratch folder, sends stdout to a file and
 * runs the program there, then restores the folder and stdout before reading the outputs.
 */
#include "cycle_search_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>
#include <vector>

#include "e2e/e2e.h"
#include "search_graph.h"

namespace cycle_test {

std::string sequence_text(const CycleSequence& found) {
  std::string text;
  // Vertices are 1-based, and each is followed by a space, so a search that finds nothing gives
  // "".
  for (int32_t i = 1; i <= found.length; ++i) text += std::to_string(found.vertex[i]) + " ";
  return text;
}

std::string answer_of(PathSearch search, const SearchGraph& graph, int32_t start) {
  CycleSequence found;
  return search(graph, start, found) ? sequence_text(found) : "";
}

std::string shuffled_collection(const std::string& collection, uint32_t seed) {
  std::mt19937 random(seed);
  std::istringstream in(collection);
  std::string out;
  std::string number_line;
  while (std::getline(in, number_line)) {
    // A blank line between records is skipped; any other line starts a record, and the next three
    // lines are its rows.
    if (number_line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::vector<std::vector<int>> rows(3);
    for (auto& row : rows) {
      std::string line;
      std::getline(in, line);
      std::istringstream values(line);
      for (int v; values >> v;) row.push_back(v);
    }
    // The vertex count is the number of values in the third row.
    const int n = static_cast<int>(rows[2].size());
    std::vector<int> name(n + 1);
    std::iota(name.begin(), name.end(), 0);
    // name[0] stays 0 and only names 1..n are permuted; with n = 3 and name {0,2,3,1}, vertex 1
    // becomes 2.
    std::shuffle(name.begin() + 1, name.end(), random);
    std::vector<std::vector<int>> slots(n + 1);
    for (int v = 1; v <= n; ++v) {
      std::vector<int> neighbours = {name[rows[0][v - 1]], name[rows[1][v - 1]],
                                     name[rows[2][v - 1]]};
      std::shuffle(neighbours.begin(), neighbours.end(), random);
      // The renamed vertex keeps its renamed neighbours in a shuffled slot order, so row k below
      // prints slot k in the new numbering.
      slots[name[v]] = neighbours;
    }
    // std::stoi ignores leading whitespace and stops at a trailing '\r'; the output uses CRLF line
    // endings.
    out += std::to_string(std::stoi(number_line)) + "\r\n";
    for (int k = 0; k < 3; ++k) {
      for (int v = 1; v <= n; ++v) {
        if (v > 1) out += ' ';
        out += std::to_string(slots[v][k]);
      }
      out += "\r\n";
    }
  }
  return out;
}

std::string every_nth_record(const std::string& collection, int k) {
  std::istringstream in(collection);
  std::string out;
  std::string line;
  int record = 0;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Every record is counted, and a record is kept when its index is a multiple of k; with k = 3,
    // records 0, 3 and 6 are kept.
    bool keep = record++ % k == 0;
    for (int i = 0; i < 4; ++i) {
      if (keep) out += line + "\n";
      // Three more lines follow the count line, and the loop stops early at the end of input.
      if (i < 3 && !std::getline(in, line)) break;
    }
  }
  return out;
}

std::string records_with_vertices(const std::string& collection, int least, int most) {
  std::istringstream in(collection);
  std::string out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string record = line + "\n";
    std::string first_row;
    for (int i = 0; i < 3 && std::getline(in, line); ++i) {
      if (i == 0) first_row = line;
      record += line + "\n";
    }
    std::istringstream row(first_row);
    int count = 0;
    // The vertex count is the number of values in the first neighbour row.
    for (int v; row >> v;) ++count;
    if (least <= count && count <= most) out += record;
  }
  return out;
}

ProgramOutput run_program_in_process(ProgramRun run, const CycleSearchProgram& program,
                                     const std::string& collection, PathSearch search) {
  e2e::Scratch scratch;
  scratch.write(program.input, collection);
  char here[4096];
  // When the working folder cannot be read, the program is not run and the output stays empty.
  if (getcwd(here, sizeof here) == nullptr) return {};
  // The saved descriptor lets stdout be restored after the run sends its console lines to
  // console.txt.
  int saved_out = dup(STDOUT_FILENO);
  int console = open(scratch.file("console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(console, STDOUT_FILENO);
  if (chdir(scratch.path().c_str()) == 0) {
    run(program, search);
    // Going back to the first folder keeps relative paths valid for later tests.
    [[maybe_unused]] int back = chdir(here);
  }
  dup2(saved_out, STDOUT_FILENO);
  close(saved_out);
  close(console);
  return {scratch.read(program.result), e2e::without_duration(scratch.read(program.protocol)),
          scratch.read("console.txt")};
}

std::string run_in_process(const CycleSearchProgram& program, const std::string& collection,
                           PathSearch search) {
  return run_program_in_process(run_cycle_search, program, collection, search).result;
}

void expect_verified(const std::string& result_file) {
  e2e::Run check = e2e::run_with("cyclecheck", {{"s30_26251_dom.c", result_file}});
  // Status 1 and a note only for records without a cycle; no cycle fails.
  EXPECT_EQ(check.exit_code, check.err.empty() ? 0 : 1) << check.out;
  EXPECT_EQ(check.err.find("failing cycles"), std::string::npos) << check.err;
  // When the verifier checked no cycle, the protocol is expected to be empty; otherwise it must
  // hold the single success line.
  const bool none_checked = check.err.find("no cycle was checked") != std::string::npos;
  EXPECT_EQ(check.files["protokol.txt"],
            none_checked ? "" : e2e::crlf({"Vsetky grafy maju platne dominujuce kruznice."}));
}

}  // namespace cycle_test
