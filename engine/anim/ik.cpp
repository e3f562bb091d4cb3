#include "engine/anim/ik.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.hpp"

namespace fl {

namespace {

constexpr float kTiny = 1e-6f;

// The shortest turn taking direction `from` to direction `to` (neither need be unit length).
glm::quat TurnBetween(glm::vec3 from, glm::vec3 to) {
  from = glm::normalize(from);
  to = glm::normalize(to);
  const float cosine = glm::dot(from, to);
  if (cosine >= 1.f - kTiny) return glm::quat(1.f, 0.f, 0.f, 0.f);
  if (cosine <= -1.f + kTiny) {
    // Opposite: half a turn about up as far as it lies across `from` (so a turned-round head stays upright),
    // else about right.
    glm::vec3 axis = glm::vec3(0.f, 1.f, 0.f) - from * from.y;
    if (glm::dot(axis, axis) < kTiny) axis = glm::vec3(1.f, 0.f, 0.f) - from * from.x;
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const glm::vec3 axis = glm::cross(from, to);
  const float s = std::sqrt((1.f + cosine) * 2.f);
  return glm::normalize(glm::quat(s * 0.5f, axis / s));
}

// `v` without its part along the unit vector `along`.
glm::vec3 Across(const glm::vec3& v, const glm::vec3& along) {
  return v - along * glm::dot(v, along);
}

float LengthSquared(const glm::vec3& v) {
  return glm::dot(v, v);
}

// Which way the middle joint bends, across the unit direction `toGoal`: where it points now; for a straight
// chain, the side the chain lies on now (the turn toward the goal stays smallest); with the goal on the
// chain's line, the upper bone's forward.
glm::vec3 BendDirection(const glm::vec3& root, const glm::vec3& middle, const glm::vec3& end,
                        const glm::vec3& toGoal, const Transform& upper) {
  const glm::vec3 chain = end - root;
  if (LengthSquared(chain) > kTiny) {
    const glm::vec3 chainDirection = glm::normalize(chain);
    const glm::vec3 elbow = Across(middle - root, chainDirection);
    if (LengthSquared(elbow) > kTiny) {
      const glm::vec3 bend = Across(elbow, toGoal);
      if (LengthSquared(bend) > kTiny) return glm::normalize(bend);
    }
    const glm::vec3 side = Across(chainDirection, toGoal);
    if (LengthSquared(side) > kTiny) return glm::normalize(side);
  }
  const glm::vec3 forward = Across(upper.Forward(), toGoal);
  if (LengthSquared(forward) > kTiny) return glm::normalize(forward);
  return glm::normalize(Across(upper.Up(), toGoal));
}

}  // namespace

void SolveTwoBoneIk(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& goal,
                    float weight) {
  weight = std::clamp(weight, 0.f, 1.f);
  if (weight <= 0.f) return;
  const glm::vec3 root = upper.Position();
  const glm::vec3 middle = lower.Position();
  const glm::vec3 tip = end.Position();
  const float upperLength = glm::length(middle - root);
  const float lowerLength = glm::length(tip - middle);
  if (upperLength < kTiny || lowerLength < kTiny) return;

  const glm::vec3 toGoal = goal - root;
  const float goalDistance = glm::length(toGoal);
  const glm::vec3 chain = tip - root;
  glm::vec3 direction;
  if (goalDistance > kTiny) {
    direction = toGoal / goalDistance;
  } else if (LengthSquared(chain) > kTiny) {
    direction = glm::normalize(chain);
  } else {
    direction = glm::normalize(middle - root);
  }
  // Out of reach: straight toward the goal; too near: folded as far as the chain folds.
  const float reach =
      std::clamp(goalDistance, std::abs(upperLength - lowerLength), upperLength + lowerLength);
  const float cosine =
      reach > kTiny ? std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                     (2.f * upperLength * reach),
                                 -1.f, 1.f)
                    : 0.f;
  const float sine = std::sqrt(std::max(0.f, 1.f - cosine * cosine));
  const glm::vec3 bend = BendDirection(root, middle, tip, direction, upper);
  const glm::vec3 newMiddle = root + (direction * cosine + bend * sine) * upperLength;
  const glm::vec3 newTip = root + direction * reach;

  // Both turns are worked out from the positions read once above: turning the upper bone by `swing` carries
  // the lower one and the end along rigidly.
  const glm::quat parentRotation =
      upper.Parent() ? upper.Parent()->Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
  const glm::quat upperRotation = parentRotation * upper.LocalRotation();
  // The lower bone hangs below the upper one, directly or through objects between.
  const glm::quat lowerParentRotation = lower.Parent() == &upper ? upperRotation : lower.Parent()->Rotation();
  const glm::quat swing = TurnBetween(middle - root, newMiddle - root);
  const glm::vec3 carriedTip = newMiddle + swing * (tip - middle);
  const glm::quat fold = LengthSquared(newTip - newMiddle) > kTiny
                             ? TurnBetween(carriedTip - newMiddle, newTip - newMiddle)
                             : glm::quat(1.f, 0.f, 0.f, 0.f);
  const glm::quat upperLocal = glm::inverse(parentRotation) * (swing * upperRotation);
  const glm::quat swungLowerParent = swing * lowerParentRotation;
  const glm::quat lowerLocal =
      glm::inverse(swungLowerParent) * (fold * swungLowerParent * lower.LocalRotation());
  upper.SetLocalRotation(glm::slerp(upper.LocalRotation(), upperLocal, weight));
  lower.SetLocalRotation(glm::slerp(lower.LocalRotation(), lowerLocal, weight));
}

void LookAt(Transform& bone, const glm::vec3& target, float weight) {
  weight = std::clamp(weight, 0.f, 1.f);
  if (weight <= 0.f) return;
  const glm::vec3 toTarget = target - bone.Position();
  if (LengthSquared(toTarget) < kTiny) return;
  // The world rotation is read once; the parent's follows from it, so the turn is written as a local one.
  const glm::quat rotation = bone.Rotation();
  const glm::quat turn = TurnBetween(rotation * glm::vec3(0.f, 0.f, 1.f), toTarget);
  const glm::quat parentRotation = rotation * glm::conjugate(bone.LocalRotation());
  bone.SetLocalRotation(glm::conjugate(parentRotation) *
                        (glm::slerp(glm::quat(1.f, 0.f, 0.f, 0.f), turn, weight) * rotation));
}

}  // namespace fl
