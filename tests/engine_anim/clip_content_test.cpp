/*
 * Writes clip JSON into a temporary content folder, loads it through the content registry and
 * checks what comes out. Good files are read back as an AnimationClip and compared track by track,
 * with curves sampled at chosen times. Bad files go through the list of load problems, where the
 * file, the field path and part of the message must match. The fixture registers an invokable
 * event named Hit before a test body runs, because the reader rejects clip events that no
 * component answers.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/clip_content.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Exists so that the event name Hit is known. Loading a clip checks the name but does not call the
// method, so the body can stay empty.
class HitReceiver : public Component {
 public:
  void Hit() {}
};

// Built at the first call and shared by the tests after it. Being static, it outlives each
// database that is made from it.
const assets::ContentRegistry& ClipRegistry() {
  static const assets::ContentRegistry registry = test::RegistryOf({RegisterAnimationContent});
  return registry;
}

class ClipContent : public ::testing::Test {
 protected:
  // Has to come before a clip with a Hit event is loaded, or that event would be reported as
  // unknown.
  ClipContent() { RegisterInvokable<HitReceiver>("Hit", &HitReceiver::Hit); }

  std::filesystem::path Content() const { return dir_.Path() / "content"; }
  void Write(const std::map<std::string, std::string>& files) { test::WriteContentFiles(Content(), files); }

  test::TempDir dir_;
};

// Each key is its time followed by its values: three Euler angles, three coordinates or one
// number. The arm's rotation keys, the track's keys and the events are out of time order on
// purpose, so that the reader has to sort them. There is no loop field, which leaves the clip not
// looping.
constexpr const char* kPunch = R"({
  "length": 0.8,
  "interpolation": "linear",
  "bones": {
    "rightUpperArm": {"rotation": [[0.6, 0, 0, 0], [0, 0, 0, 0], [0.3, -90, 0, 10]]},
    "hips": {"position": [[0, 0, 0.95, 0]]}
  },
  "tracks": [{"path": "Body/Lid", "property": "localEuler.x", "keys": [[0.4, -100], [0, 0]]}],
  "parameters": {"Hand Move Fraction": [[0, 0], [0.8, 1]]},
  "events": [{"time": 0.5, "name": "Hit"}, {"time": 0.35, "name": "Hit"}],
  "rootMotion": {"position": [[0, 0, 0, 0], [0.3, 0, 0, 0.4]], "rotation": [[0, 0, 90, 0]]}
})";

TEST_F(ClipContent, ReadsEveryPartOfAClipWithKeysInTimeOrder) {
  Write({{"clips/Humanoid/Humanoid Punch.json", kPunch}});
  const assets::ContentDatabase content(ClipRegistry(), Content());
  // A clip is looked up by its file name without folder or extension, and takes that as its name.
  const AnimationClip& clip = content.Get<AnimationClip>("Humanoid Punch");
  EXPECT_EQ(clip.name, "Humanoid Punch");
  EXPECT_FLOAT_EQ(clip.length, 0.8f);
  EXPECT_FALSE(clip.loop);
  EXPECT_EQ(clip.interpolation, KeyInterpolation::Linear);

  ASSERT_EQ(clip.bones.size(), 2u);
  // The order of the bones is not part of what is promised, so the arm is found by its bone and
  // the hips are then the other entry.
  const BoneTrack& arm = clip.bones[0].bone == HumanBone::RightUpperArm ? clip.bones[0] : clip.bones[1];
  ASSERT_EQ(arm.rotation.size(), 3u);
  EXPECT_EQ(arm.rotation[0].time, 0.f);
  EXPECT_FLOAT_EQ(arm.rotation[1].time, 0.3f);
  EXPECT_EQ(arm.rotation[2].time, 0.6f);
  const glm::quat expected = math::FromEuler({-90.f, 0.f, 10.f});
  // q and -q are the same rotation, so the absolute value of the dot product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(arm.rotation[1].value, expected)), 1.f, 1e-6f) << "Euler degrees";
  const BoneTrack& hips = &arm == &clip.bones[0] ? clip.bones[1] : clip.bones[0];
  ASSERT_EQ(hips.position.size(), 1u);
  EXPECT_EQ(hips.position[0].value, glm::vec3(0.f, 0.95f, 0.f));

  ASSERT_EQ(clip.tracks.size(), 1u);
  EXPECT_EQ(clip.tracks[0].path, "Body/Lid");
  EXPECT_EQ(clip.tracks[0].property, ClipProperty::LocalEulerX);
  // The sorted keys run from 0 at 0 s to -100 at 0.4 s, so 0.1 s is a quarter of the way: -25.
  EXPECT_NEAR(clip.tracks[0].curve.Evaluate(0.1f), -25.f, 1e-4f) << "linear between keys";

  ASSERT_EQ(clip.parameters.size(), 1u);
  EXPECT_EQ(clip.parameters[0].parameter, "Hand Move Fraction");
  // From 0 to 1 over 0.8 s, the value at 0.2 s is 0.25.
  EXPECT_NEAR(clip.parameters[0].curve.Evaluate(0.2f), 0.25f, 1e-5f);

  ASSERT_EQ(clip.events.size(), 2u);
  EXPECT_FLOAT_EQ(clip.events[0].time, 0.35f);
  EXPECT_FLOAT_EQ(clip.events[1].time, 0.5f);

  ASSERT_EQ(clip.rootMotion.position.size(), 2u);
  EXPECT_EQ(clip.rootMotion.position[1].value, glm::vec3(0.f, 0.f, 0.4f));
  ASSERT_EQ(clip.rootMotion.rotation.size(), 1u);
  EXPECT_NEAR(std::abs(glm::dot(clip.rootMotion.rotation[0].value, math::FromEuler({0.f, 90.f, 0.f}))), 1.f,
              1e-6f);
}

// Without an interpolation field the clip is smooth. Easing keeps the midpoint at 0.5, so that
// sample alone could not tell it from a straight line. At 0.1 s a straight line would give 0.1,
// while the eased curve must still be below 0.05.
TEST_F(ClipContent, PropertyCurvesAreEasedAtTheKeysUnlessLinear) {
  Write({{"clips/Pop.json",
          R"({"length": 1, "tracks": [{"property": "localScale", "keys": [[0, 0], [1, 1]]}]})"}});
  const assets::ContentDatabase content(ClipRegistry(), Content());
  const AnimationClip& clip = content.Get<AnimationClip>("Pop");
  EXPECT_EQ(clip.interpolation, KeyInterpolation::Smooth);
  EXPECT_TRUE(clip.tracks[0].path.empty());
  EXPECT_NEAR(clip.tracks[0].curve.Evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_LT(clip.tracks[0].curve.Evaluate(0.1f), 0.05f) << "slow out of the first key";
}

// Reads the real clip files, so a change to their length, track order or keys has to be repeated
// in the numbers here.
TEST_F(ClipContent, TheShippedUiClipsLoadAsBefore) {
  // The UI's own clips: the characters' clips raise game events, which only the game's registry knows.
  test::CopySourceContent(Content(), {}, {"clips/Menu Entrance.json", "clips/Popup Entrance.json"});
  const assets::ContentDatabase content(ClipRegistry(), Content());
  const AnimationClip& menu = content.Get<AnimationClip>("Menu Entrance");
  EXPECT_FLOAT_EQ(menu.length, 0.35f);
  EXPECT_FALSE(menu.loop);
  ASSERT_EQ(menu.tracks.size(), 2u);
  EXPECT_EQ(menu.tracks[0].path, "Play Button");
  EXPECT_EQ(menu.tracks[0].property, ClipProperty::LocalScale);
  EXPECT_FLOAT_EQ(menu.tracks[0].curve.Evaluate(0.25f), 1.08f);
  EXPECT_EQ(menu.tracks[1].property, ClipProperty::GraphicAlpha);
  EXPECT_EQ(content.Get<AnimationClip>("Popup Entrance").tracks.size(), 1u);
}

// The clip text should hold a single mistake, since the test expects exactly one problem line for
// it.
struct ReaderErrorCase {
  const char* name;
  const char* clip;  // the text of content/clips/Bad.json
  const char* field;
  const char* message;  // a part of the problem's message
};

void PrintTo(const ReaderErrorCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "field", c.field, "message", c.message);
}

class ClipReaderErrors : public ClipContent, public ::testing::WithParamInterface<ReaderErrorCase> {};

// A problem line reads as the file, the field path and the message, joined by colons. The first
// two must match in full, the message only in part, so its wording can grow without breaking a
// case.
TEST_P(ClipReaderErrors, NameTheFileTheFieldAndTheProblem) {
  const ReaderErrorCase& c = GetParam();
  Write({{"clips/Bad.json", c.clip}});
  const std::vector<std::string> lines = test::LoadProblemLines(ClipRegistry(), Content());
  // Must stop the test on failure, because lines[0] is read below.
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  const std::string prefix = std::string("content/clips/Bad.json: ") + c.field + ": ";
  // Searching backwards from position 0 can only match at the very start, which makes this a test
  // for the prefix.
  EXPECT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
}

// Keys and events must lie between 0 and the clip's length, and a key list that is present must
// not be empty. The time 1e39 fits a double but exceeds the largest float, about 3.4e38, so it
// becomes infinite and is reported as not finite, not as outside the clip. A rotation key needs
// four numbers, the time and three angles, so an array of 3 is refused. Paths name the element at
// fault by its index, counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipReaderErrors,
    ::testing::Values(
        ReaderErrorCase{"length missing", R"({})", "length", "missing required field"},
        ReaderErrorCase{"length zero", R"({"length": 0})", "length", "must be above 0"},
        ReaderErrorCase{"length negative", R"({"length": -0.5})", "length", "must be above 0"},
        ReaderErrorCase{"unknown bone",
                        R"({"length": 1, "bones": {"rightUpperArmm": {"rotation": [[0, 0, 0, 0]]}}})",
                        "bones.rightUpperArmm", "unknown bone; humanoid bones are \"hips\", \"spine\""},
        ReaderErrorCase{"bone without keys", R"({"length": 1, "bones": {"hips": {}}})", "bones.hips",
                        "needs \"rotation\" or \"position\" keys"},
        ReaderErrorCase{"empty rotation keys", R"({"length": 1, "bones": {"hips": {"rotation": []}}})",
                        "bones.hips.rotation", "needs at least one key"},
        ReaderErrorCase{"rotation key of three numbers",
                        R"({"length": 1, "bones": {"head": {"rotation": [[0, 1, 2]]}}})",
                        "bones.head.rotation[0]", "found an array of 3"},
        ReaderErrorCase{"bone key after the end",
                        R"({"length": 1, "bones": {"hips": {"position": [[0, 0, 0, 0], [1.5, 0, 1, 0]]}}})",
                        "bones.hips.position[1]", "key time 1.5 is outside the clip (0 to 1 s)"},
        ReaderErrorCase{"track key before the start",
                        R"({"length": 1, "tracks": [{"property": "localScale", "keys": [[-0.1, 1]]}]})",
                        "tracks[0].keys[0]", "key time -0.1 is outside the clip"},
        ReaderErrorCase{"key time not finite",
                        R"({"length": 1, "tracks": [{"property": "localScale", "keys": [[1e39, 1]]}]})",
                        "tracks[0].keys[0]", "key time is not a finite number"},
        ReaderErrorCase{"track without keys", R"({"length": 1, "tracks": [{"property": "localScale"}]})",
                        "tracks[0].keys", "missing required field"},
        ReaderErrorCase{"track with empty keys",
                        R"({"length": 1, "tracks": [{"property": "groupAlpha", "keys": []}]})",
                        "tracks[0].keys", "needs at least one key"},
        ReaderErrorCase{"unknown property",
                        R"({"length": 1, "tracks": [{"property": "localRotation", "keys": [[0, 1]]}]})",
                        "tracks[0].property", "expected one of \"localPosition.x\""},
        ReaderErrorCase{"empty parameter curve", R"({"length": 1, "parameters": {"Hand Move Fraction": []}})",
                        "parameters.Hand Move Fraction", "needs at least one key"},
        ReaderErrorCase{"unknown event", R"({"length": 1, "events": [{"time": 0.5, "name": "Explode"}]})",
                        "events[0].name", "unknown event \"Explode\": no component answers it"},
        ReaderErrorCase{"event after the end", R"({"length": 1, "events": [{"time": 2, "name": "Hit"}]})",
                        "events[0].time", "event time 2 is outside the clip"},
        ReaderErrorCase{"root motion key after the end",
                        R"({"length": 0.5, "rootMotion": {"position": [[0, 0, 0, 0], [0.6, 0, 0, 1]]}})",
                        "rootMotion.position[1]", "key time 0.6 is outside the clip (0 to 0.5 s)"},
        ReaderErrorCase{"empty root rotation", R"({"length": 0.5, "rootMotion": {"rotation": []}})",
                        "rootMotion.rotation", "needs at least one key"},
        ReaderErrorCase{"unknown interpolation", R"({"length": 1, "interpolation": "cubic"})",
                        "interpolation", "expected one of \"smooth\", \"linear\""},
        ReaderErrorCase{"misspelt field", R"({"length": 1, "loops": true})", "loops", "unknown field"}),
    test::ByName{});

// The reader goes on after a problem. The three lines are the unknown bone tail, the hips key at 3
// s in a clip of 1 s, and the event nobody answers.
TEST_F(ClipContent, EveryProblemOfAClipIsReportedAtOnce) {
  Write({{"clips/Bad.json", R"({"length": 1, "bones": {"tail": {"rotation": [[0, 0, 0, 0]]},
                                 "hips": {"rotation": [[3, 0, 0, 0]]}},
                                 "events": [{"time": 0.5, "name": "Explode"}]})"}});
  const std::vector<std::string> lines = test::LoadProblemLines(ClipRegistry(), Content());
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
}

// Against a length of 0 the key at 0.5 s would count as outside the clip as well. Only the length
// is reported, so that one mistake does not bury its cause under a line for every key.
TEST_F(ClipContent, AnUnusableLengthDoesNotAlsoFlagEveryKey) {
  Write({{"clips/Bad.json", R"({"length": 0, "bones": {"hips": {"rotation": [[0.5, 0, 0, 0]]}}})"}});
  const std::vector<std::string> lines = test::LoadProblemLines(ClipRegistry(), Content());
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace fl
