#pragma once

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

class GameLevel;
class PlayerController;

enum class BlendType : int {
  Off = 0,               // a second application of the same kind does nothing
  IncreaseLifeTime = 1,  // it extends the running one (and may apply again)
  Additive = 2,          // both run side by side
};

// A lasting effect on a character (burning, freezing). Every application instantiates a copy of the effect's
// template (whose root carries the effect) and calls Apply: the copy hangs on the target's chest bone until
// its time runs out, its target dies or anyone dies.
class DamageEffect : public Component {
 public:
  float duration = 5.f;
  BlendType blendType = BlendType::Off;
  bool applyOnBlend = true;

  float Duration() const { return duration; }
  PlayerController* Target() const { return target_.Get(); }
  // Takes (or, by the blend rules, destroys this copy); see the kinds for what each does.
  void Apply(PlayerController& target);
  // Whether Apply took and the effect still runs.
  bool IsRunning() const { return applied_ && !ended_; }
  // The game time at which the effect ends by itself.
  float DeadTime() const { return deadTime_; }

 protected:
  virtual void OnApply() {}
  virtual void OnUpdate() {}
  virtual void OnEffectDestroy() {}
  virtual void OnEffectEnd() {}

  void Update() override;
  void OnDestroy() override;

  // The level of the effect's scene (nullptr outside a gameplay scene).
  GameLevel* Level() const { return level_.Get(); }
  float Now() const;

 private:
  // The running effect of exactly this copy's kind on the target or its children, if any.
  DamageEffect* FindSameKind(PlayerController& target) const;
  void AttachTo(PlayerController& target);
  // Ends the effect once: OnEffectEnd, then the copy is destroyed.
  void End();
  void OnTargetDeath() { End(); }
  void OnAnyDeath();
  void OnPlayerDeath(const PlayerDeath&) { OnAnyDeath(); }
  void OnEnemyDeath(const EnemyDeath&) { OnAnyDeath(); }
  void Link(bool on);

  Handle<PlayerController> target_;
  Handle<GameLevel> level_;
  float deadTime_ = 0.f;
  bool applied_ = false;
  bool ended_ = false;
};

}  // namespace fl
