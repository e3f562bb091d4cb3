/*
 * Carries out a character's death and revival, either by an animation trigger with an optional
 * fatality request, or by a ragdoll. The ragdoll's push has to wait: RunDeath arms
 * waitActiveBody_, UpdateDeath delivers the force, and Revive disarms it.
 */
#include "game/characters/player_death_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/messages/fatality_messages.hpp"

namespace fl {

namespace {

constexpr float kDestroyAfterSeconds = 3.f;

}  // namespace

void PlayerAnimationDeath::RunDeath() {
  PlayerController* controller = Controller();
  if (!controller) return;
  if (Animator* animator = controller->PlayerAnimator()) animator->SetTrigger(deathTriggerName);
  if (requestFatality) {
    if (MessageBus* bus = controller->LevelBus()) bus->Publish(GameMessages::RequestFatality{});
  }
}

void PlayerAnimationDeath::Revive() {
  PlayerController* controller = Controller();
  Animator* animator = controller ? controller->PlayerAnimator() : nullptr;
  if (!animator) return;
  // A trigger the animator has not yet consumed would otherwise start the death again after the
  // revival.
  animator->ResetTrigger(deathTriggerName);
  animator->Play(controller->defaultAnimation);
}

void PlayerRagdollDeath::UpdateDeath() {
  PlayerController* controller = Controller();
  if (!waitActiveBody_ || !controller) return;
  physics::RigidBody* body = controller->CritKillBody();
  // A kinematic body does not respond to forces, so the flag stays set and the next call tries
  // again.
  if (!body || body->IsKinematic()) return;
  body->AddForce(critKillForce * controller->DeathDamageDirection());
  // Cleared after one push, so the force is not added on every update.
  waitActiveBody_ = false;
}

void PlayerRagdollDeath::RunDeath() {
  PlayerController* controller = Controller();
  if (!controller) return;
  if (RagdollPuppet* puppet = controller->Ragdoll()) puppet->Kill();
  if (destroyAfter) controller->GetScene().Destroy(controller->CharacterObject(), kDestroyAfterSeconds);
  waitActiveBody_ = true;
}

void PlayerRagdollDeath::Revive() {
  PlayerController* controller = Controller();
  if (RagdollPuppet* puppet = controller ? controller->Ragdoll() : nullptr) {
    puppet->Resurrect();
    puppet->SetKinematicMode();
  }
  waitActiveBody_ = false;
}

}  // namespace fl
