/*
 * Connects the generator to the scene and prepares hand-made levels. Awake looks up the
 * collaborators the generation methods rely on and subscribes the rebalance to returns to the
 * menu. GeneratePredefinedData copies a designed level, then walks its stages in order, filling
 * empty item lists from a generator seeded with the index and choosing which fight carries the
 * fatality.
 */
#include "game/levels/level_generator_service.hpp"

#include <stdexcept>

#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/core/game_level.hpp"
#include "game/economy/player_characteristics_progression.hpp"
#include "game/items/items_database.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"
#include "game/levels/predefined_level.hpp"

namespace fl {

void LevelGeneratorService::Awake() {
  di::Container& services = GetScene().Services();
  itemsFactory_ = services.TryResolve<IItemsFactory>();
  elementsProgression_ = services.TryResolve<IElementsProgression>();
  recipes_ = services.TryResolve<IRecipeBook>();
  background_ = services.TryResolve<IBackgroundPresets>();
  // A progression assigned beforehand is kept; the scene's is only a fallback. If neither exists,
  // Progression() throws when a level needs it.
  if (!playerUpgradeGenerator)
    playerUpgradeGenerator = services.TryResolve<PlayerCharacteristicsProgression>();
  store_ = GetScene().Systems().TryResolve<PreferenceStore>();
  if (const ItemsDatabase* database = services.TryResolve<ItemsDatabase>()) {
    // Without a database or an archetype the list keeps whatever it already held.
    if (skillsArchetype) allSkills = database->GetArchetypes(*skillsArchetype, true, false);
    if (perksArchetype) allPerks = database->GetArchetypes(*perksArchetype, true, false);
  }
  // Without a GameLevel there is no subscription, and the saved snapshot is then not refreshed
  // from here.
  if (GameLevel* level = GameLevel::Instance())
    level->MessagesBus().Subscribe<GameMessages::ReturnToMenuIntention>(
        this, &LevelGeneratorService::OnReturnToMenu);
}

std::vector<const ItemObject*> LevelGeneratorService::RandomItems(LevelRandom& random) {
  if (!itemsFactory_) throw std::logic_error("A level asks for random items, but no items factory is bound");
  return itemsFactory_->GenerateRandomItems(random);
}

std::unique_ptr<LevelData> LevelGeneratorService::GeneratePredefinedData(const PredefinedLevel& predefined,
                                                                         int levelIndex) {
  std::unique_ptr<LevelData> level = LevelData::FromPredefined(predefined);
  level->LevelIndex = levelIndex;
  // Must come before the stage loop, which dereferences the generator.
  level->RandomGenerator.emplace(levelIndex);
  if (elementsProgression_) level->RewardElement = elementsProgression_->GetNextItem();
  level->LevelType = LevelTypes::DEFAULT;

  EnemyStage* lastFight = nullptr;
  for (const auto& stage : level->Stages) {
    if (auto* start = dynamic_cast<LevelStageStart*>(stage.get())) {
      // A list the designer filled is kept even when random items are permitted. Draws happen in
      // stage order, so adding a random list early in a level changes the later ones.
      if ((!start->StartItems || start->StartItems->empty()) && start->CanGenerateRandomItems)
        start->StartItems = RandomItems(*level->RandomGenerator);
    } else if (auto* fight = dynamic_cast<EnemyStage*>(stage.get())) {
      if ((!fight->Drop || fight->Drop->empty()) && fight->CanGenerateRandomDrop)
        fight->Drop = RandomItems(*level->RandomGenerator);
      // The enemy data is shared with the asset: a previous preparation may have set the behaviour.
      fight->Data->playerDeathBehaviour = nullptr;
      lastFight = fight;
    }
  }
  // Runs after the loop has cleared the behaviour on each fight, so the final one receives it only
  // when both the index and the predefined level permit.
  if (lastFight && levelIndex >= fatalityMinLevel && predefined.CanProvideFatality())
    lastFight->Data->playerDeathBehaviour = fatalityDeathBehaviour;
  return level;
}

}  // namespace fl
