#include "app/fight_dummy.hpp"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/content_database.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl::app {

MessageBus* FightDummy::Bus() const {
  GameLevel* level = level_.Get();
  return level ? &level->MessagesBus() : nullptr;
}

void FightDummy::Awake() {
  level_ = GameLevel::Of(GetScene());
  MessageBus* bus = Bus();
  if (!bus) return;
  bus->Subscribe<GameMessages::SetMergeFieldState>(this, &FightDummy::OnMergeFieldState);
  bus->Subscribe<GameMessages::FightingStateChange>(this, &FightDummy::OnFightingStateChange);
}

void FightDummy::OnDestroy() {
  MessageBus* bus = Bus();
  if (!bus) return;
  bus->UnSubscribe<GameMessages::SetMergeFieldState>(this, &FightDummy::OnMergeFieldState);
  bus->UnSubscribe<GameMessages::FightingStateChange>(this, &FightDummy::OnFightingStateChange);
}

void FightDummy::OnMergeFieldState(const GameMessages::SetMergeFieldState& state) {
  // The stage opened its merge phase and waits for a weapon, with nobody to fight yet: the dummy appears on
  // the next frame, outside this record's delivery.
  if (state.IsAvailable && !dummy_) spawnRequested_ = true;
}

void FightDummy::OnFightingStateChange(const GameMessages::FightingStateChange& change) {
  fighting_ = change.IsFighting;
  // The first swing comes a full interval after the weapon is in the player's hand.
  if (fighting_) nextDummyAttack_ = GetScene().GetClock().Time() + kAttackInterval;
}

void FightDummy::Update() {
  PlayerController* dummy = dummy_.Get();
  if (dummy && approaching_ && Approached(*dummy)) StopApproach();
  if (spawnRequested_) SpawnDummy();
  PlayerController* player = PlayerController::Player();
  if (!fighting_ || approaching_ || !player || !dummy || !player->IsAlive() || !dummy->IsAlive()) return;
  const double now = GetScene().GetClock().Time();
  if (now < nextDummyAttack_) return;
  nextDummyAttack_ = now + kAttackInterval;
  if (MessageBus* bus = Bus()) bus->Publish(EnemyInputAttack{});
}

void FightDummy::SpawnDummy() {
  spawnRequested_ = false;
  PlayerController* player = PlayerController::Player();
  MessageBus* bus = Bus();
  if (!player || !bus) return;
  PlaceDummy(*player);
  bus->Publish(GameMessages::CharacterSpawned{dummy_.Get()});
  // Armed as the enemy builder arms an enemy without a weapon: its equipper takes its bare fists.
  bus->Publish(EnemyEquip{false, nullptr});
  // The approach, as the stage's move requests start it.
  approaching_ = true;
  bus->Publish(SetPlayerMovement{true});
  bus->Publish(SetEnemyMovement{true});
}

bool FightDummy::Approached(const PlayerController& dummy) const {
  const PlayerController* player = PlayerController::Player();
  return !player ||
         dummy.GetTransform().Position().z - player->GetTransform().Position().z <= kFightingDistance;
}

void FightDummy::StopApproach() {
  approaching_ = false;
  // Both stop, as at the end of the stage's approach (which also shows the health bars); the merge phase
  // goes on until the player equips.
  if (MessageBus* bus = Bus()) {
    bus->Publish(SetPlayerMovement{false});
    bus->Publish(SetEnemyMovement{false});
  }
}

void FightDummy::PlaceDummy(PlayerController& player) {
  const auto& content = GetScene().Systems().Resolve<assets::ContentDatabase>();
  const glm::vec3 position = player.GetTransform().Position() + glm::vec3(0.f, 0.f, kSpawnDistance);
  // Turned about the vertical to face the player, who looks along +z.
  const glm::quat facing = glm::angleAxis(glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f));
  Object& enemy =
      GetScene().Instantiate(content.Get<assets::TemplateAsset>(kEnemyTemplate), position, facing);
  enemy.SetName(kDummyName);
  PlayerController* controller = enemy.GetComponent<PlayerController>();
  if (!controller)
    throw std::runtime_error(std::string("the template \"") + kEnemyTemplate + "\" has no PlayerController");
  // A training dummy holds its ground, neither lunging nor knocked back, so the fixed fight camera keeps both
  // fighters in view; it still plays its hit reactions.
  controller->attackMoveMaxDistance = 0.f;
  controller->damageMoveAmount = 0.f;
  // It falls as a ragdoll: the fatality its template asks for does not exist yet.
  controller->playerDeathBehaviour = &content.Get<DeathBehaviourAsset>(kDeathBehaviour);
  dummy_ = controller;
}

}  // namespace fl::app
