#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/preference_store.hpp"

namespace fl::app {

// A digest of every file in the content folder (names and bytes), so a replay on other content shows.
std::string ContentIdentity(const std::filesystem::path& contentDir);

// A digest of the saved progress a run starts from.
std::string DataIdentity(PreferenceStore& store);

}  // namespace fl::app
