/*
 * Tests the health bars from the moment a character is announced until its bar is removed. Most
 * tests spawn characters in a shared scene, publish the messages that the game would send, run
 * frames and read the bar found through its target. They cover the number, the two fills, the fade
 * after a death, the position over the head, the display beside the bar and the ammunition of the
 * player's weapon. Timings are counted in frames at 60 a second, so 0.5 s is 30 frames. The last
 * test loads a broken template from disk instead of using the scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/templates.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_content.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/merge/item_craft.hpp"
#include "game/ui/game_ui_content.hpp"
#include "game/ui/health_bar.hpp"
#include "game/ui/health_bar_feedback.hpp"
#include "game/ui/ui_service.hpp"
#include "tests/game_ui/ui_scene.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {
namespace {

constexpr const char* kBarsRoot = "Ui Container/Health Bars";

// The shipped UI with a main camera and fighting characters: the player announces itself when it starts,
// enemies are announced as their builder does.
class HealthBarScene : public UiScene {
 protected:
  explicit HealthBarScene(int width = 540, int height = 960) : UiScene(2, width, height) {
    Object& cameraObject = scene_.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    camera_ = &cameraObject.AddComponent<Camera>();
    // The camera gets the same size as the UI, so that its screen points and the canvas rectangles
    // are in the same pixels when the follow test compares them.
    camera_->SetScreenSize(width, height);
    cameraObject.GetTransform().SetPosition({0.f, 1.5f, -8.f});
  }

  // The object stays inactive until the controller's fields are set, so that it does not become
  // active with the default side or health. The frame at the end lets the player announce itself
  // and the new bar settle before the caller looks for it.
  PlayerController& Spawn(bool isEnemy, float startHealth = 100.f) {
    Object& object = scene_.CreateObject(isEnemy ? "Enemy" : "Player");
    object.SetActive(false);
    auto& controller = object.AddComponent<PlayerController>();
    controller.isEnemy = isEnemy;
    controller.startHealth = startHealth;
    object.SetActive(true);
    if (isEnemy) Bus().Publish(GameMessages::CharacterSpawned{&controller});
    RunFrames(1);
    return controller;
  }

  // Reads the children of the bars' root afresh on each call, so a bar that has been removed is no
  // longer listed. Children without a HealthBar are skipped.
  std::vector<HealthBar*> Bars() {
    std::vector<HealthBar*> bars;
    for (Transform* child : At(kBarsRoot).GetTransform().Children()) {
      if (auto* bar = child->GetObject().GetComponent<HealthBar>()) bars.push_back(bar);
    }
    return bars;
  }
  // Returns null when no bar has this character as its target. Callers that go on to use the bar
  // rely on Spawn having run first.
  HealthBar* BarOf(const PlayerController& character) {
    for (HealthBar* bar : Bars()) {
      if (bar->Target() == &character) return bar;
    }
    return nullptr;
  }
  // Publishes only the message and leaves the controller's own health as it was. The fill is
  // current / start, so 25 of 50 gives 0.5.
  void Health(PlayerController& character, float current, float start = 100.f) {
    Bus().Publish(CharacterHealthChanged{&character, start, current});
  }
  // The fighting state is published before the damage, so the hit arrives during a fight. The
  // damage carries amounts but no target here, so the tests that use this have a single enemy. The
  // clamped amount is exactly the health that is left, while the raw amount is far above it.
  void Kill(PlayerController& enemy) {
    Bus().Publish(GameMessages::FightingStateChange{true});
    EnemyDamage damage;
    damage.amount = 1000.f;
    damage.clampedAmount = enemy.Health();
    Bus().Publish(damage);
  }

  Camera* camera_ = nullptr;
};

// The number under the bar.
struct NumberCase {
  const char* name;
  float health;
  const char* shown;
};
void PrintTo(const NumberCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "health", c.health, "shown", c.shown);
}

class HealthNumberTest : public ::testing::TestWithParam<NumberCase> {};

// HealthText is static, so this needs neither a scene nor a bar.
TEST_P(HealthNumberTest, TheNumberIsTheHealthRoundedUpAndNeverBelowZero) {
  EXPECT_EQ(HealthBar::HealthText(GetParam().health), GetParam().shown);
}

// Rounding up keeps a living character from showing 0: 0.01 becomes 1. The last case is beyond the
// range of an int and must stop at its largest value instead of overflowing.
INSTANTIATE_TEST_SUITE_P(Numbers, HealthNumberTest,
                         ::testing::Values(NumberCase{"whole", 100.f, "100"},
                                           NumberCase{"fraction rounds up", 37.2f, "38"},
                                           NumberCase{"just above a whole", 36.001f, "37"},
                                           NumberCase{"a sliver left", 0.01f, "1"},
                                           NumberCase{"zero", 0.f, "0"}, NumberCase{"below zero", -5.f, "0"},
                                           NumberCase{"beyond an int", 1e12f, "2147483647"}),
                         ByName{});

// The fill and the trailing fill, frame by frame, for a sequence of health changes (delay and duration of the
// trailing fill 0.5 s each, 30 frames).
struct FillStep {
  int frame;  // frames after the first change at which this change arrives (-1: none)
  float health;
};
// frame counts the frames already run, so a change at frame 0 is first visible to a check at frame
// 1. The trailing fill has a range because in the middle of its move only the bounds are of
// interest; equal bounds ask for an exact value.
struct FillCheck {
  int frame;
  float fill;
  float softMin;
  float softMax;
};
struct FillCase {
  const char* name;
  std::vector<FillStep> changes;
  std::vector<FillCheck> checks;
};
void PrintTo(const FillCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "changes", c.changes.size(), "checks", c.checks.size());
}

class HealthFillTest : public HealthBarScene, public ::testing::WithParamInterface<FillCase> {};

TEST_P(HealthFillTest, TheTrailingFillWaitsOnlyWhenTheHealthWentDown) {
  PlayerController& player = Spawn(false);
  HealthBar* bar = BarOf(player);
  ASSERT_NE(bar, nullptr);
  // The delay and duration are set before the first change, so the frame numbers in the cases do
  // not depend on the values in the template.
  bar->softProgressDelay = 0.5f;
  bar->softProgressDuration = 0.5f;
  std::size_t nextChange = 0;
  std::size_t nextCheck = 0;
  const FillCase& c = GetParam();
  // The loop ends only when the last check has been made. Checks must therefore be in ascending
  // order and start at frame 1 or later, or the loop would never finish. Changes must be in
  // ascending order too, since one that is out of order would block those after it.
  for (int frame = 0; nextCheck < c.checks.size(); ++frame) {
    // Changes go out before the frame runs, and several may share a frame. A change at frame 20 is
    // thus seen for the first time by a check at frame 21.
    while (nextChange < c.changes.size() && c.changes[nextChange].frame == frame) {
      Health(player, c.changes[nextChange].health);
      ++nextChange;
    }
    RunFrames(1);
    while (nextCheck < c.checks.size() && c.checks[nextCheck].frame == frame + 1) {
      const FillCheck& check = c.checks[nextCheck];
      EXPECT_FLOAT_EQ(bar->image->FillAmount(), check.fill) << "frame " << check.frame;
      // The small margin absorbs float error, so that cases with equal bounds can still pass.
      EXPECT_GE(bar->softImage->FillAmount(), check.softMin - 1e-5f) << "frame " << check.frame;
      EXPECT_LE(bar->softImage->FillAmount(), check.softMax + 1e-5f) << "frame " << check.frame;
      ++nextCheck;
    }
  }
}

// After a hit at frame 0 the trailing fill waits 30 frames and then moves for 30: still full at
// 29, under way at 45, done by 62. A second hit at frame 20 moves the same points to 49, 65 and
// 82. A heal above the trailing fill has no wait, so after the change at frame 80 it is already
// moving at 83 and has arrived by 112.
INSTANTIATE_TEST_SUITE_P(
    Fills, HealthFillTest,
    ::testing::Values(
        FillCase{
            "a hit waits then catches up",
            {{0, 60.f}},
            {{1, 0.6f, 1.f, 1.f}, {29, 0.6f, 1.f, 1.f}, {45, 0.6f, 0.61f, 0.99f}, {62, 0.6f, 0.6f, 0.6f}}},
        FillCase{"a heal moves at once",
                 {{0, 40.f}, {80, 80.f}},
                 {{79, 0.4f, 0.4f, 0.4f}, {83, 0.8f, 0.41f, 0.79f}, {112, 0.8f, 0.8f, 0.8f}}},
        FillCase{
            "a second hit starts the wait over",
            {{0, 60.f}, {20, 50.f}},
            {{21, 0.5f, 1.f, 1.f}, {49, 0.5f, 1.f, 1.f}, {65, 0.5f, 0.51f, 0.99f}, {82, 0.5f, 0.5f, 0.5f}}},
        // Still above the trailing fill, which has not moved yet: the trailing fill waits again.
        FillCase{"a heal during the wait waits too",
                 {{0, 40.f}, {10, 90.f}},
                 {{11, 0.9f, 1.f, 1.f}, {39, 0.9f, 1.f, 1.f}, {72, 0.9f, 0.9f, 0.9f}}},
        FillCase{"death empties both", {{0, 0.f}}, {{1, 0.f, 1.f, 1.f}, {62, 0.f, 0.f, 0.f}}}),
    ByName{});

class HealthBarTest : public HealthBarScene {};

// Start health of 120 and 80 shows that a full bar is relative to the character's own start health
// and not to a fixed 100.
TEST_F(HealthBarTest, EverySpawnedCharacterGetsAFullBar) {
  PlayerController& player = Spawn(false, 120.f);
  PlayerController& enemy = Spawn(true, 80.f);
  ASSERT_EQ(Bars().size(), 2u);
  for (PlayerController* character : {&player, &enemy}) {
    HealthBar* bar = BarOf(*character);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->image->FillAmount(), 1.f);
    EXPECT_FLOAT_EQ(bar->softImage->FillAmount(), 1.f);
    EXPECT_EQ(bar->text->Text(), HealthBar::HealthText(character->StartHealth()));
  }
}

TEST_F(HealthBarTest, ABarHearsOnlyItsOwnCharacter) {
  PlayerController& player = Spawn(false);
  PlayerController& enemy = Spawn(true);
  Health(enemy, 37.2f);
  EXPECT_EQ(BarOf(enemy)->text->Text(), "38");
  EXPECT_EQ(BarOf(player)->text->Text(), "100");
  EXPECT_FLOAT_EQ(BarOf(player)->image->FillAmount(), 1.f);
}

TEST_F(HealthBarTest, ASecondInitializationLogsAndRebinds) {
  PlayerController& player = Spawn(false);
  PlayerController& enemy = Spawn(true, 50.f);
  HealthBar* bar = BarOf(player);
  // The capture begins after both spawns, so the log it holds comes from the second initialization
  // alone.
  CapturedLog log;
  bar->Initialize(enemy);
  EXPECT_EQ(log.At(log::Level::Error), std::vector<std::string>{HealthBar::kDoubleInitialization});
  EXPECT_EQ(bar->Target(), &enemy);
  EXPECT_EQ(bar->text->Text(), "50");
  // The old target's message must leave the text alone, which shows that the bar has let go of it
  // and not merely added a second target.
  Health(player, 10.f);
  EXPECT_EQ(bar->text->Text(), "50");
  Health(enemy, 25.f, 50.f);
  EXPECT_FLOAT_EQ(bar->image->FillAmount(), 0.5f);
}

TEST_F(HealthBarTest, TheFirstInitializationLogsNothing) {
  CapturedLog log;
  Spawn(false);
  EXPECT_TRUE(log.At(log::Level::Error).empty());
}

TEST_F(HealthBarTest, ABarTemplateWithoutABarIsRefusedByName) {
  auto& service = ComponentAt<UiService>("UI Service");
  const FunctionTemplate plain(
      [](Scene& scene, Transform* parent) -> Object& { return scene.CreateObject("Plain Panel", parent); });
  // The service keeps a pointer to this local template, so the template has to stay alive while
  // the message is handled.
  service.healthBarTemplate = &plain;
  Object& object = scene_.CreateObject("Enemy");
  auto& enemy = object.AddComponent<PlayerController>();
  enemy.isEnemy = true;
  // The bar is built while the message is being published, so the exception comes out of Publish
  // itself. The error names the object that the template made, \"Plain Panel\", which tells the
  // reader which template to mend.
  try {
    Bus().Publish(GameMessages::CharacterSpawned{&enemy});
    FAIL() << "a template without a bar was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(),
                 "UiService: the health bar template \"Plain Panel\" has no HealthBar component");
  }
  RunFrames(1);
  EXPECT_TRUE(Bars().empty());
}

// When a bar goes: after a 0.5 s wait and a 0.5 s fade once its enemy is dead or its character is gone.
struct GoneCase {
  const char* name;
  bool isEnemy;
  bool destroy;  // the character is destroyed rather than killed
  bool barGoes;
};
void PrintTo(const GoneCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "isEnemy", c.isEnemy, "destroy", c.destroy, "barGoes", c.barGoes);
}

class HealthBarGoneTest : public HealthBarScene, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(HealthBarGoneTest, TheBarFadesAndGoesOnlyWhenItsEnemyDiesOrItsCharacterIsGone) {
  const GoneCase& c = GetParam();
  PlayerController& character = Spawn(c.isEnemy);
  HealthBar* bar = BarOf(character);
  // The group is kept so that its alpha can be read during the fade. After the last frames the bar
  // may be gone, so only Bars() is asked then and neither pointer is used.
  CanvasGroup* group = bar->group;
  if (c.destroy) {
    scene_.Destroy(character.GetObject());
  } else if (c.isEnemy) {
    Kill(character);
  } else {
    // A player at zero health is not treated as a dead target, so its bar has to outlast the whole
    // timeline below.
    Health(character, 0.f);
  }
  // A destroyed character is gone at the end of the frame, so its bar sees it one frame later.
  RunFrames(2);
  EXPECT_EQ(bar->TargetIsDead(), c.barGoes);
  // This makes 29 frames since the event, still inside the 30 of the wait, so the bar must be
  // fully opaque in each case.
  RunFrames(27);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  // At frame 45 the fade is about half done. Strict bounds on both sides show that the bar neither
  // vanishes at once nor is still waiting.
  RunFrames(16);
  if (c.barGoes) {
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);
  } else {
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
  }
  // The total is now 65 frames. Wait and fade take 60, and the rest covers the later notice of a
  // destroyed character.
  RunFrames(20);
  EXPECT_EQ(Bars().empty(), c.barGoes);
}

INSTANTIATE_TEST_SUITE_P(Characters, HealthBarGoneTest,
                         ::testing::Values(GoneCase{"enemy killed", true, false, true},
                                           GoneCase{"enemy destroyed", true, true, true},
                                           GoneCase{"player at zero stays", false, false, false},
                                           GoneCase{"player destroyed", false, true, true}),
                         ByName{});

TEST_F(HealthBarTest, ABarDisabledWithADeadEnemyGoesAtOnce) {
  PlayerController& enemy = Spawn(true);
  PlayerController& player = Spawn(false);
  Kill(enemy);
  // The root is disabled before the bar has had a frame to fade. Only one frame passes until it is
  // enabled again, far fewer than the 60 of the normal wait and fade, so the removal must come
  // from the disabling.
  At(kBarsRoot).SetActive(false);
  RunFrames(1);
  At(kBarsRoot).SetActive(true);
  ASSERT_EQ(Bars().size(), 1u);
  EXPECT_EQ(Bars().front()->Target(), &player);
}

// The bar's pivot sits where the head (plus the bar's offset) appears on screen, whatever the screen.
struct FollowCase {
  const char* name;
  int width;
  int height;
};
void PrintTo(const FollowCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "width", c.width, "height", c.height);
}

class HealthBarFollowTest : public HealthBarScene, public ::testing::WithParamInterface<FollowCase> {
 protected:
  HealthBarFollowTest() : HealthBarScene(GetParam().width, GetParam().height) {}

  // Converts the bar's rectangle to screen pixels and then takes the pivot as a fraction of it. A
  // rectangle at x 100 with width 80 and pivot 0.5 gives 140.
  glm::vec2 PivotOnScreen(const HealthBar& bar) {
    const Rect rect = canvas_->ToScreen(bar.rect->CanvasRect());
    return {rect.x + rect.width * bar.rect->pivot.x, rect.y + rect.height * bar.rect->pivot.y};
  }
};

TEST_P(HealthBarFollowTest, TheBarFollowsTheHead) {
  PlayerController& player = Spawn(false);
  Object& head = scene_.CreateObject("Head");
  head.GetTransform().SetParent(&player.GetTransform());
  player.head = &head.GetTransform();
  HealthBar* bar = BarOf(player);
  // The same bar is checked at three places in turn, which differ in height, side and depth, so a
  // bar placed only once would fail at the second.
  for (const glm::vec3& at :
       {glm::vec3(0.f, 1.8f, 0.f), glm::vec3(1.2f, 2.2f, 1.f), glm::vec3(-1.f, 0.5f, 3.f)}) {
    head.GetTransform().SetPosition(at);
    RunFrames(1);
    const glm::vec3 screen = camera_->WorldToScreenPoint(at + bar->offset);
    // A positive z means that the point lies in front of the camera; without that the projected x
    // and y would be no sound reference for the bar.
    ASSERT_GT(screen.z, 0.f);
    const glm::vec2 pivot = PivotOnScreen(*bar);
    EXPECT_NEAR(pivot.x, screen.x, 0.01f) << at.x << "," << at.y << "," << at.z;
    EXPECT_NEAR(pivot.y, screen.y, 0.01f) << at.x << "," << at.y << "," << at.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HealthBarFollowTest,
                         ::testing::Values(FollowCase{"reference", 540, 960},
                                           FollowCase{"tallPhone", 1080, 2340},
                                           FollowCase{"smallPhone", 360, 640}),
                         ByName{});

// The display over the bar shows when its character stops walking and hides when an enemy dies or the level
// ends.
class HealthBarDisplayTest : public HealthBarScene {
 protected:
  // Assumes that the character already has a bar with a feedback component; neither pointer is
  // checked here.
  HealthBarFeedback& DisplayOf(const PlayerController& character) {
    return *BarOf(character)->GetComponent<HealthBarFeedback>();
  }
  // Walks the children directly, so the display is found while it is inactive, as it is before the
  // character first stops. Throwing gives a clear failure where a reference could not be returned.
  Object& Display(const PlayerController& character) {
    for (Transform* child : BarOf(character)->GetTransform().Children()) {
      if (child->GetObject().Name() == "Display") return child->GetObject();
    }
    throw std::runtime_error("the bar has no Display");
  }
};

TEST_F(HealthBarDisplayTest, EachDisplayShowsWhenItsOwnCharacterStops) {
  PlayerController& player = Spawn(false);
  PlayerController& enemy = Spawn(true);
  RunFrames(1);
  EXPECT_TRUE(DisplayOf(enemy).isEnemy);
  EXPECT_FALSE(DisplayOf(player).isEnemy);
  Bus().Publish(SetPlayerMovement{true});
  EXPECT_FALSE(DisplayOf(player).IsShowed());
  Bus().Publish(SetPlayerMovement{false});
  // IsShowed changes as soon as the message is handled, without a frame. The object's alpha
  // follows over time, so it is checked only after 30 frames.
  EXPECT_TRUE(DisplayOf(player).IsShowed());
  EXPECT_FALSE(DisplayOf(enemy).IsShowed());
  Bus().Publish(SetEnemyMovement{false});
  EXPECT_TRUE(DisplayOf(enemy).IsShowed());
  RunFrames(30);
  EXPECT_TRUE(Display(player).ActiveInHierarchy());
  EXPECT_FLOAT_EQ(Display(player).GetComponent<CanvasGroup>()->alpha, 1.f);
}

TEST_F(HealthBarDisplayTest, AnEnemyDeathHidesThePlayersDisplayExceptInABonusLevel) {
  PlayerController& player = Spawn(false);
  // Finishing the level hides the display in both rounds, so the second starts from the same state
  // as the first. In the bonus round the enemy's death leaves the display up, and it is the end of
  // the level that hides it.
  for (LevelTypes type : {LevelTypes::DEFAULT, LevelTypes::BONUS}) {
    StartLevel({"start", "enemy", "end"}, type);
    Bus().Publish(SetPlayerMovement{false});
    ASSERT_TRUE(DisplayOf(player).IsShowed());
    Bus().Publish(EnemyDeath{});
    EXPECT_EQ(DisplayOf(player).IsShowed(), type == LevelTypes::BONUS);
    FinishLevel();
    EXPECT_FALSE(DisplayOf(player).IsShowed());
  }
}

TEST_F(HealthBarDisplayTest, HidingFadesTheDisplayOut) {
  PlayerController& player = Spawn(false);
  EXPECT_FALSE(Display(player).ActiveInHierarchy());
  Bus().Publish(SetPlayerMovement{false});
  RunFrames(30);
  EXPECT_TRUE(Display(player).ActiveInHierarchy());
  FinishLevel();
  // The object is switched off only when the fade is over, so 30 frames pass before it is expected
  // to be inactive.
  RunFrames(30);
  EXPECT_FALSE(Display(player).ActiveInHierarchy());
}

// The ammunition display of the player's bar, against weapons equipped through the bus.
class HealthBarAmmoTest : public HealthBarScene {
 protected:
  // An item with a weapon of the player's: a gun holds `magazine` shots and reloads in `reloadTime`.
  ItemWeapon& Weapon(bool isGun, int magazine, float reloadTime = 3.f) {
    Object& object = scene_.CreateObject(isGun ? "Pistol" : "Flamethrower");
    // The ItemCraft is needed as well as the weapon, because Equip announces the item through it.
    object.AddComponent<ItemCraft>();
    auto& weapon = object.AddComponent<ItemWeapon>();
    weapon.isGun = isGun;
    weapon.baseAmmoCount = magazine;
    weapon.reloadTime = reloadTime;
    weapon.SetPlayerWeapon(true);
    // The frame runs after the fields are set, so the weapon begins with this magazine and reload
    // time.
    RunFrames(1);
    return weapon;
  }
  // The weapon is equipped first and announced second, so the bar hears of a weapon that is
  // already in use. The notification carries the item, and the bar finds the weapon from there.
  void Equip(ItemWeapon& weapon) {
    weapon.Equip(nullptr);
    Bus().Publish(GameMessages::PlayerEquipItemNotification{weapon.GetComponent<ItemCraft>()});
  }
  // One message stands for one attack. The equipped gun answers each with one shot: 5 in the
  // magazine and 2 messages leave 3.
  void Shoot(int shots) {
    for (int i = 0; i < shots; ++i) Bus().Publish(PlayerDamaging{true, 1.f, false, false, 1.f});
  }
  // Rounds to whole frames at 60 a second: 1.1 s gives 66 frames, and the added 0.5 keeps float
  // error from losing one.
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.f + 0.5f)); }

  bool AmmoShown(HealthBar& bar) { return bar.ammo->ActiveSelf(); }
  bool ReloadingShown(HealthBar& bar) { return bar.reloadingIcon->ActiveSelf(); }
};

TEST_F(HealthBarAmmoTest, TheShippedBarHasItsAmmunitionDisplayHiddenAtFirst) {
  HealthBar* bar = BarOf(Spawn(false));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->ammo, nullptr);
  ASSERT_NE(bar->ammoText, nullptr);
  ASSERT_NE(bar->reloadingIcon, nullptr);
  ASSERT_NE(bar->reloadingTimeText, nullptr);
  EXPECT_FALSE(AmmoShown(*bar));
}

TEST_F(HealthBarAmmoTest, AGunShowsTheShotsLeftThenTheReloadCountdown) {
  HealthBar& bar = *BarOf(Spawn(false));
  ItemWeapon& gun = Weapon(true, 5, 3.f);
  Equip(gun);
  EXPECT_EQ(bar.CurrentWeapon(), &gun);
  EXPECT_TRUE(AmmoShown(bar));
  EXPECT_EQ(bar.ammoText->Text(), "5");
  EXPECT_FALSE(ReloadingShown(bar));

  Shoot(2);
  EXPECT_EQ(bar.ammoText->Text(), "3");
  EXPECT_FALSE(ReloadingShown(bar));

  Shoot(3);
  EXPECT_EQ(bar.ammoText->Text(), "0");
  EXPECT_TRUE(ReloadingShown(bar));
  // The reloading icon appears with the last shot, but the countdown text is checked only after a
  // frame has updated it.
  RunFrames(1);
  EXPECT_EQ(bar.reloadingTimeText->Text(), "3");
  RunSeconds(1.f);
  // After 61 frames about 1.98 s are left. The text rounds up, so it shows 2 and would not reach 0
  // before the reload is over.
  EXPECT_EQ(bar.reloadingTimeText->Text(), "2");
  RunSeconds(1.f);
  EXPECT_EQ(bar.reloadingTimeText->Text(), "1");

  // The reload of 3 s is 180 frames, and 187 have now run, so the magazine is full again and the
  // countdown rests at 0.
  RunSeconds(1.1f);
  EXPECT_EQ(bar.ammoText->Text(), "5");
  EXPECT_FALSE(ReloadingShown(bar));
  EXPECT_EQ(bar.reloadingTimeText->Text(), "0");
}

TEST_F(HealthBarAmmoTest, AGunTakenBackUpWhileReloadingCountsTheRestDown) {
  HealthBar& bar = *BarOf(Spawn(false));
  ItemWeapon& gun = Weapon(true, 2, 3.f);
  Equip(gun);
  Shoot(2);
  // Removing the gun does not stop its reload. About 62 frames pass before the text is read, which
  // leaves just under 2 s of the 3 and so the text 2; a reload that paused or restarted would show
  // 3.
  gun.Remove();
  // Another gun empties and reloads meanwhile.
  ItemWeapon& quick = Weapon(true, 1, 0.5f);
  Equip(quick);
  Shoot(1);
  // One second is longer than the quick gun's reload of 0.5 s, so the icon and the time seen later
  // can only belong to the first gun.
  RunSeconds(1.f);
  quick.Remove();
  Equip(gun);
  RunFrames(1);
  EXPECT_TRUE(ReloadingShown(bar));
  EXPECT_EQ(bar.reloadingTimeText->Text(), "2");
}

TEST_F(HealthBarAmmoTest, AParticleWeaponShowsTheDisplayFromItsFirstBurst) {
  HealthBar& bar = *BarOf(Spawn(false));
  ItemWeapon& flamethrower = Weapon(false, 4);
  Equip(flamethrower);
  // Unlike a gun, this weapon does not show the display just by being equipped; its first
  // ammunition event does that.
  EXPECT_FALSE(AmmoShown(bar));
  // A burst reports through the weapon's ammunition event, as a shot does.
  flamethrower.onAmmoChanged.Invoke();
  EXPECT_TRUE(AmmoShown(bar));
  EXPECT_EQ(bar.ammoText->Text(), "4");
}

TEST_F(HealthBarAmmoTest, TakingTheGunOffHidesTheDisplayAndStopsFollowingIt) {
  HealthBar& bar = *BarOf(Spawn(false));
  ItemWeapon& gun = Weapon(true, 5);
  Equip(gun);
  // An empty notification means that the player holds nothing. The weapon itself is not removed
  // here, which is why it still counts the next shot.
  Bus().Publish(GameMessages::PlayerEquipItemNotification{nullptr});
  EXPECT_EQ(bar.CurrentWeapon(), nullptr);
  EXPECT_FALSE(AmmoShown(bar));
  // The gun still answers its holder's attacks, but the bar no longer listens.
  Shoot(1);
  EXPECT_EQ(gun.AmmoUsedCount(), 1);
  EXPECT_FALSE(AmmoShown(bar));
}

TEST_F(HealthBarAmmoTest, AnotherWeaponReplacesTheGun) {
  HealthBar& bar = *BarOf(Spawn(false));
  ItemWeapon& gun = Weapon(true, 5);
  Equip(gun);
  ItemWeapon& sword = Weapon(false, 0);
  Equip(sword);
  EXPECT_EQ(bar.CurrentWeapon(), &sword);
  EXPECT_FALSE(AmmoShown(bar));
  // The old gun reports a change after it was replaced. A bar still subscribed to it would bring
  // the display back.
  gun.onAmmoChanged.Invoke();
  EXPECT_FALSE(AmmoShown(bar));
}

TEST_F(HealthBarAmmoTest, AnItemWithoutAWeaponHidesTheDisplay) {
  HealthBar& bar = *BarOf(Spawn(false));
  Equip(Weapon(true, 5));
  Object& medkit = scene_.CreateObject("Medkit");
  Bus().Publish(GameMessages::PlayerEquipItemNotification{&medkit.AddComponent<ItemCraft>()});
  // The item has no ItemWeapon, so the bar must drop the previous gun instead of keeping it as the
  // current weapon.
  EXPECT_EQ(bar.CurrentWeapon(), nullptr);
  EXPECT_FALSE(AmmoShown(bar));
}

TEST_F(HealthBarAmmoTest, AnEnemysBarIgnoresThePlayersEquipment) {
  HealthBar& bar = *BarOf(Spawn(true));
  Equip(Weapon(true, 5));
  EXPECT_EQ(bar.CurrentWeapon(), nullptr);
  EXPECT_FALSE(AmmoShown(bar));
}

// Broken ammunition fields are reported by their field.
TEST(HealthBarContentTest, AnAmmunitionTextThatIsNoTextIsReportedByItsField) {
  // The \"Ammo\" child exists and has a RectTransform, so it serves for the ammo field, which
  // takes an object. The ammoText field needs a text component, which that child lacks. Exactly
  // one line is expected, so the other fields must load without complaint. The index in
  // components[2] counts from 0 and points at the HealthBar.
  TempDir dir;
  WriteContentFiles(dir.Path() / "content", {{"templates/Bar.json", R"({"components": [
      {"type": "RectTransform"}, {"type": "UiImage"},
      {"type": "HealthBar", "rect": ".", "image": ".", "ammo": "Ammo", "ammoText": "Ammo"}],
      "children": [{"name": "Ammo", "components": [{"type": "RectTransform"}]}]})"}});
  const assets::ContentRegistry registry = RegistryOf({RegisterUiContent, RegisterGameUiContent});
  EXPECT_EQ(
      LoadProblemLines(registry, dir.Path() / "content"),
      std::vector<std::string>{
          "content/templates/Bar.json: components[2].ammoText: object \"Ammo\" has no fitting component "
          "for \"Ammo\""});
}

}  // namespace
}  // namespace fl::test
