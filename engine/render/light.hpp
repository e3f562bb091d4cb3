#pragma once

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace fl {

enum class LightType {
  Directional,  // shines along the object's forward axis; the first enabled one is the main light
  Point,        // extra light around the object's position, fading out at `range`
};

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White;
  float intensity = 1.f;
  float range = 10.f;
};

}  // namespace fl
