#pragma once

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// The loaded scene's environment: ambient light, sky gradient and fog. The first active one in the scene
// counts; without one the defaults below apply.
class RenderSettings : public Component {
 public:
  Color ambient{0.42f, 0.45f, 0.52f, 1.f};
  Color skyTop{0.24f, 0.52f, 0.86f, 1.f};
  Color skyHorizon{0.72f, 0.85f, 0.95f, 1.f};
  bool fog = false;
  Color fogColor{0.72f, 0.85f, 0.95f, 1.f};
  float fogStart = 25.f;
  float fogEnd = 90.f;
};

}  // namespace fl
