#include <gtest/gtest.h>

#include <optional>

#include "app/fight_dummy.hpp"
#include "app/game_session.hpp"
#include "app/paths.hpp"
#include "app/state_dump.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/scene/object.hpp"
#include "game/characters/player_controller.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

constexpr int kFramesPerSecond = 60;

// The shipped game with `--fight-dummy`, run without a window until the fight against the dummy has begun.
class FightDummyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.RunUntilGameplay(600));
    for (int frame = 0; frame < 2 * kFramesPerSecond && !Fighting(); ++frame) session_.GetScene().RunFrame();
    ASSERT_TRUE(Fighting());
  }

  PlayerController* Dummy() const {
    const FightDummy* tool = session_.GetScene().FindObjectOfType<FightDummy>();
    return tool ? tool->Dummy() : nullptr;
  }
  PlayerController* Player() const { return PlayerController::Player(); }
  bool Fighting() const { return Dummy() && Player() && Dummy()->IsFighting() && Player()->IsFighting(); }

  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) session_.GetScene().RunFrame();
  }
  // A key as the window reports it: down on this frame.
  void Key(Key key, InputEvent::Kind kind) { session_.Input().State().Queue({kind, 0.f, 0.f, key}); }
  // Space tapped as the player would, then `after` frames to let the swing play out.
  void Swing(int after) {
    Key(Key::Space, InputEvent::Kind::KeyDown);
    Frames(1);
    Key(Key::Space, InputEvent::Kind::KeyUp);
    Frames(after);
  }

  test::TempDir temp_;
  mutable GameSession session_{ResolveContentDir(std::nullopt), temp_.Path(), std::nullopt,
                               SceneOptions{true}};
};

TEST_F(FightDummyTest, TheDumpListsThePlayerAndTheDummyFromTheEnemyTemplateFacingEachOther) {
  const auto dump = DumpState(session_.GetScene(), session_.Preferences(), session_.Input().State());
  const auto& characters = dump["characters"];
  ASSERT_EQ(characters.size(), 2u);
  EXPECT_EQ(characters[0]["isEnemy"], false);
  EXPECT_EQ(characters[1]["name"], FightDummy::kDummyName);
  EXPECT_EQ(characters[1]["isEnemy"], true);
  EXPECT_EQ(characters[1]["health"], characters[1]["startHealth"]);
  // The approach stopped in front of the player, close enough to hit.
  const float apart = Dummy()->GetTransform().Position().z - Player()->GetTransform().Position().z;
  EXPECT_GT(apart, 0.f);
  EXPECT_LE(apart, FightDummy::kFightingDistance);
  EXPECT_EQ(PlayerController::Enemy(), Dummy());
}

TEST_F(FightDummyTest, ASwingOfThePlayersFistsHitsTheDummyOnceForTheFistsDamage) {
  const float before = Dummy()->Health();
  Swing(kFramesPerSecond);
  // One hit of bare fists: d + d × strength / 10 with d = 10.
  const float hit = FightDummy::kFistDamage + FightDummy::kFistDamage * Player()->DamageStrength() / 10.f;
  EXPECT_FLOAT_EQ(Dummy()->Health(), before - hit);
}

TEST_F(FightDummyTest, EnoughSwingsKillTheDummyAndItFallsAsARagdoll) {
  for (int swing = 0; swing < 40 && Dummy()->IsAlive(); ++swing) Swing(kFramesPerSecond * 3 / 4);
  ASSERT_FALSE(Dummy()->IsAlive());
  ASSERT_NE(Dummy()->Ragdoll(), nullptr);
  EXPECT_EQ(Dummy()->Ragdoll()->GetMode(), RagdollPuppet::Mode::Dead);
  EXPECT_TRUE(Player()->IsAlive());
  // Dead, it stops swinging: the player takes nothing more.
  const float health = Player()->Health();
  Frames(3 * kFramesPerSecond);
  EXPECT_FLOAT_EQ(Player()->Health(), health);
}

struct GuardCase {
  const char* name;
  bool holdBlock;
  bool hurt;
};
void PrintTo(const GuardCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "holdBlock", c.holdBlock, "hurt", c.hurt);
}

class FightDummySwings : public FightDummyTest, public testing::WithParamInterface<GuardCase> {};

TEST_P(FightDummySwings, WithinTwoSecondsAndHurtThePlayerUnlessItBlocks) {
  if (GetParam().holdBlock) Key(Key::Shift, InputEvent::Kind::KeyDown);
  const float before = Player()->Health();
  Frames(FightDummy::kAttackInterval * kFramesPerSecond + kFramesPerSecond / 2);
  // An enemy's fists add one to its strength.
  const float hit =
      FightDummy::kFistDamage + FightDummy::kFistDamage * (Dummy()->DamageStrength() + 1.f) / 10.f;
  EXPECT_FLOAT_EQ(Player()->Health(), GetParam().hurt ? before - hit : before);
}

INSTANTIATE_TEST_SUITE_P(Guards, FightDummySwings,
                         testing::Values(GuardCase{"open guard", false, true},
                                         GuardCase{"shift held", true, false}),
                         test::ByName{});

TEST(FightDummyOff, WithoutTheOptionThePlayerStandsAlone) {
  test::TempDir temp;
  GameSession session(ResolveContentDir(std::nullopt), temp.Path(), std::nullopt);
  ASSERT_TRUE(session.RunUntilGameplay(600));
  for (int frame = 0; frame < 60; ++frame) session.GetScene().RunFrame();
  EXPECT_EQ(session.GetScene().FindObjectOfType<FightDummy>(), nullptr);
  EXPECT_EQ(
      DumpState(session.GetScene(), session.Preferences(), session.Input().State())["characters"].size(), 1u);
}

}  // namespace
}  // namespace fl::app
