#include "app/game_scenes.hpp"

#include "app/content_entry_points.hpp"
#include "app/fight_dummy.hpp"
#include "app/level_scene.hpp"
#include "app/world_scene.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/scene/scene.hpp"
#include "game/combat/combat_installer.hpp"
#include "game/combat/enemy_builder.hpp"
#include "game/combat/player_equip_service.hpp"
#include "game/core/app.hpp"
#include "game/core/game_level.hpp"
#include "game/core/game_level_installer.hpp"
#include "game/integration/integration.hpp"
#include "game/items/inventory_events_service.hpp"
#include "game/items/items_database.hpp"
#include "game/items/presets_installer.hpp"
#include "game/merge/merge_content.hpp"
#include "game/merge/merge_field_content.hpp"
#include "game/ui/saved_progress_notice.hpp"

namespace fl::app {

namespace {

// A reference to a shipped asset, as a content scene would hold it.
template <class T>
assets::AssetRef<T> ContentRef(Scene& scene, std::string_view name) {
  return {std::string(name), &scene.Systems().Resolve<assets::ContentDatabase>().Get<T>(name)};
}

Transform* RootTransform(const Scene& scene, std::string_view name) {
  for (Object* object : scene.RootObjects()) {
    if (object->Name() == name) return &object->GetTransform();
  }
  return nullptr;
}

void BuildBoot(Scene& scene) {
  scene.CreateObject("App").AddComponent<App>();
}

void BuildGameplay(Scene& scene, SceneOptions options) {
  Object& level = scene.CreateObject("Level");
  level.AddComponent<GameLevel>();
  level.AddComponent<GameLevelInstaller>();
  level.AddComponent<PresetsInstaller>().itemsDatabase =
      ContentRef<ItemsDatabase>(scene, ItemsDatabase::kResourceName);
  scene.CreateObject("Inventory Events").AddComponent<InventoryEventsService>().skillArchetype =
      ContentRef<InventoryItemArchetype>(scene, kSkillCardsArchetype);
  // The merge services: recipes, chance tables and the element order are designers' data.
  scene.Instantiate(
      scene.Systems().Resolve<assets::ContentDatabase>().Get<assets::TemplateAsset>(kMergeServicesTemplate));
  // Takes the items the player drops from the merge field onto the character.
  scene.CreateObject("Player Equip Service").AddComponent<PlayerEquipService>();
  // Builds each fight's enemy; its installer binds it for the fight stage.
  Object& enemyBuilder = scene.CreateObject("Enemy Builder");
  enemyBuilder.AddComponent<CombatInstaller>();
  enemyBuilder.AddComponent<EnemyBuilder>();
  WorldScene().Build(scene);
  // The merge field rides in front of the fight camera, so it stays in view wherever the camera goes.
  scene.Instantiate(
      scene.Systems().Resolve<assets::ContentDatabase>().Get<assets::TemplateAsset>(kMergeFieldTemplate),
      RootTransform(scene, kFightCameraName));
  AddLevelServices(scene);
  // Answers rewarded-video requests through the advertising service in the scene's systems.
  scene.CreateObject("Integration").AddComponent<Integration>();
  if (options.fightDummy || options.fightEnemy)
    scene.CreateObject("Fight Dummy").AddComponent<FightDummy>().enemyChoice = options.fightEnemy;
  // The screens, built after the level so the UI finds the level's bus.
  scene.Instantiate(
      scene.Systems().Resolve<assets::ContentDatabase>().Get<assets::TemplateAsset>(kUiTemplate));
  ShowSavedProgressNoticeIfDamaged(scene);
}

}  // namespace

std::vector<std::shared_ptr<const SceneDescription>> BuildScenes(SceneOptions options) {
  return {std::make_shared<FunctionSceneDescription>("Boot", BuildBoot),
          std::make_shared<FunctionSceneDescription>(
              "Gameplay", [options](Scene& scene) { BuildGameplay(scene, options); })};
}

}  // namespace fl::app
