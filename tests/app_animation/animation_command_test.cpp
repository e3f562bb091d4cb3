/*
 * Runs the "animation" command in-process through RunForgeline and checks its exit codes, its two
 * output streams and the PNG strips it writes. The state listing is compared with lines built from
 * the shipped controller, and bad command lines must exit with 2, a complaint and the usage. The
 * drawing tests compare pixels between frames, and skip when the command exits with 1 and mentions
 * a context, as on a machine that cannot draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/forgeline_main.hpp"
#include "app/game_content.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/render/image.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/source_dir.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

struct CommandRun {
  int code = 0;
  std::string out;
  std::string err;
};

// Puts the saves directory inside the test's own temporary directory, so runs of different tests
// do not share saves.
CommandRun Animation(const test::TempDir& dir, std::vector<std::string> args) {
  // The final 0 keeps a video driver that is already set in the environment; otherwise SDL draws
  // without a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The global option has to come before the command's name and the command's own arguments after
  // it, so {"--list"} becomes --data-dir DIR/saves animation --list.
  args.insert(args.begin(), {"--data-dir", (dir.Path() / "saves").string(), "animation"});
  std::ostringstream out, err;
  const int code = RunForgeline(args, out, err);
  return {code, out.str(), err.str()};
}

// The player's controller as the shipped content has it: one line per state, its tag after a tab.
std::string ExpectedStateLines() {
  const auto content = LoadGameContent(test::SourceDir() / "content");
  std::string lines;
  // An untagged state gives "Idle\n", a tagged one "Attack Gun\tAttack\n", in the order of the
  // layers and of the states within them.
  for (const AnimatorLayer& layer : content->Get<AnimatorController>("Humanoid Animator").layers) {
    for (const AnimatorState& state : layer.states)
      lines += state.name + (state.tag.empty() ? "" : "\t" + state.tag) + "\n";
  }
  return lines;
}

TEST(AnimationCommand, ListsEveryStateOfThePlayersControllerWithItsTag) {
  test::TempDir dir;
  const CommandRun run = Animation(dir, {"--list"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, ExpectedStateLines());
  // The expected lines come from the same content as the command's, so a state missing from the
  // content would go unnoticed above. These fixed names catch that.
  for (const char* line : {"Idle\n", "Run\n", "Block\n", "Death\n", "Attack Fists\tAttack\n",
                           "Attack Gun\tAttack\n", "Crit Attack 3\tCrit Attack\n", "Cast 2\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
}

TEST(AnimationCommand, AnUnknownStateExitsWithTwoAndListsTheStates) {
  test::TempDir dir;
  const CommandRun run = Animation(dir, {"Moonwalk", "--out", (dir.Path() / "strip.png").string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("no state \"Moonwalk\""), std::string::npos) << run.err;
  // The list must appear in one piece and in the same order as --list prints it, but on the error
  // stream.
  EXPECT_NE(run.err.find(ExpectedStateLines()), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "strip.png"));
}

// One command line to be refused. The complaint is searched for as a part of the error text, so it
// may stop before the wording that a case does not care about.
struct BadLine {
  const char* name;
  std::vector<std::string> args;
  std::string complaint;
};
// GoogleTest finds this function by argument-dependent lookup and uses it to show the case by its
// fields in a failure message.
void PrintTo(const BadLine& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "args", c.args, "complaint", c.complaint);
}

class BadAnimationLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadAnimationLine, SaysWhatIsWrongWithTheUsageAndExitsWithTwo) {
  test::TempDir dir;
  const CommandRun run = Animation(dir, GetParam().args);
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find(GetParam().complaint), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Usage: forgeline animation"), std::string::npos) << run.err;
}

// The cases run from missing arguments over bad numbers to items that cannot be held. Weapon type
// 6 is one past the last valid type, and a word in place of a number gets the same complaint. With
// two weapons it is the second one, "Axe", that the message names.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAnimationLine,
    testing::Values(
        BadLine{"nothing", {}, "STATE (or --list) is required"},
        BadLine{"noOut", {"Idle"}, "--out FILE.png is required"},
        BadLine{"outWithoutValue", {"Idle", "--out"}, "--out needs a value"},
        BadLine{"noFrames", {"Idle", "--out", "a.png", "--frames", "0"}, "--frames needs a whole"},
        BadLine{"tooManyFrames", {"Idle", "--out", "a.png", "--frames", "16"}, "--frames needs a whole"},
        BadLine{"weaponTypeOutOfRange",
                {"Idle", "--out", "a.png", "--weapon-type", "6"},
                "--weapon-type needs a whole number from 0 to 5"},
        BadLine{"weaponTypeInWords",
                {"Idle", "--out", "a.png", "--weapon-type", "gun"},
                "--weapon-type needs a whole"},
        BadLine{"twoStates", {"Idle", "Run", "--out", "a.png"}, "one STATE at a time"},
        BadLine{"listWithState", {"--list", "Idle"}, "--list takes no STATE"},
        BadLine{"unknownOption", {"Idle", "--out", "a.png", "--slow"}, "unknown argument '--slow'"},
        BadLine{"itemWithoutValue", {"Idle", "--out", "a.png", "--item"}, "--item needs a value"},
        BadLine{"unknownItem",
                {"Idle", "--out", "a.png", "--item", "Banana"},
                "no equipment item \"Banana\"; the equipment items: "},
        BadLine{"elementIsNoEquipment",
                {"Idle", "--out", "a.png", "--item", "Wood"},
                "no equipment item \"Wood\""},
        BadLine{"medkitIsUsedUp",
                {"Idle", "--out", "a.png", "--item", "Medkit"},
                "\"Medkit\" is used up when equipped: nothing to hold"},
        BadLine{"twoWeapons",
                {"Idle", "--out", "a.png", "--item", "Sword", "--item", "Axe"},
                "one weapon at a time, not also \"Axe\""}),
    test::ByName{});

// How many pixels of the two frames of the strip differ clearly.
int DifferentPixels(const Image& strip, int frameWidth, int a, int b) {
  // Looks at every second pixel both ways, about a quarter of the frame, so a count of 50 stands
  // for roughly 200 pixels. Frame n starts at column n * frameWidth: with a width of 540, frame 2
  // starts at column 1080.
  int different = 0;
  for (int y = 0; y < strip.Height(); y += 2) {
    for (int x = 0; x < frameWidth; x += 2) {
      const Color p = strip.GetPixel(a * frameWidth + x, y);
      const Color q = strip.GetPixel(b * frameWidth + x, y);
      // The comparison adds 0 or 1. Channel differences of 0.04, 0.04 and 0.01 sum to 0.09 and do
      // not count; three of 0.05 sum to 0.15 and do.
      different += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
    }
  }
  return different;
}

TEST(AnimationCommand, WritesAStripOfTheStatesFramesSideBySide) {
  test::TempDir dir;
  const auto file = dir.Path() / "punch.png";
  const CommandRun run =
      Animation(dir, {"Attack Fists", "--frames", "4", "--weapon-type", "0", "--out", file.string()});
  // Exit code 1 alone is not enough to skip: without the word "context" the run fails at the
  // assertion below.
  if (run.code == 1 && run.err.find("context") != std::string::npos)
    GTEST_SKIP() << "no GL context: " << run.err;
  ASSERT_EQ(run.code, 0) << run.err;
  const Image strip = LoadImageFile(file);
  ASSERT_EQ(strip.Width(), 4 * 540);
  ASSERT_EQ(strip.Height(), 960);
  // The figure moves between the frames: the wind-up, the punch and its recovery are different pictures.
  for (int frame = 1; frame < 4; ++frame)
    EXPECT_GT(DifferentPixels(strip, 540, frame - 1, frame), 50) << frame;
}

// Frame 0 of a one-frame strip of Idle, drawn with these extra arguments; nullopt without a GL context.
std::optional<Image> IdleFrame(const test::TempDir& dir, const std::string& file,
                               std::vector<std::string> extra) {
  std::vector<std::string> args = {"Idle", "--frames", "1", "--out", (dir.Path() / file).string()};
  args.insert(args.end(), extra.begin(), extra.end());
  const CommandRun run = Animation(dir, args);
  // GTEST_SKIP returns without a value and cannot be used in this function, so the missing context
  // is reported through the result and the test does the skipping.
  if (run.code == 1 && run.err.find("context") != std::string::npos) return std::nullopt;
  EXPECT_EQ(run.code, 0) << run.err;
  // One caller asks for weapon type 1 and the other passes just the sword, so the same text in
  // both runs shows that the item set the type.
  EXPECT_NE(run.out.find(", weapon type 1)"), std::string::npos) << run.out;
  return LoadImageFile(dir.Path() / file);
}

TEST(AnimationCommand, AnItemIsDrawnInTheHandAndSetsItsWeaponType) {
  test::TempDir dir;
  const auto bare = IdleFrame(dir, "bare.png", {"--weapon-type", "1"});
  if (!bare) GTEST_SKIP() << "no GL context";
  const auto armed = IdleFrame(dir, "sword.png", {"--item", "Sword"});
  // The first picture was drawn, so a missing context is now a failure and no reason to skip.
  ASSERT_TRUE(armed);
  // The same pose (the sword's weapon type is the one-handed set), so what differs is the sword.
  Image pair(2 * bare->Width(), bare->Height());
  // Joins the two pictures into a strip of two frames, the form in which DifferentPixels can
  // compare them.
  for (int y = 0; y < bare->Height(); ++y) {
    for (int x = 0; x < bare->Width(); ++x) {
      pair.SetPixel(x, y, bare->GetPixel(x, y));
      pair.SetPixel(bare->Width() + x, y, armed->GetPixel(x, y));
    }
  }
  EXPECT_GT(DifferentPixels(pair, bare->Width(), 0, 1), 50);
}

}  // namespace
}  // namespace fl::app
