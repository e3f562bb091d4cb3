/*
 * Covers how a scene finds objects and components, how services are bound and resolved, and how a
 * scene description is loaded. The loading tests share one description whose reader needs, in
 * Awake, a service that an installer has to bind first. A log passed by pointer records the order
 * of the two. Handles show which objects survive a load.
 */
#include <gtest/gtest.h>

#include "engine/scene/installer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_bindings.hpp"
#include "tests/engine_scene/recorder.hpp"

namespace fl {
namespace {

// Not a Component itself, so looking it up has to go by what else the component's class derives
// from.
struct Damageable {
  virtual ~Damageable() = default;
  virtual int Health() const = 0;
};
struct Crate : Component, Damageable {
  int Health() const override { return 3; }
};
struct Barrel : Component, Damageable {
  int Health() const override { return 5; }
};

TEST(Find, SingleInstanceAndInterfacesIncludingInactiveWhenAsked) {
  Scene scene;
  Object& hidden = scene.CreateObject("hidden");
  hidden.AddComponent<Crate>();
  hidden.SetActive(false);
  scene.CreateObject("barrel").AddComponent<Barrel>();

  EXPECT_EQ(scene.FindObjectOfType<Crate>(), nullptr);
  EXPECT_NE(scene.FindObjectOfType<Crate>(true), nullptr);
  EXPECT_EQ(scene.FindObjectsOfType<Damageable>().size(), 1u);
  ASSERT_EQ(scene.FindObjectsOfType<Damageable>(true).size(), 2u);
  // The crate's object was created first, so its health of 3 comes before the barrel's 5.
  EXPECT_EQ(scene.FindObjectsOfType<Damageable>(true)[0]->Health(), 3) << "creation order";
}

TEST(Find, ChildrenAndParentsAndTags) {
  Scene scene;
  Object& root = scene.CreateObject("root");
  Object& child = scene.CreateObject("child", &root.GetTransform());
  Object& inactive = scene.CreateObject("inactive", &child.GetTransform());
  inactive.AddComponent<Crate>();
  inactive.SetActive(false);
  child.AddComponent<Barrel>();
  child.SetTag("Player");

  EXPECT_EQ(root.GetComponentInChildren<Crate>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Crate>(true), nullptr);
  EXPECT_EQ(root.GetComponentsInChildren<Damageable>(true).size(), 2u);
  EXPECT_EQ(inactive.GetComponentInParent<Barrel>(), child.GetComponent<Barrel>());
  EXPECT_EQ(scene.FindWithTag("Player"), &child);
  // The match is a grandchild and inactive: this search goes below the direct children and does
  // not skip inactive objects.
  EXPECT_EQ(root.GetTransform().Find("inactive"), &inactive.GetTransform());
}

// An installer that binds the level's services; a consumer that takes them in Awake.
struct ScoreService : Component {
  int points = 7;
};
struct ServicesInstaller : Installer {
  std::vector<std::string>* log;
  void InstallBindings(di::Container& container) override {
    log->push_back("install");
    BindFromScene<ScoreService>(container, GetScene());
  }
};
struct ScoreReader : Component {
  std::vector<std::string>* log;
  // Differs from the service's 7 points, so a reader whose Awake did not run can be told apart.
  int seen = -1;
  void Awake() override {
    seen = GetScene().Services().Resolve<ScoreService>().points;
    log->push_back("awake");
  }
};

// The description keeps a reference to the log, so the log must outlive both the description and
// the scene built from it.
FunctionSceneDescription LevelScene(std::vector<std::string>& log) {
  return FunctionSceneDescription("Level", [&log](Scene& scene) {
    // The log is assigned after AddComponent returns. That works because loading holds Awake back
    // until the installers have run, whereas on a live object Awake would already have used the
    // unset pointer.
    scene.CreateObject("reader").AddComponent<ScoreReader>().log = &log;
    Object& services = scene.CreateObject("services");
    services.AddComponent<ScoreService>();
    services.SetActive(false);  // inactive components are bound too
    scene.CreateObject("context").AddComponent<ServicesInstaller>().log = &log;
  });
}

TEST(SceneLoading, InstallersRunBeforeAnyAwakeSoAwakeCanResolve) {
  std::vector<std::string> log;
  Scene scene;
  scene.Load(LevelScene(log));
  EXPECT_EQ(log, (std::vector<std::string>{"install", "awake"}));
  EXPECT_EQ(scene.FindObjectOfType<ScoreReader>()->seen, 7);
  EXPECT_EQ(scene.ActiveSceneName(), "Level");
}

TEST(SceneLoading, MissingBindingIsAClearError) {
  Scene scene;
  EXPECT_THROW(scene.Services().Resolve<ScoreService>(), di::BindingError);
  ScoreService service;
  scene.Services().Bind(service);
  // A type can be bound once per container; even binding the same instance again throws.
  EXPECT_THROW(scene.Services().Bind(service), di::BindingError);
}

TEST(SceneLoading, ChildContainerFallsBackToItsParent) {
  di::Container level;
  ScoreService service;
  level.Bind(service);
  di::Container character(&level);
  // Comparing addresses shows that the container hands out the bound object itself, not a copy, so
  // the service must outlive its use.
  EXPECT_EQ(&character.Resolve<ScoreService>(), &service);
}

TEST(SceneLoading, AsyncLoadWaitsForActivationAndKeepsPersistentObjects) {
  std::vector<std::string> log;
  Scene scene;
  Object& app = scene.CreateObject("app");
  scene.KeepAcrossLoads(app);
  Handle<Object> appHandle(&app);
  Handle<Object> bootOnly(&scene.CreateObject("boot-only"));

  auto load = scene.LoadAsync(std::make_shared<FunctionSceneDescription>(LevelScene(log)));
  // Must be set before the frames run. The load then waits at a progress of 0.9, with no installer
  // and no Awake run yet.
  load->allowSceneActivation = false;
  scene.RunFrame();
  scene.RunFrame();
  EXPECT_FALSE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_TRUE(log.empty());

  // The next frame finishes the load: the old scene's objects go, except the one marked to be
  // kept.
  load->allowSceneActivation = true;
  scene.RunFrame();
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(appHandle.Alive());
  EXPECT_FALSE(bootOnly.Alive());
  EXPECT_NE(scene.FindObjectOfType<ScoreReader>(), nullptr);
}

}  // namespace
}  // namespace fl
