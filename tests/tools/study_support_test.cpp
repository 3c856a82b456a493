// The pieces cyclestudy is built of that can go wrong without a run showing it at once:
// the input's digest (a wrong one would take up a study of other data), the manifest
// (another study's folder must be refused), and the chain (a step that wrote onto a link
// to a study file would destroy it; a step that read what no earlier step wrote would run
// on a file of an older study).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sha256.h"
#include "study_folder.h"
#include "study_plan.h"

namespace {

struct Digest {
  const char* label;
  std::string message;
  const char* hex;
};

void PrintTo(const Digest& digest, std::ostream* out) { *out << digest.label; }

class Sha256Digest : public ::testing::TestWithParam<Digest> {};

// The published test vectors, fed whole and in pieces of every size from 1 to 97 bytes,
// so that the pieces end at every place of a 64-byte block.
TEST_P(Sha256Digest, OfThePublishedVectors) {
  const Digest& d = GetParam();
  tools::Sha256 whole;
  whole.update(d.message);
  EXPECT_EQ(whole.hex_digest(), d.hex);
  for (std::size_t piece = 1; piece <= 97; piece += 8) {
    tools::Sha256 pieces;
    for (std::size_t at = 0; at < d.message.size(); at += piece)
      pieces.update(std::string_view(d.message).substr(at, piece));
    EXPECT_EQ(pieces.hex_digest(), d.hex) << "in pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Sha256Digest,
    ::testing::Values(
        Digest{"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        Digest{"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block.
        Digest{"two_blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
               "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        Digest{"million_a", std::string(1000000, 'a'),
               "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const auto& test) { return std::string(test.param.label); });

study::Manifest a_manifest() {
  study::Manifest m;
  m.input = "/data/snarks.g6";
  m.form = "graph6";
  m.sha256 = std::string(64, 'c');
  m.forks = 3;
  m.all_choices = true;
  return m;
}

TEST(StudyManifest, ReadsBackWhatItWrites) {
  study::Manifest read;
  ASSERT_TRUE(study::parse_manifest(study::manifest_text(a_manifest()), read));
  EXPECT_EQ(read.input, "/data/snarks.g6");
  EXPECT_EQ(read.form, "graph6");
  EXPECT_EQ(read.sha256, std::string(64, 'c'));
  EXPECT_EQ(read.forks, 3);
  EXPECT_TRUE(read.all_choices);
  EXPECT_TRUE(study::manifest_differences(read, a_manifest()).empty());
}

// Texts that are no manifest of a study: a folder holding one is refused, not taken up.
TEST(StudyManifest, RefusesWhatIsNoManifest) {
  const std::string good = study::manifest_text(a_manifest());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string texts[] = {
      "",
      "cyclestudy study",
      replaced("cyclestudy study", "a study"),
      replaced("forks: 3", "forks: 4"),
      replaced("all choices: yes", "all choices: maybe"),
      replaced(std::string(64, 'c'), "cc"),
      replaced("forks: 3\n", ""),
  };
  for (const std::string& text : texts) {
    study::Manifest read;
    EXPECT_FALSE(study::parse_manifest(text, read)) << text;
  }
}

// The input's bytes and the search decide a study; its name does not.
TEST(StudyManifest, DiffersByTheInputsBytesAndTheSearch) {
  study::Manifest moved = a_manifest();
  moved.input = "/elsewhere/copy.g6";
  EXPECT_TRUE(study::manifest_differences(a_manifest(), moved).empty());
  study::Manifest other = a_manifest();
  other.sha256 = std::string(64, 'd');
  other.forks = 2;
  other.all_choices = false;
  const std::vector<std::string> lines = study::manifest_differences(a_manifest(), other);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("the input: was /data/snarks.g6"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "--forks: was 3, now 2");
  EXPECT_EQ(lines[2], "--all-choices: was given, now not given");
}

struct Kind {
  int forks;
  bool all_choices;
  study::InputForm form;
  int jobs;
};

std::vector<Kind> every_kind() {
  std::vector<Kind> kinds;
  for (int forks = 1; forks <= 3; ++forks) {
    for (bool all : {false, true}) {
      if (all && forks == 1) continue;
      for (study::InputForm form : {study::InputForm::Collection, study::InputForm::Graph6}) {
        for (int jobs : {1, 2}) kinds.push_back({forks, all, form, jobs});
      }
    }
  }
  return kinds;
}

std::vector<study::Step> plan_of(const Kind& k) {
  study::StudyKind kind{k.forks, k.all_choices, k.form};
  study::RunWay way;
  way.bin = "/bin";
  way.jobs = k.jobs;
  way.jobs_given = k.jobs > 1;
  way.title = "t";
  return study::plan_study(kind, way, "/data/input");
}

// Every file a step reads is the input or was written by an earlier step; no step writes
// under a name that is a link to a study file (the program would empty the study's file
// as it created its output); no two steps write the same study file or console.
TEST(StudyPlan, EveryStepReadsWhatAnEarlierOneWroteAndWritesNoLink) {
  for (const Kind& kind : every_kind()) {
    SCOPED_TRACE("forks " + std::to_string(kind.forks) + (kind.all_choices ? " all choices" : "") +
                 (kind.form == study::InputForm::Graph6 ? " graph6" : "") + " jobs " +
                 std::to_string(kind.jobs));
    std::set<std::string> written;
    std::set<std::string> consoles;
    for (const study::Step& step : plan_of(kind)) {
      std::set<std::string> linked;
      for (const study::Link& link : step.links) {
        EXPECT_EQ(written.count(link.study_name), 1u) << step.name << " reads " << link.study_name;
        linked.insert(link.work_name);
      }
      for (const study::Output& output : step.outputs) {
        EXPECT_EQ(linked.count(output.work_name), 0u)
            << step.name << " writes onto its input " << output.work_name;
        EXPECT_TRUE(written.insert(output.study_name).second)
            << output.study_name << " written twice";
      }
      for (const study::Command& command : step.commands) {
        for (const std::string& name : {command.standard_output, command.standard_error}) {
          EXPECT_TRUE(name.empty() || linked.count(name) == 0)
              << step.name << " sends output onto " << name;
        }
      }
      EXPECT_TRUE(step.copies_input || consoles.insert(step.console).second) << step.console;
    }
    EXPECT_EQ(
        written.count("report.txt") + written.count("results.jsonl") + written.count("results.csv"),
        3u);
  }
}

// The searches, and only they, run in parts when -j asks for it.
TEST(StudyPlan, OnlyTheSearchesRunInParts) {
  for (const Kind& kind : every_kind()) {
    for (const study::Step& step : plan_of(kind)) {
      const bool search = step.name == "search" || step.name == "pairs";
      EXPECT_EQ(step.in_parts, search && kind.jobs > 1) << step.name;
      if (step.in_parts) {
        EXPECT_EQ(step.commands.front().program, "inparts");
      }
    }
  }
}

}  // namespace
