/*
 * Lets content name the Skeleton component by registering its type.
 */
#include "engine/anim/skeleton_content.hpp"

#include "engine/anim/skeleton.hpp"

namespace fl {

void RegisterSkeletonContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<Skeleton>("Skeleton");
}

}  // namespace fl
