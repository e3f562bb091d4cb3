/*
 * Keeps at most one preview under the pivot: Render checks its inputs, destroys the old preview,
 * then creates the new one, resets its local transform and moves its whole tree to the preview
 * layer.
 */
#include "game/merge/item_camera_renderer.hpp"

#include <stdexcept>

#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/items/item_object.hpp"

namespace fl {

void ItemCameraRenderer::Render(const ItemObject& item) {
  if (!itemPivot) throw std::logic_error("ItemCameraRenderer: itemPivot is not set");
  if (!item.itemTemplate) throw std::logic_error("ItemCameraRenderer: \"" + item.name + "\" has no template");
  // Comes after both checks, so a throw above leaves the current preview standing.
  Clear();
  Object& preview = GetScene().Instantiate(*item.itemTemplate, itemPivot);
  Transform& transform = preview.GetTransform();
  transform.SetLocalPosition(glm::vec3(0.f));
  transform.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  transform.SetLocalScale(glm::vec3(1.f));
  preview.SetLayerRecursively(layer);
  current_ = &preview;
}

void ItemCameraRenderer::Clear() {
  if (Object* preview = current_.Get()) GetScene().Destroy(*preview);
  current_.Reset();
}

}  // namespace fl
