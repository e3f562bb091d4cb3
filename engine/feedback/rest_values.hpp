#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/feedback/color_slot.hpp"

namespace fl {

class Object;

// What a player's targets look like at rest: each value is taken the first time an effect moves it, and
// every later effect swings around and returns to that value, so effects played over each other never creep.
class RestValues {
 public:
  glm::vec3 Scale(Object& object);
  glm::vec3 Position(Object& object);
  Color Of(const ColorSlot& slot);
  // Drops the values of destroyed objects and components.
  void ForgetDead();

 private:
  struct Pose {
    Handle<Object> object;
    std::optional<glm::vec3> scale;
    std::optional<glm::vec3> position;
  };
  Pose& PoseOf(Object& object);

  std::vector<Pose> poses_;
  std::vector<std::pair<ColorSlot, Color>> colors_;
};

}  // namespace fl
