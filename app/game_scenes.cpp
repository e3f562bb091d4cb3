#include "app/game_scenes.hpp"

#include "app/world_scene.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/app.hpp"
#include "game/core/game_level.hpp"
#include "game/core/game_level_installer.hpp"

namespace fl::app {

namespace {

void BuildBoot(Scene& scene) {
  scene.CreateObject("App").AddComponent<App>();
}

void BuildGameplay(Scene& scene) {
  Object& level = scene.CreateObject("Level");
  level.AddComponent<GameLevel>();
  level.AddComponent<GameLevelInstaller>();
  WorldScene().Build(scene);
}

}  // namespace

std::vector<std::shared_ptr<const SceneDescription>> BuildScenes() {
  return {std::make_shared<FunctionSceneDescription>("Boot", BuildBoot),
          std::make_shared<FunctionSceneDescription>("Gameplay", BuildGameplay)};
}

}  // namespace fl::app
