#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.hpp"

namespace fl::physics {

class PhysicsWorld;
class RigidBody;
struct JointState;

// Where a joint sits on a body and how it is turned: a pose in the body's own space. The joint's X axis is
// its twist (cone twist) or hinge axis.
struct JointFrame {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

enum class JointKind : std::uint8_t {
  // Turns about the frame's X axis only, between `lower` and `upper` degrees (right-hand rule).
  Hinge,
  // The X axis swings within a cone (`swingZ` degrees about the frame's Z axis, `swingY` about its Y axis)
  // and twists about itself by up to `twist` degrees either way.
  ConeTwist,
};

struct JointLimits {
  JointKind kind = JointKind::ConeTwist;
  float lower = 0.f;
  float upper = 0.f;
  float swingZ = 45.f;
  float swingY = 45.f;
  float twist = 20.f;
};

// Ties the rigid body on its object to a connected body at a common point, within angular limits. The two
// frames name the same pose seen from each body: the joint is at rest (angle 0) when the two coincide. The
// bodies of a joint do not collide with each other. The joint acts while it, its body and the connected body
// are all in the physics world; the connected body must outlive the joint.
class Joint : public Component {
 public:
  // Ties this object's body to `connected`. Throws std::invalid_argument for limits out of order (lower above
  // upper) or negative cone angles.
  void Connect(RigidBody& connected, const JointFrame& ownFrame, const JointFrame& connectedFrame,
               const JointLimits& limits);
  // As above, with both frames taken from where the two bodies are now: the joint sits at `worldAnchor`,
  // turned by `worldRotation`, and the present pose is its rest.
  void ConnectHere(RigidBody& connected, const glm::vec3& worldAnchor, const glm::quat& worldRotation,
                   const JointLimits& limits);

  RigidBody* Connected() const { return connected_; }
  const JointFrame& OwnFrame() const { return ownFrame_; }
  const JointFrame& ConnectedFrame() const { return connectedFrame_; }
  const JointLimits& Limits() const { return limits_; }

  // The joint's point as each body sees it now, in world space: apart when the joint is stretched.
  glm::vec3 OwnAnchor() const;
  glm::vec3 ConnectedAnchor() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;  // set while in the world
  RigidBody* connected_ = nullptr;
  JointFrame ownFrame_;
  JointFrame connectedFrame_;
  JointLimits limits_;
};

}  // namespace fl::physics
