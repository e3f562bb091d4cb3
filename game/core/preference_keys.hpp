#pragma once

#include "engine/storage/preference_key_types.hpp"

namespace fl {

// Every preference key the game reads, with the type it reads it as (item kinds, elements, skills and skins
// by their name patterns). The prefs tool writes by it.
const PreferenceKeyTypes& GamePreferenceKeyTypes();

}  // namespace fl
