#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fl {

class PlayerController;

// How a character dies: a shared configuration asset. The character's controller installs its own copy
// (Clone, then Init) and drives that copy: UpdateDeath every frame, RunDeath when the character dies and
// Revive when it is brought back.
class PlayerDeathBehaviour {
 public:
  virtual ~PlayerDeathBehaviour() = default;
  virtual std::unique_ptr<PlayerDeathBehaviour> Clone() const = 0;
  virtual std::string_view TypeName() const = 0;

  virtual void Init(PlayerController& controller) { playerController_ = &controller; }
  virtual void UpdateDeath() {}
  virtual void RunDeath() = 0;
  virtual void Revive() = 0;

 protected:
  PlayerController* Controller() const { return playerController_; }

 private:
  PlayerController* playerController_ = nullptr;
};

// Plays a death animation; with requestFatality the death asks for a finishing move first, so the fatality's
// handlers see the request before the death record.
class PlayerAnimationDeath final : public PlayerDeathBehaviour {
 public:
  std::unique_ptr<PlayerDeathBehaviour> Clone() const override {
    return std::make_unique<PlayerAnimationDeath>(*this);
  }
  std::string_view TypeName() const override { return "PlayerAnimationDeath"; }

  void RunDeath() override;
  // Clears the death trigger and jumps back to the controller's default state, so a revived character
  // stands again instead of lying in its death pose.
  void Revive() override;

  std::string deathTriggerName;
  bool requestFatality = false;
};

// Lets the ragdoll fall, pushed by the killing blow once its body has left the animation.
class PlayerRagdollDeath final : public PlayerDeathBehaviour {
 public:
  std::unique_ptr<PlayerDeathBehaviour> Clone() const override {
    return std::make_unique<PlayerRagdollDeath>(*this);
  }
  std::string_view TypeName() const override { return "PlayerRagdollDeath"; }

  void UpdateDeath() override;
  void RunDeath() override;
  void Revive() override;

  float critKillForce = 0.f;
  // Destroy the character object 3 s after the death.
  bool destroyAfter = true;

  // Waiting for the pushed body to turn dynamic.
  bool WaitActiveBody() const { return waitActiveBody_; }

 private:
  bool waitActiveBody_ = false;
};

}  // namespace fl
