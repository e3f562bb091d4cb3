/*
 * Runs the whole game through RunForgeline and checks that a recorded pointer drag merges two
 * stones the same way on each replay. A short headless run first dumps the field, and the tile
 * centres in that dump give the drag its end points. The recording built from them is saved and
 * replayed, and the resulting dumps are compared with each other. The first run and the recording
 * have to use the same seed, or the stones would not be sure to lie where the drag expects them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/forgeline_main.hpp"
#include "engine/input/input_recording.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

constexpr std::uint32_t kSeed = 5;
// Level 0 has begun and its items lie still on the field well before this frame.
constexpr std::int64_t kDragStart = 60;
constexpr std::int64_t kDragFrames = 20;
// Long enough for the merge sequence to end.
constexpr std::int64_t kRunFrames = 160;

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// A run from a fresh data directory; returns its dump, or nothing when no window could be opened.
std::optional<nlohmann::json> RunGame(const test::TempDir& dir, std::vector<std::string> args,
                                      bool headless) {
  // Counts across all tests of this process, so each run gets its own data directory (data1, data2
  // and so on) and no saved state leaks into the next one.
  static int runs = 0;
  const std::filesystem::path data = dir.Path() / ("data" + std::to_string(++runs));
  // Each run reuses this dump path, so its content is read back before the next run starts.
  const std::filesystem::path dump = dir.Path() / "dump.json";
  args.insert(args.end(), {"--data-dir", data.string(), "--dump-state", dump.string()});
  if (headless) args.push_back("--headless");
  std::ostringstream out, err;
  const int code = RunForgeline(args, out, err);
  // Only a windowed run that exits with 1 and this message counts as having no display; every
  // other failure falls through to the check on the exit code.
  if (!headless && code == 1 && err.str().find("Without a display") != std::string::npos) return std::nullopt;
  EXPECT_EQ(code, 0) << err.str();
  return ReadJson(dump);
}

nlohmann::json RunHeadless(const test::TempDir& dir, std::vector<std::string> args) {
  // The dereference is sound because RunGame returns nothing only for runs that are not headless.
  return *RunGame(dir, std::move(args), true);
}

// The screen centres of the tiles holding `kind`, in tile order.
std::vector<glm::vec2> TilesWith(const nlohmann::json& dump, const std::string& kind) {
  std::vector<glm::vec2> centres;
  for (const auto& tile : dump.at("mergeField").at("tiles")) {
    if (!tile.at("item").is_null() && tile.at("item").at("kind") == kind)
      centres.emplace_back(tile.at("screen")[0].get<float>(), tile.at("screen")[1].get<float>());
  }
  return centres;
}

std::vector<std::string> Kinds(const nlohmann::json& dump) {
  std::vector<std::string> kinds;
  for (const auto& tile : dump.at("mergeField").at("tiles")) {
    if (!tile.at("item").is_null()) kinds.push_back(tile.at("item").at("kind"));
  }
  return kinds;
}

// Press on `from`, move in a straight line over the following frames, release on `to`.
InputRecording DragRecording(glm::vec2 from, glm::vec2 to) {
  InputRecording recording;
  recording.seed = kSeed;
  recording.frameCount = kRunFrames;
  // The press falls on frame 60, the moves on frames 61 to 79 and the release on frame 80, which
  // leaves 80 of the 160 frames for the merge to play out.
  recording.events.push_back({kDragStart, {InputEvent::Kind::PointerDown, from.x, from.y}});
  for (std::int64_t step = 1; step < kDragFrames; ++step) {
    // Linear interpolation: step 5 of 20 puts the pointer a quarter of the way along. The loop
    // stops one step short because the release itself carries the end point.
    const glm::vec2 at = from + (to - from) * (static_cast<float>(step) / static_cast<float>(kDragFrames));
    recording.events.push_back({kDragStart + step, {InputEvent::Kind::PointerMove, at.x, at.y}});
  }
  recording.events.push_back({kDragStart + kDragFrames, {InputEvent::Kind::PointerUp, to.x, to.y}});
  return recording;
}

TEST(MergeReplay, ARecordedDragOfOneStoneOntoTheOtherReplaysToTheSameField) {
  test::TempDir dir;
  // Stops at 59 frames, one short of the press, so the dumped tile positions are those the drag
  // will meet.
  const nlohmann::json start =
      RunHeadless(dir, {"--seed", std::to_string(kSeed), "--frames", std::to_string(kDragStart - 1)});
  ASSERT_TRUE(start.contains("mergeField"));
  EXPECT_TRUE(start["mergeField"]["shown"]) << "level 0's fight opens the merge phase";
  std::vector<std::string> before = Kinds(start);
  // Sorted because the test cares which items lie on the field, not which tile each one landed on.
  std::sort(before.begin(), before.end());
  ASSERT_EQ(before, (std::vector<std::string>{"Stone", "Stone", "Wood"})) << start.dump(2);
  const std::vector<glm::vec2> stones = TilesWith(start, "Stone");

  const std::filesystem::path file = dir.Path() / "drag.rec";
  DragRecording(stones[0], stones[1]).Save(file);
  const nlohmann::json first = RunHeadless(dir, {"--replay", file.string()});
  const nlohmann::json second = RunHeadless(dir, {"--replay", file.string()});
  EXPECT_EQ(first, second);

  std::vector<std::string> after = Kinds(first);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, (std::vector<std::string>{"Round Shield", "Wood"})) << first.dump(2);
  // Comparing the whole list also proves that there is exactly one shield.
  EXPECT_EQ(TilesWith(first, "Round Shield"), std::vector<glm::vec2>{stones[1]}) << "on the target's tile";
}

TEST(MergeReplay, AWindowedReplayEndsInTheSameStateAsAHeadlessOne) {
  // The final 0 keeps a video driver already set in the environment; offscreen is only the
  // default.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  test::TempDir dir;
  const nlohmann::json start =
      RunHeadless(dir, {"--seed", std::to_string(kSeed), "--frames", std::to_string(kDragStart - 1)});
  const std::vector<glm::vec2> stones = TilesWith(start, "Stone");
  ASSERT_EQ(stones.size(), 2u) << start.dump(2);
  const std::filesystem::path file = dir.Path() / "drag.rec";
  DragRecording(stones[0], stones[1]).Save(file);

  const nlohmann::json headless = RunHeadless(dir, {"--replay", file.string()});
  const std::optional<nlohmann::json> windowed = RunGame(dir, {"--replay", file.string()}, false);
  if (!windowed) GTEST_SKIP() << "no window or GL context here";
  // The hash is compared before the full dump, so a mismatch shows whether the hashed state
  // differs or only other dumped fields.
  EXPECT_EQ(windowed->at("stateHash"), headless.at("stateHash"));
  EXPECT_EQ(*windowed, headless);
}

}  // namespace
}  // namespace fl::app
