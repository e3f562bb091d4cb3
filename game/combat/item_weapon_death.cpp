#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/item_weapon.hpp"

// The holder's death throws the weapon off as a rigid body; a revive puts a player's weapon back.

namespace fl {

namespace {

constexpr float kDetachDelay = 0.1f;
constexpr float kThrownEnemyWeaponLifetime = 3.f;

glm::vec3 Mean(const std::deque<glm::vec3>& samples) {
  if (samples.empty()) return glm::vec3(0.f);
  glm::vec3 sum(0.f);
  for (const glm::vec3& sample : samples) sum += sample;
  return sum / static_cast<float>(samples.size());
}

void EnableColliders(Object& root, bool enabled) {
  for (physics::Collider* collider : root.GetComponentsInChildren<physics::Collider>(true)) {
    collider->SetEnabled(enabled);
  }
}

}  // namespace

void ItemWeapon::OnPlayerDeath(const PlayerDeath&) {
  if (persistent) return;
  isUserDead_ = true;
  detachCall_ = InvokeByName(*this, "Detach", kDetachDelay);
}

void ItemWeapon::OnEnemyDeath(const EnemyDeath& death) {
  // Only the holder's death throws the weapon off.
  const PlayerController* holder = owner_.Get();
  if (death.gameObject && holder && death.gameObject != &holder->CharacterObject()) return;
  if (persistent) return;
  isUserDead_ = true;
  detachCall_ = InvokeByName(*this, "Detach", kDetachDelay);
}

void ItemWeapon::Detach() {
  Object& object = GetObject();
  if (object.DestroyPending() || GetComponent<physics::RigidBody>()) return;
  Transform& transform = GetTransform();
  if (playerWeapon_) oldParent_ = transform.Parent();
  transform.SetParent(nullptr);
  auto& body = object.AddComponent<physics::RigidBody>();
  EnableColliders(object, true);
  body.SetVelocity(Mean(velocity_));
  // Sampled in degrees per second; the body turns in radians.
  body.SetAngularVelocity(glm::radians(Mean(angularVelocity_)));
  if (!playerWeapon_) GetScene().Destroy(object, kThrownEnemyWeaponLifetime);
}

void ItemWeapon::OnReviveRequest(const GameMessages::PlayerReviveRequest& request) {
  using Status = GameMessages::PlayerReviveRequest::ReviveRequestStatus;
  if (request.Status == Status::CANCELED) {
    GetScene().Destroy(GetObject());
    return;
  }
  if (request.Status != Status::FINISHED_SUCCESSFULLY) return;
  detachCall_.Kill();
  isUserDead_ = false;
  // A weapon that stayed in the hand has nothing to restore.
  if (!oldParent_) return;
  GetTransform().SetParent(oldParent_, false);
  EnableColliders(GetObject(), false);
  LoadTransforms();
  if (auto* body = GetComponent<physics::RigidBody>()) {
    // Out of the world at once, so this frame's physics step no longer moves it.
    body->SetEnabled(false);
    GetScene().Destroy(*body);
  }
}

void ItemWeapon::SaveTransforms() {
  const Transform& transform = GetTransform();
  equippedPosition = transform.LocalPosition();
  equippedRotation = transform.LocalEulerAngles();
  equippedScale = transform.LocalScale().x;
}

void ItemWeapon::LoadTransforms() {
  Transform& transform = GetTransform();
  transform.SetLocalPosition(equippedPosition);
  transform.SetLocalEulerAngles(equippedRotation);
  transform.SetLocalScale(glm::vec3(equippedScale));
}

}  // namespace fl
