/*
 * Drives PlayerAI on an enemy and checks when it starts and stops deciding, what it posts, which
 * behaviour object it runs and how its fields load from content files. A test attaches the
 * component with AddAI, starts it through a FightingStateChange message or directly with EnableAI,
 * steps time, and reads the fixture's record of actions. That record keeps growing through a test,
 * so it is cleared before a check that nothing more arrives. The content tests use a temporary
 * directory and a registry built once instead of the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/template_asset.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "tests/game_characters/enemy_ai_fixture.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::EnemyAIFixture;

using EnemyAI = EnemyAIFixture;

struct DelayCase {
  const char* name;
  float enableDelay;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DelayCase.
void PrintTo(const DelayCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "enableDelay", c.enableDelay);
}

class EnemyAIDelay : public EnemyAIFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(EnemyAIDelay, StartsDecidingEnableDelayAfterTheFightStarts) {
  EnemyDefaultBehaviour asset;
  PlayerAI& brain = AddAI(asset);
  // The delay is set after AddAI has returned, so the test relies on it being read no earlier than
  // the fight message below.
  brain.enableDelay = GetParam().enableDelay;
  Bus().Publish(GameMessages::FightingStateChange{true});
  const float start = Now();
  ASSERT_TRUE(StepUntil([&] { return brain.IsRun(); }));
  EXPECT_GE(Now(), start + GetParam().enableDelay - 1e-4f);
  // The start is noticed only when a frame is stepped, so it may come up to one kFrame late: a
  // delay of 0.5 allows 0.5 to 0.5 + kFrame. The 1e-4 absorbs float rounding.
  EXPECT_LT(Now(), start + GetParam().enableDelay + kFrame + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Delays, EnemyAIDelay,
                         testing::Values(DelayCase{"default", 0.5f}, DelayCase{"none", 0.f},
                                         DelayCase{"long", 1.25f}),
                         test::ByName{});

TEST_F(EnemyAI, IsOffUntilAFightStarts) {
  EnemyDefaultBehaviour asset;
  AddAI(asset);
  RunFor(5.f);
  EXPECT_FALSE(ai->IsRun());
  EXPECT_TRUE(actions.empty());
}

TEST_F(EnemyAI, StopsAtOnceWhenTheFightStops) {
  EnemyDefaultBehaviour asset;
  AddAI(asset).EnableAI();
  RunFor(4.f);
  // Without an attack before the stop, the empty record at the end would prove nothing.
  ASSERT_GT(Count("attack"), 0);
  Bus().Publish(GameMessages::FightingStateChange{false});
  EXPECT_FALSE(ai->IsRun());
  actions.clear();
  RunFor(5.f);
  EXPECT_TRUE(actions.empty());
}

// The delayed start is not withdrawn: the behaviour then runs, its swings opening no window out of the fight.
TEST_F(EnemyAI, AFightStoppedWithinTheDelayStillStartsIt) {
  EnemyDefaultBehaviour asset;
  AddAI(asset);
  Bus().Publish(GameMessages::FightingStateChange{true});
  // The fight stops at 0.2 s and the check comes at 0.6 s, on either side of the 0.5 s that the
  // delay cases call the default.
  RunFor(0.2f);
  Bus().Publish(GameMessages::FightingStateChange{false});
  RunFor(0.4f);
  EXPECT_TRUE(ai->IsRun());
  RunFor(4.f);
  EXPECT_GT(Count("attack"), 0);
  EXPECT_EQ(Count("swing") + Count("rage swing"), 0);
}

TEST_F(EnemyAI, StopsWhenTheEnemyDies) {
  EnemyDefaultBehaviour asset;
  AddAI(asset).EnableAI();
  RunFor(1.f);
  // The hit is far above the enemy's health, so one message kills it. No frame runs before the
  // checks: the AI has to stop within the Publish call.
  Bus().Publish(test::EnemyHit(2e6f));
  ASSERT_FALSE(enemy->IsAlive());
  EXPECT_FALSE(ai->IsRun());
  actions.clear();
  RunFor(5.f);
  EXPECT_TRUE(actions.empty());
}

TEST_F(EnemyAI, CanBeStartedByName) {
  EnemyDefaultBehaviour asset;
  AddAI(asset);
  InvokeByName(*ai, PlayerAI::kEnableAIMethod, 0.25f);
  // The call is due at 0.25 s, so the AI is still off at 0.2 s and running at 0.3 s.
  RunFor(0.2f);
  EXPECT_FALSE(ai->IsRun());
  RunFor(0.1f);
  EXPECT_TRUE(ai->IsRun());
}

TEST_F(EnemyAI, PostsTheBehavioursAttacksAndBlocks) {
  EnemyGuardBehaviour asset;
  AddAI(asset);
  // The AI is never enabled here, so the single attack counted comes from this call. It also shows
  // that the running behaviour exists before EnableAI.
  ai->RunningBehaviour()->Attack();
  EXPECT_EQ(Count("attack"), 1);
  ai->RunningBehaviour()->Block(true);
  EXPECT_TRUE(enemy->InBlock());
  ai->RunningBehaviour()->Block(false);
  EXPECT_FALSE(enemy->InBlock());
}

TEST_F(EnemyAI, RunsItsOwnCopyAndLeavesTheAssetAlone) {
  EnemyDefaultBehaviour asset;
  AddAI(asset).EnableAI();
  RunFor(3.f);
  ASSERT_NE(ai->RunningBehaviour(), nullptr);
  EXPECT_NE(ai->RunningBehaviour(), &asset);
  EXPECT_EQ(ai->RunningBehaviour()->Controller(), enemy);
  // Running writes the controller and the next attack time into the copy. If they landed in the
  // asset, enemies sharing it would disturb each other.
  EXPECT_EQ(asset.Controller(), nullptr);
  EXPECT_EQ(asset.NextAttackTime(), 0.f);
  EXPECT_GT(Running<EnemyDefaultBehaviour>().NextAttackTime(), 0.f);
}

// An enemy never stays behind its guard without its AI, and a switched-off AI hears no fight starting.
TEST_F(EnemyAI, SwitchedOffItLowersTheGuardAndIgnoresTheFight) {
  EnemyGuardBehaviour asset;
  AddAI(asset).EnableAI();
  RunFor(1.f);
  ASSERT_TRUE(enemy->InBlock());
  ai->SetEnabled(false);
  EXPECT_FALSE(enemy->InBlock());
  EXPECT_EQ(actions.back().what, "unblock");

  // The AI was running when it was switched off, so a stop message is the telling one: had it
  // still been listening, IsRun would now be false.
  Bus().Publish(GameMessages::FightingStateChange{false});
  EXPECT_TRUE(ai->IsRun());
  ai->SetEnabled(true);
  // The run state outlived the switch-off, so one frame without a new EnableAI is enough to raise
  // the guard again.
  RunFrames(1);
  EXPECT_TRUE(enemy->InBlock());
}

TEST_F(EnemyAI, DestroyedItEndsTheBehaviour) {
  EnemyDefaultBehaviour asset;
  asset.attackChanceBase = 1.f;
  AddAI(asset).EnableAI();
  RunFor(1.f);
  scene.Destroy(*ai);
  // The frame lets a deferred destruction finish before the hit is published.
  RunFrames(1);
  Bus().Publish(test::EnemyHit(1.f));
  EXPECT_FALSE(enemy->NextAttackIsRage());
}

TEST_F(EnemyAI, WithoutABehaviourDecidesNothing) {
  // Added directly instead of through AddAI, which would supply a behaviour asset.
  ai = &enemy->GetObject().AddComponent<PlayerAI>();
  RunFrames(1);
  ai->EnableAI();
  RunFor(3.f);
  EXPECT_EQ(ai->RunningBehaviour(), nullptr);
  EXPECT_TRUE(actions.empty());
}

TEST(EnemyAIAlone, WithoutAControllerSaysSoAndDecidesNothing) {
  test::CapturedLog log;
  Scene scene;
  EnemyDefaultBehaviour asset;
  auto& brain = scene.CreateObject("Scarecrow").AddComponent<PlayerAI>();
  brain.enemyBehaviour = &asset;
  scene.RunFrame();
  brain.EnableAI();
  scene.RunFrame();
  // ElementsAre accepts exactly one error, so neither EnableAI nor the second frame may repeat the
  // complaint.
  EXPECT_THAT(log.At(log::Level::Error),
              ::testing::ElementsAre(::testing::HasSubstr("PlayerAI on \"Scarecrow\": no PlayerController")));
  EXPECT_EQ(brain.RunningBehaviour(), nullptr);
}

// Equal seeds make equal fights; the seed is what the decisions draw from.
TEST_F(EnemyAI, TheSeedDecidesTheRhythm) {
  EnemyDefaultBehaviour asset;
  AddAI(asset, 7).EnableAI();
  const float seven = Running<EnemyDefaultBehaviour>().NextAttackTime();
  // The mirror's first draw matches only while the attack interval is the first value the
  // behaviour draws from its seeded generator. An extra draw ahead of it would break this test.
  Random mirror(7);
  EXPECT_FLOAT_EQ(seven, initTime + 1.f + mirror.Range(asset.attackMinInterval, asset.attackMaxInterval));
}

const assets::ContentRegistry& Registry() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for every database made from it.
  static const assets::ContentRegistry registry = test::RegistryOf({RegisterCharactersContent});
  return registry;
}

TEST(EnemyAIContent, ReadsTheBehaviourByItsFileName) {
  test::TempDir dir;
  test::WriteContentFiles(dir.Path(), {{"enemy_behaviours/Sentinel.json",
                                        R"({"type": "EnemyGuardBehaviour", "blockDurationMin": 1.5})"},
                                       {"templates/Sentry.json",
                                        R"({"components": [{"type": "PlayerController", "isEnemy": true},
                           {"type": "PlayerAI", "enemyBehaviour": "Sentinel", "enableDelay": 0.75}]})"}});
  assets::ContentDatabase content(Registry(), dir.Path());
  Scene scene;
  Object& sentry = scene.Instantiate(content.Get<assets::TemplateAsset>("Sentry"));
  auto* brain = sentry.GetComponent<PlayerAI>();
  ASSERT_NE(brain, nullptr);
  // Loading shares the database's own behaviour object by address; the copy is made later, for
  // running.
  EXPECT_EQ(brain->enemyBehaviour, content.Get<EnemyBehaviourAsset>("Sentinel").behaviour.get());
  EXPECT_FLOAT_EQ(brain->enableDelay, 0.75f);
  // Unset, the controller is the one on the AI's object.
  EXPECT_EQ(brain->playerController, sentry.GetComponent<PlayerController>());
}

struct BadAIFieldCase {
  const char* name;
  // Raw JSON spliced into the component, so it must be a complete key and value such as
  // "enableDelay": -0.5.
  const char* field;
  const char* problem;
};
void PrintTo(const BadAIFieldCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "field", c.field, "problem", c.problem);
}

class BadAIField : public ::testing::TestWithParam<BadAIFieldCase> {};

TEST_P(BadAIField, IsReportedAtItsField) {
  test::TempDir dir;
  // Broken.json is written for every case though only the last one names it. Contains therefore
  // looks for the expected line among any others.
  test::WriteContentFiles(
      dir.Path(), {{"enemy_behaviours/Broken.json", R"({"type": "EnemyBerserkBehaviour"})"},
                   {"templates/Sentry.json",
                    std::string(R"({"components": [{"type": "PlayerAI", )") + GetParam().field + "}]}"}});
  EXPECT_THAT(test::LoadProblemLines(Registry(), dir.Path()),
              ::testing::Contains(::testing::HasSubstr(GetParam().problem)));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadAIField,
    ::testing::Values(
        BadAIFieldCase{"negative delay", R"("enableDelay": -0.5)",
                       "templates/Sentry.json: components[0].enableDelay: must not be negative"},
        BadAIFieldCase{"unknown behaviour", R"("enemyBehaviour": "Berserker")",
                       "templates/Sentry.json: components[0].enemyBehaviour"},
        BadAIFieldCase{"unreadable behaviour", R"("enemyBehaviour": "Broken")",
                       "components[0].enemyBehaviour: names a behaviour file that could not be read"}),
    test::ByName{});

}  // namespace
}  // namespace fl
