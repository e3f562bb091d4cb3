#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fl {

class Object;

// Position, rotation and scale of an object relative to its parent. World values are derived through the
// chain of parents on each read. Axes: +X right, +Y up, +Z forward.
class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform() { NoteChange(); }

  // Grows whenever any transform anywhere changes (a local value, a parent, a transform going away), so
  // caches of world poses can tell in one comparison that nothing moved.
  static std::uint64_t ChangeEpoch() { return changeEpoch_; }

  Object& GetObject() const { return *object_; }

  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    NoteChange();
  }
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    NoteChange();
  }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    NoteChange();
  }
  // Euler angles in degrees (rotation about Z, then X, then Y).
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // World scale as the product of the local scales up the chain (exact without rotated non-uniform parents).
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

  // Rotates by `degrees` about `axis`, given in world space or in this transform's local space.
  void Rotate(const glm::vec3& axis, float degrees, bool worldSpace = false);

  Transform* Parent() const { return parent_; }
  // Moves this transform under `parent` (nullptr: to the root). With `keepWorldPose` the world position,
  // rotation and scale stay as they were; otherwise the local values stay. Throws std::invalid_argument when
  // `parent` is this transform or one of its descendants.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  Transform* Root();

  std::size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(std::size_t index) const { return *children_.at(index); }
  const std::vector<Transform*>& Children() const { return children_; }
  // The first direct or indirect child with this object name, or nullptr.
  Transform* Find(const std::string& name) const;
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class Scene;
  static void NoteChange() { ++changeEpoch_; }
  void Detach();

  static inline std::uint64_t changeEpoch_ = 1;

  Object* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
};

}  // namespace fl
