/*
 * Keeps Awake, OnEnable and OnDisable in step with the active flags of an object and its ancestors
 * and with each component's own flag. Attaching a component and changing a flag both end in
 * RefreshActivation, which compares the wanted state with live_, so a repeated call without a
 * change delivers nothing.
 */
#include "engine/scene/object.hpp"

#include <string>

#include "engine/scene/scene.hpp"

namespace fl {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31 on object " + name_);
  }
  layer_ = layer;
}

void Object::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : transform_.Children()) child->GetObject().SetLayerRecursively(layer);
}

bool Object::ActiveInHierarchy() const {
  for (const Transform* at = &transform_; at; at = at->Parent()) {
    if (!at->GetObject().activeSelf_) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

void Object::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  component->order_ = scene_->nextComponentOrder_++;
  // Runs before the component joins components_, so if it throws, the unique_ptr frees the
  // component and the object's list is unchanged.
  component->OnAttached();
  components_.push_back(std::move(component));
  RefreshActivation();
}

void Object::RefreshActivation() {
  // Awake and the enable hooks see this object's scene as the current one.
  const Scene::RunningScope running(*scene_);
  // Inactive objects are visited too, since they hold the components that now need OnDisable.
  VisitSubtree(true, [](Object& object) {
    if (object.building_) return true;
    const bool active = object.ActiveInHierarchy() && !object.destroyPending_;
    // Index loop: hooks may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& component = *object.components_[i];
      if (component.destroyPending_) continue;
      if (active && !component.awoken_) {
        // Set before the call, so a refresh triggered from inside Awake does not awake the
        // component twice.
        component.awoken_ = true;
        component.Awake();
      }
      // Awake may have deactivated the object or disabled or destroyed the component, so these are
      // read again.
      const bool shouldLive =
          active && component.enabled_ && object.ActiveInHierarchy() && !component.destroyPending_;
      if (shouldLive && !component.live_) {
        // Marked live and registered before the hook, so code run by OnEnable already finds the
        // component in the registries.
        component.live_ = true;
        object.scene_->ComponentEnabled(component);
        component.OnEnable();
      } else if (!shouldLive && component.live_) {
        component.live_ = false;
        object.scene_->ComponentDisabled(component);
        component.OnDisable();
      }
    }
    return true;
  });
}

}  // namespace fl
