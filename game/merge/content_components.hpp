#pragma once

#include "engine/render/text_label.hpp"
#include "engine/render/trail_renderer.hpp"

namespace fl {

// The ribbon behind a carried weapon, as item templates place it.
class ItemTrail : public TrailRenderer {};

// The 3D text of a merge phrase, as the merge result template places it.
class MergeLabel : public TextLabel {};

}  // namespace fl
