// The files of a run: outputs kept as they were until the run writes, outputs that lead
// to an input refused, the folders locked for the run.
#include "run_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/e2e.h"
#include "report_of.h"
#include "text_file.h"

using graphtext::RunFiles;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

// A run that stops before its first whole record leaves an existing output as it was
// and removes the one it made.
TEST(RunFiles, RunStoppedBeforeItsFirstRecordLeavesTheOutputsAsTheyWere) {
  e2e::Scratch scratch;
  scratch.write("in.txt", "input\r\n");
  scratch.write("old.txt", "an earlier run\r\n");
  const std::string in = scratch.file("in.txt"), old = scratch.file("old.txt"),
                    made = scratch.file("new.txt");
  report_of(scratch, 106, [&] {
    RunFiles files;
    TextReader input;
    TextWriter first, second;
    files.open_input(input, in.c_str());
    files.open_output(first, old.c_str());
    files.open_output(second, made.c_str());
    first.write("half a record");
    graphtext::fail(106, graphtext::Operation::Record, "the first record refused");
  });
  EXPECT_EQ(scratch.read("old.txt"), "an earlier run\r\n");
  EXPECT_FALSE(scratch.exists("new.txt"));
}

// The first whole record written to any output empties them all: no output of an earlier
// run stands beside the records of this one.
TEST(RunFiles, FirstRecordEmptiesEveryOutput) {
  e2e::Scratch scratch;
  scratch.write("a.txt", "earlier a\r\n");
  scratch.write("b.txt", "earlier b\r\n");
  RunFiles files;
  TextWriter a, b;
  files.open_output(a, scratch.file("a.txt").c_str());
  files.open_output(b, scratch.file("b.txt").c_str());
  a.write("1\r\n");
  EXPECT_EQ(scratch.read("b.txt"), "earlier b\r\n");
  a.end_record();
  EXPECT_EQ(scratch.read("a.txt"), "");
  EXPECT_EQ(scratch.read("b.txt"), "");
  a.close();
  b.close();
  EXPECT_EQ(scratch.read("a.txt"), "1\r\n");
}

// A run that writes no record still ends with its outputs emptied (and made) at close.
TEST(RunFiles, CloseWithoutRecordsEmptiesTheOutputs) {
  e2e::Scratch scratch;
  scratch.write("a.txt", "earlier a\r\n");
  RunFiles files;
  TextWriter a, b;
  files.open_output(a, scratch.file("a.txt").c_str());
  files.open_output(b, scratch.file("b.txt").c_str());
  a.close();
  b.close();
  EXPECT_EQ(scratch.read("a.txt"), "");
  EXPECT_EQ(scratch.read("b.txt"), "");
}

// An output name that leads to the input, or to another output, is refused with code 5
// before anything is written.
struct SameFile {
  const char* name;
  std::function<void(const e2e::Scratch&)> arrange;  // makes "out.txt" (and "other.txt")
  const char* output;                                // the output that is refused
  const char* statement;
};

class RunFilesSameFile : public ::testing::TestWithParam<SameFile> {};

TEST_P(RunFilesSameFile, IsRefusedBeforeAnythingIsWritten) {
  const SameFile& c = GetParam();
  e2e::Scratch scratch;
  scratch.write("in.txt", "the input\r\n");
  c.arrange(scratch);
  const std::string report = report_of(scratch, graphtext::SAME_FILE, [&] {
    ASSERT_EQ(::chdir(scratch.path().c_str()), 0);
    RunFiles files;
    TextReader input;
    TextWriter out, other;
    files.open_input(input, "in.txt");
    files.open_output(out, "./out.txt");
    files.open_output(other, c.output);
  });
  EXPECT_NE(report.find(c.statement), std::string::npos) << report;
  EXPECT_EQ(scratch.read("in.txt"), "the input\r\n");
}

void link_out_to_in(const e2e::Scratch& s) {
  ASSERT_EQ(::symlink("in.txt", s.file("out.txt").c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RunFilesSameFile,
    ::testing::Values(
        SameFile{"symbolic_link", link_out_to_in, "other.txt",
                 "output \"./out.txt\" is the same file as input \"in.txt\""},
        SameFile{"hard_link",
                 [](const e2e::Scratch& s) {
                   ASSERT_EQ(::link(s.file("in.txt").c_str(), s.file("out.txt").c_str()), 0);
                 },
                 "other.txt", "output \"./out.txt\" is the same file as input \"in.txt\""},
        SameFile{"input_under_another_spelling", [](const e2e::Scratch&) {}, "./in.txt",
                 "output \"./in.txt\" is the same file as input \"in.txt\""},
        SameFile{"two_outputs",
                 [](const e2e::Scratch& s) {
                   ASSERT_EQ(::symlink("out.txt", s.file("other.txt").c_str()), 0);
                 },
                 "other.txt", "output \"other.txt\" is the same file as output \"./out.txt\""}),
    [](const auto& test) { return std::string(test.param.name); });

// A character device keeps nothing: it may be read and written in one run.
TEST(RunFiles, DeviceMayBeInputAndOutput) {
  RunFiles files;
  TextReader input;
  TextWriter output;
  files.open_input(input, "/dev/null");
  files.open_output(output, "/dev/null");
  output.write("dropped\r\n");
  output.end_record();
  output.close();
}

// A folder locked by another run stops this one at once with code 11, naming the folder;
// each folder of a run is locked once, however many outputs go there.
TEST(RunFiles, FolderInUseByAnotherRunIsRefused) {
  e2e::Scratch scratch;
  ASSERT_EQ(::mkdir(scratch.file("free").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(scratch.file("busy").c_str(), 0755), 0);
  const int held = ::open(scratch.file("busy").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const std::string free_a = scratch.file("free/a.txt"), free_b = scratch.file("free/b.txt");
  const std::string busy = scratch.file("busy/c.txt");
  const std::string report = report_of(scratch, graphtext::FOLDER_IN_USE, [&] {
    RunFiles files;
    files.lock_folders_of({free_a.c_str(), free_b.c_str(), busy.c_str()});
  });
  EXPECT_NE(report.find("the folder \"" + scratch.file("busy") + "\" is in use"), std::string::npos)
      << report;
  ::close(held);
  // Let go with the run: the next one takes the folder.
  RunFiles files;
  files.lock_folders_of({busy.c_str()});
}

}  // namespace
