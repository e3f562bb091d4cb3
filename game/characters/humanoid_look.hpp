#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/human_bone.hpp"
#include "engine/assets/field_set.hpp"
#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class Skeleton;

enum class LookShape { Box, Sphere, Capsule, Cylinder, Cone };

// One mesh part a figure carries on a bone besides its body (a brow, a cap, a shoulder plate).
struct LookPart {
  std::string name;
  HumanBone bone = HumanBone::Head;
  LookShape shape = LookShape::Box;
  // Box: the full size. Sphere: x is the diameter. Capsule, cylinder and cone: x the diameter, y the height.
  glm::vec3 size{0.1f};
  Color color = Color::White;
  bool unlit = false;
  // The part's pose relative to its bone; rotation in Euler degrees.
  glm::vec3 position{0.f};
  glm::vec3 rotation{0.f};
  glm::vec3 scale{1.f};
};

// How a humanoid figure looks. When it wakes it hangs primitive mesh parts in its colours on the bones of the
// Skeleton on its object: pelvis, belly and torso, neck, head with hair and nose, and per side upper arm,
// forearm, hand, thigh, shin and foot, each hanging from its bone's joint so that turning a bone swings its
// part; then the extra parts.
class HumanoidLook : public Component {
 public:
  Color skin;
  Color shirt;
  Color trousers;
  Color shoes;
  Color hair;
  // The upper arms, forearms and hands; unset: the shirt's, the skin's and the skin's colour.
  std::optional<Color> sleeves;
  std::optional<Color> forearms;
  std::optional<Color> hands;
  // Widens the body and limbs and sets shoulders and legs as far apart again; 1 is the standard build.
  float girth = 1.f;
  std::vector<LookPart> extras;

 protected:
  void Awake() override;

 private:
  void Widen(const Skeleton& skeleton) const;
};

const assets::FieldSet<HumanoidLook>& HumanoidLookFields();

}  // namespace fl
