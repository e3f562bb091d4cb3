/*
 * Writes the scene's fighting characters as a JSON array and feeds the same values to a hash.
 * DumpCharacters finds the playing state through CurrentState, then has DumpHeldWeapons continue
 * with the same hash. A new field belongs in both the JSON and the hash, or the two stop
 * describing the same state.
 */
#include "app/characters_dump.hpp"

#include <string>

#include "app/weapons_dump.hpp"
#include "engine/anim/animator.hpp"
#include "game/characters/player_controller.hpp"

namespace fl::app {

namespace {

// The state now playing on the first layer; null when the animator plays nothing.
const AnimatorState* CurrentState(const Animator& animator) {
  const AnimatorController* controller = animator.Controller();
  if (!controller || controller->layers.empty()) return nullptr;
  // The animator info identifies the state by hash, so its name and tag come from matching that
  // hash against the controller's states.
  const int hash = animator.GetCurrentAnimatorStateInfo(0).fullPathHash;
  for (const AnimatorState& state : controller->layers[0].states) {
    if (state.fullPathHash == hash) return &state;
  }
  return nullptr;
}

}  // namespace

nlohmann::ordered_json DumpCharacters(const Scene& scene, StateHash& hash) {
  nlohmann::ordered_json characters = nlohmann::ordered_json::array();
  for (const PlayerController* character : scene.FindObjectsOfType<PlayerController>(true)) {
    const Animator* animator = character->PlayerAnimator();
    const AnimatorState* state = animator ? CurrentState(*animator) : nullptr;
    // A character without an animator counts as unable to deal damage.
    const bool canDealDamage = animator && animator->GetBool("CanDealDamage");
    nlohmann::ordered_json entry;
    entry["name"] = character->GetObject().Name();
    entry["isEnemy"] = character->IsEnemy();
    entry["health"] = character->Health();
    entry["startHealth"] = character->StartHealth();
    // With no state the JSON gets null, while the hash below takes empty strings.
    entry["state"] = state ? nlohmann::ordered_json(state->name) : nullptr;
    entry["tag"] = state ? nlohmann::ordered_json(state->tag) : nullptr;
    entry["canDealDamage"] = canDealDamage;
    hash.Add(character->GetObject().Name());
    hash.AddInteger(character->IsEnemy() ? 1 : 0);
    hash.AddFloat(character->Health());
    hash.AddFloat(character->StartHealth());
    hash.Add(state ? state->name : "");
    hash.Add(state ? state->tag : "");
    hash.AddInteger(canDealDamage ? 1 : 0);
    entry["weapons"] = DumpHeldWeapons(scene, *character, hash);
    characters.push_back(std::move(entry));
  }
  return characters;
}

}  // namespace fl::app
