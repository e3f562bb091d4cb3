#include "app/fight_dummy.hpp"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/content_database.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/levels/enemy_data.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"

namespace fl::app {

MessageBus* FightDummy::Bus() const {
  GameLevel* level = level_.Get();
  return level ? &level->MessagesBus() : nullptr;
}

void FightDummy::Awake() {
  level_ = GameLevel::Of(GetScene());
  if (MessageBus* bus = Bus())
    bus->Subscribe<GameMessages::SetMergeFieldState>(this, &FightDummy::OnMergeFieldState);
}

void FightDummy::OnDestroy() {
  if (MessageBus* bus = Bus())
    bus->UnSubscribe<GameMessages::SetMergeFieldState>(this, &FightDummy::OnMergeFieldState);
}

const EnemyStageProcessor::State* FightDummy::CurrentFight() const {
  const auto* stages = GetScene().FindObjectOfType<EnemyStageProcessor>();
  return stages ? stages->CurrentState() : nullptr;
}

void FightDummy::OnMergeFieldState(const GameMessages::SetMergeFieldState& state) {
  // A fight stage opened its merge phase and waits for a weapon, with nobody to fight yet (a chest stage
  // opens the field too, with no fight): the enemy appears on the next frame, outside this record's delivery.
  if (state.IsAvailable && !dummy_ && CurrentFight()) spawnRequested_ = true;
}

void FightDummy::Update() {
  PlayerController* dummy = dummy_.Get();
  if (dummy && approaching_ && Approached(*dummy)) StopApproach();
  if (spawnRequested_) SpawnDummy();
}

void FightDummy::SpawnDummy() {
  spawnRequested_ = false;
  PlayerController* player = PlayerController::Player();
  MessageBus* bus = Bus();
  if (!player || !bus) return;
  PlayerController& enemy = enemyChoice ? BuildChosenEnemy(*enemyChoice) : PlaceDummy();
  Transform& placed = enemy.GetTransform();
  placed.SetPosition(player->GetTransform().Position() + glm::vec3(0.f, 0.f, kSpawnDistance));
  // Turned about the vertical to face the player, who looks along +z.
  placed.SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f)));
  dummy_ = &enemy;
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

PlayerController& FightDummy::PlaceDummy() {
  const auto& content = GetScene().Systems().Resolve<assets::ContentDatabase>();
  MessageBus& bus = *Bus();
  Object& enemy = GetScene().Instantiate(content.Get<assets::TemplateAsset>(kEnemyTemplate));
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
  bus.Publish(GameMessages::CharacterSpawned{controller});
  // Armed as the enemy builder arms an enemy without a weapon: its equipper takes its bare fists.
  bus.Publish(EnemyEquip{false, nullptr});
  return *controller;
}

PlayerController& FightDummy::BuildChosenEnemy(const FightEnemyChoice& choice) {
  Scene& scene = GetScene();
  const EnemyStageProcessor::State* fight = CurrentFight();
  if (!fight || !fight->stage || !fight->stage->Data || !fight->levelData->RandomGenerator)
    throw std::logic_error("--fight-enemy: the fight stage has no enemy data or level generator");
  const auto& content = scene.Systems().Resolve<assets::ContentDatabase>();
  // The fight's own enemy (health, strength, weapon, shield), as the chosen character.
  EnemyData data = *fight->stage->Data;
  data.baseTemplate = &content.Get<assets::TemplateAsset>(choice.templateName);
  if (choice.behaviourName)
    data.enemyBehaviour = content.Get<EnemyBehaviourAsset>(*choice.behaviourName).behaviour.get();
  // The fatality its template may ask for does not exist yet.
  if (!data.playerDeathBehaviour)
    data.playerDeathBehaviour = content.Get<DeathBehaviourAsset>(kDeathBehaviour).behaviour.get();
  return *scene.Services().Resolve<IEnemyBuilder>().BuildEnemy(data, *fight->levelData->RandomGenerator);
}

}  // namespace fl::app
