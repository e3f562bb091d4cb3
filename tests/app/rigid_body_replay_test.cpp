/*
 * Checks that a recorded run with rigid bodies in motion replays to the identical state.
 * ContentWithCrates makes a private copy of the content and adds a floor and three crates;
 * RunHeadless then runs the game on it and returns the state dump. The recorded run is first shown
 * to end with crates still moving, since bodies at rest would make the comparison prove little.
 * Two replays of the recording must then match it. A last test pins that a game without bodies
 * leaves them out of its dump.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/forgeline_main.hpp"
#include "tests/support/source_dir.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

// Long enough for the low crates to land and tumble, short enough for the high one to be still falling.
constexpr int kRunFrames = 90;

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

nlohmann::json Crate(const std::string& name, float x, float y, float tiltDegrees) {
  // The crate is tilted about x and half as much about z, so it does not start flat above the
  // floor.
  return {
      {"name", name},
      {"transform", {{"position", {x, y, 0.f}}, {"rotation", {tiltDegrees, 0.f, tiltDegrees * 0.5f}}}},
      {"components",
       {{{"type", "BoxCollider"}, {"size", {0.5f, 0.5f, 0.5f}}}, {{"type", "RigidBody"}, {"mass", 2.f}}}}};
}

// The shipped content with a floor and three crates dropped from different heights beside the merge
// services, far below the level so nothing else touches them.
std::filesystem::path ContentWithCrates(const test::TempDir& dir) {
  // Works on a copy, so the edit below never touches the content in the source tree.
  const std::filesystem::path content = dir.Path() / "content";
  std::filesystem::copy(test::SourceDir() / "content", content, std::filesystem::copy_options::recursive);
  const std::filesystem::path services = content / "templates" / "Merge Services.json";
  nlohmann::json root = ReadJson(services);
  // Replaces any children the template already had. Crates A and B start 2 and 3 units above the
  // floor's position, crate C 40 units above it.
  root["children"] =
      nlohmann::json::array({{{"name", "Crate Floor"},
                              {"transform", {{"position", {0.f, -60.f, 0.f}}}},
                              {"components", {{{"type", "BoxCollider"}, {"size", {20.f, 1.f, 20.f}}}}}},
                             Crate("Crate A", 0.f, -58.f, 20.f),
                             Crate("Crate B", 0.2f, -57.f, 45.f),
                             Crate("Crate C", 1.f, -20.f, 10.f)});
  // The temporary stream closes at the end of this statement, so the file is complete before a run
  // loads it.
  std::ofstream(services) << root.dump(2);
  return content;
}

nlohmann::json RunHeadless(const test::TempDir& dir, std::vector<std::string> args) {
  static int runs = 0;
  const std::filesystem::path dump = dir.Path() / "dump.json";
  // A new data directory for each run keeps the saves of the recorded run out of its replays.
  args.insert(args.end(), {"--data-dir", (dir.Path() / ("data" + std::to_string(++runs))).string(),
                           "--dump-state", dump.string(), "--headless"});
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline(args, out, err), 0) << err.str();
  // The edited content must load and run without a warning, or the crates might not be tested as
  // intended.
  EXPECT_EQ(err.str().find("warning"), std::string::npos) << err.str();
  return ReadJson(dump);
}

TEST(RigidBodyReplay, ARecordedRunWithBodiesInFlightReplaysToTheSameHash) {
  test::TempDir dir;
  const std::filesystem::path content = ContentWithCrates(dir);
  const std::filesystem::path recording = dir.Path() / "crates.rec";
  const nlohmann::json recorded =
      RunHeadless(dir, {"--content", content.string(), "--seed", "5", "--frames", std::to_string(kRunFrames),
                        "--record", recording.string()});
  ASSERT_TRUE(recorded.contains("rigidBodies")) << recorded.dump(2);
  const nlohmann::json& bodies = recorded["rigidBodies"];
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[0]["object"], "Crate A");
  // Index 2 is the high crate, as the dump lists the bodies in the order of the children above.
  EXPECT_LT(bodies[2]["velocity"][1].get<float>(), -5.f) << "the high crate is still falling";
  EXPECT_GT(bodies[2]["position"][1].get<float>(), -58.f);
  EXPECT_FALSE(bodies[0]["sleeping"]) << "the low crates are still tumbling: " << bodies.dump(2);

  const nlohmann::json first =
      RunHeadless(dir, {"--content", content.string(), "--replay", recording.string()});
  const nlohmann::json second =
      RunHeadless(dir, {"--content", content.string(), "--replay", recording.string()});
  EXPECT_EQ(first.at("stateHash"), recorded.at("stateHash"));
  // Equal hashes are not enough here: every dumped field has to agree as well.
  EXPECT_EQ(first, recorded);
  EXPECT_EQ(second, first);
}

TEST(RigidBodyReplay, AGameWithoutBodiesDumpsNoBodies) {
  test::TempDir dir;
  const nlohmann::json dump = RunHeadless(dir, {"--seed", "5", "--frames", "30"});
  EXPECT_FALSE(dump.contains("rigidBodies")) << "dumps of the shipped game stay as they were";
}

}  // namespace
}  // namespace fl::app
