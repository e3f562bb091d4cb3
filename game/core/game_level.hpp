#pragma once

#include "engine/scene/component.hpp"
#include "game/core/message_bus.hpp"

namespace fl {

// The level object of the gameplay scene: it owns the level's one message bus. It becomes the current level
// when it is created, which happens while the scene is built, before any component of the scene awakes.
class GameLevel : public Component {
 public:
  GameLevel();
  ~GameLevel() override;

  // The current level object, or nullptr outside a gameplay scene.
  static GameLevel* Instance() { return instance_; }
  MessageBus& MessagesBus() { return bus_; }

 private:
  static GameLevel* instance_;
  MessageBus bus_;
};

}  // namespace fl
