/*
 * Ties a weapon to its holder and keeps the motion samples that its sweeps and its throw rely on.
 * Equip picks its subscriptions, messages and collision mask by playerWeapon_, so the side must be
 * set before it is called. From then on Update records positions and velocities each frame, and
 * FixedUpdate sweeps the latest pair of positions while a damage window is open. Remove and
 * OnDestroy both end the holder's subscriptions and tell the bus that the hand is empty or the
 * shield is down.
 */
#include "game/combat/item_weapon.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/particle_damage.hpp"
#include "game/core/game_level.hpp"

// Equipping, removal and destruction, the frame's samples and the holder's bus records.

namespace fl {

// Null when the scene has no level, so callers must check before use.
MessageBus* ItemWeapon::Bus() const {
  GameLevel* level = GameLevel::Of(GetScene());
  return level ? &level->MessagesBus() : nullptr;
}

float ItemWeapon::Now() const {
  return static_cast<float>(GetScene().GetClock().Time());
}

void ItemWeapon::Start() {
  if (collisionPoints.empty()) collisionPoints.push_back(&GetTransform());
  collisionPointsPositions_.clear();
  for (const Transform* point : collisionPoints) collisionPointsPositions_.push_back(point->Position());
  // Equal old and new samples give the first sweep zero length.
  collisionPointsOldPositions_ = collisionPointsPositions_;
  // The first velocity sample measures from here, not from the origin.
  oldPosition_ = GetTransform().Position();
  oldEulers_ = GetTransform().EulerAngles();
}

void ItemWeapon::Update() {
  // Reload clears isReloading_, so this runs once per emptied magazine.
  if (isReloading_ && Now() >= reloadedTime_) Reload();
  SampleCollisionPoints();
  SampleVelocity();
}

void ItemWeapon::FixedUpdate() {
  const Animator* animator = playerAnimator_.Get();
  // Two conditions must meet: a damaging record opened the window, and the animation flag marks
  // the part of the swing that may hurt.
  if (!animator || !isDamaging_ || !animator->GetBool(kCanDealDamageBoolean)) return;
  // A loaded gun hurts through its projectile; only while reloading does it strike like a melee
  // weapon.
  if (isGun && !isReloading_) return;
  CheckCollision(damageStrength_, isCrit_);
}

void ItemWeapon::SampleCollisionPoints() {
  // The second bound leaves out points added to collisionPoints after Start, which have no sample
  // slots.
  for (std::size_t i = 0; i < collisionPoints.size() && i < collisionPointsPositions_.size(); ++i) {
    collisionPointsOldPositions_[i] = collisionPointsPositions_[i];
    collisionPointsPositions_[i] = collisionPoints[i]->Position();
  }
}

namespace {

// Euler angles jump by 360 degrees at their seams; the turn between two frames is the short way round.
float AngleStep(float from, float to) {
  // From 350 to 10 the difference is -340, which becomes a turn of 20; from 10 to 350 it is 340,
  // which becomes -20.
  float step = std::fmod(to - from, 360.f);
  if (step > 180.f) step -= 360.f;
  if (step < -180.f) step += 360.f;
  return step;
}

}  // namespace

void ItemWeapon::SampleVelocity() {
  const float dt = GetScene().GetClock().DeltaTime();
  const glm::vec3 position = GetTransform().Position();
  const glm::vec3 eulers = GetTransform().EulerAngles();
  // A paused frame moves nothing and would divide by zero.
  if (dt > 0.f) {
    const glm::vec3 turn{AngleStep(oldEulers_.x, eulers.x), AngleStep(oldEulers_.y, eulers.y),
                         AngleStep(oldEulers_.z, eulers.z)};
    // The newest sample goes in front and the oldest drop off the back, so Detach averages only
    // the latest frames.
    velocity_.push_front((position - oldPosition_) / dt);
    angularVelocity_.push_front(turn / dt);
    while (velocity_.size() > kMaxFramesForVelocity) velocity_.pop_back();
    while (angularVelocity_.size() > kMaxFramesForVelocity) angularVelocity_.pop_back();
  }
  // Updated on paused frames too, so a move made during a pause does not count as speed in the
  // next running frame.
  oldPosition_ = position;
  oldEulers_ = eulers;
}

// Drops the subscriptions of both sides, since playerWeapon_ may have changed since the last
// Equip. The shield's EnemyDamage subscription is kept apart: shieldSubscribed_ tracks it and
// OnDestroy ends it.
void ItemWeapon::UnsubscribeHolder() {
  MessageBus* bus = Bus();
  if (!bus) return;
  bus->UnSubscribe<PlayerDamaging>(this, &ItemWeapon::OnPlayerDamaging);
  bus->UnSubscribe<EnemyDamaging>(this, &ItemWeapon::OnEnemyDamaging);
  bus->UnSubscribe<EnemyDeath>(this, &ItemWeapon::OnEnemyDeath);
  bus->UnSubscribe<PlayerDeath>(this, &ItemWeapon::OnPlayerDeath);
  bus->UnSubscribe<GameMessages::PlayerReviveRequest>(this, &ItemWeapon::OnReviveRequest);
}

void ItemWeapon::PostPlayerWeaponType(int type, bool gun, bool hasShield, bool emptyGun) const {
  Post(PlayerSetWeaponType{type, gun, isShield, hasShield, emptyGun});
}

void ItemWeapon::PostEnemyWeaponType(int type, bool gun, bool shieldSetup, bool hasShield) const {
  Post(EnemySetWeaponType{type, gun, shieldSetup, hasShield, owner_.Get()});
}

void ItemWeapon::Equip(Animator* playerAnimator) {
  if (GetObject().DestroyPending()) log::Error("Destroying weapon equip");
  playerAnimator_ = playerAnimator;
  owner_ = playerAnimator ? playerAnimator->GetComponent<PlayerController>() : nullptr;
  // Comes before the new subscriptions so that equipping again does not stack handlers.
  UnsubscribeHolder();
  MessageBus* bus = Bus();
  if (playerWeapon_) {
    if (bus) {
      bus->Subscribe<PlayerDeath>(this, &ItemWeapon::OnPlayerDeath);
      bus->Subscribe<PlayerDamaging>(this, &ItemWeapon::OnPlayerDamaging);
      bus->Subscribe<GameMessages::PlayerReviveRequest>(this, &ItemWeapon::OnReviveRequest);
    }
    // With a baseAmmoCount of 3, two used shots still show the gun, while three show the no-ammo
    // type. A count of 0 or less means there is no magazine to run out.
    if (ammoUsedCount_ < baseAmmoCount || baseAmmoCount <= 0) {
      PostPlayerWeaponType(weaponType, isGun, true, false);
    } else {
      PostPlayerWeaponType(noAmmoWeaponType, false, true, true);
    }
    if (particleDamage) particleDamage->SetCollisionMask(enemyCollisionMask);
  } else {
    if (bus) {
      bus->Subscribe<EnemyDeath>(this, &ItemWeapon::OnEnemyDeath);
      bus->Subscribe<EnemyDamaging>(this, &ItemWeapon::OnEnemyDamaging);
    }
    PostEnemyWeaponType(weaponType, isGun, isShield, true);
    if (particleDamage) particleDamage->SetCollisionMask(playerCollisionMask);
    if (isShield) {
      if (bus) {
        if (shieldSubscribed_) bus->UnSubscribe<EnemyDamage>(this, &ItemWeapon::OnShieldHit);
        bus->Subscribe<EnemyDamage>(this, &ItemWeapon::OnShieldHit);
        shieldSubscribed_ = true;
      }
      // An owner with 100 start health and a share of 0.5 gives the shield 50. Without an owner it
      // gets 0, so the first hit breaks it.
      health_ = owner_ ? owner_->StartHealth() * shieldHealthPercentFromOwner : 0.f;
    }
  }
  for (Object* hidden : disableOnEquipped) {
    if (hidden) hidden->SetActive(false);
  }
  if (particleDamage) particleDamage->SetPlayerWeapon(playerWeapon_);
  // Set before the event, so its listeners already find the weapon equipped.
  isEquipped_ = true;
  onEquipped.Invoke();
}

void ItemWeapon::Remove() {
  // Makes a second call harmless: the empty-hand message is not posted twice.
  if (!isEquipped_) return;
  isEquipped_ = false;
  UnsubscribeHolder();
  for (Object* hidden : disableOnEquipped) {
    if (hidden) hidden->SetActive(true);
  }
  // The holder falls back to its bare hands, or lowers its shield.
  if (playerWeapon_) {
    PostPlayerWeaponType(0, false, false, false);
  } else {
    PostEnemyWeaponType(0, false, isShield, false);
  }
}

void ItemWeapon::OnDestroy() {
  UnsubscribeHolder();
  // After a Remove isEquipped_ is false, and the message has already gone out.
  if (isEquipped_ && playerWeapon_) PostPlayerWeaponType(0, false, false, false);
  if (shieldSubscribed_) {
    if (MessageBus* bus = Bus()) bus->UnSubscribe<EnemyDamage>(this, &ItemWeapon::OnShieldHit);
    shieldSubscribed_ = false;
    // A holder that died with the weapon gets no message about a lowered shield.
    if (!isUserDead_) PostEnemyWeaponType(0, false, true, false);
  }
}

void ItemWeapon::OnShieldHit(const EnemyDamage& damage) {
  // Blocked or not, every hit on the holder wears the shield down.
  health_ -= damage.amount;
  // A shield of 50 taking three hits of 20 goes to 30, 10 and -10, and breaks on the third.
  if (health_ > 0.f) return;
  // Remove posts the lowered shield and shows the hidden objects again before Detach unparents the
  // weapon.
  Remove();
  Detach();
}

void ItemWeapon::SetAutoUpgradeLevel(const UpgradeLevel& upgradeLevel) {
  // Keeps a pointer, not a copy, so the level must outlive the weapon's use of it.
  upgradeLevel_ = &upgradeLevel;
}

}  // namespace fl
