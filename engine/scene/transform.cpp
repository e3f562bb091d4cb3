/*
 * Computes world pose, rotation and scale from local values by walking the parent links, and
 * converts world values back to local ones for the setters. Nothing is cached here, so a change to
 * a parent shows in the next read of its descendants. The world setters end in the local setters,
 * which normalize rotations and advance the change epoch. Reparenting keeps the parent pointer and
 * the parent's child list in step.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"

namespace fl {

glm::vec3 Transform::LocalEulerAngles() const {
  return math::ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(math::FromEuler(degrees));
}

glm::vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
  // Unit rotations compose to a unit rotation; normalizing once at the end removes the drift.
  glm::quat rotation = localRotation_;
  // The parent's rotation goes on the left because the child's own rotation applies first.
  for (const Transform* at = parent_; at; at = at->parent_) rotation = at->localRotation_ * rotation;
  return parent_ ? glm::normalize(rotation) : rotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
  // Solves world = parent * local for the local rotation.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
  return math::ToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(math::FromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 matrix = glm::translate(glm::mat4(1.f), localPosition_);
  matrix *= glm::mat4_cast(localRotation_);
  return glm::scale(matrix, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  return parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// For example, local (1,0,0) with scale 2 and offset (1,0,0), under an unrotated, unscaled parent
// at (0,5,0), becomes (3,0,0) and then (3,5,0).
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  // Each level's scale, rotation and offset applied in turn up the chain: the point LocalToWorldMatrix()
  // maps it to, without building a matrix per level (bone chains ask for world positions every frame).
  glm::vec3 point = local;
  for (const Transform* at = this; at; at = at->parent_) {
    point = at->localPosition_ + at->localRotation_ * (at->localScale_ * point);
  }
  return point;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.f));
}

void Transform::Rotate(const glm::vec3& axis, float degrees, bool worldSpace) {
  // The axis may have any length except zero, since it is normalized here.
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (worldSpace) {
    SetRotation(turn * Rotation());
  } else {
    SetLocalRotation(localRotation_ * turn);
  }
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // IsChildOf is false for the transform itself, so that case needs its own test. A cycle would
  // make every walk up the parents endless.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    throw std::invalid_argument("cannot parent " + object_->Name() + " under itself or its descendant");
  }
  // The world values and the active state depend on the old parent, so they must be read before
  // Detach.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();
  const bool wasActive = object_->ActiveInHierarchy();

  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Detach returns early for a root, so the move under a new parent has to be noted here.
  NoteChange();

  if (keepWorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.f);
    // A zero parent scale cannot be undone; that axis keeps its old local scale.
    for (int axis = 0; axis < 3; ++axis) {
      // A world scale of 6 under a parent scale of 2 gives a local scale of 3. The field is
      // written directly, hence the NoteChange after the loop.
      if (parentScale[axis] != 0.f) localScale_[axis] = scale[axis] / parentScale[axis];
    }
    NoteChange();
  }
  if (wasActive != object_->ActiveInHierarchy()) object_->RefreshActivation();
}

Transform* Transform::Root() {
  Transform* at = this;
  while (at->parent_) at = at->parent_;
  return at;
}

// Searches depth first: a match below the first child wins over a second direct child of the same
// name. This transform's own name is not tested.
Transform* Transform::Find(const std::string& name) const {
  for (Transform* child : children_) {
    if (child->object_->Name() == name) return child;
    if (Transform* deeper = child->Find(name)) return deeper;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = parent_; at; at = at->parent_) {
    if (at == &ancestor) return true;
  }
  return false;
}

void Transform::Detach() {
  if (!parent_) return;
  NoteChange();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

}  // namespace fl
