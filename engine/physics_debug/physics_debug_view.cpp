/*
 * Turns enabled colliders and the output of feeds into wireframe lines for the debug overlay.
 * Attach binds the view to the scene's systems, then registers an overlay source and, when there
 * is input, a key hook; both refer to the view, so it must outlive them. Shapes gathers everything
 * afresh on each call, so nothing has to report a change.
 */
#include "engine/physics_debug/physics_debug_view.hpp"

#include <algorithm>
#include <memory>

#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics_debug/wireframe.hpp"
#include "engine/render/debug_overlay.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl::physics {

namespace {

Color ColorOf(const Collider& collider) {
  // Tested first, so a trigger carried by a body still shows as a trigger.
  if (collider.IsTrigger()) return PhysicsDebugView::kTriggerColor;
  if (const RigidBody* body = collider.AttachedBody()) {
    return body->IsSleeping() ? PhysicsDebugView::kSleepingBodyColor : PhysicsDebugView::kBodyColor;
  }
  return PhysicsDebugView::kSolidColor;
}

}  // namespace

PhysicsDebugView& PhysicsDebugView::Attach(Scene& scene, bool shown) {
  // The constructor is private, which rules out std::make_unique.
  PhysicsDebugView& view =
      scene.Systems().BindOwned(std::unique_ptr<PhysicsDebugView>(new PhysicsDebugView(scene, shown)));
  DebugOverlay::Attach(scene).AddSource([&view](std::vector<DebugLine>& out) {
    for (const DebugShape& shape : view.Shapes()) AppendWireframe(shape, out);
  });
  // Looked up once: input bound after this call gets no toggle hook.
  if (const Input* input = scene.Systems().TryResolve<Input>()) {
    scene.AddFrameHook(FramePhase::Input, [&view, input] {
      if (input->KeyPressedThisFrame(kToggleKey)) view.SetShown(!view.Shown());
    });
  }
  return view;
}

PhysicsDebugView* PhysicsDebugView::Find(Scene& scene) {
  return scene.Systems().TryResolve<PhysicsDebugView>();
}

int PhysicsDebugView::AddShapeFeed(ShapeFeed feed) {
  // Ids are not reused, so removing a feed twice cannot take away a newer one.
  const int id = nextFeedId_++;
  feeds_.emplace_back(id, std::move(feed));
  return id;
}

void PhysicsDebugView::RemoveShapeFeed(int id) {
  std::erase_if(feeds_, [id](const auto& entry) { return entry.first == id; });
}

std::vector<DebugShape> PhysicsDebugView::Shapes() const {
  std::vector<DebugShape> shapes;
  if (!shown_) return shapes;
  for (const Collider* collider : scene_.EnabledComponents<Collider>()) {
    // DebugGeometry is a different variant with one more alternative, so the held shape is
    // unwrapped and wrapped again.
    const DebugGeometry geometry =
        std::visit([](const auto& shape) { return DebugGeometry(shape); }, collider->WorldShape());
    shapes.push_back({geometry, ColorOf(*collider), collider->GetObject().Layer()});
  }
  // A feed must not add or remove feeds, as that would change the list during this loop.
  for (const auto& [id, feed] : feeds_) feed(shapes);
  return shapes;
}

}  // namespace fl::physics
