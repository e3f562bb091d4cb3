#pragma once

namespace fl {

class PreferenceStore;
class Scene;

// Makes `store` the scene's preference store (bound as PreferenceStore in scene.Systems()) and writes what
// it had to keep in memory at the end of every frame, as soon as the store allows. The store must outlive
// the scene's frames; it writes the rest itself when it closes.
void AttachPreferenceStore(Scene& scene, PreferenceStore& store);

}  // namespace fl
