#pragma once

#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/layer_mask.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/component.hpp"

namespace fl {
class Object;
}  // namespace fl

namespace fl::physics {

class Collider;
class PhysicsWorld;

enum class ParticleHitResponse {
  Kill,    // the particle dies where it touched
  Bounce,  // it leaves the surface, its speed into it reflected and scaled by the bounciness
};

// Where one particle touched a collider.
struct ParticleCollisionEvent {
  glm::vec3 intersection{0.f};  // the point of the collider's surface it touched
  glm::vec3 normal{0.f};        // the surface's outward normal there
  glm::vec3 velocity{0.f};      // the particle's velocity as it arrived
  Collider* collider = nullptr;
};

// Makes the particle system on its object collide with the solid colliders on the layers of `collidesWith`
// (triggers too when `hitTriggers`): each live particle's move of a step is swept as a sphere of its radius
// (half its size now, times `radiusScale`) through the scene's physics world, and a particle that reaches a
// collider it is heading into dies or bounces. After the step the listeners hear, once for each object hit,
// that object (the collider's) and the step's collision points with it, objects in the order they were first
// hit. Nothing is allocated per step once the buffers have grown to the most hits a step has had.
class ParticleCollision : public Component, private ParticleSystem::MoveCheck {
 public:
  using Listener = std::function<void(Object& other, std::span<const ParticleCollisionEvent> events)>;

  LayerMask collidesWith = LayerMask::All();
  ParticleHitResponse response = ParticleHitResponse::Kill;
  float bounciness = 0.5f;  // share of the speed into the surface kept on a bounce, 0..1
  float radiusScale = 1.f;
  bool hitTriggers = false;

  // Returns the id that removes the listener again (also from inside a listener).
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // The last step's collision points with `other`, written over `out`; their count.
  int CollisionEvents(const Object& other, std::vector<ParticleCollisionEvent>& out) const;
  // The objects hit in the last step, in the order they were first hit.
  int HitObjectCount() const { return groupCount_; }
  Object& HitObject(int index) const { return *groups_[index].other; }

 protected:
  // Collides the object's particle system while enabled; without one, warns once and does nothing.
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Group {
    Object* other = nullptr;
    std::vector<ParticleCollisionEvent> events;
  };

  void StepStarting() override;
  bool Moved(ParticleSystem::Particle& particle, const glm::vec3& from, float radius) override;
  void StepEnded() override;
  Group& GroupFor(Object& other);

  ParticleSystem* system_ = nullptr;
  const PhysicsWorld* world_ = nullptr;
  std::vector<Group> groups_;  // the first groupCount_ hold the last step's hits; the rest keep their memory
  int groupCount_ = 0;
  struct Entry {
    int id;
    Listener listener;
    bool removed = false;  // while listeners are told: a running listener must not be destroyed
  };

  std::vector<Entry> listeners_;
  std::vector<Entry> addedWhileDelivering_;
  int nextListenerId_ = 1;
  bool delivering_ = false;
};

}  // namespace fl::physics
