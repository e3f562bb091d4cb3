/*
 * Connects PlayerAI to content: one field set reads and checks its values, a custom reader
 * resolves the behaviour reference, and registration makes the type and its delayed start known by
 * name.
 */
#include "game/characters/player_ai_content.hpp"

#include "engine/time/invoke_by_name.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/player_controller.hpp"

namespace fl {

namespace {

// The behaviour a behaviour file holds; the file is read before any template (path order).
void ReadEnemyBehaviourRef(PlayerAI& ai, assets::FieldReader& fields) {
  const EnemyBehaviourAsset* asset = nullptr;
  // Without a resolved reference the AI keeps the behaviour pointer it had.
  if (!fields.Ref("enemyBehaviour", asset) || !asset) return;
  if (!asset->behaviour) {
    fields.Problem("enemyBehaviour", "names a behaviour file that could not be read");
    return;
  }
  // The pointer is borrowed, so the asset must outlive its use by the AI.
  ai.enemyBehaviour = asset->behaviour.get();
}

}  // namespace

const assets::FieldSet<PlayerAI>& PlayerAIFields() {
  static const assets::FieldSet<PlayerAI> fields =
      assets::FieldSet<PlayerAI>()
          .Optional("playerController", &PlayerAI::playerController)
          .Optional("enableDelay", &PlayerAI::enableDelay)
          .Check(
              "enableDelay", [](const PlayerAI& ai) { return !(ai.enableDelay < 0.f); },
              "must not be negative")
          .Custom("enemyBehaviour", ReadEnemyBehaviourRef, {});
  return fields;
}

void RegisterPlayerAI(assets::ContentRegistry& registry) {
  registry.RegisterComponent<PlayerAI>("PlayerAI", PlayerAIFields());
  // PlayerAI schedules its start through this same constant.
  RegisterInvokable<PlayerAI>(PlayerAI::kEnableAIMethod, &PlayerAI::EnableAI);
}

}  // namespace fl
