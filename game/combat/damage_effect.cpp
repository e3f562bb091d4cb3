/*
 * Runs the life of one effect copy on a character. Apply either rejects the copy, lets it refresh
 * a running effect of the same kind, or hangs it on the target and starts its clock. From then on
 * Update calls the kind's hook each frame until the time is up, while the target's death event and
 * the level's death records can end it earlier. The applied and ended flags make sure that a
 * rejected copy never runs and that the end happens once.
 */
#include "game/combat/damage_effect.hpp"

#include <typeinfo>

#include "engine/scene/scene.hpp"
#include "engine/time/delayed_call.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/game_level.hpp"

namespace fl {

namespace {

// Whoever died, a running effect ends a moment later, so the death's own handlers still see it.
constexpr float kAnyDeathDelay = 0.01f;

}  // namespace

float DamageEffect::Now() const {
  return static_cast<float>(GetScene().GetClock().Time());
}

void DamageEffect::Apply(PlayerController& target) {
  // Set before the checks because a copy that only blends still runs OnApply, which needs its
  // target and level. Such a copy never counts as running.
  target_ = &target;
  level_ = GameLevel::Of(GetScene());
  if (target.Health() <= 0.f || target.InBlock() || target.InCritAttackState()) {
    GetScene().Destroy(GetObject());
    return;
  }
  if (DamageEffect* running = FindSameKind(target)) {
    switch (blendType) {
      case BlendType::Off:
        GetScene().Destroy(GetObject());
        return;
      case BlendType::IncreaseLifeTime:
        // The end is reset, not added to: with a duration of 5, an effect applied at 10 and again
        // at 12 ends at 17, not 20. The running copy's own duration counts, not the new one's.
        running->deadTime_ = Now() + running->duration;
        if (applyOnBlend) OnApply();
        GetScene().Destroy(GetObject());
        return;
      case BlendType::Additive:
        break;
    }
  }
  AttachTo(target);
  deadTime_ = Now() + duration;
  applied_ = true;
  // Hooked before OnApply, so a first hit that kills the target can already end the effect.
  target.onDeath.Add(this, &DamageEffect::OnTargetDeath);
  OnApply();
  Link(true);
}

DamageEffect* DamageEffect::FindSameKind(PlayerController& target) const {
  // Exact types are compared, so a derived kind does not match its base. The target check leaves
  // out effects that sit below this object but belong to another character, and IsRunning leaves
  // out copies that were rejected or have ended.
  for (DamageEffect* effect : target.GetObject().GetComponentsInChildren<DamageEffect>(true)) {
    if (effect != this && effect->IsRunning() && effect->Target() == &target &&
        typeid(*effect) == typeid(*this)) {
      return effect;
    }
  }
  return nullptr;
}

void DamageEffect::AttachTo(PlayerController& target) {
  Transform* chest = target.ChestBone();
  Transform& transform = GetTransform();
  transform.SetParent(chest ? chest : &target.GetTransform(), false);
  transform.SetLocalPosition(glm::vec3(0.f));
}

void DamageEffect::Update() {
  if (!IsRunning()) return;
  // The target object is gone, so OnEffectEnd is skipped and only the copy is removed.
  if (!target_) {
    ended_ = true;
    GetScene().Destroy(GetObject());
    return;
  }
  OnUpdate();
  // The update's own damage may have killed the target, which ended the effect.
  if (IsRunning() && Now() >= deadTime_) End();
}

void DamageEffect::End() {
  // Several causes can meet here, such as the time running out and a delayed call from a death;
  // only the first gets through.
  if (ended_) return;
  ended_ = true;
  OnEffectEnd();
  GetScene().Destroy(GetObject());
}

void DamageEffect::OnAnyDeath() {
  // Real time, so the end still comes when game time is slowed or stopped.
  DelayedCall::After(*this, kAnyDeathDelay, TimeKind::Real, [this] { End(); });
}

void DamageEffect::Link(bool on) {
  GameLevel* level = level_.Get();
  if (!level) return;
  MessageBus& bus = level->MessagesBus();
  if (on) {
    bus.Subscribe<PlayerDeath>(this, &DamageEffect::OnPlayerDeath);
    bus.Subscribe<EnemyDeath>(this, &DamageEffect::OnEnemyDeath);
  } else {
    bus.UnSubscribe<PlayerDeath>(this, &DamageEffect::OnPlayerDeath);
    bus.UnSubscribe<EnemyDeath>(this, &DamageEffect::OnEnemyDeath);
  }
}

void DamageEffect::OnDestroy() {
  // A rejected copy never subscribed, so there is nothing to undo. OnEffectDestroy runs for it all
  // the same, so a kind's override must cope with a copy that was never applied.
  if (applied_) {
    if (PlayerController* target = target_.Get()) target->onDeath.Remove(this, &DamageEffect::OnTargetDeath);
    Link(false);
  }
  OnEffectDestroy();
}

}  // namespace fl
