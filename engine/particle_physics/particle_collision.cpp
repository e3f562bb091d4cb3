#include "engine/particle_physics/particle_collision.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl::physics {

namespace {
// Where a bounced particle is put, off the surface, so its next sweep does not start touching it.
constexpr float kSkin = 1e-3f;
}  // namespace

int ParticleCollision::AddListener(Listener listener) {
  const int id = nextListenerId_++;
  // Not into the list being walked: growing it would move the listener that is running.
  (delivering_ ? addedWhileDelivering_ : listeners_).push_back({id, std::move(listener)});
  return id;
}

void ParticleCollision::RemoveListener(int id) {
  std::erase_if(addedWhileDelivering_, [id](const Entry& entry) { return entry.id == id; });
  if (delivering_) {
    for (Entry& entry : listeners_) entry.removed = entry.removed || entry.id == id;
  } else {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
  }
}

int ParticleCollision::CollisionEvents(const Object& other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  for (int i = 0; i < groupCount_; ++i) {
    if (groups_[i].other == &other) out = groups_[i].events;
  }
  return static_cast<int>(out.size());
}

void ParticleCollision::OnEnable() {
  system_ = GetObject().GetComponent<ParticleSystem>();
  if (!system_) {
    log::Warning("particle collision on " + GetObject().Name() + " has no particle system on its object");
    return;
  }
  world_ = &PhysicsWorld::Of(GetScene());
  system_->SetMoveCheck(this);
}

void ParticleCollision::OnDisable() {
  // The system may have been destroyed on its own since: then it is no longer on the object.
  if (system_ && GetObject().GetComponent<ParticleSystem>() == system_ && system_->GetMoveCheck() == this) {
    system_->SetMoveCheck(nullptr);
  }
  system_ = nullptr;
  groupCount_ = 0;
}

void ParticleCollision::StepStarting() {
  groupCount_ = 0;
}

bool ParticleCollision::Moved(ParticleSystem::Particle& particle, const glm::vec3& from, float radius) {
  const glm::vec3 move = particle.position - from;
  const float length = glm::length(move);
  const TriggerInteraction triggers = hitTriggers ? TriggerInteraction::Collide : TriggerInteraction::Ignore;
  const std::optional<RaycastHit> hit =
      world_->SphereCast({from, move}, radius * radiusScale, length, collidesWith, triggers);
  // A particle leaving a surface it still touches goes on its way.
  if (!hit || glm::dot(particle.velocity, hit->normal) >= 0.f) return true;

  GroupFor(hit->collider->GetObject())
      .events.push_back({hit->point, hit->normal, particle.velocity, hit->collider});
  const glm::vec3 touching = length > 0.f ? from + move * (hit->distance / length) : from;
  if (response == ParticleHitResponse::Kill) {
    particle.position = touching;
    return false;
  }
  const glm::vec3 into = glm::dot(particle.velocity, hit->normal) * hit->normal;
  particle.velocity -= into * (1.f + std::clamp(bounciness, 0.f, 1.f));
  particle.position = touching + hit->normal * kSkin;
  return true;
}

ParticleCollision::Group& ParticleCollision::GroupFor(Object& other) {
  for (int i = 0; i < groupCount_; ++i) {
    if (groups_[i].other == &other) return groups_[i];
  }
  if (groupCount_ == static_cast<int>(groups_.size())) groups_.emplace_back();
  Group& group = groups_[groupCount_++];
  group.other = &other;
  group.events.clear();
  return group;
}

void ParticleCollision::StepEnded() {
  if (groupCount_ == 0) return;
  delivering_ = true;
  for (int i = 0; i < groupCount_; ++i) {
    const Group& group = groups_[i];
    for (const Entry& entry : listeners_) {
      if (!entry.removed) entry.listener(*group.other, group.events);
    }
  }
  delivering_ = false;
  std::erase_if(listeners_, [](const Entry& entry) { return entry.removed; });
  // Those added meanwhile hear from the next step on.
  for (Entry& entry : addedWhileDelivering_) listeners_.push_back(std::move(entry));
  addedWhileDelivering_.clear();
}

}  // namespace fl::physics
