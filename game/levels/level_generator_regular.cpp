/*
 * Turns a level index into a complete level. GenerateLevel seeds one generator inside the level,
 * and the chest roll, the regular fights, the boss and the start items draw from it in turn while
 * stages are appended to one list. Enemy strength comes from a snapshot of saved upgrade levels,
 * read once per level and looked up in the progression tables. Reward cards use separate
 * generators and can be spread only once the fights exist. The start stage is built last but
 * inserted at the front.
 */
#include <memory>
#include <stdexcept>

#include "engine/core/format.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/core/global_settings.hpp"
#include "game/economy/player_characteristics_progression.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

// Regular generated levels. The order of the draws below is what makes an index repeat: changing it changes
// every generated level.

namespace {

// The longest pause as the game always computed it: the spread times a double draw, added in double.
float AttackIntervalMax(float min, float spread, double draw) {
  // With min 1.0, spread 0.5 and a draw of 0.5 this gives 1.25. Narrowing to float happens once,
  // at the end; doing the sum in float could round differently.
  return static_cast<float>(static_cast<double>(min) + static_cast<double>(spread) * draw);
}

// A divisor of 0 switches the periodic rule off, and testing it first also keeps the modulo from
// dividing by zero. A value of 0 counts as a multiple of any other divisor.
bool IsMultiple(int value, int divisor) {
  return divisor != 0 && value % divisor == 0;
}

}  // namespace

PreferenceStore& LevelGeneratorService::Store() const {
  if (!store_) throw std::logic_error("The level generator needs the preference store");
  return *store_;
}

const PlayerCharacteristicsProgression& LevelGeneratorService::Progression() const {
  if (!playerUpgradeGenerator)
    throw std::logic_error("The level generator needs the player characteristics progression");
  return *playerUpgradeGenerator;
}

// Keys that were never saved read as level 0, so a new player's enemies are sized from level 0
// plus the configured offsets.
LevelGeneratorService::Snapshot LevelGeneratorService::ReadSnapshot() const {
  return {Store().GetInt(lastPlayerHealthLevelKey, 0), Store().GetInt(lastPlayerAttackLevelKey, 0)};
}

// A location's override wins over the generator's own base; without a bound background, or without
// an override, enemyBaseTemplate is used.
const ObjectTemplate* LevelGeneratorService::RegularEnemyTemplate() const {
  const ObjectTemplate* locationTemplate = background_ ? background_->EnemiesTemplateOverride() : nullptr;
  return locationTemplate ? locationTemplate : enemyBaseTemplate;
}

std::unique_ptr<LevelData> LevelGeneratorService::GenerateLevel(int levelIndex) {
  // Both ends are valid indices. The check comes before the index is used as a seed.
  if (levelIndex < 0 || levelIndex > GameplayControlService::kMaxLevelIndex) {
    throw std::out_of_range(
        Format("Level index {0} is outside 0 to {1}", levelIndex, GameplayControlService::kMaxLevelIndex));
  }
  auto level = std::make_unique<LevelData>();
  level->LevelType = LevelTypes::DEFAULT;
  level->LevelIndex = levelIndex;
  LevelRandom& random = level->RandomGenerator.emplace(levelIndex);
  const Snapshot snapshot = ReadSnapshot();

  const int enemies = random.Next(minEnemies, maxEnemies);
  // The extra-chest draw is consumed only when the earlier tests fail, so reordering them shifts
  // the enemies that follow. With the defaults (first chest at 6, then every 3), indices 6, 9 and
  // 12 have a chest without a draw, while 7 and 8 each use one draw against 0.2.
  const bool chest =
      levelIndex == chestMinLevel ||
      (levelIndex > chestMinLevel &&
       (IsMultiple(levelIndex - chestMinLevel, chestEveryLevel) || random.NextDouble() < extraChestChance));
  if (chest) level->Stages.push_back(std::make_shared<ChestStage>());

  // Counted from one, so with the default of 6 the boss levels are indices 5, 11 and 17.
  const bool bossLevel = IsMultiple(levelIndex + 1, bossLevelIndex);
  AddRegularEnemies(*level, enemies, bossLevel, snapshot);
  if (bossLevel) AddBoss(*level, snapshot);

  // Needs the fights already in Stages, because the cards are attached to them.
  DistributeRewards(*level);
  if (elementsProgression_) level->RewardElement = elementsProgression_->GetNextItem();
  auto start = std::make_shared<LevelStageStart>();
  // These are the last draws from the level's generator, so however many the items factory makes,
  // the enemies stay the same.
  start->StartItems = RandomItems(random);
  level->Stages.insert(level->Stages.begin(), std::move(start));
  return level;
}

void LevelGeneratorService::AddRegularEnemies(LevelData& level, int count, bool bossLevel,
                                              const Snapshot& snapshot) const {
  // A count of 0 is accepted without templates, since nothing is then picked from the list.
  if (count > 0 && enemyBehaviourTemplates.empty())
    throw std::logic_error("The level generator has no enemy behaviour templates");
  LevelRandom& random = *level.RandomGenerator;
  const int index = level.LevelIndex;
  for (int k = 0; k < count; ++k) {
    // The same for each regular enemy of the level; only the spread below varies. A snapshot level
    // of 3 with the default offset of 2 reads the table at level 5.
    const float health =
        Progression().GetHealthForLevel(snapshot.healthLevel + enemyHealthLevelOffset).Value();
    const int spread = random.Next(0, healthSpread);
    const EnemyBehaviourTemplate& behaviour = enemyBehaviourTemplates[static_cast<std::size_t>(
        random.Next(0, static_cast<int>(enemyBehaviourTemplates.size())))];
    if (behaviour.Weapons().empty()) throw std::logic_error("An enemy behaviour template has no weapons");
    const int weapon = random.Next(0, static_cast<int>(behaviour.Weapons().size()));
    const float intervalMin = attackIntervalMinEvaluator.Evaluate(index);
    const double intervalDraw = random.NextDouble();

    auto enemy = std::make_shared<EnemyData>();
    enemy->baseTemplate = RegularEnemyTemplate();
    enemy->forceSkinIndex = -1;
    enemy->attackIntervalMin = intervalMin;
    enemy->attackIntervalMax = AttackIntervalMax(intervalMin, attackIntervalSpread, intervalDraw);
    // The fraction is cut off, not rounded: a table value of 37.6 plus a spread of 4 gives 41.
    enemy->health = static_cast<float>(static_cast<int>(static_cast<float>(spread) + health));
    enemy->weapon = behaviour.Weapons()[static_cast<std::size_t>(weapon)];
    enemy->moneyCount = moneyEvaluator.Evaluate(index);
    enemy->strength = Progression().GetAttackForLevel(snapshot.attackLevel + enemyAttackLevelOffset).Value();
    enemy->enemyBehaviour = behaviour.GetEnemyBehaviour();
    enemy->shield = behaviour.Shield();
    // Only the last regular enemy can carry the fatality, and on a boss level none does, because
    // AddBoss decides it for the boss.
    if (k == count - 1 && !bossLevel && index >= fatalityMinLevel)
      enemy->playerDeathBehaviour = fatalityDeathBehaviour;
    level.Stages.push_back(std::make_shared<EnemyStage>(std::move(enemy), std::nullopt, std::nullopt));
  }
}

void LevelGeneratorService::AddBoss(LevelData& level, const Snapshot& snapshot) const {
  if (bosses.empty()) throw std::logic_error("The level generator has no bosses for a boss level");
  const int index = level.LevelIndex;
  // The division is reached only on boss levels, where bossLevelIndex is not 0. With the default
  // of 6 and two bosses, indices 5, 11 and 17 give quotients 0, 1 and 2, and so bosses 0, 1 and 0.
  const BossTemplate& boss =
      bosses[static_cast<std::size_t>((index / bossLevelIndex) % static_cast<int>(bosses.size()))];
  // The health table is read at the attack level and the attack table at the health level, without
  // offsets: the bosses were balanced that way.
  const float health = Progression().GetHealthForLevel(snapshot.attackLevel).Value();
  const float intervalMin = attackIntervalMinEvaluator.Evaluate(index);
  const double intervalDraw = level.RandomGenerator->NextDouble();

  auto enemy = std::make_shared<EnemyData>();
  enemy->baseTemplate = boss.BaseTemplate();
  enemy->attackIntervalMin = intervalMin;
  enemy->attackIntervalMax = AttackIntervalMax(intervalMin, attackIntervalSpread, intervalDraw);
  enemy->forceSkinIndex = -1;
  enemy->health = static_cast<float>(static_cast<int>(health * bossHealthFactor));
  enemy->weapon = boss.Weapon();
  enemy->shield = boss.Shield();
  enemy->moneyCount = bossMoneyEvaluator.Evaluate(index);
  enemy->strength = Progression().GetAttackForLevel(snapshot.healthLevel).Value() * bossAttackFactor;
  if (index >= fatalityMinLevel && GlobalSettings::GetBossFatalityEnabled())
    enemy->playerDeathBehaviour = fatalityDeathBehaviour;
  level.Stages.push_back(std::make_shared<BossStage>(std::move(enemy), std::nullopt, std::nullopt));
}

void LevelGeneratorService::DistributeRewards(LevelData& level) const {
  const std::vector<InventoryItem> rewards = GenerateRewardsForLevel(level.LevelIndex);
  // Non-owning pointers into Stages, valid here because no stage is removed while the cards are
  // handed out.
  std::vector<EnemyStage*> fights;
  for (const auto& stage : level.Stages) {
    if (auto* fight = dynamic_cast<EnemyStage*>(stage.get())) fights.push_back(fight);
  }
  if (fights.empty()) {
    if (rewards.empty()) return;
    throw std::logic_error(Format("Level {0} has reward cards but no fight to carry them", level.LevelIndex));
  }
  // A fresh generator with the same seed, so placing cards takes no draws from the level's own
  // generator, which still has the start items to supply.
  LevelRandom random(level.LevelIndex);
  for (const InventoryItem& reward : rewards) {
    // Each card picks its fight independently, so one fight may collect several cards. A fight
    // that gets none keeps the Rewards it had.
    EnemyStage& fight = *fights[static_cast<std::size_t>(random.Next(static_cast<int>(fights.size())))];
    if (!fight.Rewards) fight.Rewards.emplace();
    fight.Rewards->push_back(reward);
  }
}

}  // namespace fl
