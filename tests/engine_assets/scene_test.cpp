/*
 * Loads the "Arena" sample scene and checks the resulting object tree. Each test builds a
 * ContentDatabase from the fixture's registry, hands the scene description to a fresh Scene and
 * then inspects its roots by index, so the tests depend on the order of roots in the sample
 * content: Rig, Hero, then the object that wields. Both the immediate and the frame-driven load
 * are covered.
 */
#include <gtest/gtest.h>

#include "engine/assets/content_database.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine_assets/test_content.hpp"

namespace fl {
namespace {

using assets::ContentDatabase;
using assets::ContentRegistry;
using assets::SceneAsset;

class Scenes : public ::testing::Test {
 protected:
  // Registration has to come before a test builds its ContentDatabase, since the database is given
  // this registry along with the content folder.
  Scenes() { test::RegisterTestContent(registry_); }
  ContentRegistry registry_;
};

TEST_F(Scenes, LoadBuildsEveryRootAndRunsInstallersBeforeAwake) {
  const ContentDatabase database(registry_, test::SampleContent());
  Scene scene;
  // Would show up as an extra root if Load kept what the scene already held; the count of 3 below
  // rules that out.
  scene.CreateObject("left over from before");
  scene.Load(database.Get<SceneAsset>("Arena"));
  EXPECT_EQ(scene.ActiveSceneName(), "Arena");
  const std::vector<Object*> roots = scene.RootObjects();
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0]->Name(), "Rig");
  EXPECT_EQ(roots[1]->Name(), "Hero");
  auto* reader = roots[1]->GetComponent<test::ScoreReader>();
  ASSERT_NE(reader, nullptr);
  // ScoreReader looks the score up once, in its Awake, so a match means the binding was already
  // there. Comparing addresses also shows that the installer's own Score is handed out, not a
  // copy.
  EXPECT_EQ(reader->found, &roots[0]->GetComponent<test::ScoreInstaller>()->score);
}

TEST_F(Scenes, PathsStartWithARootName) {
  const ContentDatabase database(registry_, test::SampleContent());
  Scene scene;
  scene.Load(database.Get<SceneAsset>("Arena"));
  Object* dummy = scene.RootObjects()[2];
  Object* hero = scene.RootObjects()[1];
  auto* wielder = dummy->GetComponent<test::Wielder>();
  // Both references lead out of the wielder's own tree into another root, which is why their paths
  // need a root name first.
  EXPECT_EQ(wielder->hand, hero);
  EXPECT_EQ(wielder->weapon, hero->GetTransform().Find("Hand")->GetObject().GetComponent<test::Weapon>());
}

TEST_F(Scenes, LoadsAsynchronouslyFromASharedDescription) {
  const ContentDatabase database(registry_, test::SampleContent());
  Scene scene;
  auto load = scene.LoadAsync(database.GetShared<SceneAsset>("Arena"));
  // The load completes within one frame; LoadAsync alone is not expected to have finished it.
  scene.RunFrame();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(scene.ActiveSceneName(), "Arena");
  EXPECT_EQ(scene.RootObjects().size(), 3u);
}

}  // namespace
}  // namespace fl
