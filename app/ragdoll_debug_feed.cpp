/*
 * Registers a callback that draws the joints of dead ragdolls as debug shapes. It looks the
 * puppets up anew whenever the view calls it, so ragdolls that appear or change mode later are
 * picked up without registering again.
 */
#include "app/ragdoll_debug_feed.hpp"

#include <vector>

#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics_debug/physics_debug_view.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace fl::app {

namespace {

constexpr Color kJointColor{1.f, 0.4f, 0.f, 1.f};
constexpr float kAnchorRadius = 0.025f;

}  // namespace

void AddRagdollDebugFeed(physics::PhysicsDebugView& view, Scene& scene) {
  // The scene is captured by reference, so it has to outlive the view's use of this feed.
  view.AddShapeFeed([&scene](std::vector<physics::DebugShape>& out) {
    for (const RagdollPuppet* puppet : scene.FindObjectsOfType<RagdollPuppet>()) {
      if (puppet->GetMode() != RagdollPuppet::Mode::Dead) continue;
      for (const physics::Joint* joint : puppet->Joints()) {
        const int layer = joint->GetObject().Layer();
        const glm::vec3 own = joint->OwnAnchor();
        const glm::vec3 connected = joint->ConnectedAnchor();
        out.push_back({physics::DebugSegment{joint->GetTransform().Position(), own}, kJointColor, layer});
        // A joint without a connected body gets one link. With two, the links meet at the sphere
        // while the anchors coincide, and a gap shows that the joint has been pulled apart.
        if (joint->Connected()) {
          out.push_back({physics::DebugSegment{joint->Connected()->GetTransform().Position(), connected},
                         kJointColor, layer});
        }
        out.push_back({physics::SphereShape{own, kAnchorRadius}, kJointColor, layer});
      }
    }
  });
}

}  // namespace fl::app
