/*
 * Binds the store to the scene and retries its waiting writes each frame, ignoring the result
 * because the next frame tries again.
 */
#include "engine/storage/preference_store_system.hpp"

#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"

namespace fl {

void AttachPreferenceStore(Scene& scene, PreferenceStore& store) {
  scene.Systems().Bind<PreferenceStore>(store);
  scene.AddFrameHook(FramePhase::EndOfFrame, [&store] { store.RetryDeferredWrites(); });
}

}  // namespace fl
