#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene_load.hpp"
#include "engine/scene/templates.hpp"

namespace fl {

// Points in a frame where engine systems (input, routines, tweens, animation, physics, rendering) run.
// Hooks of one phase run in the order they were added.
enum class FramePhase {
  Input,             // after the clock advanced, before any component runs
  AfterFixedUpdate,  // the physics step
  AfterUpdate,       // routines, delayed calls, tweens, animators, contacts
  Render,            // after LateUpdate
  EndOfFrame,        // after rendering, before deferred destruction
};

// The world of the running game: every live object, the clock, the service container and the frame loop.
// The game runs one; loading a scene replaces its objects except those kept across loads.
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // The scene whose code runs: the one running a frame, loading, instantiating, (de)activating, notifying or
  // destroying its objects; outside of those, the one created last that still exists (or nullptr). Static
  // accessors of per-scene singletons (GameLevel::Instance(), GlobalSettings) resolve through it, so several
  // scenes can coexist.
  static Scene* Current();

  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  // The container filled by the loaded scene's installers; cleared on every scene load.
  di::Container& Services() { return services_; }
  // The engine systems attached to this scene (input, time, physics, rendering); they outlive scene loads.
  di::Container& Systems() { return systems_; }

  // A new empty object, active, at the origin of `parent` (or of the world).
  Object& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds the template's tree, then awakes and enables it (Awake and OnEnable run inside this call; Start
  // runs next frame).
  Object& Instantiate(const ObjectTemplate& source, Transform* parent = nullptr);
  // As above, placed at a world pose.
  Object& Instantiate(const ObjectTemplate& source, const glm::vec3& position, const glm::quat& rotation,
                      Transform* parent = nullptr);

  // Destroys the object and its descendants at the end of this frame, or once `delaySeconds` of game time
  // have passed.
  void Destroy(Object& object, float delaySeconds = 0.f);
  // Removes one component at the end of this frame.
  void Destroy(Component& component);
  // Destroys every object now, those kept across loads included (shutting down: the systems go after this).
  void DestroyAllObjects();
  // Keeps a root object alive when another scene loads.
  void KeepAcrossLoads(Object& object);

  // The scenes of the build by index (0 is the boot scene).
  void SetBuildScenes(std::vector<std::shared_ptr<const SceneDescription>> scenes) {
    buildScenes_ = std::move(scenes);
  }
  const std::shared_ptr<const SceneDescription>& BuildScene(int buildIndex) const;

  // Loads at the end of the frame in which the returned operation is allowed to activate.
  std::shared_ptr<SceneLoad> LoadAsync(std::shared_ptr<const SceneDescription> description);
  // The same for a scene of the build; throws std::out_of_range for an unknown index.
  std::shared_ptr<SceneLoad> LoadAsync(int buildIndex) { return LoadAsync(BuildScene(buildIndex)); }
  // Loads at once: replaces the objects, runs the installers, then awakes and enables the new objects.
  void Load(const SceneDescription& description);
  const std::string& ActiveSceneName() const { return activeSceneName_; }

  // The first component of type T in creation order, or nullptr.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (!Findable(*object, includeInactive)) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Every component of type T (or implementing the interface T), in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
      if (!Findable(*object, includeInactive)) continue;
      for (T* match : object->GetComponents<T>()) found.push_back(match);
    }
    return found;
  }

  // The enabled components of type T (or implementing T) on objects active in the hierarchy, in creation
  // order: those whose OnEnable ran and whose OnDisable has not. The scene keeps the list as components are
  // enabled, disabled and destroyed, so reading it walks nothing. It changes when a component is enabled or
  // disabled, so copy it before calling code that may do so.
  template <class T>
  const std::vector<T*>& EnabledComponents() const {
    const std::size_t index = ComponentRegistryBase::IndexOf<T>();
    if (index >= registries_.size()) registries_.resize(index + 1);
    if (!registries_[index]) {
      auto registry = std::make_unique<ComponentRegistry<T>>();
      for (const auto& object : objects_) {
        for (const auto& component : object->components_) {
          if (component->live_) registry->Add(*component, component->Order());
        }
      }
      registries_[index] = std::move(registry);
    }
    return static_cast<const ComponentRegistry<T>&>(*registries_[index]).Items();
  }

  // The first active object with this tag, or nullptr.
  Object* FindWithTag(const std::string& tag) const;
  std::vector<Object*> RootObjects() const;
  std::size_t ObjectCount() const { return objects_.size(); }

  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

  // Runs one frame of exactly one clock step (see FramePhase for the order).
  void RunFrame();

  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);
  void NotifyApplicationQuit();

 private:
  friend class Object;
  friend class Component;

  struct FrameHook {
    int id;
    FramePhase phase;
    std::function<void()> run;
  };
  struct DelayedDestroy {
    double dueTime;
    Handle<Object> object;
  };

  static bool Findable(const Object& object, bool includeInactive) {
    return !object.destroyPending_ && (includeInactive || object.ActiveInHierarchy());
  }
  bool Building() const { return buildDepth_ > 0; }
  // The component's OnEnable is about to run / its OnDisable is about to run.
  void ComponentEnabled(Component& component);
  void ComponentDisabled(const Component& component);
  void BeginBuild();
  // Ends a template build; at the outermost build the new objects are released and awoken.
  void EndBuild(bool runInstallers);
  void RunHooks(FramePhase phase);
  void RunStarts();
  template <class Call>
  void ForEachRunningComponent(Call&& call);
  void DestroyDueObjects();
  void ProcessDestruction();
  void PerformLoad(const SceneDescription& description);

  // Makes a scene Current() for its lifetime, then restores the previous one.
  class RunningScope {
   public:
    explicit RunningScope(Scene& scene);
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
    ~RunningScope();

   private:
    Scene* previous_;
  };

  Clock clock_;
  di::Container systems_;
  di::Container services_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::uint64_t nextObjectOrder_ = 0;
  std::uint64_t nextComponentOrder_ = 0;
  // By ComponentRegistryBase::IndexOf; made on first use.
  mutable std::vector<std::unique_ptr<ComponentRegistryBase>> registries_;
  std::vector<FrameHook> hooks_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int nextHookId_ = 1;
  int buildDepth_ = 0;
  std::size_t buildStart_ = 0;
  bool destructionQueued_ = false;
  bool startsPending_ = false;  // a component was enabled that has not started yet
  std::vector<std::shared_ptr<const SceneDescription>> buildScenes_;
  std::shared_ptr<const SceneDescription> pendingDescription_;
  std::shared_ptr<SceneLoad> pendingLoad_;
  std::string activeSceneName_;
};

}  // namespace fl
