#pragma once

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class ItemObject;
class Object;
class Transform;

// Shows one item kind as a 3D preview for the user interface, on the layer its preview camera draws.
class ItemCameraRenderer : public Component {
 public:
  Transform* itemPivot = nullptr;
  int layer = 0;

  // Replaces the preview with the kind's template under the pivot. Throws std::logic_error without a pivot or
  // template.
  void Render(const ItemObject& item);
  void Clear();
  Object* Current() const { return current_.Get(); }

 private:
  Handle<Object> current_;
};

}  // namespace fl
