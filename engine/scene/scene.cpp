/*
 * Owns the objects and drives their life: building, the frame loop, scene loads and destruction.
 * Objects made during a build hold back their hooks until the outermost EndBuild, which runs
 * installers first on a scene load and then awakes each new tree. RunFrame passes over the live
 * components phase by phase. Destruction is only marked while game code runs; ProcessDestruction
 * later delivers the last hooks and frees the memory. Entry points that run game code open a
 * RunningScope, so Current() names the right scene.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/installer.hpp"

namespace fl {

namespace {

// Every scene that exists, in creation order, and the one whose code runs (see Scene::Current).
std::vector<Scene*> liveScenes;
// Null while no RunningScope is open; Current() then falls back to the newest scene that still
// exists.
Scene* runningScene = nullptr;

}  // namespace

// Scopes nest: each one remembers the scene it replaced and restores it on exit, also when an
// exception unwinds the stack.
Scene::RunningScope::RunningScope(Scene& scene) : previous_(runningScene) {
  runningScene = &scene;
}

Scene::RunningScope::~RunningScope() {
  runningScene = previous_;
}

Scene* Scene::Current() {
  if (runningScene) return runningScene;
  return liveScenes.empty() ? nullptr : liveScenes.back();
}

Scene::Scene() {
  liveScenes.push_back(this);
}

Scene::~Scene() {
  DestroyAllObjects();
  std::erase(liveScenes, this);
}

void Scene::DestroyAllObjects() {
  const RunningScope running(*this);
  // All objects are marked before the first hook runs, so each hook already sees the whole scene
  // as going away.
  for (auto& object : objects_) object->destroyPending_ = true;
  ProcessDestruction();
}

Object& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& object = *objects_.back();
  object.order_ = nextObjectOrder_++;
  // While this flag is set, RefreshActivation passes over the object, so components added by a
  // template do not awake before the tree is complete. EndBuild clears it.
  object.building_ = Building();
  if (parent) object.GetTransform().SetParent(parent, false);
  return object;
}

void Scene::ComponentEnabled(Component& component) {
  // Lets RunStarts skip its walk in frames where nothing new was enabled. A component enabled
  // again after its Start does not set it.
  if (!component.started_) startsPending_ = true;
  for (const auto& registry : registries_) {
    // The array is indexed by type number and may have empty slots. Each registry checks the type
    // itself, so one component can land in several, for instance under its own class and a base
    // class.
    if (registry) registry->Add(component, component.Order());
  }
}

void Scene::ComponentDisabled(const Component& component) {
  for (const auto& registry : registries_) {
    if (registry) registry->Remove(component.Order());
  }
}

void Scene::BeginBuild() {
  // Only the outermost build records the start; objects from nested builds are appended after it
  // and fall into the same range.
  if (buildDepth_++ == 0) buildStart_ = objects_.size();
}

void Scene::EndBuild(bool runInstallers) {
  if (--buildDepth_ > 0) return;
  const std::size_t end = objects_.size();
  if (runInstallers) {
    // Installers run while building_ is still set on the new objects, so the services are bound
    // before any of them awakes.
    for (std::size_t i = buildStart_; i < end; ++i) {
      for (Installer* installer : objects_[i]->GetComponents<Installer>())
        installer->InstallBindings(services_);
    }
  }
  std::vector<Handle<Object>> built;
  for (std::size_t i = buildStart_; i < end; ++i) {
    // The flags of the whole batch are cleared before the first hook runs; otherwise refreshing a
    // root would skip descendants still marked as building.
    objects_[i]->building_ = false;
    built.emplace_back(objects_[i].get());
  }
  // Awake and enable tree by tree: a new object whose parent is older (or absent) roots a new tree.
  for (const Handle<Object>& handle : built) {
    Object* object = handle.Get();
    if (!object) continue;
    Transform* parent = object->GetTransform().Parent();
    // If new object B hangs under an older A, and new C under B, only B counts as a root here. Its
    // refresh reaches C through the subtree, so parents awake before their children.
    const bool rootsNewTree =
        !parent || std::none_of(built.begin(), built.end(), [&](const Handle<Object>& other) {
          return other.Get() == &parent->GetObject();
        });
    if (rootsNewTree) object->RefreshActivation();
  }
}

Object& Scene::Instantiate(const ObjectTemplate& source, Transform* parent) {
  const RunningScope running(*this);
  BeginBuild();
  Object* root = nullptr;
  try {
    root = &source.Build(*this, parent);
  } catch (...) {
    // Closes the build before the exception travels on. Without it buildDepth_ would stay raised,
    // and objects created later would wait for their hooks.
    EndBuild(false);
    throw;
  }
  // Taken before EndBuild, because the hooks run there may destroy the root; the raw pointer alone
  // could not tell.
  Handle<Object> handle(root);
  EndBuild(false);
  if (!handle) throw std::logic_error("an instantiated object destroyed itself while awaking");
  return *root;
}

Object& Scene::Instantiate(const ObjectTemplate& source, const glm::vec3& position, const glm::quat& rotation,
                           Transform* parent) {
  // Place the root before it awakes, so Awake and OnEnable see the final pose.
  const FunctionTemplate placed([&](Scene& scene, Transform* at) -> Object& {
    Object& root = source.Build(scene, at);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    return root;
  });
  return Instantiate(placed, parent);
}

void Scene::Destroy(Object& object, float delaySeconds) {
  if (delaySeconds > 0.f) {
    // The due time is in the scene clock's time. A handle is kept because the object may be gone
    // by then, in which case DestroyDueObjects skips it.
    delayedDestroys_.push_back({clock_.Time() + delaySeconds, Handle<Object>(&object)});
    return;
  }
  // Only marks the subtree, inactive objects included. The objects stay valid for the code that is
  // running, and their hooks and memory wait for ProcessDestruction.
  object.VisitSubtree(true, [](Object& each) {
    each.destroyPending_ = true;
    return true;
  });
  destructionQueued_ = true;
}

void Scene::Destroy(Component& component) {
  component.destroyPending_ = true;
  destructionQueued_ = true;
}

void Scene::KeepAcrossLoads(Object& object) {
  // The flag goes on the root because PerformLoad asks each object's root, so a whole tree is kept
  // or dropped together.
  object.GetTransform().Root()->GetObject().keepAcrossLoads_ = true;
}

const std::shared_ptr<const SceneDescription>& Scene::BuildScene(int buildIndex) const {
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildScenes_.size()) {
    throw std::out_of_range("there is no scene with build index " + std::to_string(buildIndex));
  }
  return buildScenes_[static_cast<std::size_t>(buildIndex)];
}

std::shared_ptr<SceneLoad> Scene::LoadAsync(std::shared_ptr<const SceneDescription> description) {
  // Nothing is loaded yet: RunFrame picks the request up at the end of a frame once activation is
  // allowed. A second request before that replaces the first.
  pendingDescription_ = std::move(description);
  pendingLoad_ = std::make_shared<SceneLoad>();
  return pendingLoad_;
}

void Scene::Load(const SceneDescription& description) {
  const RunningScope running(*this);
  PerformLoad(description);
}

void Scene::PerformLoad(const SceneDescription& description) {
  for (auto& object : objects_) {
    if (!object->GetTransform().Root()->GetObject().keepAcrossLoads_) object->destroyPending_ = true;
  }
  // The old objects are gone before the new ones are built. Services are cleared only afterwards,
  // so OnDisable and OnDestroy hooks can still use them.
  ProcessDestruction();
  services_.Clear();
  activeSceneName_ = description.Name();
  BeginBuild();
  try {
    description.Build(*this);
  } catch (...) {
    EndBuild(false);
    throw;
  }
  EndBuild(true);
}

Object* Scene::FindWithTag(const std::string& tag) const {
  for (const auto& object : objects_) {
    if (Findable(*object, false) && object->Tag() == tag) return object.get();
  }
  return nullptr;
}

std::vector<Object*> Scene::RootObjects() const {
  std::vector<Object*> roots;
  for (const auto& object : objects_) {
    if (!object->GetTransform().Parent() && !object->destroyPending_) roots.push_back(object.get());
  }
  return roots;
}

int Scene::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void Scene::RemoveFrameHook(int id) {
  // Cleared rather than erased, so a hook may remove itself while hooks run.
  for (auto& hook : hooks_) {
    if (hook.id == id) hook.run = nullptr;
  }
}

void Scene::RunHooks(FramePhase phase) {
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase == phase && hooks_[i].run) {
      auto run = hooks_[i].run;  // the hook may add hooks and so move the list
      run();
    }
  }
  // Removed hooks leave the list only after the loop, so the index above does not skip an entry.
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const FrameHook& hook) { return !hook.run; }),
               hooks_.end());
}

template <class Call>
void Scene::ForEachRunningComponent(Call&& call) {
  // Objects and components created during the pass wait for the next frame.
  const std::size_t objectCount = objects_.size();
  // Indexes rather than iterators, because a call may create objects or components and make these
  // vectors reallocate.
  for (std::size_t i = 0; i < objectCount; ++i) {
    Object& object = *objects_[i];
    const std::size_t componentCount = object.components_.size();
    for (std::size_t j = 0; j < componentCount; ++j) {
      Component& component = *object.components_[j];
      // The flags are read right before each call, so a component disabled or destroyed by an
      // earlier one in the same pass is left out.
      if (component.live_ && !component.destroyPending_ && !object.destroyPending_) call(component);
    }
  }
}

void Scene::RunStarts() {
  // Only a component enabled since the last walk can be waiting for its Start.
  if (!startsPending_) return;
  // Cleared before the walk: a component enabled from inside a Start sets it again and is found by
  // the next RunStarts.
  startsPending_ = false;
  ForEachRunningComponent([](Component& component) {
    if (component.started_) return;
    component.started_ = true;
    component.Start();
  });
}

// The order of phases is what components rely on: due destroys, input, FixedUpdate, Update,
// LateUpdate, rendering, and only then destruction and a pending load, when this frame's component
// passes are over.
void Scene::RunFrame() {
  const RunningScope running(*this);
  clock_.Advance();
  DestroyDueObjects();
  RunHooks(FramePhase::Input);
  RunStarts();
  ForEachRunningComponent([](Component& component) {
    if (component.started_) component.FixedUpdate();
  });
  RunHooks(FramePhase::AfterFixedUpdate);
  // A second round, so a component enabled during FixedUpdate gets its Start before this frame's
  // Update pass. One first enabled during Update stays unstarted and gets no LateUpdate until a
  // later frame has started it.
  RunStarts();
  ForEachRunningComponent([](Component& component) {
    if (component.started_) component.Update();
  });
  RunHooks(FramePhase::AfterUpdate);
  ForEachRunningComponent([](Component& component) {
    if (component.started_) component.LateUpdate();
  });
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::EndOfFrame);
  // Most frames destroy nothing; then there is nothing to walk.
  if (destructionQueued_) ProcessDestruction();
  if (pendingLoad_ && pendingLoad_->allowSceneActivation) {
    // Both are moved out first, so a LoadAsync call made by a hook during this load is kept as a
    // new request.
    auto load = std::move(pendingLoad_);
    auto description = std::move(pendingDescription_);
    PerformLoad(*description);
    load->done_ = true;
  }
}

void Scene::DestroyDueObjects() {
  const double now = clock_.Time();
  std::vector<Handle<Object>> due;
  // Entries still waiting are moved to the front and the due ones to the back. An entry due
  // exactly now counts as due: with now = 5, a dueTime of 5 is not greater.
  auto notDue = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                               [&](const DelayedDestroy& entry) { return entry.dueTime > now; });
  for (auto it = notDue; it != delayedDestroys_.end(); ++it) due.push_back(it->object);
  delayedDestroys_.erase(notDue, delayedDestroys_.end());
  for (const Handle<Object>& handle : due) {
    if (Object* object = handle.Get()) Destroy(*object);
  }
}

// Works in two stages: first the hooks, repeated while they queue more destruction, then the
// unlinking and freeing. Keeping them apart means an object that a hook still refers to is not
// freed under it.
void Scene::ProcessDestruction() {
  // Hooks may destroy more; repeat until nothing new is pending.
  for (bool again = true; again;) {
    again = false;
    destructionQueued_ = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      Object& object = *objects_[i];
      for (std::size_t j = 0; j < object.components_.size(); ++j) {
        Component& component = *object.components_[j];
        if (!object.destroyPending_ && !component.destroyPending_) continue;
        // Passes the object's mark on to its component, so RefreshActivation no longer touches it
        // and a hook cannot bring it back to life.
        component.destroyPending_ = true;
        if (component.live_) {
          // Like awoken_ below, cleared before the hook runs, so another round of the outer loop
          // does not deliver the same hook twice.
          component.live_ = false;
          ComponentDisabled(component);
          component.OnDisable();
        }
        if (component.awoken_) {
          component.awoken_ = false;
          component.OnDestroy();
        }
      }
    }
    if (destructionQueued_) again = true;
  }
  // Nothing below calls game code: unlink and free everything that is gone.
  for (auto& object : objects_) {
    auto& components = object->components_;
    if (object->destroyPending_) {
      object->GetTransform().Detach();
      // Links are cut from both ends, so no remaining transform points to a freed one. A child
      // that is not itself marked becomes a root.
      for (Transform* child : object->GetTransform().children_) child->parent_ = nullptr;
      object->GetTransform().children_.clear();
      continue;
    }
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [](const std::unique_ptr<Component>& c) { return c->destroyPending_; }),
                     components.end());
  }
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(),
                     [](const std::unique_ptr<Object>& object) { return object->destroyPending_; }),
      objects_.end());
}

void Scene::NotifyApplicationPause(bool paused) {
  const RunningScope running(*this);
  ForEachRunningComponent([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::NotifyApplicationFocus(bool focused) {
  const RunningScope running(*this);
  ForEachRunningComponent([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Scene::NotifyApplicationQuit() {
  const RunningScope running(*this);
  ForEachRunningComponent([](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace fl
