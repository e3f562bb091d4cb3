#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fl {

// How a character dies: a shared configuration asset that the character's controller copies and drives.
class PlayerDeathBehaviour {
 public:
  virtual ~PlayerDeathBehaviour() = default;
  virtual std::unique_ptr<PlayerDeathBehaviour> Clone() const = 0;
  virtual std::string_view TypeName() const = 0;
};

// Plays a death animation; with requestFatality the death asks for a finishing move first.
class PlayerAnimationDeath final : public PlayerDeathBehaviour {
 public:
  std::unique_ptr<PlayerDeathBehaviour> Clone() const override {
    return std::make_unique<PlayerAnimationDeath>(*this);
  }
  std::string_view TypeName() const override { return "PlayerAnimationDeath"; }

  std::string deathTriggerName;
  bool requestFatality = false;
};

// Lets the ragdoll fall, pushed by the killing blow.
class PlayerRagdollDeath final : public PlayerDeathBehaviour {
 public:
  std::unique_ptr<PlayerDeathBehaviour> Clone() const override {
    return std::make_unique<PlayerRagdollDeath>(*this);
  }
  std::string_view TypeName() const override { return "PlayerRagdollDeath"; }

  float critKillForce = 0.f;
  // Destroy the character's parent object 3 s after the death.
  bool destroyAfter = true;
};

}  // namespace fl
