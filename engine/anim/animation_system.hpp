#pragma once

#include <vector>

namespace fl {

class Animator;
class Scene;

// Advances every enabled Animator of one scene each frame, in its AfterUpdate phase (after the time systems
// when attached after them), by game time or unscaled time as each animator's updateMode says. Lives in the
// scene's Systems(), so it outlasts scene loads.
class AnimationSystem {
 public:
  // Creates it for `scene`, registers its frame hook and binds it in scene.Systems(). Call once per scene,
  // after TimeSystems::Attach.
  static AnimationSystem& Attach(Scene& scene);

  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // One pass over the scene's enabled animators with the current frame's time.
  void RunAfterUpdate();

 private:
  explicit AnimationSystem(Scene& scene) : scene_(scene) {}

  Scene& scene_;
  // The animators of this pass, copied so one enabling or disabling another does not move the walk; kept
  // between frames so the copy allocates only when the count grows.
  std::vector<Animator*> running_;
};

}  // namespace fl
