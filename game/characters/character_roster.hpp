#pragma once

#include "engine/core/lifetime.hpp"

namespace fl {

class PlayerController;
class Scene;

// The most recently enabled player and enemy controllers of one scene, kept in its services so that the
// controllers' static accessors answer for the scene whose code runs.
class CharacterRoster {
 public:
  // The scene's roster, created on first use.
  static CharacterRoster& Of(Scene& scene);
  // The current scene's roster, or nullptr when no scene runs or none was made yet.
  static CharacterRoster* Current();

  PlayerController* Player() const { return player_.Get(); }
  PlayerController* Enemy() const { return enemy_.Get(); }
  void Enabled(PlayerController& controller);

 private:
  Handle<PlayerController> player_;
  Handle<PlayerController> enemy_;
};

}  // namespace fl
