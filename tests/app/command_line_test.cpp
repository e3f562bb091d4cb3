#include <gtest/gtest.h>

#include <sstream>

#include "app/forgeline_main.hpp"
#include "app/options.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

struct BadLine {
  const char* name;
  std::vector<std::string> args;
  std::string complaint;
};
void PrintTo(const BadLine& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "args", c.args, "complaint", c.complaint);
}

class BadCommandLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, PrintsWhatWasWrongAndTheUsageAndExitsWithTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline(GetParam().args, out, err), 2);
  EXPECT_NE(err.str().find(GetParam().complaint), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("Usage: forgeline"), std::string::npos);
  EXPECT_TRUE(out.str().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(BadLine{"unknownOption", {"--fly"}, "unknown option '--fly'"},
                    BadLine{"strayArgument", {"extra"}, "unknown option 'extra'"},
                    BadLine{"framesWithoutValue", {"--frames"}, "--frames needs a value"},
                    BadLine{"framesInWords", {"--frames", "ten"}, "--frames needs a whole number"},
                    BadLine{"negativeFrames", {"--frames", "-5"}, "--frames needs a whole number"},
                    BadLine{"framesWithTrailingText", {"--frames", "5x"}, "--frames needs a whole number"},
                    BadLine{"seedTooLarge", {"--seed", "4294967296"}, "--seed needs a whole number"},
                    BadLine{"headlessWithoutFrames", {"--headless"}, "--headless needs --frames N"},
                    BadLine{"contentWithoutValue", {"--content"}, "--content needs a value"}),
    test::ByName{});

TEST(CommandLine, ParsesEveryOption) {
  const Options options = ParseOptions(
      {"--headless", "--frames", "120", "--content", "c", "--data-dir", "d", "--seed", "4294967295"});
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.contentDir, "c");
  EXPECT_EQ(options.dataDir, "d");
  EXPECT_EQ(options.seed, 4294967295u);
  EXPECT_TRUE(options.command.empty());
}

TEST(CommandLine, ToolCommandTakesTheRestOfTheLine) {
  const Options options = ParseOptions({"--data-dir", "d", "prefs", "set", "CurrentLv", "4", "--int"});
  EXPECT_EQ(options.command, "prefs");
  EXPECT_EQ(options.commandArgs, (std::vector<std::string>{"set", "CurrentLv", "4", "--int"}));
}

TEST(CommandLine, HelpGoesToStandardOutput) {
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("--headless"), std::string::npos);
  EXPECT_TRUE(err.str().empty());
}

TEST(CommandLine, HeadlessRunCreatesTheDataFolderAndSucceeds) {
  test::TempDir temp;
  const auto dataDir = temp.Path() / "saves";
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline({"--headless", "--frames", "10", "--data-dir", dataDir.string()}, out, err), 0)
      << err.str();
  EXPECT_TRUE(std::filesystem::is_directory(dataDir));
}

TEST(CommandLine, MissingContentFolderIsReported) {
  test::TempDir temp;
  std::ostringstream out, err;
  const auto missing = (temp.Path() / "nowhere").string();
  EXPECT_EQ(
      RunForgeline({"--headless", "--frames", "1", "--content", missing, "--data-dir", temp.Path().string()},
                   out, err),
      1);
  EXPECT_NE(err.str().find("does not exist"), std::string::npos);
}

}  // namespace
}  // namespace fl::app
