#pragma once

namespace fl {
class Scene;
namespace physics {
class PhysicsDebugView;
}  // namespace physics

namespace app {

// Adds the joints of every fallen ragdoll to the physics debug view: a link from each body's centre to its
// anchor, and the anchor itself (its bodies are drawn as colliders already).
void AddRagdollDebugFeed(physics::PhysicsDebugView& view, Scene& scene);

}  // namespace app
}  // namespace fl
