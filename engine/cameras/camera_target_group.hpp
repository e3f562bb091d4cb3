#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"

namespace fl {

namespace assets {
template <class T>
class FieldSet;
}  // namespace assets

class CameraTargetGroup;
const assets::FieldSet<CameraTargetGroup>& CameraTargetGroupFields();

// Several objects filmed as one target: a camera that follows or aims at the group's object frames the
// weighted centre of its members, far enough away that the bounding sphere around them fits in view.
class CameraTargetGroup : public Component {
 public:
  struct Member {
    Handle<Object> object;  // a destroyed member drops out by itself
    float weight = 1.f;     // its pull on the centre; 0 leaves it out of the framing
    float radius = 0.f;     // how much room around it stays in view
  };

  // Adds the target, or gives a member already in the group the new weight and radius.
  void AddMember(Transform& target, float weight, float radius);
  // Nothing happens for a target that is not a member.
  void RemoveMember(const Transform& target);
  bool Contains(const Transform& target) const;
  // Every member added and not removed; one destroyed since the last AddMember is still listed.
  const std::vector<Member>& Members() const { return members_; }

  // The weighted centre of the living members with a weight above 0; the group's own position without any.
  glm::vec3 Centre() const;
  // The radius around Centre() that holds every framed member's position and radius; 0 without any.
  float BoundingRadius() const;
  // The share of the centre that `target` carries: moving it by d moves the centre by share × d.
  float WeightShare(const Transform& target) const;

 protected:
  void Awake() override;

 private:
  struct ContentMember {
    Object* target = nullptr;
    float weight = 1.f;
    float radius = 0.f;
  };
  friend const assets::FieldSet<CameraTargetGroup>& CameraTargetGroupFields();

  float FramedWeight() const;

  std::vector<Member> members_;
  std::vector<ContentMember> contentMembers_;  // set by content before Awake, which makes them members
};

}  // namespace fl
