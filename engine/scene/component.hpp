#pragma once

#include <cstdint>

#include "engine/core/lifetime.hpp"
#include "engine/scene/component_registry.hpp"

namespace fl {

class Object;
class Scene;
class Transform;

// Behaviour attached to an object. The scene calls the hooks below; all of them run on the main thread.
//
// - Awake: once, when the object is first active in the hierarchy (inside instantiate or scene load, after
// the
//   whole instantiated tree exists), or inside AddComponent on an active object.
// - OnEnable / OnDisable: each time the component becomes (in)active: its own enabled flag and the object's
//   activity in the hierarchy both count. OnDisable also runs before OnDestroy.
// - Start: once, deferred to the next frame before the component's first FixedUpdate/Update, never inside
//   instantiate, so the code that created an object can still configure it.
// - FixedUpdate, Update, LateUpdate: each frame while active and started.
// - OnDestroy: when the destruction takes effect at the end of the frame (only for awoken components).
// - OnAttached: first of all, inside AddComponent (or the template build) as soon as the component belongs
//   to its object, even an inactive one; for components others must find before anything awakes. A failure
//   here leaves the object without the component.
class Component : public Lifetime {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not yet destroyed.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

 protected:
  virtual void OnAttached() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Object;
  friend class Scene;

  CreationOrder Order() const;

  Object* object_ = nullptr;
  std::uint64_t order_ = 0;  // among the components of its object
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyPending_ = false;
};

}  // namespace fl

// Component::GetComponent is defined with Object; including it here makes that definition visible wherever
// components are used.
#include "engine/scene/object.hpp"  // IWYU pragma: export
