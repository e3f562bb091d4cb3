#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/input/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"

namespace fl::app {

// A summary of the game state that a test or a bug report can compare: the stored level index, the frame
// count, the merge field's tiles and items when the scene has a field, the rigid bodies' poses and
// velocities when it has bodies, and a hash over all of it: every object's name, activity and pose, the
// pointer's state, the field and the bodies.
nlohmann::ordered_json DumpState(Scene& scene, PreferenceStore& store, const Input& input);

// Writes the summary as indented JSON, replacing the file in one step.
void WriteStateDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump);

}  // namespace fl::app
