#pragma once

#include "engine/scene/component.hpp"

namespace fl {

class UiText;

// Keeps one label's font size equal to another's.
class FontSizeCloner : public Component {
 public:
  UiText* CloneFrom = nullptr;
  UiText* CloneTo = nullptr;

 protected:
  void Update() override;
};

}  // namespace fl
