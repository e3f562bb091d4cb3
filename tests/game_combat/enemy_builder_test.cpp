/*
 * Builds enemies from an EnemyData through EnemyBuilder and checks what comes out: scaled health
 * and strength, equipment, death and AI behaviours, warnings and refusals. The fixture holds one
 * scene with a level, whose message bus feeds a BuildLog, so a test can compare the order of
 * announcements as plain text. A test fills `data`, optionally adds a balance service, then calls
 * Build, which makes the builder on first use and instantiates the fixture's code template.
 * Behaviours are checked after a frame has run, because the running copies are looked at once the
 * character has started.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_ai.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/combat/enemy_builder.hpp"
#include "game/combat/equipper.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/balance_service.hpp"
#include "game/levels/enemy_data.hpp"
#include "game/levels/level_random.hpp"
#include "game/merge/item_craft.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

using Lines = std::vector<std::string>;

// Writes down, in the order posted, what building an enemy announces on the level bus.
class BuildLog : public Component {
 public:
  // The item's name is copied into the line at once, so the log can be read without the item. A
  // null item stands for empty hands and is written as "none".
  void OnEquip(const EnemyEquip& record) {
    lines.push_back(std::string(record.shield ? "shield " : "weapon ") +
                    (record.item ? record.item->GetObject().Name() : "none"));
  }
  // The amount is cut to a whole number, so 110.0 reads "health 110". Fractions are lost here;
  // tests that care about them ask the controller.
  void OnHealth(const CharacterHealthChanged& record) {
    lines.push_back("health " + std::to_string(static_cast<int>(record.StartAmount)));
  }
  void OnSpawned(const GameMessages::CharacterSpawned& record) {
    lines.push_back(std::string("spawned ") +
                    (record.Character ? record.Character->GetObject().Name() : "none"));
  }

  Lines lines;
};

// Collects warnings while alive.
class WarningLog {
 public:
  // The sink captures `this`, so the object has to stay where it was made. While it is installed,
  // messages below or above Warning are dropped and not handed on to the previous sink.
  WarningLog() {
    previous_ = log::SetSink([this](log::Level level, std::string_view text) {
      if (level == log::Level::Warning) lines.emplace_back(text);
    });
  }
  // Puts the earlier sink back, as the lambda would otherwise point at a dead object. Nested logs
  // therefore have to end in reverse order of creation.
  ~WarningLog() { log::SetSink(previous_); }
  Lines lines;

 private:
  log::Sink previous_;
};

// A level with its balance service and the enemy builder. The enemy's base template is a root whose child
// "Enemy" carries the animator, the controller (start health 100, a ragdoll death of its own) and the
// equipper with both hands and its fists. Item kinds are code templates.
class EnemyBuilderTest : public ::testing::Test {
 protected:
  EnemyBuilderTest() {
    TimeSystems::Attach(scene, std::make_unique<FakeWallClock>());
    scene.Systems().Bind<PreferenceStore>(store_);
    level = &scene.CreateObject("Level").AddComponent<GameLevel>();
    log_ = &scene.CreateObject("Log").AddComponent<BuildLog>();
    MessageBus& bus = level->MessagesBus();
    // The log subscribes before any enemy is built, so the health posted while the template is
    // being instantiated is recorded too.
    bus.Subscribe<EnemyEquip>(log_, &BuildLog::OnEquip);
    bus.Subscribe<CharacterHealthChanged>(log_, &BuildLog::OnHealth);
    bus.Subscribe<GameMessages::CharacterSpawned>(log_, &BuildLog::OnSpawned);
    ragdollDeath_.behaviour = std::make_unique<PlayerRagdollDeath>();
    data.baseTemplate = &enemyTemplate_;
    // The same 100 as the template's start health, so an unscaled build leaves the enemy at the
    // value it woke with.
    data.health = 100.f;
    data.strength = 2.f;
  }

  // The balance service as the scene's, giving `difficulty` for every level.
  void AddBalance(float difficulty) {
    auto& balance = scene.CreateObject("Balance").AddComponent<BalanceService>();
    balance.increaseDifficultyFromLevel = -1;
    balance.increaseDifficultyEveryX = 1;
    balance.difficultyIncreaseFactor = difficulty;
    scene.Services().Bind<BalanceService>(balance);
  }

  // Made on first request, so a test can bind its balance service before the builder exists. Later
  // calls return the same component.
  EnemyBuilder& Builder() {
    if (!builder_) builder_ = &scene.CreateObject("Enemy Builder").AddComponent<EnemyBuilder>();
    return *builder_;
  }

  // A missing controller becomes a plain logic_error. That is the base of invalid_argument, so the
  // refusal tests, which catch invalid_argument, do not mistake a null result for a proper
  // refusal.
  PlayerController& Build() {
    PlayerController* enemy = Builder().BuildEnemy(data, random_);
    if (!enemy) throw std::logic_error("BuildEnemy returned no controller");
    return *enemy;
  }

  // A weapon kind (a shield when `shield`), its template building the item root with ItemCraft and
  // ItemWeapon.
  const ItemObject& Kind(const std::string& name, bool shield) {
    // A deque keeps its elements in place when it grows at the end. The template's reference to
    // its kind and the kind's pointer to its template thus stay valid when a second kind is added.
    ItemObject& kind = kinds_.emplace_back();
    kind.name = name;
    kind.equipable = true;
    // `kind` is captured by reference, so name changes made later show in items built after them,
    // while `shield` is copied because the parameter is gone by the time the template runs.
    templates_.emplace_back([&kind, shield](Scene& target, Transform* parent) -> Object& {
      Object& object = target.CreateObject(kind.name, parent);
      object.AddComponent<ItemCraft>().itemObject = &kind;
      auto& weapon = object.AddComponent<ItemWeapon>();
      weapon.weaponType = shield ? 5 : 1;
      weapon.isShield = shield;
      return object;
    });
    kind.itemTemplate = &templates_.back();
    return kind;
  }

  // The item must carry an ItemWeapon, as those from Kind do; there is no null check.
  static ItemWeapon& WeaponOf(const ItemCraft& item) { return *item.GetComponent<ItemWeapon>(); }
  const Lines& Posted() const { return log_->lines; }

 private:
  // These members are declared ahead of `scene`. Destruction runs in reverse, so the scene and its
  // components go first, while the store, kinds, templates and behaviours they point to still
  // exist.
  MemoryPreferenceStore store_;
  DeathBehaviourAsset ragdollDeath_;
  EnemyGuardBehaviour ownBehaviour_;
  std::deque<ItemObject> kinds_;
  std::deque<FunctionTemplate> templates_;
  // Runs at each build and reads `withAI` then, so a test sets that flag before calling Build.
  FunctionTemplate enemyTemplate_{[this](Scene& target, Transform* parent) -> Object& {
    Object& root = target.CreateObject("Enemy Root", parent);
    // The controller sits on a child and not on the root, so the builder has to search below the
    // object the template returns. Announcements carry the child's name, "Enemy", while the
    // missing AI warning carries "Enemy Root".
    Object& character = target.CreateObject("Enemy", &root.GetTransform());
    character.AddComponent<Animator>();
    auto& controller = character.AddComponent<PlayerController>();
    controller.isEnemy = true;
    controller.startHealth = 100.f;
    controller.playerDeathBehaviour = &ragdollDeath_;
    auto& equipper = character.AddComponent<Equipper>();
    equipper.oneHandedPivot = &target.CreateObject("Right Hand", &character.GetTransform()).GetTransform();
    equipper.shieldPivot = &target.CreateObject("Left Hand", &character.GetTransform()).GetTransform();
    // The fists hang in the weapon hand, so the pivot has to be created first.
    equipper.fists = &target.CreateObject("Fists", equipper.oneHandedPivot).AddComponent<ItemWeapon>();
    if (withAI) character.AddComponent<PlayerAI>().enemyBehaviour = &ownBehaviour_;
    return root;
  }};
  LevelRandom random_{7};
  EnemyBuilder* builder_ = nullptr;
  BuildLog* log_ = nullptr;

 public:
  Scene scene;
  GameLevel* level = nullptr;
  EnemyData data;
  // Whether the template's character carries its AI (with a guard behaviour of its own).
  bool withAI = true;
};

// One row of inputs and results. Expected value = base * factor + base * difficulty, for health
// and strength alike.
struct ScaleCase {
  const char* name;
  float health, strength;
  float healthFactor, strengthFactor;
  float difficulty;
  float expectedHealth, expectedStrength;
};

// GoogleTest finds this through the parameter's namespace, so it has to stay beside ScaleCase for
// failures to show the fields by name.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "health", c.health, "strength", c.strength, "healthFactor", c.healthFactor,
              "strengthFactor", c.strengthFactor, "difficulty", c.difficulty, "expectedHealth",
              c.expectedHealth, "expectedStrength", c.expectedStrength);
}

class EnemyScaling : public EnemyBuilderTest, public ::testing::WithParamInterface<ScaleCase> {};

// The remote factors scale the base values, and the difficulty adds its share of the base values on top.
TEST_P(EnemyScaling, ScalesHealthAndStrengthByTheRemoteFactorsAndTheDifficulty) {
  const ScaleCase& c = GetParam();
  // Factors and the balance service are put in place before Build, which is where the values are
  // worked out.
  GlobalSettings::SetEnemiesHealthFactor(c.healthFactor);
  GlobalSettings::SetEnemiesStrengthFactor(c.strengthFactor);
  AddBalance(c.difficulty);
  data.health = c.health;
  data.strength = c.strength;
  PlayerController& enemy = Build();
  // Start and current health are both checked, so an enemy whose maximum was raised without
  // filling it up would fail. The comparison is exact, so even a rounding difference in the
  // arithmetic shows.
  EXPECT_EQ(enemy.StartHealth(), c.expectedHealth);
  EXPECT_EQ(enemy.Health(), c.expectedHealth);
  EXPECT_EQ(enemy.DamageStrength(), c.expectedStrength);
}

// First row: 100 * 1.5 + 100 * 0.1 = 160 health and 2 * 1 + 2 * 0.1 = 2.2 strength.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyScaling,
    ::testing::Values(ScaleCase{"factors and difficulty", 100.f, 2.f, 1.5f, 1.f, 0.1f, 160.f, 2.2f},
                      ScaleCase{"neutral factors keep the base", 100.f, 2.f, 1.f, 1.f, 0.f, 100.f, 2.f},
                      // 200 + 50 and 2 + 2: the difficulty's share is of the base, not of the scaled value.
                      ScaleCase{"difficulty share of the base", 100.f, 4.f, 2.f, 0.5f, 0.5f, 250.f, 4.f}),
    ByName{});

// With no service bound, the difficulty share drops out: 100 * 1.5 = 150 and 2 * 2 = 4. The
// builder carries on and reports the absence in a single warning.
TEST_F(EnemyBuilderTest, WithoutABalanceServiceTheRemoteFactorsAloneScale) {
  GlobalSettings::SetEnemiesHealthFactor(1.5f);
  GlobalSettings::SetEnemiesStrengthFactor(2.f);
  const WarningLog warnings;
  PlayerController& enemy = Build();
  EXPECT_EQ(enemy.StartHealth(), 150.f);
  EXPECT_EQ(enemy.DamageStrength(), 4.f);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("no BalanceService"), std::string::npos) << warnings.lines[0];
}

// The first health line comes from the template's own start health, the second from scaling it to
// 100 + 100 * 0.1 = 110. Hands are filled between the two, and the spawn record comes last, when
// the enemy is complete.
TEST_F(EnemyBuilderTest, EquipsTheShieldBeforeTheWeaponAndAnnouncesTheEnemyLast) {
  AddBalance(0.1f);
  data.weapon = &Kind("Sword", false);
  data.shield = &Kind("Round Shield", true);
  PlayerController& enemy = Build();
  EXPECT_EQ(Posted(),
            (Lines{"health 100", "shield Round Shield", "weapon Sword", "health 110", "spawned Enemy"}));
  EXPECT_EQ(PlayerController::Enemy(), &enemy);

  Equipper& equipper = *enemy.GetComponent<Equipper>();
  ItemCraft* sword = equipper.EquippedItem();
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->GetObject().Name(), "Sword");
  EXPECT_EQ(sword->GetTransform().Parent(), equipper.oneHandedPivot);
  EXPECT_TRUE(WeaponOf(*sword).IsEquipped());
  ASSERT_EQ(equipper.shieldPivot->ChildCount(), 1u);
  ItemWeapon& shield = *equipper.shieldPivot->GetChild(0).GetObject().GetComponent<ItemWeapon>();
  EXPECT_TRUE(shield.IsEquipped());
  // Half the template's start health, fixed before the enemy's health was scaled.
  EXPECT_EQ(shield.ShieldHealth(), 50.f);
  EXPECT_FALSE(equipper.fists->IsEquipped());
}

// An absent weapon is still announced, with a null item, whereas an absent shield posts nothing.
// The second health line appears even though the amount has not changed.
TEST_F(EnemyBuilderTest, WithoutAWeaponTheEnemyFightsWithItsFists) {
  PlayerController& enemy = Build();
  EXPECT_EQ(Posted(), (Lines{"health 100", "weapon none", "health 100", "spawned Enemy"}));
  Equipper& equipper = *enemy.GetComponent<Equipper>();
  EXPECT_TRUE(equipper.fists->IsEquipped());
  EXPECT_EQ(equipper.EquippedItem(), nullptr);
}

// The first enemy is built while the data names no death behaviour and keeps the template's
// ragdoll. The second is built from the same template after the data names one, so the difference
// comes from the data alone.
TEST_F(EnemyBuilderTest, TheDataDeathBehaviourReplacesTheTemplatesOwn) {
  PlayerController& plain = Build();
  scene.RunFrame();
  ASSERT_NE(plain.DeathBehaviour(), nullptr);
  EXPECT_EQ(plain.DeathBehaviour()->TypeName(), "PlayerRagdollDeath");

  PlayerAnimationDeath fatality;
  fatality.deathTriggerName = "Fatality";
  fatality.requestFatality = true;
  data.playerDeathBehaviour = &fatality;
  PlayerController& finished = Build();
  // Still the data's once the character has started.
  scene.RunFrame();
  PlayerDeathBehaviour* installed = finished.DeathBehaviour();
  ASSERT_NE(installed, nullptr);
  // The enemy runs its own copy.
  EXPECT_NE(installed, &fatality);
  // The cast proves the concrete type survived the copying, and the two fields prove its settings
  // did.
  auto* copy = dynamic_cast<PlayerAnimationDeath*>(installed);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->deathTriggerName, "Fatality");
  EXPECT_TRUE(copy->requestFatality);
}

// Both enemies are built before the frame, so a single frame starts both AIs. The asset pointer on
// the AI is the data's own object, while the behaviour that runs is a separate copy.
TEST_F(EnemyBuilderTest, TheDataBehaviourBecomesTheAIsBehaviourAsset) {
  PlayerAI& plain = *Build().GetComponent<PlayerAI>();
  EnemyAssassinBehaviour assassin;
  assassin.seriesMin = 2;
  assassin.seriesMax = 3;
  data.enemyBehaviour = &assassin;
  PlayerAI& series = *Build().GetComponent<PlayerAI>();
  EXPECT_EQ(series.enemyBehaviour, &assassin);
  scene.RunFrame();
  // Each AI runs its own copy: the template's guard when the data names none, else the data's.
  ASSERT_NE(plain.RunningBehaviour(), nullptr);
  EXPECT_EQ(plain.RunningBehaviour()->TypeName(), "EnemyGuardBehaviour");
  auto* copy = dynamic_cast<EnemyAssassinBehaviour*>(series.RunningBehaviour());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &assassin);
  EXPECT_EQ(copy->seriesMin, 2);
  EXPECT_EQ(copy->seriesMax, 3);
}

TEST_F(EnemyBuilderTest, ABehaviourForAnEnemyWithoutAnAIIsNamedInAWarning) {
  // A service with zero difficulty is bound so that its absence adds no second warning; the whole
  // list is compared below.
  AddBalance(0.f);
  withAI = false;
  EnemyDefaultBehaviour fighter;
  data.enemyBehaviour = &fighter;
  const WarningLog warnings;
  Build();
  EXPECT_EQ(warnings.lines, (Lines{"EnemyBuilder: the enemy \"Enemy Root\" has no PlayerAI to run its "
                                   "EnemyDefaultBehaviour"}));
}

// `breakData` is a plain function pointer, so the lambdas in the rows cannot capture and work on
// what they are handed.
struct BrokenCase {
  const char* name;
  // Breaks the data or the kinds it names.
  void (*breakData)(EnemyData& data, ItemObject& weapon);
  const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "message", c.message);
}

class BrokenEnemyData : public EnemyBuilderTest, public ::testing::WithParamInterface<BrokenCase> {};

// Nothing is built, nothing announced, and the message says what is missing.
TEST_P(BrokenEnemyData, IsRefusedNamingWhatIsMissing) {
  const BrokenCase& c = GetParam();
  // Kind returns a const reference to an element that is not itself const, so casting the const
  // away to break it is allowed.
  ItemObject& weapon = const_cast<ItemObject&>(Kind("Sword", false));
  data.weapon = &weapon;
  c.breakData(data, weapon);
  // The builder is created and a frame run before counting, so that neither its object nor its
  // start is taken for a leftover of the refused build.
  Builder();
  scene.RunFrame();
  const std::size_t objects = scene.ObjectCount();
  try {
    Build();
    ADD_FAILURE() << "built an enemy from broken data";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), c.message);
  }
  // A character built before the refusal may have shown its health, but nothing was armed or announced.
  for (const std::string& line : Posted()) EXPECT_EQ(line.rfind("health ", 0), 0u) << line;
  // The count is compared after one more frame, by which time whatever the refused build had
  // created must be gone again.
  scene.RunFrame();
  EXPECT_EQ(scene.ObjectCount(), objects);
}

// Serves as a base template without a controller and as a weapon template without ItemCraft. It
// lives at namespace scope so the captureless lambdas below can name it.
const FunctionTemplate kBareTemplate{[](Scene& target, Transform* parent) -> Object& {
  return target.CreateObject("Crate", parent);
}};

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenEnemyData,
    ::testing::Values(
        BrokenCase{"no base template", [](EnemyData& data, ItemObject&) { data.baseTemplate = nullptr; },
                   "EnemyBuilder: the enemy data names no base template to build the enemy from"},
        BrokenCase{"no controller in the template",
                   [](EnemyData& data, ItemObject&) { data.baseTemplate = &kBareTemplate; },
                   "EnemyBuilder: the enemy's base template \"Crate\" has no PlayerController"},
        BrokenCase{"weapon without a template",
                   [](EnemyData&, ItemObject& weapon) { weapon.itemTemplate = nullptr; },
                   "EnemyBuilder: the enemy's weapon \"Sword\" has no item template"},
        BrokenCase{
            "weapon template without ItemCraft",
            [](EnemyData&, ItemObject& weapon) { weapon.itemTemplate = &kBareTemplate; },
            "EnemyBuilder: the template of the enemy's weapon \"Sword\" has no ItemCraft at its root"}),
    ByName{});

}  // namespace
}  // namespace fl::test
