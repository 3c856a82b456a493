/*
 * Tests the protocol-reading functions on bytes written to a scratch file. Each test builds a
 * TextReader over chosen text through the fixture, then checks what read_time_line,
 * read_unfound_list or the count-line readers return. The time-line test reads back every duration
 * the elapsed-time formatter writes. The count-line tests pass a line's text with line number 1
 * directly, so there the reader serves only as the file their reports would name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/e2e.h"
#include "protocol.h"
#include "protocol_reading.h"

namespace {

// A protocol's lines read back from a file of the scratch folder.
class ProtocolReading : public ::testing::Test {
 protected:
  // The bytes go to protokol.txt in the scratch folder, and the fixture's single reader is opened
  // on that file; each test calls this once.
  graphtext::TextReader& reader_over(const std::string& bytes) {
    scratch_.write("protokol.txt", bytes);
    reader_.open(scratch_.file("protokol.txt").c_str());
    return reader_;
  }
  e2e::Scratch scratch_;
  graphtext::TextReader reader_;
};

// Every text the elapsed-time formatter writes for a run must read back as the duration
// it came from: three-digit hours and more too.
TEST_F(ProtocolReading, TimeLineReadsBackEveryFormattedDuration) {
  // Durations are in hundredths of a second, 360000 to the hour: 23 * 360000 + 59 * 6000 + 59 *
  // 100 + 99 is 23:59:59.99. The list includes hour counts of 99, 100 and 299, and the largest
  // int32, whose hour part runs to four digits.
  std::vector<int32_t> durations = {0,
                                    5,
                                    123456,
                                    23 * 360000 + 59 * 6000 + 59 * 100 + 99,
                                    99 * 360000 + 59 * 6000 + 59 * 100 + 99,
                                    100 * 360000,
                                    299 * 360000 + 59 * 6000 + 59 * 100 + 97,
                                    2147483647};
  // Every 37th hundredth over the first two hours is added as well. 37 shares no factor with 100,
  // 6000 or 360000, so the hundredth, second and minute fields take many different values.
  for (int32_t d = 0; d < 2 * 360000; d += 37) durations.push_back(d);
  std::string text;
  for (int32_t d : durations)
    text += "Trvalo to celkovo: " + graphtext::elapsed_time_text(d) + "\r\n";
  // All lines sit in one file and are read back in the order written, so each read_time_line call
  // must take exactly one line.
  auto& file = reader_over(text);
  for (int32_t d : durations)
    ASSERT_EQ(tools::read_time_line(file), d) << graphtext::elapsed_time_text(d);
}

TEST_F(ProtocolReading, TimeLineWithTrailingBlanksAndWords) {
  auto& file =
      reader_over("Trvalo to celkovo: 00:30:00.50   \r\nTrvalo to celkovo:\t01:02:03.04 later\r\n");
  // 00:30:00.50 is 30 * 6000 + 50 = 180050 hundredths. 01:02:03.04 is 360000 + 2 * 6000 + 3 * 100
  // + 4 = 372304. Trailing blanks, a tab after the colon and a trailing word are therefore all
  // passed over.
  EXPECT_EQ(tools::read_time_line(file), 180050);
  EXPECT_EQ(tools::read_time_line(file), 372304);
}

TEST_F(ProtocolReading, CountLineFoundIsTheThirdWord) {
  auto& file = reader_over("");
  for (const auto& [line, found] :
       {std::pair<const char*, int32_t>{
            "Bolo najdenych 12 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych 3", 12},
        {"Bolo najdenych 7 dominujucich kruznic, nebolo najdenych 0", 7},
        {"Bolo najdenych 40", 40},
        {"Bolo najdenych 2147483647 dvojic", 2147483647}}) {
    // The found count is the third word even when the line ends there, as in "Bolo najdenych 40".
    EXPECT_EQ(tools::count_line_found(file, {line, 1}), found) << line;
  }
}

TEST_F(ProtocolReading, UnfoundListUpToTheCountLine) {
  // Blanks, tabs, empty lines and leading signs or zeros are accepted around numbers. The list
  // stops at the first line that is no list line. The 9 after it is never read, and the count line
  // comes back with line number 4, the LF-only line end counting as one.
  auto& file = reader_over(" 5  -17\t+23 \r\n\r\n007\nBolo najdenych 3\r\n9\r\n");
  std::vector<int32_t> listed;
  auto count_line = tools::read_unfound_list(file, [&](int32_t n) { listed.push_back(n); });
  EXPECT_EQ(listed, (std::vector<int32_t>{5, -17, 23, 7}));
  ASSERT_TRUE(count_line.has_value());
  EXPECT_EQ(count_line->text, "Bolo najdenych 3");
  EXPECT_EQ(count_line->line, 4);
}

TEST_F(ProtocolReading, CountLineUnfoundIsTheLastWord) {
  auto& file = reader_over("");
  for (const auto& [line, unfound] :
       {std::pair<const char*, int32_t>{
            "Bolo najdenych 12 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych 3", 3},
        {"Bolo najdenych 7 dominujucich kruznic, nebolo najdenych 10  ", 10},
        {"Bolo najdenych 40", 40},
        {"Bolo najdenych 0 dominujucich kruznic, nebolo najdenych 2147483647", 2147483647}}) {
    // The last word is read, with trailing blanks allowed. For a line of only three words, that is
    // the same word as the found count, 40.
    EXPECT_EQ(tools::count_line_unfound(file, {line, 1}), unfound) << line;
  }
}

// The count line of either kind, read whole: its wording and both counts.
TEST_F(ProtocolReading, CountLineReadWhole) {
  using graphtext::CountWording;
  auto& file = reader_over("");
  struct Line {
    const char* text;
    CountWording wording;
    int32_t found;
    int32_t unfound;
  };
  for (const Line& l :
       {Line{"Bolo najdenych 12 dvojic dizjunktnych bipartizujucich pareni, nebolo najdenych 3",
             CountWording::BipartizingPairs, 12, 3},
        Line{"Bolo najdenych 7 dominujucich kruznic, nebolo najdenych 0",
             CountWording::DominatingCycles, 7, 0},
        Line{"Bolo najdenych 0 dominujucich\tkruznic,  nebolo najdenych 2147483647  ",
             CountWording::DominatingCycles, 0, 2147483647}}) {
    // A tab and doubled blanks between the words do not change the wording that is recognised.
    const tools::CountLine count = tools::read_count_line(file, {l.text, 1});
    EXPECT_EQ(count.wording, l.wording) << l.text;
    EXPECT_EQ(count.found, l.found) << l.text;
    EXPECT_EQ(count.unfound, l.unfound) << l.text;
  }
}

}  // namespace
