#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace fl {

class Scene;

// A node of the scene: a name, a tag, a layer, an active flag, a transform and its components. Objects are
// created and owned by the scene; code holds them by reference or through Handle<Object>.
class Object : public Lifetime {
 public:
  static constexpr int kLayerCount = 32;

  Object(Scene& scene, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  Scene& GetScene() const { return *scene_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  int Layer() const { return layer_; }
  // Throws std::out_of_range outside 0..31.
  void SetLayer(int layer);
  // Sets the layer on this object and all its descendants.
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every ancestor active.
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // True from the destroy request until the object is gone at the end of the frame.
  bool DestroyPending() const { return destroyPending_; }

  // Adds a component; on an object active in the hierarchy it is awoken and enabled at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from fl::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  // The first component of type T (or derived from it) on this object, or nullptr. Destroyed ones are
  // skipped.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (component->destroyPending_) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (component->destroyPending_) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
  }

  // Searches this object and then its descendants depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](Object& object) {
      found = object.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> found;
    VisitSubtree(includeInactive, [&](Object& object) {
      for (T* match : object.GetComponents<T>()) found.push_back(match);
      return true;
    });
    return found;
  }

  // Searches this object and then its ancestors.
  template <class T>
  T* GetComponentInParent() {
    for (Transform* at = &transform_; at; at = at->Parent()) {
      if (T* found = at->GetObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls `visit` on this object and its descendants, depth first in child order, until it returns false.
  // Inactive objects (and their subtrees) are skipped unless `includeInactive`.
  template <class Visit>
  bool VisitSubtree(bool includeInactive, Visit&& visit) {
    if (!includeInactive && !ActiveInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (std::size_t i = 0; i < transform_.ChildCount(); ++i) {
      if (!transform_.GetChild(i).GetObject().VisitSubtree(includeInactive, visit)) return false;
    }
    return true;
  }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  // Delivers Awake/OnEnable or OnDisable to match the current state of the hierarchy.
  void RefreshActivation();

  Scene* scene_;
  std::uint64_t order_ = 0;  // place in the scene's creation order
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool building_ = false;  // created by a template that has not finished; callbacks wait for it
  bool destroyPending_ = false;
  bool keepAcrossLoads_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace fl
