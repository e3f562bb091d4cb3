#pragma once

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/core/messages/equipment_messages.hpp"

namespace fl {

class Animator;
class GameLevel;

// Takes the items the player drops from the merge field onto the character. An item with a weapon is
// announced first (the player's equipper puts it in the hand and the fight stage counts the player ready);
// then every other equippable part of the item is used on the player (a medkit heals, a magnet steals).
// One per gameplay scene.
class PlayerEquipService : public Component {
 public:
  // The player's animation controller; the current player's when unset.
  Animator* playerAnimator = nullptr;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnEquipRequest(const GameMessages::PlayerEquipItemRequest& request);
  Animator* PlayerAnimator() const;

  Handle<GameLevel> level_;
  bool subscribed_ = false;
};

}  // namespace fl
