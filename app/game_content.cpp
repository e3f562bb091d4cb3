/*
 * Fills the content registry with the game's asset kinds, components and content checks, and loads
 * the content database against it. GameSession and the validate-content command both get their
 * registry from GameContentRegistry, so the game and the tool apply the same set of kinds and
 * checks. The first call does the registering and later calls just return the registry.
 */
#include "app/game_content.hpp"

#include "app/content_entry_points.hpp"
#include "engine/anim/animator_content.hpp"
#include "engine/anim/clip_content.hpp"
#include "engine/anim/controller_content.hpp"
#include "engine/anim/skeleton_content.hpp"
#include "engine/assets/content_reach.hpp"
#include "engine/cameras/cameras_content.hpp"
#include "engine/feedback/feedback_content.hpp"
#include "engine/particle_physics/particle_physics_content.hpp"
#include "engine/physics/physics_content.hpp"
#include "engine/ragdoll/ragdoll_content.hpp"
#include "engine/render/particle_system_content.hpp"
#include "engine/ui/ui_content.hpp"
#include "game/characters/characters_content.hpp"
#include "game/combat/combat_content.hpp"
#include "game/economy/economy_content.hpp"
#include "game/fatality/fatality_content.hpp"
#include "game/items/item_content.hpp"
#include "game/levels/level_content.hpp"
#include "game/merge/merge_content.hpp"
#include "game/merge/recipe_content_checks.hpp"
#include "game/ui/game_ui_content.hpp"
#include "game/ui/screen_content_checks.hpp"

namespace fl::app {

assets::ContentRegistry& GameContentRegistry() {
  assets::ContentRegistry& registry = assets::ContentRegistry::Game();
  // A function-local static is initialised once, on the first call, so nothing is registered twice
  // however often this function is called.
  static const bool registered = [&registry] {
    // Each subsystem adds its asset kinds and components here as it is built.
    RegisterSkeletonContent(registry);
    physics::RegisterPhysicsContent(registry);
    RegisterParticleSystemContent(registry);
    physics::RegisterParticlePhysicsContent(registry);
    RegisterRagdollContent(registry);
    RegisterItemContent(registry);
    RegisterAnimationContent(registry);
    RegisterUiContent(registry);
    RegisterFeedbackContent(registry);
    RegisterCamerasContent(registry);
    RegisterAnimatorContent(registry);
    RegisterAnimatorComponents(registry);
    RegisterGameUiContent(registry);
    RegisterMergeContent(registry);
    RegisterEconomyContent(registry);
    RegisterCharactersContent(registry);
    RegisterCombatContent(registry);
    RegisterLevelContent(registry);
    RegisterFatalityContent(registry);
    // The checks are passed as functions, not called: no content is loaded yet, since the database
    // is constructed from the registry this function returns.
    registry.AddContentCheck(CheckShadowedRecipes);
    registry.AddContentCheck(CheckElementsMerge);
    registry.AddContentCheck(CheckScreensShown);
    // Last, over everything registered above: only the whole game knows what reaches what.
    registry.AddContentCheck(assets::UnreachedAssetsCheck(GameReachRules()));
    // The value carries no information; the static only needs something to hold so that the lambda
    // runs.
    return true;
  }();
  (void)registered;
  return registry;
}

// Evaluating the argument fills the registry before the database constructor runs. When that
// constructor throws, the caller gets no database at all.
std::unique_ptr<assets::ContentDatabase> LoadGameContent(const std::filesystem::path& contentDir) {
  return std::make_unique<assets::ContentDatabase>(GameContentRegistry(), contentDir);
}

}  // namespace fl::app
