// The results of a study as rows that Python, pandas or Sage read directly: one row per
// record of a dominating-cycle file, with the 2DBP result of the record when there is
// one. Two forms, lines ended by LF:
//
// JSON Lines, one object per line with the fields in this order:
//   {"graph": 7, "record": 3, "graph6": "I?h]@eOWG", "vertices": 10,
//    "cycle": [2, 5, 10], "dbp": {"m1": [[1, 4], [3, 8]], "m2": [[1, 7], [6, 9]]}}
//   "cycle" is [] for a record without a cycle; "dbp" is null when no 2DBP search was
//   made for the record, false when the search found no pair, otherwise the edges of the
//   two matchings, each edge lower end first.
//
// CSV, a header line and the same columns, the 2DBP result in three:
//   graph,record,graph6,vertices,cycle,dbp,m1,m2
//   7,3,I?h]@eOWG,10,2 5 10,true,1-4 3-8,1-7 6-9
//   "cycle" lists the vertices separated by blanks, empty for a record without a cycle;
//   "dbp" is empty when no search was made, "false" when it found no pair, "true" when
//   it found one; "m1" and "m2" list its edges as u-v with u < v, empty unless "dbp" is
//   "true". No field needs quoting: graph6 uses the characters 63 to 126 only.
//
// Vertices are numbered 1..n as in the record; vertex i of the graph6 text is vertex
// i + 1 of the record.
#pragma once

#include <cstdint>
#include <string>

#include "pair_blocks.h"

namespace results {

enum class Form { JsonLines, Csv };

struct Row {
  int32_t graph = 0;
  int64_t record = 0;  // position in the file, from 1
  std::string graph6;
  int32_t vertices = 0;
  const int32_t* cycle = nullptr;  // cycle[1..cycle_length]
  int32_t cycle_length = 0;
  const tools::PairBlock* pairs = nullptr;  // nullptr: no 2DBP search was made
};

// The line that starts the file: the CSV header, nothing for JSON Lines.
std::string header(Form form);

// One row, with its line end.
std::string line(Form form, const Row& row);

}  // namespace results
