// The readers of dominating-cycle records agree: whatever file they are given, the
// verifier, the two 2DBP programs, the record selector and graphexport either all read
// the same records from it, or all refuse it with code 106 at the same record. And every
// program's failure report shows a byte-order mark or any other byte that does not show
// itself as \xHH, not as the text it hides behind.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e.h"

namespace {

using Lines = std::vector<std::string>;  // the lines of a record, without their line ends

// Snarks 1, 2 and 3 on 30 vertices, each with a dominating cycle, as the searches write them.
const std::string BASE = e2e::test_data("pairsearch/s30_snarks_3.c");

std::vector<Lines> base_records() {
  std::vector<Lines> records;
  std::size_t at = 0;
  while (at < BASE.size()) {
    if (records.empty() || records.back().size() == 7) records.emplace_back();
    const std::size_t end = BASE.find("\r\n", at);
    records.back().push_back(BASE.substr(at, end - at));
    at = end + 2;
  }
  return records;
}

std::string joined(const std::vector<Lines>& records, const std::string& line_end = "\r\n") {
  std::string text;
  for (const Lines& record : records) {
    for (const std::string& line : record) text += line + line_end;
  }
  return text;
}

// BASE with record 2 changed by `change`.
std::string with_record_2(const std::function<void(Lines&)>& change) {
  std::vector<Lines> records = base_records();
  change(records.at(1));
  return joined(records);
}

// What one reader made of a file: its status, its failure report (or notes), and what it
// wrote (its result file and console lines).
struct Reading {
  int status;
  std::string report;
  std::string result;
};

const std::string PICK_PROTOCOL =
    e2e::crlf({"1 2 3", "Bolo najdenych 0 dominujucich kruznic, nebolo najdenych 3",
               "Trvalo to celkovo: 00:00:01.00"});

Reading read_with(const std::string& reader, const std::string& dom_file) {
  if (reader == "graphexport") {
    e2e::Scratch scratch;
    scratch.write("in.c", dom_file);
    const e2e::Run run = scratch.run("graphexport", {"-q", "in.c"});
    return {run.exit_code, run.err, run.out};
  }
  if (reader == "graphpick") {
    e2e::Run run =
        e2e::run_with("graphpick", {{"protokol.txt", PICK_PROTOCOL}, {"s30_c4_dom.c", dom_file}});
    return {run.exit_code, run.out, run.files["s30_c4_dom_vyb.c"]};
  }
  if (reader == "cyclecheck") {
    e2e::Run run = e2e::run_with("cyclecheck", {{"s30_26251_dom.c", dom_file}});
    return {run.exit_code, run.out, run.files["protokol.txt"]};
  }
  const bool x = reader == "pairsearchx";
  e2e::Run run = e2e::run_with(reader, {{x ? "s30_26251_dom.c" : "s30_c4_dom_vyb.c", dom_file}});
  return {run.exit_code, run.out,
          run.files[x ? "s30_26251_2dbp.c" : "s30_c4_2dbp_vyb.c"] + run.out};
}

// What the reader makes of BASE, read once.
const Reading& read_base_with(const std::string& reader) {
  static std::map<std::string, Reading> readings;
  if (readings.count(reader) == 0) readings[reader] = read_with(reader, BASE);
  return readings.at(reader);
}

const std::vector<std::string> READERS = {"cyclecheck", "pairsearch", "pairsearchx", "graphpick",
                                          "graphexport"};

struct Variant {
  const char* name;
  std::string file;
  // Refused: the statement every report makes after the file's name ("" for a file that
  // every reader reads as BASE).
  std::string refusal{};
  // A graph collection: graphexport takes either kind of file, and exports it.
  bool collection = false;
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class ReadersAgree : public ::testing::TestWithParam<Variant> {};

TEST_P(ReadersAgree, OnEveryRecord) {
  const Variant& v = GetParam();
  for (const std::string& reader : READERS) {
    if (v.collection && reader == "graphexport") continue;
    SCOPED_TRACE(reader);
    const Reading got = read_with(reader, v.file);
    if (!v.refusal.empty()) {
      EXPECT_EQ(got.status, 106) << got.report;
      EXPECT_NE(got.report.find("Runtime error 106 at $"), std::string::npos) << got.report;
      EXPECT_NE(got.report.find(v.refusal), std::string::npos) << got.report;
      continue;
    }
    const Reading& want = read_base_with(reader);
    ASSERT_EQ(got.status, want.status) << got.report;
    if (reader != "graphpick") {
      EXPECT_EQ(got.result, want.result);
      continue;
    }
    // The selection copies the records as they stand; every reader takes the copy for
    // the records of BASE.
    for (const char* next : {"cyclecheck", "pairsearch"}) {
      EXPECT_EQ(read_with(next, got.result).result, read_base_with(next).result)
          << next << " on the copy";
    }
  }
}

const std::string ROWS_OF_2 = "record 2 (graph 2): ";

INSTANTIATE_TEST_SUITE_P(
    Files, ReadersAgree,
    ::testing::Values(
        Variant{"AsWritten", BASE}, Variant{"LoneCarriageReturns", joined(base_records(), "\r")},
        Variant{"LineFeedsOnly", joined(base_records(), "\n")},
        // Numbers are tokens: a blank line or a line end among them moves no record.
        Variant{"BlankLineBeforeTheVertexCount",
                with_record_2([](Lines& r) { r.insert(r.begin() + 1, ""); })},
        Variant{"BlankLineAmongTheRows",
                with_record_2([](Lines& r) { r.insert(r.begin() + 3, "  \t"); })},
        Variant{"RowOverTwoLines", with_record_2([](Lines& r) { r[2].insert(30, "\r\n"); })},
        Variant{"BlankLineBeforeTheCycleLength",
                with_record_2([](Lines& r) { r.insert(r.begin() + 5, ""); })},
        Variant{"TrailingBlanks", with_record_2([](Lines& r) {
                  for (std::string& line : r) line += " \t ";
                })},
        // Refused, by every reader at the same record.
        Variant{"CollectionRecords",
                [] {
                  std::vector<Lines> records = base_records();
                  for (Lines& r : records) r = {r[0], r[2], r[3], r[4]};
                  return joined(records);
                }(),
                "record 1 (graph 1): ", true},
        Variant{"BlankLineBeforeTheCycle",
                with_record_2([](Lines& r) { r.insert(r.begin() + 6, ""); }),
                ROWS_OF_2 + "line 7 lists 0 cycle vertices, line 6 gives 29"},
        Variant{"CycleLengthZeroWithVertices", with_record_2([](Lines& r) { r[5] = "0"; }),
                ROWS_OF_2 + "cycle length 0, but line 7 is not \"0\""},
        Variant{"NegativeCycleLength", with_record_2([](Lines& r) { r[5] = "-29"; }),
                ROWS_OF_2 + "cycle length -29 is negative"},
        Variant{"LengthOneShort", with_record_2([](Lines& r) { r[5] = "28"; }),
                ROWS_OF_2 + "line 7 lists more than the 28 cycle vertices of line 6"},
        Variant{"LengthOneLong", with_record_2([](Lines& r) { r[5] = "30"; }),
                ROWS_OF_2 + "line 7 lists 29 cycle vertices, line 6 gives 30"},
        Variant{"NoCycleLineAfterZero", with_record_2([](Lines& r) {
                  r.resize(6);
                  r[5] = "0";
                }),
                ROWS_OF_2 + "cycle length 0, but line 7 is not \"0\""},
        Variant{"WordAfterTheCycle", with_record_2([](Lines& r) { r[6] += " x"; }),
                "record 2, line 14: \"x\" is not a decimal integer"},
        Variant{"VertexListsItself", with_record_2([](Lines& r) { r[2].replace(0, 3, "  1"); }),
                ROWS_OF_2 + "vertex 1 lists itself as a neighbour"},
        Variant{"CutInsideARow",
                BASE.substr(0, BASE.find("\r\n", BASE.find("\r\n3\r\n30\r\n") + 9) - 20),
                "record 3 (graph 3): neighbour 0 of vertex"},
        Variant{"ByteOrderMark", "\xEF\xBB\xBF" + BASE,
                "line 1: \"\\xEF\\xBB\\xBF1\" is not a decimal integer"}),
    [](const auto& test) { return std::string(test.param.name); });

// ------------------------------------------------------------------ invisible bytes

struct Spoiled {
  const char* program;
  e2e::Files inputs;
  std::string shown;  // what the report says of the spoiled token
};

void PrintTo(const Spoiled& s, std::ostream* os) { *os << s.program; }

class InvisibleBytes : public ::testing::TestWithParam<Spoiled> {};

// A byte-order mark (an editor's UTF-8 save) before a number makes the token no number;
// the report must show it, or "1" would be quoted as not a decimal integer.
TEST_P(InvisibleBytes, ShownInTheReport) {
  const Spoiled& s = GetParam();
  const e2e::Run run = e2e::run_with(s.program, s.inputs);
  EXPECT_EQ(run.exit_code, 106) << run.out;
  EXPECT_NE(run.out.find(s.shown), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\xEF\xBB\xBF"), std::string::npos) << "the mark itself is in the report";
}

const std::string BOM = "\xEF\xBB\xBF";
const std::string COLLECTION = e2e::test_data("graphs/snarks_26.c").substr(0, 400);
std::string pair_protocol(const std::string& list, int unfound) {
  return e2e::crlf(
      {list,
       "Bolo najdenych 2 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych " +
           std::to_string(unfound),
       "Trvalo to celkovo: 00:00:01.00"});
}

INSTANTIATE_TEST_SUITE_P(
    Programs, InvisibleBytes,
    ::testing::Values(
        Spoiled{"cyclesearch1", {{"s26_c4.c", BOM + COLLECTION}}, "\"\\xEF\\xBB\\xBF1\""},
        Spoiled{"cyclesearch2", {{"s30_c4.c", BOM + COLLECTION}}, "\"\\xEF\\xBB\\xBF1\""},
        Spoiled{"cyclesearch2x", {{"s30_26251.c", BOM + COLLECTION}}, "\"\\xEF\\xBB\\xBF1\""},
        Spoiled{"cyclesearch3", {{"s28_c4.c", BOM + COLLECTION}}, "\"\\xEF\\xBB\\xBF1\""},
        Spoiled{"cyclesearch3x", {{"s30_26251.c", BOM + COLLECTION}}, "\"\\xEF\\xBB\\xBF1\""},
        Spoiled{"pairsearch", {{"s30_c4_dom_vyb.c", BOM + BASE}}, "\"\\xEF\\xBB\\xBF1\""},
        Spoiled{"pairsearchx", {{"s30_26251_dom.c", BOM + BASE}}, "\"\\xEF\\xBB\\xBF1\""},
        Spoiled{"cyclecheck", {{"s30_26251_dom.c", BOM + BASE}}, "\"\\xEF\\xBB\\xBF1\""},
        Spoiled{"graphpick",
                {{"protokol.txt", BOM + PICK_PROTOCOL}, {"s30_c4_dom.c", BASE}},
                "\"\\xEF\\xBB\\xBF1\""},
        Spoiled{"logmerge",
                {{"protokol_1.txt", pair_protocol("5", 1)},
                 {"protokol_2.txt", pair_protocol("6 " + BOM + "7", 2)},
                 {"protokol_3.txt", pair_protocol("8", 1)}},
                "\"protokol_2.txt\", line 1: \"\\xEF\\xBB\\xBF7\""}),
    [](const auto& test) { return std::string(test.param.program); });

}  // namespace
