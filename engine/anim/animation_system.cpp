#include "engine/anim/animation_system.hpp"

#include <exception>
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

AnimationSystem& AnimationSystem::Attach(Scene& scene) {
  AnimationSystem& system =
      scene.Systems().BindOwned(std::unique_ptr<AnimationSystem>(new AnimationSystem(scene)));
  // The hook never outlives the system: both belong to the scene, and hooks only run inside RunFrame.
  scene.AddFrameHook(FramePhase::AfterUpdate, [&system] { system.RunAfterUpdate(); });
  return system;
}

void AnimationSystem::RunAfterUpdate() {
  const std::vector<Animator*>& enabled = scene_.EnabledComponents<Animator>();
  running_.assign(enabled.begin(), enabled.end());
  const Clock& clock = scene_.GetClock();
  // A failure in one animator must not freeze the others; the first one is rethrown afterwards.
  std::exception_ptr firstError;
  for (Animator* animator : running_) {
    // One disabled by an earlier one's behaviours or events this frame sits the frame out.
    if (!animator->IsActiveAndEnabled()) continue;
    const bool unscaled = animator->updateMode == AnimatorUpdateMode::UnscaledTime;
    try {
      animator->Update(unscaled ? clock.RealDeltaTime() : clock.DeltaTime());
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

}  // namespace fl
