#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/fight_dummy.hpp"
#include "app/game_session.hpp"
#include "app/paths.hpp"
#include "app/state_dump.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/scene/object.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_ai.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/enemy_data.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/level_stages.hpp"
#include "game/merge/item_craft.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kScreenHeight = 960.f;
// Level 0 starts with a stone, a wood and a stone on the field; wood on stone makes the stone hammer.
constexpr const char* kHammer = "Stone Hammer";
constexpr float kHammerDamage = 11.f;
constexpr float kFistDamage = 10.f;
constexpr float kPistolDamage = 7.f;
constexpr int kPistolShots = 6;
// The AI draws its seed from the engine's generator, seeded here so every run fights the same fight.
constexpr std::uint32_t kSeed = 1;
// Longer than the dummy's first decision can take: half a second after the fight starts, then a pause of
// at most its behaviour's longest interval plus one second.
constexpr int kFirstSwingFrames = 4 * kFramesPerSecond;

SceneOptions DummyOptions() {
  SceneOptions options;
  options.fightDummy = true;
  return options;
}

// The shipped game with the fight tool (`--fight-dummy` by default), run without a window until the enemy
// stands in front of the player, waiting for the player to take a weapon from the field.
class FightDummyTest : public testing::Test {
 protected:
  explicit FightDummyTest(SceneOptions options = DummyOptions())
      : session_(ResolveContentDir(std::nullopt), temp_.Path(), std::nullopt, std::move(options)) {}

  void SetUp() override {
    GlobalRandom().Seed(kSeed);
    ASSERT_TRUE(session_.RunUntilGameplay(600));
    for (int frame = 0; frame < 3 * kFramesPerSecond && !Arrived(); ++frame) session_.GetScene().RunFrame();
    ASSERT_TRUE(Arrived());
    // No critical attacks, so every hit's amount is known whatever the random generator drew before.
    Player()->criticalChance = 0.f;
    Dummy()->criticalChance = 0.f;
  }

  PlayerController* Dummy() const {
    const FightDummy* tool = session_.GetScene().FindObjectOfType<FightDummy>();
    return tool ? tool->Dummy() : nullptr;
  }
  PlayerController* Player() const { return PlayerController::Player(); }
  float Apart() const { return Dummy()->GetTransform().Position().z - Player()->GetTransform().Position().z; }
  bool Arrived() const { return Dummy() && Player() && Apart() <= FightDummy::kFightingDistance; }
  bool Fighting() const { return Dummy()->IsFighting() && Player()->IsFighting(); }

  nlohmann::ordered_json Dump() const {
    return DumpState(session_.GetScene(), session_.Preferences(), session_.Input().State());
  }
  // The weapons the dump lists for the character at `index` (0 the player, 1 the dummy).
  nlohmann::ordered_json Held(int index) const { return Dump()["characters"][index]["weapons"]; }

  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) session_.GetScene().RunFrame();
  }
  void Queue(InputEvent::Kind kind, glm::vec2 at) { session_.Input().State().Queue({kind, at.x, at.y}); }
  // A finger pressed on `from`, moved over a third of a second and lifted on `to` (screen pixels from the
  // bottom left, as input events and the dump count them), then half a second for the field to settle.
  void Drag(glm::vec2 from, glm::vec2 to) {
    constexpr int kSteps = 20;
    Queue(InputEvent::Kind::PointerDown, from);
    Frames(1);
    for (int step = 1; step <= kSteps; ++step) {
      Queue(InputEvent::Kind::PointerMove, from + (to - from) * (static_cast<float>(step) / kSteps));
      Frames(1);
    }
    Queue(InputEvent::Kind::PointerUp, to);
    Frames(kFramesPerSecond / 2);
  }
  // Where the first tile holding `kind` shows on the screen; nullopt when none does.
  std::optional<glm::vec2> TileWith(const std::string& kind) const {
    const auto dump = Dump();
    for (const auto& tile : dump["mergeField"]["tiles"]) {
      if (tile["item"].is_null() || tile["item"]["kind"] != kind) continue;
      return glm::vec2(tile["screen"][0].get<float>(), tile["screen"][1].get<float>());
    }
    return std::nullopt;
  }
  // Merges the stone hammer on the field and drags it up onto the character, as a player arms the fighter.
  void ArmThePlayerWithAHammer() {
    const auto wood = TileWith("Wood");
    const auto stone = TileWith("Stone");
    ASSERT_TRUE(wood && stone) << Dump()["mergeField"].dump(2);
    Drag(*wood, *stone);
    const auto hammer = TileWith(kHammer);
    ASSERT_TRUE(hammer) << Dump()["mergeField"].dump(2);
    // Released high above the field, where the character stands.
    Drag(*hammer, {hammer->x, kScreenHeight * 0.8f});
  }
  // An item of `kind` dropped on the character, as the field does with one dragged up from a tile.
  void DropOnTheCharacter(const std::string& kind) {
    const auto& content = session_.GetScene().Systems().Resolve<assets::ContentDatabase>();
    Object& item = session_.GetScene().Instantiate(*content.Get<ItemObject>(kind).itemTemplate);
    GameLevel::Of(session_.GetScene())
        ->MessagesBus()
        .Publish(GameMessages::PlayerEquipItemRequest{item.GetComponent<ItemCraft>()});
    Frames(kFramesPerSecond / 2);
  }
  // Key tapped as the player would, then `after` frames to let the move play out.
  void Tap(Key key, int after) {
    session_.Input().State().Queue({InputEvent::Kind::KeyDown, 0.f, 0.f, key});
    Frames(1);
    session_.Input().State().Queue({InputEvent::Kind::KeyUp, 0.f, 0.f, key});
    Frames(after);
  }

  test::TempDir temp_;
  mutable GameSession session_;
};

TEST_F(FightDummyTest, TheDummyFromTheEnemyTemplateWaitsWithItsFistsUntilThePlayerHasAWeapon) {
  const auto characters = Dump()["characters"];
  ASSERT_EQ(characters.size(), 2u);
  EXPECT_EQ(characters[0]["isEnemy"], false);
  EXPECT_EQ(characters[1]["name"], FightDummy::kDummyName);
  EXPECT_EQ(characters[1]["isEnemy"], true);
  EXPECT_EQ(PlayerController::Enemy(), Dummy());
  // The approach stopped in front of the player.
  EXPECT_GT(Apart(), 0.f);
  EXPECT_EQ(characters[0]["weapons"], nlohmann::ordered_json::array());
  ASSERT_EQ(characters[1]["weapons"].size(), 1u);
  EXPECT_EQ(characters[1]["weapons"][0]["item"], "Fists");
  EXPECT_EQ(characters[1]["weapons"][0]["weaponType"], 0);
  // Nobody fights, and the dummy does not swing, while the merge phase lasts.
  const float health = Player()->Health();
  Frames(2 * kFirstSwingFrames);
  EXPECT_FALSE(Dummy()->IsFighting());
  EXPECT_FALSE(Player()->IsFighting());
  EXPECT_FLOAT_EQ(Player()->Health(), health);
}

TEST_F(FightDummyTest, DraggingAWeaponFromTheFieldOntoTheCharacterPutsItInTheHandAndStartsTheFight) {
  ArmThePlayerWithAHammer();
  EXPECT_TRUE(Fighting());
  const auto held = Held(0);
  ASSERT_EQ(held.size(), 1u) << held.dump(2);
  EXPECT_EQ(held[0]["item"], kHammer);
  EXPECT_EQ(held[0]["weaponType"], 1);
  EXPECT_EQ(held[0]["shieldHealth"], nullptr);
  EXPECT_FALSE(TileWith(kHammer)) << "the hammer left the field";
}

TEST_F(FightDummyTest, ASwingOfTheHammerHitsTheDummyOnceForTheHammersDamage) {
  ArmThePlayerWithAHammer();
  const float before = Dummy()->Health();
  Tap(Key::Space, kFramesPerSecond);
  // One melee hit: d + d × strength / 10.
  const float hit = kHammerDamage + kHammerDamage * Player()->DamageStrength() / 10.f;
  EXPECT_FLOAT_EQ(Dummy()->Health(), before - hit);
}

TEST_F(FightDummyTest, EnoughSwingsKillTheDummyAndItFallsAsARagdoll) {
  ArmThePlayerWithAHammer();
  for (int swing = 0; swing < 40 && Dummy()->IsAlive(); ++swing) Tap(Key::Space, kFramesPerSecond * 3 / 4);
  ASSERT_FALSE(Dummy()->IsAlive());
  ASSERT_NE(Dummy()->Ragdoll(), nullptr);
  EXPECT_EQ(Dummy()->Ragdoll()->GetMode(), RagdollPuppet::Mode::Dead);
  EXPECT_TRUE(Player()->IsAlive());
  // Dead, it stops swinging: the player takes nothing more.
  const float health = Player()->Health();
  Frames(3 * kFramesPerSecond);
  EXPECT_FLOAT_EQ(Player()->Health(), health);
}

TEST_F(FightDummyTest, PistolShotsHitTheDummyUntilTheMagazineIsEmptyAndThenItReloads) {
  DropOnTheCharacter("Pistol");
  ASSERT_TRUE(Fighting());
  const float before = Dummy()->Health();
  // A tap may find the player still reeling from the dummy's fists; it shoots on the next one.
  for (int tap = 0; tap < 4 * kPistolShots && Held(0)[0]["reloading"] == false; ++tap) {
    Tap(Key::Space, kFramesPerSecond / 2);
  }
  ASSERT_EQ(Held(0)[0]["reloading"], true);
  EXPECT_EQ(Held(0)[0]["ammoUsed"], kPistolShots);
  // Every bullet flew from the muzzle to the dummy: (d + d × strength / 10) each.
  const float shotDamage = kPistolDamage + kPistolDamage * Player()->DamageStrength() / 10.f;
  EXPECT_FLOAT_EQ(Dummy()->Health(), before - kPistolShots * shotDamage);
  Frames(3 * kFramesPerSecond);
  EXPECT_EQ(Held(0)[0]["reloading"], false);
  EXPECT_EQ(Held(0)[0]["ammoUsed"], 0);
}

TEST_F(FightDummyTest, TheFlamethrowersBurstsBurnTheDummyUntilItsTanksAreEmpty) {
  DropOnTheCharacter("Flamethrower");
  ASSERT_TRUE(Fighting());
  const float before = Dummy()->Health();
  for (int tap = 0; tap < 12 && Held(0)[0]["reloading"] == false; ++tap)
    Tap(Key::Space, kFramesPerSecond / 2);
  ASSERT_EQ(Held(0)[0]["reloading"], true);
  EXPECT_EQ(Held(0)[0]["ammoUsed"], Held(0)[0]["baseAmmo"]);
  Frames(kFramesPerSecond / 2);
  EXPECT_LT(Dummy()->Health(), before) << "the flames reached it";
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

TEST_P(FightDummySwings, ItsAISwingsItsFistsSoonAfterTheFightStartsAndHurtsThePlayerUnlessItBlocks) {
  ArmThePlayerWithAHammer();
  if (GetParam().holdBlock) session_.Input().State().Queue({InputEvent::Kind::KeyDown, 0.f, 0.f, Key::Shift});
  const float before = Player()->Health();
  Frames(kFirstSwingFrames);
  // Whole hits of its bare fists; an enemy's melee weapon adds one to its strength.
  const float hit = kFistDamage + kFistDamage * (Dummy()->DamageStrength() + 1.f) / 10.f;
  const float lost = before - Player()->Health();
  if (GetParam().hurt) {
    const float hits = std::round(lost / hit);
    EXPECT_GE(hits, 1.f);
    EXPECT_FLOAT_EQ(lost, hits * hit);
  } else {
    EXPECT_FLOAT_EQ(lost, 0.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Guards, FightDummySwings,
                         testing::Values(GuardCase{"open guard", false, true},
                                         GuardCase{"shift held", true, false}),
                         test::ByName{});

// `--fight-enemy "Brute Boss" --behaviour Guard`: the boss built through the game's enemy builder from the
// first fight's own data, fighting as a guard.
class FightEnemyTest : public FightDummyTest {
 protected:
  FightEnemyTest() : FightDummyTest(GuardingBoss()) {}

  static SceneOptions GuardingBoss() {
    SceneOptions options;
    options.fightEnemy = FightEnemyChoice{"Brute Boss", "Guard"};
    return options;
  }
  const EnemyStageProcessor::State& Fight() const {
    return *session_.GetScene().FindObjectOfType<EnemyStageProcessor>()->CurrentState();
  }
};

TEST_F(FightEnemyTest, TheChosenTemplateIsBuiltFromTheFightsDataAndRunsTheChosenBehaviour) {
  const auto characters = Dump()["characters"];
  ASSERT_EQ(characters.size(), 2u);
  EXPECT_EQ(characters[1]["name"], "Brute Boss");
  EXPECT_EQ(PlayerController::Enemy(), Dummy());
  // Level 0's first fight names no weapon: the boss's own fists, and the fight's health.
  ASSERT_EQ(characters[1]["weapons"].size(), 1u);
  EXPECT_EQ(characters[1]["weapons"][0]["item"], "Fists");
  EXPECT_FLOAT_EQ(Dummy()->Health(), Fight().stage->Data->health);
  const PlayerAI* ai = Dummy()->GetComponent<PlayerAI>();
  ASSERT_NE(ai, nullptr);
  ASSERT_NE(ai->RunningBehaviour(), nullptr);
  EXPECT_EQ(ai->RunningBehaviour()->TypeName(), "EnemyGuardBehaviour");
  // A real enemy, not the dummy: it lunges and is knocked back as its template says.
  EXPECT_GT(Dummy()->attackMoveMaxDistance, 0.f);
}

TEST_F(FightEnemyTest, TheGuardTakesThePlayersSwingsOnItsGuard) {
  ArmThePlayerWithAHammer();
  int blocked = 0;
  for (int swing = 0; swing < 8 && Dummy()->IsAlive(); ++swing) {
    const bool guarded = Dummy()->InBlock();
    const float before = Dummy()->Health();
    Tap(Key::Space, kFramesPerSecond);
    if (guarded && Dummy()->Health() == before) ++blocked;
  }
  EXPECT_GE(blocked, 2);
}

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
