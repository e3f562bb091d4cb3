#pragma once

namespace fl::assets {
class ContentRegistry;
}

namespace fl {

// The component types of the animation rig that templates name: "Animator" (fields "controller",
// "applyRootMotion", "updateMode" ("normal" or "unscaledTime") and "speed").
void RegisterAnimatorComponents(assets::ContentRegistry& registry);

}  // namespace fl
