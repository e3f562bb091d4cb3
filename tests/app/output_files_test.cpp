/*
 * Checks that RunForgeline examines its output paths before it runs anything. The refused cases
 * pair an option with a path in a missing folder or one that is itself a folder, and expect exit
 * code 1, a complaint naming the path, and no saves folder. The last test takes the accepted route
 * and expects both outputs as regular files.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/forgeline_main.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

// An output option given a path the end of the run could not write.
struct UnwritableOutput {
  const char* name;
  const char* option;
  const char* path;  // under the test's folder
  const char* complaint;
  friend void PrintTo(const UnwritableOutput& output, std::ostream* out) { *out << output.name; }
};

class UnwritableOutputFile : public testing::TestWithParam<UnwritableOutput> {};

TEST_P(UnwritableOutputFile, IsRefusedBeforeTheRunStarts) {
  test::TempDir temp;
  // Gives the cases that write onto a folder an existing target; \"nowhere\" is deliberately never
  // created.
  std::filesystem::create_directory(temp.Path() / "folder");
  const auto file = temp.Path() / GetParam().path;
  const auto saves = temp.Path() / "saves";
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline({"--headless", "--frames", "30", GetParam().option, file.string(), "--data-dir",
                          saves.string()},
                         out, err),
            1);
  // The complaint has to follow the full path directly, so a message about some other file does
  // not satisfy the check.
  EXPECT_NE(err.str().find(file.string() + ": " + GetParam().complaint), std::string::npos) << err.str();
  // Nothing ran: not even the saves folder was made.
  EXPECT_FALSE(std::filesystem::exists(saves));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableOutputFile,
    testing::Values(
        UnwritableOutput{"RecordingInAMissingFolder", "--record", "nowhere/run.json", "its folder"},
        UnwritableOutput{"RecordingOntoAFolder", "--record", "folder", "it is a folder"},
        UnwritableOutput{"DumpInAMissingFolder", "--dump-state", "nowhere/dump.json", "its folder"},
        UnwritableOutput{"DumpOntoAFolder", "--dump-state", "folder", "it is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutputFiles, WritableOnesAreWrittenAndTheCheckLeavesNothingBehind) {
  test::TempDir temp;
  const auto recording = temp.Path() / "run.json";
  const auto dump = temp.Path() / "dump.json";
  std::ostringstream out, err;
  ASSERT_EQ(RunForgeline({"--headless", "--frames", "2", "--record", recording.string(), "--dump-state",
                          dump.string(), "--data-dir", (temp.Path() / "saves").string()},
                         out, err),
            0)
      << err.str();
  EXPECT_TRUE(std::filesystem::is_regular_file(recording));
  EXPECT_TRUE(std::filesystem::is_regular_file(dump));
  // Looks only at the top level of the folder, which is where both outputs lie, for temporary
  // files with the .partial extension.
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
    EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
}

}  // namespace
}  // namespace fl::app
