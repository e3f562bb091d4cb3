/*
 * Checks when component hooks run, from OnAttached through Awake, OnEnable, Start and the update
 * methods to OnDisable and OnDestroy. Recorders write each call into a log, which a test clears
 * once the setup is done so that it compares just the calls that follow. The log is declared
 * before the scene, because the scene's teardown still writes to it. Awake and OnEnable come at
 * creation, Start waits for a frame, and destruction waits for the end of one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/scene.hpp"
#include "tests/engine_scene/recorder.hpp"

namespace fl {
namespace {

using test::Recorder;
using Log = std::vector<std::string>;

// Builds a root with one child, each with a recorder. The lambda holds the log by reference, so
// the log must outlive both the template and what it creates.
FunctionTemplate ParentWithChild(Log& log) {
  return FunctionTemplate([&log](Scene& scene, Transform* parent) -> Object& {
    Object& root = scene.CreateObject("root", parent);
    root.AddComponent<Recorder>(log, "root");
    Object& child = scene.CreateObject("child", &root.GetTransform());
    child.AddComponent<Recorder>(log, "child");
    return root;
  });
}

TEST(Lifecycle, AwakeAndEnableRunInsideInstantiateAfterTheWholeTreeExists) {
  Log log;
  Scene scene;
  scene.Instantiate(ParentWithChild(log));
  EXPECT_EQ(log, (Log{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, StartIsDeferredToTheNextFrameAndSeesConfigurationDoneAfterInstantiate) {
  Log log;
  Scene scene;
  Object& root = scene.Instantiate(ParentWithChild(log));
  auto* recorder = root.GetComponent<Recorder>();
  // Written after Awake but before the first frame; Start copies it, which proves that Start had
  // not run yet.
  recorder->configured = 42;
  log.clear();

  // The frame goes through one hook for all components before the next hook begins, the parent
  // before the child each time. Start comes first and is missing from the second frame.
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"root.Start", "child.Start", "root.FixedUpdate", "child.FixedUpdate", "root.Update",
                      "child.Update", "root.LateUpdate", "child.LateUpdate"}));
  EXPECT_EQ(recorder->configuredSeenInStart, 42);

  log.clear();
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"root.FixedUpdate", "child.FixedUpdate", "root.Update", "child.Update",
                      "root.LateUpdate", "child.LateUpdate"}));
}

TEST(Lifecycle, ObjectInstantiatedDuringUpdateStartsNextFrame) {
  Log log;
  Scene scene;
  struct Spawner : Component {
    Log* log;
    bool spawned = false;
    void Update() override {
      // Without this guard the second frame would create another object.
      if (spawned) return;
      spawned = true;
      Object& made = GetScene().CreateObject("made");
      // The scene is running, so Awake and OnEnable run inside this call. The new recorder gets no
      // Start or update in the same frame, as the expected log shows.
      made.AddComponent<Recorder>(*log, "made");
    }
  };
  scene.CreateObject("spawner").AddComponent<Spawner>().log = &log;
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"made.Awake", "made.OnEnable"}));
  log.clear();
  scene.RunFrame();
  EXPECT_EQ(log.front(), "made.Start");
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesGoDead) {
  Log log;
  Scene scene;
  Object& root = scene.Instantiate(ParentWithChild(log));
  Handle<Object> rootHandle(&root);
  // Watches a component of the child, to show that destroying the root takes the whole subtree
  // with it.
  Handle<Recorder> childRecorder(root.GetTransform().GetChild(0).GetObject().GetComponent<Recorder>());
  scene.RunFrame();
  log.clear();

  scene.Destroy(root);
  EXPECT_TRUE(rootHandle.Alive()) << "destruction waits for the end of the frame";
  EXPECT_TRUE(root.DestroyPending());
  // The expected log holds no update calls for this frame: objects waiting for destruction are no
  // longer updated, and the teardown goes from parent to child.
  scene.RunFrame();
  EXPECT_FALSE(rootHandle.Alive());
  EXPECT_FALSE(childRecorder.Alive());
  EXPECT_EQ(log, (Log{"root.OnDisable", "root.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyAfterADelayCountsGameTime) {
  Scene scene;
  Handle<Object> handle(&scene.CreateObject("short-lived"));
  scene.Destroy(*handle, 0.5f);
  // The delay runs on the game clock, so a scale set after the call still stretches it.
  scene.GetClock().SetTimeScale(0.5f);
  // 59 frames give 59 / 60 * 0.5 = 0.492 s, just short of the delay. The 60th reaches 0.5 s, and
  // one more frame leaves room for rounding at the limit.
  for (int frame = 0; frame < 59; ++frame) scene.RunFrame();
  EXPECT_TRUE(handle.Alive()) << "59 frames at half speed are under 0.5 s of game time";
  scene.RunFrame();
  scene.RunFrame();
  EXPECT_FALSE(handle.Alive());
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  Log log;
  Scene scene;
  Object& object = scene.CreateObject("object");
  Recorder& first = object.AddComponent<Recorder>(log, "first");
  object.AddComponent<Recorder>(log, "second");
  Handle<Recorder> firstHandle(&first);
  log.clear();
  scene.Destroy(first);
  scene.RunFrame();
  EXPECT_FALSE(firstHandle.Alive());
  ASSERT_EQ(object.GetComponents<Recorder>().size(), 1u);
  // The component waiting for destruction misses Start and the updates, and its two last hooks
  // come after the other one's LateUpdate.
  EXPECT_EQ(log, (Log{"second.Start", "second.FixedUpdate", "second.Update", "second.LateUpdate",
                      "first.OnDisable", "first.OnDestroy"}));
}

// Records when OnAttached ran and what it could see; refuses objects named "refused".
class AttachProbe : public Component {
 public:
  explicit AttachProbe(Log& log) : log_(log) {}

 protected:
  void OnAttached() override {
    // Throws before writing, so a refused object leaves the log empty.
    if (GetObject().Name() == "refused") throw std::runtime_error("refused");
    log_.push_back("OnAttached on " + GetObject().Name());
  }
  void Awake() override { log_.push_back("Awake"); }

 private:
  Log& log_;
};

TEST(Lifecycle, OnAttachedRunsFirstEvenOnAnInactiveObject) {
  Log log;
  Scene scene;
  Object& inactive = scene.CreateObject("inactive");
  inactive.SetActive(false);
  inactive.AddComponent<AttachProbe>(log);
  scene.CreateObject("active").AddComponent<AttachProbe>(log);
  // Awake appears once, for the active object. The inactive one has been attached but has yet to
  // be activated.
  EXPECT_EQ(log, (Log{"OnAttached on inactive", "OnAttached on active", "Awake"}));
}

TEST(Lifecycle, AFailedOnAttachedLeavesTheObjectWithoutTheComponent) {
  Log log;
  Scene scene;
  Object& object = scene.CreateObject("refused");
  // The exception passes through AddComponent to the caller, and the component is taken off the
  // object again.
  EXPECT_THROW(object.AddComponent<AttachProbe>(log), std::runtime_error);
  EXPECT_EQ(object.GetComponent<AttachProbe>(), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST(Lifecycle, AddComponentOnALiveObjectAwakesAtOnce) {
  Log log;
  Scene scene;
  Object& object = scene.CreateObject("object");
  object.AddComponent<Recorder>(log, "added");
  EXPECT_EQ(log, (Log{"added.Awake", "added.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
  Log log;
  Scene scene;
  const FunctionTemplate disabled([&](Scene& s, Transform* parent) -> Object& {
    Object& object = s.CreateObject("object", parent);
    // Works because hooks are held back until the template has returned. On a live object OnEnable
    // would already have run inside AddComponent.
    object.AddComponent<Recorder>(log, "r").SetEnabled(false);
    return object;
  });
  Object& object = scene.Instantiate(disabled);
  scene.RunFrame();
  // Even after a whole frame there is no OnEnable, Start or update.
  EXPECT_EQ(log, (Log{"r.Awake"}));
  object.GetComponent<Recorder>()->SetEnabled(true);
  EXPECT_EQ(log.back(), "r.OnEnable");
}

TEST(Lifecycle, SceneTearDownDisablesAndDestroysEverything) {
  Log log;
  {
    Scene scene;
    scene.Instantiate(ParentWithChild(log));
    // Drops the creation calls, so that the log holds just what the scene's destructor causes at
    // the end of this block.
    log.clear();
  }
  EXPECT_EQ(log, (Log{"root.OnDisable", "root.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
}

}  // namespace
}  // namespace fl
