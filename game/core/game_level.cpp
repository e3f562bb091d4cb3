/*
 * Ties a level object to its scene's services: attaching binds it, destruction unbinds it, and
 * both lookups resolve through that binding.
 */
#include "game/core/game_level.hpp"

#include <stdexcept>

#include "engine/scene/scene.hpp"

namespace fl {

GameLevel::~GameLevel() {
  if (scene_) scene_->Services().Unbind<GameLevel>(*this);
}

GameLevel* GameLevel::Instance() {
  Scene* scene = Scene::Current();
  return scene ? Of(*scene) : nullptr;
}

GameLevel* GameLevel::Of(Scene& scene) {
  return scene.Services().TryResolve<GameLevel>();
}

void GameLevel::OnAttached() {
  Scene& scene = GetScene();
  if (Of(scene)) {
    throw std::logic_error("the scene already has a GameLevel; \"" + GetObject().Name() +
                           "\" cannot hold a second one");
  }
  scene.Services().Bind<GameLevel>(*this);
  // Set only after the bind, so an object refused above never unbinds the level already there.
  scene_ = &scene;
}

}  // namespace fl
