#pragma once

#include <functional>

#include "engine/assets/content_database.hpp"
#include "engine/scene/object.hpp"

namespace fl::assets {

// Builds every outermost tree of the loaded content (each scene, and each template that no other tree
// nests) once, under an inactive holder of a scratch scene, so a whole-content check can look at components
// and their references as the game builds them. Nothing awakes. `visit` gets the tree's listing and the
// holder, whose children are the tree's roots.
void ForEachOutermostTree(
    const ContentDatabase& content,
    const std::function<void(const ContentDatabase::Listing& tree, Object& holder)>& visit);

}  // namespace fl::assets
