/*
 * Writes small JSON content files to a temporary folder, loads them through a registry of the
 * feedback content, and checks what comes out. One test reads a valid feedback and compares the
 * parsed effects with the file. The parameterized test feeds in faulty files, and one sound set,
 * and compares the complete list of reported problems. Some problems are found in a feedback file
 * alone, while others need a template whose player refers to a feedback.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/feedback/feedback_content.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Registers the feedback content alone, as the single entry of the list. Both the database test
// and the problem cases build their registry here, so they read files under the same rules.
assets::ContentRegistry FeedbackRegistry() {
  return test::RegistryOf({RegisterFeedbackContent});
}

// The file holds one effect of each type in a fixed order, and the checks below pick them by
// index, so inserting an effect means renumbering the checks. Values are chosen to be told apart
// from a default where that matters, such as fadeOut and active set to false.
TEST(FeedbackContent, ReadsEachEffectTypesSettings) {
  test::TempDir dir;
  test::WriteContentFiles(dir.Path(), {{"feedbacks/Hit.json", R"({"realTime": true, "effects": [
      {"type": "scalePunch", "target": "Body", "delay": 0.1, "duration": 0.3, "punch": [0.1, 0.2, 0.3],
       "vibrato": 4, "elasticity": 0.5, "curve": [[0, 0], [0.5, 1], [1, 0]]},
      {"type": "flash", "target": "Body", "duration": 0.2, "color": "#FF000080", "withChildren": true},
      {"type": "shake", "duration": 0.4, "strength": [0.1, 0, 0], "vibrato": 30, "randomness": 45,
       "fadeOut": false},
      {"type": "particles", "target": "Body/Sparks"},
      {"type": "labelPop", "target": "Label", "duration": 0.8, "text": "+5", "scale": 2, "rise": [0, 1, 0]},
      {"type": "fade", "target": "Panel", "duration": 0.5, "alpha": 0.25, "ease": "linear"},
      {"type": "active", "target": "Panel", "delay": 1, "active": false}]})"}});
  const assets::ContentRegistry registry = FeedbackRegistry();
  const assets::ContentDatabase content(registry, dir.Path());
  // The asset's name is the file name without folder and extension: feedbacks/Hit.json is found as
  // "Hit".
  const FeedbackAsset& hit = content.Get<FeedbackAsset>("Hit");
  EXPECT_TRUE(hit.realTime);
  // An assertion rather than an expectation, because the lines below index up to effects[6] and
  // would read past the end of a shorter list.
  ASSERT_EQ(hit.effects.size(), 7u);
  const FeedbackEffect& punch = hit.effects[0];
  EXPECT_EQ(punch.type, FeedbackEffectType::ScalePunch);
  EXPECT_EQ(punch.target, "Body");
  EXPECT_FLOAT_EQ(punch.delay, 0.1f);
  EXPECT_FLOAT_EQ(punch.duration, 0.3f);
  EXPECT_EQ(punch.punch, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(punch.vibrato, 4);
  EXPECT_FLOAT_EQ(punch.elasticity, 0.5f);
  EXPECT_EQ(punch.curve.size(), 3u);
  EXPECT_EQ(hit.effects[1].type, FeedbackEffectType::Flash);
  // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
  // tolerance around 0.5.
  EXPECT_NEAR(hit.effects[1].color.a, 0.5f, 0.01f);
  EXPECT_TRUE(hit.effects[1].withChildren);
  // The shake names no target in the file, which reads as the empty path, the playing object
  // itself.
  EXPECT_EQ(hit.effects[2].target, "");
  EXPECT_FLOAT_EQ(hit.effects[2].randomness, 45.f);
  EXPECT_FALSE(hit.effects[2].fadeOut);
  EXPECT_TRUE(hit.effects[3].withChildren);  // particles play with those below by default
  EXPECT_EQ(hit.effects[4].text, "+5");
  EXPECT_EQ(hit.effects[4].rise, glm::vec3(0.f, 1.f, 0.f));
  EXPECT_EQ(hit.effects[5].ease, EaseType::Linear);
  EXPECT_FLOAT_EQ(hit.effects[5].alpha, 0.25f);
  EXPECT_FALSE(hit.effects[6].active);
}

// One set of content files, keyed by their path below the content folder, with the problem lines
// that loading them must give. An empty list means that the files load without a problem.
struct ProblemCase {
  const char* name;
  std::map<std::string, std::string> files;
  // Compared as a whole, so an extra, missing or reordered line fails the case. The order isn't
  // that of the JSON: in settingsOutOfRange the file gives alpha before ease, yet the ease problem
  // is expected first.
  std::vector<std::string> problems;
};
// GoogleTest finds this overload by the argument's type and uses it to print the case when it
// fails, instead of dumping the bytes of the struct.
void PrintTo(const ProblemCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "problems", c.problems);
}

class FeedbackProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(FeedbackProblems, NameTheFileTheFieldAndWhatIsWrong) {
  test::TempDir dir;
  // The folder is called "content" because the expected lines start with that name, which keeps
  // the changing path of the temporary folder out of the comparison.
  test::WriteContentFiles(dir.Path() / "content", GetParam().files);
  EXPECT_EQ(test::LoadProblemLines(FeedbackRegistry(), dir.Path() / "content"), GetParam().problems);
}

// Shared by the last two cases, which differ only in the objects below the player. The path needs
// two levels, Body and then Mesh: in one case Hero has a Body without a Mesh, in the other Body is
// an instance of the Look template, which brings the Mesh with it.
constexpr const char* kUsedFeedback = R"({"effects": [{"type": "scalePunch", "target": "Body/Mesh"}]})";

// Several cases pin down how problems combine. An unknown type still accepts the duration and
// complains about amount, whereas a missing type makes even the duration an unknown field. In
// badCurve the key [0.5, 0.5] gives two lines: its time comes after 1.5, and as the last key its
// value isn't 0. The one-key curve [[0, 1]] gives only the line about too few keys, not the one
// about its last value. Setting alpha to 0 in fieldOfAnotherType is accepted, as the range
// includes its ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedbackProblems,
    testing::Values(
        ProblemCase{
            "unknownEffectType",
            {{"feedbacks/F.json", R"({"effects": [{"type": "wobble", "duration": 1, "amount": 2}]})"}},
            {"content/feedbacks/F.json: effects[0].type: unknown effect type \"wobble\" (the types are "
             "\"scalePunch\", \"flash\", \"shake\", \"particles\", \"labelPop\", \"fade\", \"active\")",
             "content/feedbacks/F.json: effects[0].amount: unknown field"}},
        ProblemCase{
            "negativeDelayAndDuration",
            {{"feedbacks/F.json", R"({"effects": [{"type": "shake", "delay": -1, "duration": -0.5}]})"}},
            {"content/feedbacks/F.json: effects[0].delay: must not be negative",
             "content/feedbacks/F.json: effects[0].duration: must not be negative"}},
        ProblemCase{
            "fieldOfAnotherType",
            {{"feedbacks/F.json", R"({"effects": [{"type": "fade", "alpha": 0, "punch": [1, 1, 1]}]})"}},
            {"content/feedbacks/F.json: effects[0].punch: unknown field"}},
        ProblemCase{"missingType",
                    {{"feedbacks/F.json", R"({"effects": [{"duration": 1}]})"}},
                    {"content/feedbacks/F.json: effects[0].type: missing required field",
                     "content/feedbacks/F.json: effects[0].duration: unknown field"}},
        ProblemCase{"requiredSettings",
                    {{"feedbacks/F.json",
                      R"({"effects": [{"type": "flash"}, {"type": "fade"}, {"type": "active"}]})"}},
                    {"content/feedbacks/F.json: effects[0].color: missing required field",
                     "content/feedbacks/F.json: effects[1].alpha: missing required field",
                     "content/feedbacks/F.json: effects[2].active: missing required field"}},
        ProblemCase{"noEffects",
                    {{"feedbacks/F.json", R"({"effects": []})"}},
                    {"content/feedbacks/F.json: effects: a feedback plays at least one effect"}},
        ProblemCase{"settingsOutOfRange",
                    {{"feedbacks/F.json", R"({"effects": [
                        {"type": "scalePunch", "vibrato": 0, "elasticity": 2},
                        {"type": "shake", "randomness": 200},
                        {"type": "labelPop", "scale": 0},
                        {"type": "fade", "alpha": 1.5, "ease": "bouncy"}]})"}},
                    {"content/feedbacks/F.json: effects[0].vibrato: a punch swings at least once",
                     "content/feedbacks/F.json: effects[0].elasticity: is a share 0..1",
                     "content/feedbacks/F.json: effects[1].randomness: is an angle 0..180 degrees",
                     "content/feedbacks/F.json: effects[2].scale: must be above 0",
                     "content/feedbacks/F.json: effects[3].ease: expected one of \"linear\", \"outQuad\", "
                     "\"inCubic\", \"outCubic\", \"inOutCubic\", \"outBack\", found \"bouncy\"",
                     "content/feedbacks/F.json: effects[3].alpha: is 0..1"}},
        ProblemCase{
            "badCurve",
            {{"feedbacks/F.json", R"({"effects": [
                        {"type": "scalePunch", "curve": [[0, 0], [1.5, 1], [0.5, 0.5]]},
                        {"type": "scalePunch", "curve": [[0, 1]]}]})"}},
            {"content/feedbacks/F.json: effects[0].curve[1]: a key's time is a share 0..1 of the duration",
             "content/feedbacks/F.json: effects[0].curve[2]: keys go in the order of their times",
             "content/feedbacks/F.json: effects[0].curve[2]: a punch returns to rest: the last key's value "
             "is 0",
             "content/feedbacks/F.json: effects[1].curve: a curve needs at least two [time, value] keys"}},
        ProblemCase{
            "badTargetPath",
            {{"feedbacks/F.json", R"({"effects": [{"type": "shake", "target": "Body//Head"}]})"}},
            {"content/feedbacks/F.json: effects[0].target: a target is object names joined by \"/\" below "
             "the playing object (\"\" for the object itself), with no empty name"}},
        ProblemCase{
            "playerWithoutFeedback",
            {{"templates/T.json", R"({"components": [{"type": "FeedbackPlayer"}]})"}},
            {"content/templates/T.json: components[0].feedback: a feedback player plays \"feedback\" or "
             "one of \"feedbacks\"; both are empty"}},
        ProblemCase{
            "playerListsAFeedbackTwice",
            {{"feedbacks/Hit.json", R"({"effects": [{"type": "active", "active": true}]})"},
             {"templates/T.json",
              R"({"components": [{"type": "FeedbackPlayer", "feedback": "Hit", "feedbacks": ["Hit"]}]})"}},
            {"content/templates/T.json: components[0].feedbacks[0]: \"Hit\" is listed already"}},
        ProblemCase{
            "playerNamesNoFeedback",
            {{"templates/T.json", R"({"components": [{"type": "FeedbackPlayer", "feedback": "Nope"}]})"}},
            {"content/templates/T.json: components[0].feedback: no asset named \"Nope\""}},
        // Checked as the template is built: the feedback's target must be below the player's object.
        ProblemCase{
            "targetMissingInATemplate",
            {{"feedbacks/Hit.json", kUsedFeedback},
             {"templates/T.json", R"({"children": [{"name": "Hero", "children": [{"name": "Body"}],
                        "components": [{"type": "FeedbackPlayer", "feedbacks": ["Hit"]}]}]})"}},
            {"content/templates/T.json: Hero:FeedbackPlayer.feedbacks[0]: feedback \"Hit\" effects[0] "
             "(scalePunch) targets \"Body/Mesh\", which is not below this object"}},
        ProblemCase{"targetFoundInANestedTemplate",
                    {{"feedbacks/Hit.json", kUsedFeedback},
                     {"templates/Look.json", R"({"children": [{"name": "Mesh"}]})"},
                     {"templates/T.json", R"({"components": [{"type": "FeedbackPlayer", "feedback": "Hit"}],
                        "children": [{"template": "Look", "name": "Body"}]})"}},
                    {}}),
    test::ByName{});

}  // namespace
}  // namespace fl
