/*
 * Loads small character templates from JSON written to a temporary directory and checks what the
 * components' fields hold afterwards. Figure builds the template text, a ContentDatabase using the
 * shared Registry turns it into objects, and paths in the text become pointers to transforms or
 * components of the new character. The tests with valid text read the finished components; the
 * cases with a bad field ask only for the problem lines of the load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_content.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/player_controller_ik.hpp"
#include "game/characters/player_hierarchy.hpp"
#include "game/characters/player_ik.hpp"
#include "game/characters/two_handed_grip_point.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Built on the first call and shared by later ones. Being static, it outlives the databases that
// are given a reference to it.
const assets::ContentRegistry& Registry() {
  static const assets::ContentRegistry registry =
      test::RegistryOf({RegisterCharactersContent, RegisterAnimatorComponents});
  return registry;
}

// A character root with an animator, a head with two eyes and a hand holding a weapon with a grip point;
// `components` goes after the animator.
std::string Figure(const std::string& components) {
  // The text is spliced in as it is, so it must hold one or more JSON objects separated by commas;
  // an empty string would leave a dangling comma after the animator. The animator has index 0, so
  // the first spliced component is components[1], the index the bad cases expect in their
  // messages.
  return R"({"name": "Figure", "components": [{"type": "Animator"}, )" + components + R"(],
      "children": [
        {"name": "head", "children": [{"name": "leftEye"}, {"name": "rightEye"}]},
        {"name": "hand", "children": [{"name": "Great Sword", "children": [
          {"name": "Grip", "components": [{"type": "TwoHandedGripPoint"}]}]}]}]})";
}

TEST(PlayerIKContent, ReadsTheGripTheLookAtAndTheEyes) {
  // Declared first so that it is destroyed last, after the database and the scene that were filled
  // from it.
  test::TempDir dir;
  // Paths start at the object carrying the component: .:Animator names the Animator on that same
  // object, while hand/Great Sword/Grip goes down three children by name, spaces included.
  test::WriteContentFiles(
      dir.Path(),
      {{"templates/Figure.json",
        Figure(R"({"type": "PlayerIK", "ikGoal": "RightHand", "weaponType": 2, "animator": ".:Animator",
                   "twoHandedIKTarget": "hand/Great Sword/Grip"},
                  {"type": "PlayerControllerIK", "animator": ".:Animator"},
                  {"type": "PlayerHierarchy", "leftEye": "head/leftEye", "rightEye": "head/rightEye"})")}});
  const assets::ContentDatabase content(Registry(), dir.Path());
  Scene scene;
  Object& figure = scene.Instantiate(content.Get<assets::TemplateAsset>("Figure"));
  auto* animator = figure.GetComponent<Animator>();

  const auto* ik = figure.GetComponent<PlayerIK>();
  ASSERT_NE(ik, nullptr);
  // RightHand and 2 both differ from the defaults LeftHand and 4 that the next test pins down, so
  // they can only have been read from the file.
  EXPECT_EQ(ik->ikGoal, IkGoal::RightHand);
  EXPECT_EQ(ik->weaponType, 2);
  EXPECT_EQ(ik->animator, animator);
  ASSERT_NE(ik->twoHandedIKTarget, nullptr);
  EXPECT_EQ(ik->twoHandedIKTarget->GetObject().Name(), "Grip");
  // The field holds a transform, not the grip component, so the component is looked up on the
  // transform's object.
  EXPECT_NE(ik->twoHandedIKTarget->GetObject().GetComponent<TwoHandedGripPoint>(), nullptr);

  const auto* look = figure.GetComponent<PlayerControllerIK>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->animator, animator);

  const auto* hierarchy = figure.GetComponent<PlayerHierarchy>();
  ASSERT_NE(hierarchy, nullptr);
  ASSERT_NE(hierarchy->LeftEye(), nullptr);
  ASSERT_NE(hierarchy->RightEye(), nullptr);
  EXPECT_EQ(hierarchy->LeftEye()->GetObject().Name(), "leftEye");
  EXPECT_EQ(hierarchy->RightEye()->GetObject().Name(), "rightEye");
}

TEST(PlayerIKContent, LeftOutTheGripHoldsTheLeftHandForTheTwoHandedSet) {
  test::TempDir dir;
  test::WriteContentFiles(dir.Path(), {{"templates/Figure.json",
                                        Figure(R"({"type": "PlayerIK"}, {"type": "PlayerControllerIK"})")}});
  const assets::ContentDatabase content(Registry(), dir.Path());
  Scene scene;
  Object& figure = scene.Instantiate(content.Get<assets::TemplateAsset>("Figure"));
  const auto& ik = *figure.GetComponent<PlayerIK>();
  EXPECT_EQ(ik.ikGoal, IkGoal::LeftHand);
  EXPECT_EQ(ik.weaponType, 4);
  // A target that is left out stays null and loads without complaint; a target that is named but
  // cannot be found is a problem, as the cases below show.
  EXPECT_EQ(ik.twoHandedIKTarget, nullptr);
  // Both animators come from their own object.
  EXPECT_EQ(ik.animator, figure.GetComponent<Animator>());
  EXPECT_EQ(figure.GetComponent<PlayerControllerIK>()->animator, figure.GetComponent<Animator>());
}

struct BadCase {
  const char* name;
  const char* component;
  const char* problem;
};

void PrintTo(const BadCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "component", c.component, "problem", c.problem);
}

class BadIKContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadIKContent, IsReportedAtItsField) {
  test::TempDir dir;
  test::WriteContentFiles(dir.Path(), {{"templates/Figure.json", Figure(GetParam().component)}});
  // One matching line is enough, so further problems reported for the same file do not fail the
  // case.
  EXPECT_THAT(test::LoadProblemLines(Registry(), dir.Path()),
              ::testing::Contains(::testing::HasSubstr(GetParam().problem)));
}

// Two kinds of failure are told apart: a required field that is absent, with its message checked,
// and a value that is present but cannot be resolved, where only the field's place is checked. In
// hand/Spear, for instance, the hand exists but has no such child.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadIKContent,
    ::testing::Values(
        BadCase{"unknown goal", R"({"type": "PlayerIK", "ikGoal": "Elbow"})", "components[1].ikGoal"},
        BadCase{"target that is not there", R"({"type": "PlayerIK", "twoHandedIKTarget": "hand/Spear"})",
                "components[1].twoHandedIKTarget"},
        BadCase{"eye left out", R"({"type": "PlayerHierarchy", "leftEye": "head/leftEye"})",
                "components[1].rightEye: missing required field"},
        BadCase{"eye that is not there",
                R"({"type": "PlayerHierarchy", "leftEye": "head/leftEye", "rightEye": "head/thirdEye"})",
                "components[1].rightEye"}),
    test::ByName{});

}  // namespace
}  // namespace fl
