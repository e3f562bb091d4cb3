/*
 * Loads a small gameplay scene with a CombatInstaller and checks what the scene's services then
 * resolve. With an EnemyBuilder present, it is found under its own type and under its interface;
 * without one, the load itself fails.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/combat/combat_installer.hpp"
#include "game/combat/enemy_builder.hpp"
#include "game/core/game_level.hpp"
#include "game/levels/level_ports.hpp"

namespace fl {
namespace {

class CombatInstallerTest : public testing::Test {
 protected:
  CombatInstallerTest() { scene_.Systems().Bind<PreferenceStore>(store_); }
  // Destroys the objects while the scene and the preference store are both still whole, before the
  // members are torn down.
  ~CombatInstallerTest() override { scene_.DestroyAllObjects(); }

  void Load(bool withBuilder) {
    scene_.Load(FunctionSceneDescription("Gameplay", [withBuilder](Scene& scene) {
      scene.CreateObject("Level").AddComponent<GameLevel>();
      Object& combat = scene.CreateObject("Enemy Builder");
      // Added ahead of the builder, so the binding cannot depend on the builder existing at this
      // moment.
      combat.AddComponent<CombatInstaller>();
      if (withBuilder) combat.AddComponent<EnemyBuilder>();
    }));
  }

  MemoryPreferenceStore store_;
  Scene scene_;
};

// The fight stage finds the builder through the level's port.
TEST_F(CombatInstallerTest, BindsTheEnemyBuilderAsTheFightStagesPort) {
  Load(true);
  auto* builder = scene_.FindObjectOfType<EnemyBuilder>();
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(scene_.Services().TryResolve<EnemyBuilder>(), builder);
  // The cast compares interface pointers, whose address may differ from that of the full object.
  EXPECT_EQ(scene_.Services().TryResolve<IEnemyBuilder>(), static_cast<IEnemyBuilder*>(builder));
}

TEST_F(CombatInstallerTest, ASceneWithoutAnEnemyBuilderIsABindingError) {
  EXPECT_THROW(Load(false), di::BindingError);
}

}  // namespace
}  // namespace fl
