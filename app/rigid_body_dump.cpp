/*
 * Lists the state of the enabled rigid bodies as JSON and adds the same numbers to a running hash.
 * DumpRigidBodies takes the bodies in the scene's order, and Values and Vector hash each number as
 * they append it. The order of bodies and fields is therefore part of the hash.
 */
#include "app/rigid_body_dump.hpp"

#include "engine/physics/rigid_body.hpp"
#include "engine/scene/object.hpp"

namespace fl::app {

namespace {

// The caller gives the length of the array in count, since the pointer does not carry it.
nlohmann::ordered_json Values(StateHash& hash, const float* values, int count) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int i = 0; i < count; ++i) {
    hash.AddFloat(values[i]);
    list.push_back(values[i]);
  }
  return list;
}

nlohmann::ordered_json Vector(StateHash& hash, const glm::vec3& v) {
  const float values[] = {v.x, v.y, v.z};
  return Values(hash, values, 3);
}

}  // namespace

nlohmann::ordered_json DumpRigidBodies(const Scene& scene, StateHash& hash) {
  const std::vector<physics::RigidBody*>& bodies = scene.EnabledComponents<physics::RigidBody>();
  // Returns before anything is hashed, so a scene without bodies leaves the hash as it was.
  if (bodies.empty()) return nullptr;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const physics::RigidBody* body : bodies) {
    const Transform& transform = body->GetObject().GetTransform();
    const glm::quat rotation = transform.Rotation();
    // Spelled out as x, y, z, w so that the dump does not depend on how glm stores a quaternion.
    const float quaternion[] = {rotation.x, rotation.y, rotation.z, rotation.w};
    hash.Add(body->GetObject().Name());
    nlohmann::ordered_json entry;
    entry["object"] = body->GetObject().Name();
    entry["position"] = Vector(hash, transform.Position());
    entry["rotation"] = Values(hash, quaternion, 4);
    entry["velocity"] = Vector(hash, body->Velocity());
    entry["angularVelocity"] = Vector(hash, body->AngularVelocity());
    hash.AddInteger(body->IsSleeping() ? 1 : 0);
    entry["sleeping"] = body->IsSleeping();
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace fl::app
