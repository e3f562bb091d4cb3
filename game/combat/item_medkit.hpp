#pragma once

#include "engine/scene/component.hpp"
#include "game/combat/equippable.hpp"

namespace fl {

class ObjectTemplate;

// Used up the moment it is put in a character's hand: heals a share of the character's full health and
// shows its effect on the character for a few seconds. It sits on the item's root object.
class ItemMedkit : public Component, public Equippable {
 public:
  // How long the healing effect stays on the character.
  static constexpr float kEffectLifetime = 3.f;

  // Share of the character's start health healed, in [0, 1].
  float healthAddPercents = 0.5f;
  const ObjectTemplate* effectTemplate = nullptr;

  void Equip(Animator* playerAnimator) override;
  void Remove() override {}
};

}  // namespace fl
