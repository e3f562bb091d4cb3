/*
 * Keeps a weighted list of objects and derives a centre, a bounding radius and weight shares from
 * their current positions. Members are held by handle, so a destroyed object drops out of the
 * results by itself. The results are computed anew on each call, and all go through FramedWeight
 * to handle a group with nothing to frame.
 */
#include "engine/cameras/camera_target_group.hpp"

#include <algorithm>

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fl {

namespace {

// A member with zero weight stays in the list and Contains still finds it, but it has no effect on
// the centre, radius or shares.
bool Framed(const CameraTargetGroup::Member& member) {
  return member.weight > 0.f && member.object.Alive();
}

}  // namespace

// Moves the members set in content into the live list. Going through AddMember merges duplicates,
// with the later entry's values kept.
void CameraTargetGroup::Awake() {
  for (const ContentMember& member : contentMembers_) {
    if (member.target) AddMember(member.target->GetTransform(), member.weight, member.radius);
  }
  contentMembers_.clear();
}

// Adding an object that is already a member replaces its weight and radius.
void CameraTargetGroup::AddMember(Transform& target, float weight, float radius) {
  // Fighters come and go for a whole session: forget the destroyed ones rather than keep them all.
  std::erase_if(members_, [](const Member& member) { return !member.object.Alive(); });
  Object* object = &target.GetObject();
  for (Member& member : members_) {
    if (member.object.Get() == object) {
      member.weight = weight;
      member.radius = radius;
      return;
    }
  }
  members_.push_back({Handle<Object>(object), weight, radius});
}

void CameraTargetGroup::RemoveMember(const Transform& target) {
  const Object* object = &target.GetObject();
  std::erase_if(members_, [object](const Member& member) { return member.object.Get() == object; });
}

bool CameraTargetGroup::Contains(const Transform& target) const {
  const Object* object = &target.GetObject();
  return std::any_of(members_.begin(), members_.end(),
                     [object](const Member& member) { return member.object.Get() == object; });
}

float CameraTargetGroup::FramedWeight() const {
  float total = 0.f;
  for (const Member& member : members_) {
    if (Framed(member)) total += member.weight;
  }
  return total;
}

glm::vec3 CameraTargetGroup::Centre() const {
  const float total = FramedWeight();
  // Guards the division below: with nothing framed, the group's own position stands in.
  if (total <= 0.f) return GetTransform().Position();
  glm::vec3 sum{0.f};
  for (const Member& member : members_) {
    if (Framed(member)) sum += member.object->GetTransform().Position() * member.weight;
  }
  // Weights 1 and 3 at x = 0 and x = 4 give 12 / 4, so the centre is x = 3.
  return sum / total;
}

float CameraTargetGroup::BoundingRadius() const {
  if (FramedWeight() <= 0.f) return 0.f;
  const glm::vec3 centre = Centre();
  float radius = 0.f;
  for (const Member& member : members_) {
    if (!Framed(member)) continue;
    // Weight moves the centre but does not scale the distance. With the centre at x = 3, a member
    // at 0 with radius 1 reaches 4 and one at 4 with radius 0.5 reaches 1.5, so the result is 4.
    radius = std::max(radius, glm::length(member.object->GetTransform().Position() - centre) + member.radius);
  }
  return radius;
}

// Weights 1 and 3 give shares 0.25 and 0.75. A target that is not framed gets 0.
float CameraTargetGroup::WeightShare(const Transform& target) const {
  const float total = FramedWeight();
  if (total <= 0.f) return 0.f;
  const Object* object = &target.GetObject();
  for (const Member& member : members_) {
    if (Framed(member) && member.object.Get() == object) return member.weight / total;
  }
  return 0.f;
}

}  // namespace fl
