#pragma once

#include "engine/scene/component.hpp"
#include "game/core/message_bus.hpp"

namespace fl {

class Scene;

// The level object of the gameplay scene: it owns the level's one message bus. It becomes its scene's level
// (bound in the scene's services) the moment it is added, which happens while the scene is built, before
// any component of the scene awakes. A scene has at most one.
class GameLevel : public Component {
 public:
  GameLevel() = default;
  ~GameLevel() override;

  // The level of the current scene (Scene::Current()), or nullptr outside a gameplay scene.
  static GameLevel* Instance();
  // The level of `scene`, or nullptr.
  static GameLevel* Of(Scene& scene);

  MessageBus& MessagesBus() { return bus_; }

 protected:
  // Throws std::logic_error when the scene already has a level.
  void OnAttached() override;

 private:
  Scene* scene_ = nullptr;
  MessageBus bus_;
};

}  // namespace fl
