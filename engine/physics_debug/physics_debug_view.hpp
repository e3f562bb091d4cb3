#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/input/input_event.hpp"
#include "engine/physics_debug/debug_shape.hpp"

namespace fl {
class Scene;
}  // namespace fl

namespace fl::physics {

// Draws the scene's physics over it while shown: every collider enabled on an active object as a wireframe
// on its object's layer (static solid ones green, triggers yellow, the colliders a rigid body carries cyan
// while it moves and a dim cyan while it sleeps), then whatever the shape feeds add (joints). It draws
// through the scene's debug overlay, so it costs nothing where no frame is drawn.
class PhysicsDebugView {
 public:
  static constexpr Key kToggleKey = Key::P;
  static constexpr Color kSolidColor{0.f, 1.f, 0.f, 1.f};
  static constexpr Color kTriggerColor{1.f, 1.f, 0.f, 1.f};
  static constexpr Color kBodyColor{0.f, 1.f, 1.f, 1.f};
  static constexpr Color kSleepingBodyColor{0.f, 0.35f, 0.35f, 1.f};

  // Adds more shapes to each drawn frame while the view is shown.
  using ShapeFeed = std::function<void(std::vector<DebugShape>& out)>;

  // Creates the view (hidden or shown) and binds it in scene.Systems(), attaching the debug overlay when the
  // scene has none. When the scene has input, kToggleKey switches the view in the input phase of the frame
  // it is pressed in: attach after the input system.
  static PhysicsDebugView& Attach(Scene& scene, bool shown = false);
  // nullptr when none is attached.
  static PhysicsDebugView* Find(Scene& scene);

  PhysicsDebugView(const PhysicsDebugView&) = delete;
  PhysicsDebugView& operator=(const PhysicsDebugView&) = delete;

  bool Shown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }

  // Returns the id that removes the feed again.
  int AddShapeFeed(ShapeFeed feed);
  void RemoveShapeFeed(int id);

  // What the view draws now: nothing while hidden.
  std::vector<DebugShape> Shapes() const;

 private:
  explicit PhysicsDebugView(Scene& scene, bool shown) : scene_(scene), shown_(shown) {}

  Scene& scene_;
  bool shown_;
  std::vector<std::pair<int, ShapeFeed>> feeds_;
  int nextFeedId_ = 1;
};

}  // namespace fl::physics
