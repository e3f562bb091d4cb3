#pragma once

namespace fl {

class Animator;

// An item component that acts when the item is put in a character's hand: a weapon stays there, a medkit or a
// magnet is used up at once.
class Equippable {
 public:
  virtual ~Equippable() = default;
  // `playerAnimator` is the holder's animation controller.
  virtual void Equip(Animator* playerAnimator) = 0;
  virtual void Remove() = 0;
};

}  // namespace fl
