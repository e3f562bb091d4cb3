/*
 * Resolves a slash-joined path one name per level, stopping with nullptr at the first name that
 * has no matching child.
 */
#include "engine/feedback/object_path.hpp"

#include "engine/scene/object.hpp"

namespace fl {

Object* FindBelow(Object& from, std::string_view path) {
  Object* at = &from;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // "A/B" leaves "B", then an empty path, which ends the loop.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    Object* child = nullptr;
    for (Transform* candidate : at->GetTransform().Children()) {
      // Among children of the same name, the first wins.
      if (candidate->GetObject().Name() == name) {
        child = &candidate->GetObject();
        break;
      }
    }
    at = child;
  }
  return at;
}

}  // namespace fl
