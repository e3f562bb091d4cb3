/*
 * Checks which scene Scene::Current() reports: the one created last while no scene is running, and
 * the running one inside component hooks. The probe writes what it sees into the caller's vector,
 * which must outlive the scene because teardown writes to it too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"

namespace fl {
namespace {

// Writes which scene was current when each of its hooks ran.
class CurrentSceneProbe : public Component {
 public:
  explicit CurrentSceneProbe(std::vector<const Scene*>& seen) : seen_(seen) {}

 protected:
  void Awake() override { seen_.push_back(Scene::Current()); }
  void Update() override { seen_.push_back(Scene::Current()); }
  void OnDestroy() override { seen_.push_back(Scene::Current()); }

 private:
  std::vector<const Scene*>& seen_;
};

TEST(CurrentScene, IsTheSceneCreatedLastOutsideOfAnySceneCall) {
  // Holds only if no earlier test in the same process has left a scene alive.
  EXPECT_EQ(Scene::Current(), nullptr);
  Scene first;
  EXPECT_EQ(Scene::Current(), &first);
  {
    const Scene second;
    EXPECT_EQ(Scene::Current(), &second);
  }
  EXPECT_EQ(Scene::Current(), &first) << "the older scene is current again once the newer one is gone";
}

TEST(CurrentScene, IsTheSceneWhoseComponentsRun) {
  std::vector<const Scene*> seen;
  auto older = std::make_unique<Scene>();
  const Scene* olderScene = older.get();
  // Created after the older scene, so it is the current one between calls; a hook that saw it
  // would spoil the log.
  Scene newer;
  older->CreateObject("Probe").AddComponent<CurrentSceneProbe>(seen);
  older->Instantiate(FunctionTemplate([&seen](Scene& scene, Transform* parent) -> Object& {
    Object& object = scene.CreateObject("Built", parent);
    object.AddComponent<CurrentSceneProbe>(seen);
    return object;
  }));
  older->RunFrame();
  newer.RunFrame();
  // Two probes with three hooks each give the six entries expected below.
  older.reset();
  // Awake of each probe, their Updates, then their OnDestroy while the older scene is torn down.
  EXPECT_EQ(seen, std::vector<const Scene*>(6, olderScene));
  EXPECT_EQ(Scene::Current(), &newer);
}

}  // namespace
}  // namespace fl
