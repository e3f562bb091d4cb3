/*
 * Runs LevelGeneratorService with a fixed configuration and fake services, and compares the levels
 * it builds with precomputed tables. All random values of a level come from draws in a fixed
 * order, so one draw added, dropped or moved changes the numbers after it and the tables no longer
 * match. Items, templates and cards are mere addresses, compared but not read. The fixture binds
 * the fakes, fills the configuration and destroys the scene's objects first. Later tests change
 * single settings to check fatalities, rewards, refusals, bonus levels and the saved levels that
 * the generator updates on the return to the menu.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/economy/player_characteristics_progression.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"

// Expected numbers come from expected_generated_levels.py, which follows the generator's algorithm
// independently of this code; the configuration below is the one that script describes.

namespace fl {
namespace {

// Content is only compared by identity here.
template <class T>
const T* Token(int i) {
  // Each index gives a distinct address, and i must stay within 0 to 31. Each type T has its own
  // array, so equal indices of different types do not clash. The pointers refer to no real object
  // and must not be dereferenced.
  static const char tokens[32] = {};
  return reinterpret_cast<const T*>(&tokens[i]);
}
// Items share one token array: weapons use the slots below 9, the shield slot 9, elements those
// from 10 and bonus items those from 20. A weapon number of 9 would compare equal to the shield.
const ItemObject* Weapon(int i) {
  return Token<ItemObject>(i);
}
const ItemObject* Shield() {
  return Token<ItemObject>(9);
}
const ItemObject* Element(int i) {
  return Token<ItemObject>(10 + i);
}
// Slot 20 + i must stay below 32, so i may go up to 11. Element numbers must stay below 10 to keep
// clear of these.
const ItemObject* BonusItem(int i) {
  return Token<ItemObject>(20 + i);
}
const ObjectTemplate* Template(int i) {
  return Token<ObjectTemplate>(i);
}
const InventoryItemArchetype* Skill(int i) {
  return Token<InventoryItemArchetype>(i);
}
// Skills and perks share the archetype array, so perks start at 10 to stay distinct from skills 0
// to 9.
const InventoryItemArchetype* Perk(int i) {
  return Token<InventoryItemArchetype>(10 + i);
}

// Returns one of three items by one draw, so a draw out of order shows in the start items.
class FakeItemsFactory : public IItemsFactory {
 public:
  std::vector<const ItemObject*> GenerateRandomItems(LevelRandom& random) override {
    // A draw of 0.5 gives 1.5, which the cast cuts to 1, so Element(1) is returned.
    return {Element(static_cast<int>(random.NextDouble() * 3))};
  }
  // Takes nothing from the generator, so it does not shift the draws that follow.
  int GetRandomLootboxesCount(LevelRandom&) override { return 0; }
  // Building a level must not create item objects. A call would end the test with this exception.
  Object& CreateItemObject(const ItemObject&) override { throw std::logic_error("not used"); }
};

class FakeElements : public IElementsProgression {
 public:
  // There is a reward element on each call, which is why regular levels are expected to carry one.
  // Its item is null because no test looks at it.
  std::optional<RewardElementInfo> GetNextItem() override { return RewardElementInfo{nullptr, 0.25f}; }
  float CurrentProgress(const ElementProgressionInfo&) override { return 0.f; }
};

// Bonus item 0 <- (0, 1); 1 <- (2, 2) or (0, 3); 2 <- (2, 2); 3 <- none; 4 <- (2, 4).
class FakeRecipes : public IRecipeBook {
 public:
  // Items are matched by address. Whatever has no line here, BonusItem(3) included, gets an empty
  // list, which means that it has no recipe.
  std::vector<RecipeIngredients> GetAllReceipts(const ItemObject* forItem) const override {
    if (forItem == BonusItem(0)) return {{Element(0), Element(1)}};
    if (forItem == BonusItem(1)) return {{Element(2), Element(2)}, {Element(0), Element(3)}};
    if (forItem == BonusItem(2)) return {{Element(2), Element(2)}};
    if (forItem == BonusItem(4)) return {{Element(2), Element(4)}};
    return {};
  }
};

class FakeBackground : public IBackgroundPresets {
 public:
  const ObjectTemplate* EnemiesTemplateOverride() const override { return override; }
  // A member may bear this name because override is a keyword only after a function declarator.
  // Null leaves the configured enemy template in force.
  const ObjectTemplate* override = nullptr;
};

class Generator : public testing::Test {
 protected:
  Generator() {
    // The store and the services are bound before the generator component is added, so they are
    // there from its first moment.
    scene_.Systems().Bind<PreferenceStore>(store_);
    scene_.CreateObject("Level").AddComponent<GameLevel>();
    scene_.Services().Bind<IItemsFactory>(factory_);
    scene_.Services().Bind<IElementsProgression>(elements_);
    scene_.Services().Bind<IRecipeBook>(recipes_);
    scene_.Services().Bind<IBackgroundPresets>(background_);
    progression_.HealthParams = {50, 8, 50, 25};
    progression_.AttackParams = {1, 1, 50, 25};
    // The saved health level 3 differs from the current level 4 set below, so a test can see when
    // the current one is copied over. LastEnemyUpgradeLv is left unset on purpose: the
    // first-return test starts from there.
    store_.SetInt("LastHealthLv", 3);
    store_.SetInt("LastAttackLv", 1);
    store_.SetInt("HealthLv", 4);
    generator_ = &scene_.CreateObject("Generator").AddComponent<LevelGeneratorService>();
    Configure(*generator_);
  }
  // The fakes, behaviours and progression are declared after scene_ and are destroyed before it.
  // Destroying the objects here makes sure that the generator is gone before what it points to.
  ~Generator() override { scene_.DestroyAllObjects(); }

  // Also called in the middle of a test to restore lists that the test has cleared. Fields not
  // assigned here, such as bonusItemsMinCount, keep the value they have.
  void Configure(LevelGeneratorService& g) {
    g.playerUpgradeGenerator = &progression_;
    g.enemyBaseTemplate = Template(0);
    // Each entry holds a behaviour, its possible weapons and a shield. The second alone has a
    // shield, and the lists differ in length, so a mix-up between templates shows in the checks.
    g.enemyBehaviourTemplates = {{&fighter_, {Weapon(0), Weapon(1)}, nullptr},
                                 {&guard_, {Weapon(2)}, Shield()},
                                 {&assassin_, {Weapon(0), Weapon(3), Weapon(4)}, nullptr}};
    g.fatalityDeathBehaviour = &fatality_;
    g.fatalityMinLevel = 3;
    g.attackIntervalMinEvaluator = {1.5f, -0.01f, 0.6f, 1.5f};
    // The expected money fits base * (1 + index / step), cut to a whole number. Level 8 gives 40 *
    // 1.08 = 43.2, so 43, and its row has 43. The boss of level 5 gives 150 * 1.05 = 157.5, so
    // 157.
    g.moneyEvaluator = {40, 100};
    g.bossMoneyEvaluator = {150, 100};
    g.bosses = {{Template(1), Weapon(3), nullptr}, {Template(2), Weapon(4), Shield()}};
    // Level 2 has fixed rewards. It is not among the expected rows, so it does not disturb the
    // drawn ones.
    g.predefinedRewards = {{2, {InventoryItem(Skill(0), 2)}}};
    g.allSkills = {Skill(0), Skill(1), Skill(2)};
    g.allPerks = {Perk(0), Perk(1), Perk(2), Perk(3)};
    g.skillsCountChances = {{1, 0.5f}, {2, 0.3f}, {3, 0.2f}};
    g.perksCountChances = {{1, 0.6f}, {2, 0.4f}};
    g.enemyBonusTemplate = Template(3);
    g.bonusMoneyEvaluator = {30, 50};
    g.enemiesWeaponsBonusLevel = {Weapon(0), Weapon(1), Weapon(2)};
    // The list holds one item without a recipe, number 3, and several that share Element(2), so
    // that a bonus level has to handle both.
    g.bonusItems = {BonusItem(0), BonusItem(1), BonusItem(2), BonusItem(3), BonusItem(4)};
  }

  MemoryPreferenceStore store_;
  Scene scene_;
  FakeItemsFactory factory_;
  FakeElements elements_;
  FakeRecipes recipes_;
  FakeBackground background_;
  PlayerCharacteristicsProgression progression_;
  EnemyDefaultBehaviour fighter_;
  EnemyGuardBehaviour guard_;
  EnemyAssassinBehaviour assassin_;
  PlayerAnimationDeath fatality_;
  LevelGeneratorService* generator_ = nullptr;
};

// One expected regular enemy. The weapon is a position in the list of its behaviour template, not
// a Weapon number: template 2 with weapon 1 means the list {0, 3, 4}, so Weapon(3).
struct EnemyRow {
  int health;
  int behaviourTemplate;
  int weapon;
  float intervalMax;
  int money;
  float strength;
  bool fatality;
};

// The boss number picks the entry in the configured bosses, which supplies base template, weapon
// and shield. Just the values that depend on the level are listed here.
struct BossRow {
  int boss;
  int health;
  float strength;
  float intervalMax;
  int money;
  bool fatality;
};

// One stack of cards. The kind is a Skill or Perk number, depending on skill, and fight counts a
// level's fights from 0 with a boss as the last.
struct RewardRow {
  bool skill;
  int kind;
  int count;
  int fight;
};

// The rows describe the stage order as well: start, a chest if set, the enemies in turn, then the
// boss if there is one.
struct LevelRow {
  int index;
  bool chest;
  std::vector<EnemyRow> enemies;
  std::optional<BossRow> boss;
  std::vector<RewardRow> rewards;
  int startItem;
};

// Level 6 is the first chest, 9 the chest every third level, 8 and 11 chests by the extra draw, which
// fails at 7; 5, 11 and 23 are boss levels, and 11 and 23 carry the guaranteed skill cards.
const std::vector<LevelRow>& ExpectedLevels() {
  // The fatality flag sits on the last fight. In level 6 the fourth enemy has it, while in level 5
  // the boss has it and the three enemies before it do not.
  static const std::vector<LevelRow> rows = {
      {5,
       false,
       {{92, 0, 1, 1.6817309856414795f, 42, 4.0f, false},
        {99, 0, 1, 1.7480666637420654f, 42, 4.0f, false},
        {91, 2, 1, 1.484957218170166f, 42, 4.0f, false}},
       BossRow{0, 116, 8.0f, 1.4853941202163696f, 157, true},
       {{false, 2, 1, 1}},
       1},
      {6,
       true,
       {{95, 2, 2, 1.8974738121032715f, 42, 4.0f, false},
        {98, 1, 0, 1.7999250888824463f, 42, 4.0f, false},
        {94, 2, 0, 1.8186827898025513f, 42, 4.0f, false},
        {95, 0, 1, 1.6322623491287231f, 42, 4.0f, true}},
       std::nullopt,
       {},
       2},
      {7,
       false,
       {{96, 0, 0, 1.7680846452713013f, 42, 4.0f, false},
        {90, 2, 2, 1.8574810028076172f, 42, 4.0f, false},
        {94, 2, 1, 1.4856493473052979f, 42, 4.0f, true}},
       std::nullopt,
       {},
       2},
      {8,
       true,
       {{93, 0, 1, 1.6950335502624512f, 43, 4.0f, false},
        {94, 1, 0, 1.5318565368652344f, 43, 4.0f, false},
        {91, 2, 0, 1.7357770204544067f, 43, 4.0f, false},
        {95, 0, 0, 1.897670865058899f, 43, 4.0f, true}},
       std::nullopt,
       {{false, 1, 1, 3}},
       2},
      {9,
       true,
       {{94, 0, 0, 1.544702410697937f, 43, 4.0f, false},
        {94, 2, 2, 1.4555000066757202f, 43, 4.0f, false},
        {95, 2, 1, 1.819859266281128f, 43, 4.0f, true}},
       std::nullopt,
       {{false, 1, 1, 1}},
       0},
      {11,
       true,
       {{94, 2, 0, 1.4758802652359009f, 44, 4.0f, false},
        {98, 2, 1, 1.5549832582473755f, 44, 4.0f, false},
        {93, 0, 0, 1.4861599206924438f, 44, 4.0f, false}},
       BossRow{1, 116, 8.0f, 1.7309209108352661f, 166, true},
       {{true, 1, 5, 1}, {false, 0, 1, 0}, {false, 0, 1, 1}},
       2},
      {12,
       true,
       {{93, 0, 0, 1.6919310092926025f, 44, 4.0f, false},
        {90, 0, 0, 1.6110750436782837f, 44, 4.0f, false},
        {96, 0, 1, 1.8210358619689941f, 44, 4.0f, false},
        {97, 1, 0, 1.8333394527435303f, 44, 4.0f, true}},
       std::nullopt,
       {{false, 0, 1, 3}},
       1},
      {13,
       false,
       {{98, 0, 0, 1.8297781944274902f, 45, 4.0f, false},
        {97, 2, 1, 1.4037343263626099f, 45, 4.0f, false},
        {98, 1, 0, 1.486415147781372f, 45, 4.0f, false},
        {90, 0, 0, 1.3976691961288452f, 45, 4.0f, true}},
       std::nullopt,
       {},
       0},
      {14,
       false,
       {{95, 1, 0, 1.7567270994186401f, 45, 4.0f, false},
        {91, 1, 0, 1.5781099796295166f, 45, 4.0f, false},
        {96, 1, 0, 1.736542820930481f, 45, 4.0f, true}},
       std::nullopt,
       {{true, 1, 2, 0}},
       2},
      {23,
       false,
       {{98, 1, 0, 1.5992671251296997f, 49, 4.0f, false},
        {92, 2, 2, 1.6474897861480713f, 49, 4.0f, false},
        {92, 1, 0, 1.4876915216445923f, 49, 4.0f, false},
        {90, 1, 0, 1.3976657390594482f, 49, 4.0f, false}},
       BossRow{1, 116, 8.0f, 1.4198999404907227f, 184, true},
       {{true, 2, 5, 3}},
       0},
      {100,
       true,
       {{96, 2, 1, 1.0743327140808105f, 80, 4.0f, false},
        {97, 1, 0, 0.6744071245193481f, 80, 4.0f, false},
        {99, 1, 0, 0.8475193977355957f, 80, 4.0f, false},
        {99, 1, 0, 1.0976399183273315f, 80, 4.0f, true}},
       std::nullopt,
       {{false, 3, 1, 3}, {false, 1, 1, 0}},
       1},
      {1000,
       false,
       {{97, 0, 1, 0.828345775604248f, 440, 4.0f, false},
        {99, 0, 1, 0.6124010682106018f, 440, 4.0f, false},
        {90, 0, 0, 0.9623906016349792f, 440, 4.0f, true}},
       std::nullopt,
       {{false, 0, 1, 0}, {false, 2, 1, 0}},
       2},
  };
  return rows;
}

// BossStage derives from EnemyStage, so the cast keeps bosses too, while start and chest stages
// are dropped. The pointers are borrowed from the level and are valid as long as it lives.
std::vector<const EnemyStage*> Fights(const LevelData& level) {
  std::vector<const EnemyStage*> fights;
  for (const auto& stage : level.Stages) {
    if (const auto* fight = dynamic_cast<const EnemyStage*>(stage.get())) fights.push_back(fight);
  }
  return fights;
}

// Checks each level stage by stage against its row, then the rewards across all its fights.
TEST_F(Generator, RegularLevelsFollowTheDrawOrder) {
  // These three arrays are indexed by EnemyRow::behaviourTemplate, so their order must follow
  // enemyBehaviourTemplates in Configure.
  const EnemyBehaviour* behaviours[] = {&fighter_, &guard_, &assassin_};
  const ItemObject* templateShields[] = {nullptr, Shield(), nullptr};
  // Points into the generator's own weapon lists, so the lists must not be changed while the loop
  // runs.
  const ItemObject* const* templateWeapons[] = {generator_->enemyBehaviourTemplates[0].weapons.data(),
                                                generator_->enemyBehaviourTemplates[1].weapons.data(),
                                                generator_->enemyBehaviourTemplates[2].weapons.data()};
  for (const LevelRow& row : ExpectedLevels()) {
    SCOPED_TRACE(row.index);
    const auto level = generator_->GenerateLevel(row.index);
    EXPECT_EQ(level->LevelType, LevelTypes::DEFAULT);
    EXPECT_EQ(level->LevelIndex, row.index);
    ASSERT_TRUE(level->RewardElement);

    // The position moves on with each stage that is checked. Reading with at() makes a level that
    // is too short throw instead of reading past the end.
    std::size_t next = 0;
    const auto* start = dynamic_cast<const LevelStageStart*>(level->Stages.at(next++).get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->StartItems, std::vector<const ItemObject*>{Element(row.startItem)});
    EXPECT_FALSE(start->StartPairs);
    EXPECT_FALSE(start->ForceDrop);
    EXPECT_FALSE(start->CanGenerateRandomItems);
    // An unexpected chest is noticed as well: it would stand where the first enemy belongs and
    // fail the type name check.
    if (row.chest) {
      const auto* chest = dynamic_cast<const ChestStage*>(level->Stages.at(next++).get());
      ASSERT_NE(chest, nullptr);
      EXPECT_EQ(chest->Chest.OptionA(), nullptr);
    }
    // The lower bound of the interval involves no draw, so it is worked out from the configured
    // evaluator and has no column in the table.
    const float intervalMin = generator_->attackIntervalMinEvaluator.Evaluate(row.index);
    for (const EnemyRow& expected : row.enemies) {
      const auto& stage = *level->Stages.at(next++);
      // The name is compared because a BossStage would pass a cast to EnemyStage. This check must
      // come before the unchecked cast below.
      ASSERT_EQ(stage.TypeName(), "EnemyStage");
      const auto& fight = static_cast<const EnemyStage&>(stage);
      EXPECT_FALSE(fight.Drop);
      EXPECT_FALSE(fight.Pairs);
      const EnemyData& enemy = *fight.Data;
      EXPECT_EQ(enemy.health, static_cast<float>(expected.health));
      EXPECT_EQ(enemy.enemyBehaviour, behaviours[expected.behaviourTemplate]);
      EXPECT_EQ(enemy.shield, templateShields[expected.behaviourTemplate]);
      EXPECT_EQ(enemy.weapon, templateWeapons[expected.behaviourTemplate][expected.weapon]);
      EXPECT_EQ(enemy.attackIntervalMin, intervalMin);
      // The comparison is exact, without tolerance. The table holds enough digits for a float, so
      // a different draw cannot slip through as a rounding difference.
      EXPECT_EQ(enemy.attackIntervalMax, expected.intervalMax);
      EXPECT_EQ(enemy.moneyCount, expected.money);
      EXPECT_EQ(enemy.strength, expected.strength);
      EXPECT_EQ(enemy.baseTemplate, Template(0));
      EXPECT_EQ(enemy.forceSkinIndex, -1);
      EXPECT_EQ(enemy.playerDeathBehaviour, expected.fatality ? &fatality_ : nullptr);
    }
    if (row.boss) {
      const auto* boss = dynamic_cast<const BossStage*>(level->Stages.at(next++).get());
      ASSERT_NE(boss, nullptr);
      const EnemyData& enemy = *boss->Data;
      EXPECT_EQ(enemy.baseTemplate, generator_->bosses[row.boss->boss].baseTemplate);
      EXPECT_EQ(enemy.weapon, generator_->bosses[row.boss->boss].weapon);
      EXPECT_EQ(enemy.shield, generator_->bosses[row.boss->boss].shield);
      EXPECT_EQ(enemy.health, static_cast<float>(row.boss->health));
      EXPECT_EQ(enemy.strength, row.boss->strength);
      EXPECT_EQ(enemy.attackIntervalMax, row.boss->intervalMax);
      EXPECT_EQ(enemy.moneyCount, row.boss->money);
      // A boss has no behaviour of its own from the generator, unlike regular enemies.
      EXPECT_EQ(enemy.enemyBehaviour, nullptr);
      EXPECT_EQ(enemy.playerDeathBehaviour, row.boss->fatality ? &fatality_ : nullptr);
    }
    // All stages must have been visited, so a surplus stage at the end fails here.
    EXPECT_EQ(next, level->Stages.size());

    const std::vector<const EnemyStage*> fights = Fights(*level);
    // Sorts the flat reward rows into one list for each fight, keeping their order. Level 11 gives
    // fight 0 one Perk(0), fight 1 five of Skill(1) and then one Perk(0), and the remaining fights
    // nothing. A fight number beyond the last fight throws.
    std::vector<std::vector<InventoryItem>> expectedRewards(fights.size());
    for (const RewardRow& reward : row.rewards)
      expectedRewards.at(reward.fight)
          .emplace_back(reward.skill ? Skill(reward.kind) : Perk(reward.kind), reward.count);
    for (std::size_t f = 0; f < fights.size(); ++f) {
      // Rewards must be present even for a fight without cards, where the list is empty.
      ASSERT_TRUE(fights[f]->Rewards);
      ASSERT_EQ(fights[f]->Rewards->size(), expectedRewards[f].size()) << "fight " << f;
      for (std::size_t r = 0; r < expectedRewards[f].size(); ++r) {
        EXPECT_EQ((*fights[f]->Rewards)[r].Archetype(), expectedRewards[f][r].Archetype());
        EXPECT_EQ((*fights[f]->Rewards)[r].Count(), expectedRewards[f][r].Count());
      }
    }
  }
}

// Nothing may carry over from one GenerateLevel call to the next. Level 6 has a chest and level 11
// a boss, so both special stages are covered.
TEST_F(Generator, SameIndexTwiceGivesTheSameLevel) {
  for (int index : {6, 11, 37}) {
    const auto first = generator_->GenerateLevel(index);
    const auto second = generator_->GenerateLevel(index);
    ASSERT_EQ(first->Stages.size(), second->Stages.size());
    for (std::size_t s = 0; s < first->Stages.size(); ++s) {
      EXPECT_EQ(first->Stages[s]->TypeName(), second->Stages[s]->TypeName());
      const auto* a = dynamic_cast<const EnemyStage*>(first->Stages[s].get());
      const auto* b = dynamic_cast<const EnemyStage*>(second->Stages[s].get());
      // Start and chest stages have no enemy data, so for them the type comparison above is all
      // there is.
      if (!a) continue;
      EXPECT_EQ(a->Data->health, b->Data->health);
      EXPECT_EQ(a->Data->weapon, b->Data->weapon);
      EXPECT_EQ(a->Data->attackIntervalMax, b->Data->attackIntervalMax);
      EXPECT_EQ(a->Rewards->size(), b->Rewards->size());
    }
    EXPECT_EQ(static_cast<const LevelStageStart&>(*first->Stages[0]).StartItems,
              static_cast<const LevelStageStart&>(*second->Stages[0]).StartItems);
    // The level's own generator continues in step too.
    EXPECT_EQ(first->RandomGenerator->NextDouble(), second->RandomGenerator->NextDouble());
  }
}

// Level 4 ends with a regular enemy and level 5 with a boss. The limit is inclusive: a minimum of
// 5 allows the boss of level 5 but nothing on level 4. Switching fatalities on bosses off leaves
// the regular enemy's as it is.
TEST_F(Generator, FatalityFollowsTheMinimumLevelAndTheBossSetting) {
  struct Case {
    int fatalityMinLevel;
    bool bossFatality;
    bool lastRegular;  // on level 4, not a boss level
    bool boss;         // on level 5
  };
  for (const Case& c : std::vector<Case>{
           {3, true, true, true}, {3, false, true, false}, {5, true, false, true}, {6, true, false, false}}) {
    SCOPED_TRACE(c.fatalityMinLevel);
    generator_->fatalityMinLevel = c.fatalityMinLevel;
    GlobalSettings::SetFatalityOnBosses(c.bossFatality);
    const auto regular = generator_->GenerateLevel(4);
    const std::vector<const EnemyStage*> fights = Fights(*regular);
    // Written as f + 1 < size because the size is unsigned, and size - 1 would wrap to a huge
    // number for an empty list.
    for (std::size_t f = 0; f + 1 < fights.size(); ++f)
      EXPECT_EQ(fights[f]->Data->playerDeathBehaviour, nullptr);
    EXPECT_EQ(fights.back()->Data->playerDeathBehaviour, c.lastRegular ? &fatality_ : nullptr);
    const auto bossLevel = generator_->GenerateLevel(5);
    for (const EnemyStage* fight : Fights(*bossLevel)) {
      const bool isBoss = dynamic_cast<const BossStage*>(fight) != nullptr;
      EXPECT_EQ(fight->Data->playerDeathBehaviour, isBoss && c.boss ? &fatality_ : nullptr);
    }
  }
}

// The location's template replaces Template(0) for regular enemies, while the boss of level 5
// keeps Template(1) from its own entry.
TEST_F(Generator, LocationTemplateReplacesTheRegularEnemiesBase) {
  background_.override = Template(7);
  const auto level = generator_->GenerateLevel(5);
  for (const EnemyStage* fight : Fights(*level)) {
    const bool isBoss = dynamic_cast<const BossStage*>(fight) != nullptr;
    EXPECT_EQ(fight->Data->baseTemplate, isBoss ? Template(1) : Template(7));
  }
}

// Index 2 has an entry in predefinedRewards, so nothing is drawn: the result is that one stack.
TEST_F(Generator, RewardsOfAnIndexWithFixedRewardsAreThoseRewards) {
  const std::vector<InventoryItem> rewards = generator_->GenerateRewardsForLevel(2);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].Archetype(), Skill(0));
  EXPECT_EQ(rewards[0].Count(), 2);
}

// Levels 11 and 100 both have cards in the expected rows, so the empty results here come from the
// missing kinds and not from the draws. Choosing from an empty list must not throw either.
TEST_F(Generator, NoCardKindsGiveNoCardsAndKeepTheDrawsInStep) {
  generator_->allSkills.clear();
  generator_->allPerks.clear();
  EXPECT_TRUE(generator_->GenerateRewardsForLevel(11).empty());
  EXPECT_TRUE(generator_->GenerateRewardsForLevel(100).empty());
}

// Each part is removed alone, and Configure puts it back in between. Missing bosses matter just
// where one is needed: level 7 is still built, while level 5 throws.
TEST_F(Generator, ConfigurationWithoutEnemiesToBuildIsRefused) {
  generator_->enemyBehaviourTemplates.clear();
  EXPECT_THROW(generator_->GenerateLevel(7), std::logic_error);
  Configure(*generator_);
  generator_->bosses.clear();
  EXPECT_NO_THROW(generator_->GenerateLevel(7));
  EXPECT_THROW(generator_->GenerateLevel(5), std::logic_error);
  Configure(*generator_);
  generator_->playerUpgradeGenerator = nullptr;
  EXPECT_THROW(generator_->GenerateLevel(7), std::logic_error);
}

// One expected bonus level. Money is the same for its ten enemies, weapons holds one Weapon number
// for each of them, and startElements lists Element numbers in the order they are added.
struct BonusRow {
  int index;
  int money;
  std::vector<int> weapons;
  float firstIntervalMax;
  float lastIntervalMax;
  std::vector<int> startElements;
};

// 0: a same-item recipe gives two copies; 16: one more copy when one is held already; 14: a shared
// ingredient is not added twice.
TEST_F(Generator, BonusLevelsFollowTheDrawOrder) {
  // The start items can be traced through FakeRecipes. At 0, (2, 2) gives two copies and (2, 4)
  // then adds just 4. At 14, (0, 1) followed by (0, 3) adds just 3. At 16, (2, 4) comes first, so
  // (2, 2) adds one more 2.
  const std::vector<BonusRow> rows = {
      {0, 30, {2, 1, 1, 1, 0, 1, 1, 0, 2, 0}, 1.8840113878250122f, 1.9084539413452148f, {2, 2, 4}},
      {9, 35, {1, 1, 1, 2, 1, 1, 0, 1, 1, 2}, 1.4394572973251343f, 1.4163713455200195f, {2, 2}},
      {14, 38, {2, 1, 2, 1, 1, 1, 2, 2, 2, 2}, 1.6369272470474243f, 1.6985477209091187f, {0, 1, 3}},
      {16, 39, {1, 2, 1, 1, 0, 2, 2, 0, 2, 1}, 1.8159153461456299f, 1.8114182949066162f, {2, 4, 2}},
  };
  for (const BonusRow& row : rows) {
    SCOPED_TRACE(row.index);
    const auto level = generator_->GenerateBonusLevel(row.index);
    EXPECT_EQ(level->LevelType, LevelTypes::BONUS);
    EXPECT_FALSE(level->RewardElement);
    // A cast to a reference throws if the first stage is of another type, so no null check is
    // needed.
    const auto& start = dynamic_cast<const LevelStageStart&>(*level->Stages.at(0));
    std::vector<const ItemObject*> expectedStart;
    for (int e : row.startElements) expectedStart.push_back(Element(e));
    EXPECT_EQ(start.StartItems, expectedStart);
    const std::vector<const EnemyStage*> fights = Fights(*level);
    // Ten fights are required before the loop, which reads one entry of row.weapons for each.
    // Eleven stages in all means a start stage and the fights, with no chest or boss.
    ASSERT_EQ(fights.size(), 10u);
    ASSERT_EQ(level->Stages.size(), 11u);
    for (std::size_t k = 0; k < fights.size(); ++k) {
      const EnemyData& enemy = *fights[k]->Data;
      EXPECT_EQ(fights[k]->TypeName(), "EnemyStage");
      EXPECT_TRUE(fights[k]->Rewards->empty());
      EXPECT_EQ(enemy.health, 20.f);
      EXPECT_EQ(enemy.strength, 7.f);
      EXPECT_EQ(enemy.moneyCount, row.money);
      EXPECT_EQ(enemy.baseTemplate, Template(3));
      EXPECT_EQ(enemy.weapon, Weapon(row.weapons[k]));
      EXPECT_EQ(enemy.playerDeathBehaviour, nullptr);
    }
    EXPECT_EQ(fights.front()->Data->attackIntervalMax, row.firstIntervalMax);
    // The last enemy's interval depends on the draws made before it, so a slip anywhere in between
    // shows up here.
    EXPECT_EQ(fights.back()->Data->attackIntervalMax, row.lastIntervalMax);
  }
}

// Equal minimum and maximum counts ask for three items whatever is drawn, more than either list
// holds. The generator must stop when the items run out. Item 3 adds nothing, so the second level
// starts with the two elements of item 0 alone.
TEST_F(Generator, BonusItemsRunningOutOrWithoutRecipesGiveOnlyTheRecipesFound) {
  generator_->bonusItems = {BonusItem(3)};
  generator_->bonusItemsMinCount = 3;
  generator_->bonusItemsMaxCount = 3;
  const auto none = generator_->GenerateBonusLevel(5);
  EXPECT_EQ(dynamic_cast<const LevelStageStart&>(*none->Stages.at(0)).StartItems,
            std::vector<const ItemObject*>{});
  generator_->bonusItems = {BonusItem(3), BonusItem(0)};
  const auto one = generator_->GenerateBonusLevel(5);
  EXPECT_EQ(dynamic_cast<const LevelStageStart&>(*one->Stages.at(0)).StartItems,
            (std::vector<const ItemObject*>{Element(0), Element(1)}));
}

// Returning to the menu at level 12 copies the current levels, health 4 and attack 6, into the
// saved ones that start with Last, and records 12 as the level where this happened.
TEST_F(Generator, RebalanceIsWrittenOnceAtItsIndexOnly) {
  MessageBus& bus = GameLevel::Instance()->MessagesBus();
  store_.SetInt("AttackLv", 6);
  store_.SetInt(GameplayControlService::CURRENT_LEVEL_KEY, 12);
  bus.Publish(GameMessages::ReturnToMenuIntention{});
  // The default of -1 tells a key that was never written from one that holds 0.
  EXPECT_EQ(store_.GetInt("LastEnemyUpgradeLv", -1), 12);
  EXPECT_EQ(store_.GetInt("LastHealthLv", -1), 4);
  EXPECT_EQ(store_.GetInt("LastAttackLv", -1), 6);

  // Health rises to 9, but level 12 is already recorded, so a second return at the same level
  // changes nothing.
  store_.SetInt("HealthLv", 9);
  bus.Publish(GameMessages::ReturnToMenuIntention{});
  EXPECT_EQ(store_.GetInt("LastHealthLv", -1), 4);

  // At level 13 no copy is due, and both the recorded level and the saved health stay as they
  // were.
  store_.SetInt(GameplayControlService::CURRENT_LEVEL_KEY, 13);
  bus.Publish(GameMessages::ReturnToMenuIntention{});
  EXPECT_EQ(store_.GetInt("LastEnemyUpgradeLv", -1), 12);
  EXPECT_EQ(store_.GetInt("LastHealthLv", -1), 4);

  // Clearing leaves the three keys with the value 0. If they were merely missing, the reads would
  // return -1.
  generator_->ClearEnemySaves();
  for (const char* key : {"LastEnemyUpgradeLv", "LastHealthLv", "LastAttackLv"})
    EXPECT_EQ(store_.GetInt(key, -1), 0);
}

// LastEnemyUpgradeLv has never been written here, so the copy is taken even at level 0. The
// recorded 0 then counts as a real value, which the default of -1 makes visible.
TEST_F(Generator, FirstReturnToTheMenuTakesTheStartingSnapshot) {
  store_.SetInt("AttackLv", 2);
  store_.SetInt(GameplayControlService::CURRENT_LEVEL_KEY, 0);
  GameLevel::Instance()->MessagesBus().Publish(GameMessages::ReturnToMenuIntention{});
  EXPECT_EQ(store_.GetInt("LastEnemyUpgradeLv", -1), 0);
  EXPECT_EQ(store_.GetInt("LastHealthLv", -1), 4);
  EXPECT_EQ(store_.GetInt("LastAttackLv", -1), 2);
}

TEST_F(Generator, GameplayControlBuildsGeneratedAndBonusLevels) {
  // The fixture does not register the generator as a service. It is bound here, before the control
  // component that builds levels with it is created.
  scene_.Services().Bind<LevelGeneratorService>(*generator_);
  auto& control = scene_.CreateObject("Control").AddComponent<GameplayControlService>();
  EXPECT_EQ(control.BuildLevel(7, false)->LevelType, LevelTypes::DEFAULT);
  // Level 7 has no fixed content in this setup, so the control must return the same number of
  // stages as the generator does when asked directly. The second argument of BuildLevel chooses
  // the bonus level.
  EXPECT_EQ(control.BuildLevel(7, false)->Stages.size(), generator_->GenerateLevel(7)->Stages.size());
  EXPECT_EQ(control.BuildLevel(7, true)->LevelType, LevelTypes::BONUS);
}

}  // namespace
}  // namespace fl
