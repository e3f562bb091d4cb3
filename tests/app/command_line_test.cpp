/*
 * Tests how command-line words become Options, output and exit codes. ParseOptions is called
 * directly to see what each option sets and what is left for a tool command, while RunForgeline
 * writes to string streams so that its two outputs can be told apart. In these tests 0 means
 * success, 2 a line that cannot be understood, and 1 a run whose content folder or remote
 * configuration file does not exist. Two tables of cases feed the parameterised tests; the others
 * stand alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/forgeline_main.hpp"
#include "app/options.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

// One rejected command line. The complaint is matched as a substring of the error stream, so it
// need not hold the whole message.
struct BadLine {
  const char* name;
  std::vector<std::string> args;
  std::string complaint;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine; a failing case then shows its fields instead of raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "args", c.args, "complaint", c.complaint);
}

class BadCommandLine : public testing::TestWithParam<BadLine> {};

// The complaint and the usage text must both go to the error stream. Standard output has to stay
// empty, so that a script reading it never takes an error for a result.
TEST_P(BadCommandLine, PrintsWhatWasWrongAndTheUsageAndExitsWithTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline(GetParam().args, out, err), 2);
  EXPECT_NE(err.str().find(GetParam().complaint), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("Usage: forgeline"), std::string::npos);
  EXPECT_TRUE(out.str().empty());
}

// The seed 4294967296 is 2^32, one more than 32 unsigned bits can hold. "5x" checks that a number
// must fill its whole word, not just begin it. The last two rows place a bad --seed behind a tool
// command, where it must still be read as a global option and refused.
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
                    BadLine{"contentWithoutValue", {"--content"}, "--content needs a value"},
                    BadLine{"fightEnemyWithoutTemplate", {"--fight-enemy"}, "--fight-enemy needs a value"},
                    BadLine{"behaviourWithoutName",
                            {"--fight-enemy", "Enemy", "--behaviour"},
                            "--behaviour needs a value"},
                    BadLine{"behaviourWithoutFightEnemy",
                            {"--behaviour", "Guard"},
                            "--behaviour chooses the fighting behaviour of --fight-enemy TEMPLATE"},
                    BadLine{"seedAfterCommandWithoutValue", {"level", "5", "--seed"}, "--seed needs a value"},
                    BadLine{"negativeSeedAfterCommand",
                            {"prefs", "list", "--seed", "-1"},
                            "--seed needs a whole number"}),
    test::ByName{});

// The seed 4294967295 is the largest accepted value, next to the 4294967296 refused in the table
// above. With no plain word on the line, the command stays empty.
TEST(CommandLine, ParsesEveryOption) {
  const Options options = ParseOptions({"--headless", "--frames", "120", "--content", "c", "--data-dir", "d",
                                        "--seed", "4294967295", "--physics-debug"});
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.physicsDebug);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.contentDir, "c");
  EXPECT_EQ(options.dataDir, "d");
  EXPECT_EQ(options.seed, 4294967295u);
  EXPECT_TRUE(options.command.empty());
}

// The switch is taken out even when it stands behind the command's own arguments, so commandArgs
// keeps only --out and its value.
TEST(CommandLine, ThePhysicsDebugSwitchIsOffUnlessGivenAndMayFollowTheScreenshotCommand) {
  EXPECT_FALSE(ParseOptions({}).physicsDebug);
  const Options options = ParseOptions({"screenshot", "--out", "a.png", "--physics-debug"});
  EXPECT_TRUE(options.physicsDebug);
  EXPECT_EQ(options.commandArgs, (std::vector<std::string>{"--out", "a.png"}));
  EXPECT_NE(UsageText().find("--physics-debug"), std::string::npos);
}

// The first line with the switch has no command and the second has one, so both positions are
// covered.
TEST(CommandLine, TheFightDummyIsOffUnlessGivenAndMayFollowTheScreenshotCommand) {
  EXPECT_FALSE(ParseOptions({}).fightDummy);
  EXPECT_TRUE(ParseOptions({"--fight-dummy", "--headless", "--frames", "5"}).fightDummy);
  const Options options = ParseOptions({"screenshot", "--out", "a.png", "--fight-dummy"});
  EXPECT_TRUE(options.fightDummy);
  EXPECT_EQ(options.commandArgs, (std::vector<std::string>{"--out", "a.png"}));
  EXPECT_NE(UsageText().find("--fight-dummy"), std::string::npos);
}

// A template name with a space arrives as a single argument and must stay whole. Both options take
// a value, and option and value must leave commandArgs together.
TEST(CommandLine, AFightEnemyTakesItsTemplateAndBehaviourAndMayFollowTheScreenshotCommand) {
  EXPECT_FALSE(ParseOptions({}).fightEnemy);
  const Options options =
      ParseOptions({"screenshot", "--out", "a.png", "--fight-enemy", "Brute Boss", "--behaviour", "Guard"});
  EXPECT_EQ(options.fightEnemy, "Brute Boss");
  EXPECT_EQ(options.fightBehaviour, "Guard");
  EXPECT_EQ(options.commandArgs, (std::vector<std::string>{"--out", "a.png"}));
  // The behaviour is optional: with the enemy alone it stays unset, while a behaviour without an
  // enemy is refused in the table above.
  EXPECT_FALSE(ParseOptions({"--fight-enemy", "Enemy"}).fightBehaviour);
  EXPECT_NE(UsageText().find("--fight-enemy TEMPLATE"), std::string::npos);
  EXPECT_NE(UsageText().find("--behaviour NAME"), std::string::npos);
}

// The first word that is neither an option nor an option's value becomes the command. What follows
// is passed on in order, including --int, which belongs to the tool and not to the global options.
TEST(CommandLine, ToolCommandTakesTheRestOfTheLine) {
  const Options options = ParseOptions({"--data-dir", "d", "prefs", "set", "CurrentLv", "4", "--int"});
  EXPECT_EQ(options.command, "prefs");
  EXPECT_EQ(options.commandArgs, (std::vector<std::string>{"set", "CurrentLv", "4", "--int"}));
}

// A command line with global options among a command's own arguments, and how it splits.
struct MixedLine {
  // Used as the GoogleTest case name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> args;
  // An empty optional means the option must be left unset, which a default such as 0 could not
  // tell from a given value.
  std::optional<std::string> dataDir;
  std::optional<std::uint32_t> seed;
  std::optional<std::int64_t> frames;
  std::vector<std::string> commandArgs;
  // Prints the name alone, which is enough to find the row in the table.
  friend void PrintTo(const MixedLine& line, std::ostream* out) { *out << line.name; }
};

class GlobalOptionsAnywhere : public testing::TestWithParam<MixedLine> {};

// Comparing all four results at once also catches an option that is read properly but left behind
// in the command's arguments.
TEST_P(GlobalOptionsAnywhere, AreTakenOutOfTheCommandsArguments) {
  const MixedLine& line = GetParam();
  const Options options = ParseOptions(line.args);
  EXPECT_EQ(options.dataDir, line.dataDir);
  EXPECT_EQ(options.seed, line.seed);
  EXPECT_EQ(options.frames, line.frames);
  EXPECT_EQ(options.commandArgs, line.commandArgs);
}

// Position decides who owns --frames: behind screenshot it stays in commandArgs and the global
// value is unset, while in front of it 7 becomes the global count. A double dash ends the search
// for global options and is itself dropped, so "Motto -- --seed" hands the tool "Motto" and
// "--seed" as plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalOptionsAnywhere,
    testing::Values(MixedLine{"BeforeTheCommand", {"--data-dir", "d", "level", "5"}, "d", {}, {}, {"5"}},
                    MixedLine{"AfterTheCommand", {"level", "5", "--data-dir", "d"}, "d", {}, {}, {"5"}},
                    MixedLine{"AmongTheCommandsOwn",
                              {"prefs", "set", "--seed", "3", "CurrentLv", "4", "--int", "--data-dir", "d"},
                              "d",
                              3u,
                              {},
                              {"set", "CurrentLv", "4", "--int"}},
                    MixedLine{"TheScreenshotKeepsItsFrames",
                              {"screenshot", "--out", "a.png", "--frames", "2", "--data-dir", "d"},
                              "d",
                              {},
                              {},
                              {"--out", "a.png", "--frames", "2"}},
                    MixedLine{"FramesBeforeTheScreenshotStayGlobal",
                              {"--frames", "7", "screenshot", "--out", "a.png"},
                              {},
                              {},
                              7,
                              {"--out", "a.png"}},
                    MixedLine{"NothingAfterADoubleDash",
                              {"prefs", "set", "Motto", "--", "--seed", "--data-dir", "d"},
                              {},
                              {},
                              {},
                              {"set", "Motto", "--seed", "--data-dir", "d"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes with the folder named after the tool and reads with it named before. The value 4 is found
// again only if both runs resolve to the same folder, so this covers the path from parsing to the
// tool itself.
TEST(CommandLine, AToolSeesTheDataFolderGivenAfterIt) {
  test::TempDir temp;
  std::ostringstream out, err;
  ASSERT_EQ(
      RunForgeline({"prefs", "set", "CurrentLv", "4", "--int", "--data-dir", temp.Path().string()}, out, err),
      0)
      << err.str();
  std::ostringstream listed;
  ASSERT_EQ(RunForgeline({"--data-dir", temp.Path().string(), "prefs", "get", "CurrentLv"}, listed, err), 0)
      << err.str();
  EXPECT_NE(listed.str().find("4"), std::string::npos) << listed.str();
}

// Help that was asked for is a result, so it goes to standard output with code 0; the usage text
// after a mistake goes to the error stream with code 2.
TEST(CommandLine, HelpGoesToStandardOutput) {
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("--headless"), std::string::npos);
  EXPECT_TRUE(err.str().empty());
}

// The test only composes the path of "saves" and never creates it, so the folder found at the end
// was made by the run.
TEST(CommandLine, HeadlessRunCreatesTheDataFolderAndSucceeds) {
  test::TempDir temp;
  const auto dataDir = temp.Path() / "saves";
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline({"--headless", "--frames", "10", "--data-dir", dataDir.string()}, out, err), 0)
      << err.str();
  EXPECT_TRUE(std::filesystem::is_directory(dataDir));
}

// The line itself is well formed, hence exit code 1 and not the 2 of a bad command line.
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

// The whole message is matched with the quoted path, so the user can see which file was looked
// for.
TEST(CommandLine, MissingRemoteConfigurationFileIsReported) {
  test::TempDir temp;
  std::ostringstream out, err;
  const std::string missing = (temp.Path() / "remote.json").string();
  EXPECT_EQ(RunForgeline({"--headless", "--frames", "1", "--remote-config", missing, "--data-dir",
                          temp.Path().string()},
                         out, err),
            1);
  EXPECT_NE(err.str().find("the remote configuration file \"" + missing + "\" does not exist"),
            std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace fl::app
