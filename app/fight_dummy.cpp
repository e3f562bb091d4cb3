#include "app/fight_dummy.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/fatality_messages.hpp"

namespace fl::app {

namespace {

constexpr const char* kCanDealDamage = "CanDealDamage";
// Where on the target a fist lands, above its feet.
constexpr float kHitHeight = 1.2f;

}  // namespace

template <class Damaging>
void FightDummy::Fists::Open(const Damaging& record) {
  isDamaging = record.start;
  if (!record.start) return;
  hasHit = false;
  strength = record.strength;
  isCrit = record.isCrit;
  ignoreBlock = record.ignoreBlock;
  multiplier = record.multiplier;
}

MessageBus* FightDummy::Bus() const {
  GameLevel* level = level_.Get();
  return level ? &level->MessagesBus() : nullptr;
}

void FightDummy::Awake() {
  level_ = GameLevel::Of(GetScene());
  MessageBus* bus = Bus();
  if (!bus) return;
  bus->Subscribe<GameMessages::SetMergeFieldState>(this, &FightDummy::OnMergeFieldState);
  bus->Subscribe<PlayerDamaging>(this, &FightDummy::OnPlayerDamaging);
  bus->Subscribe<EnemyDamaging>(this, &FightDummy::OnEnemyDamaging);
}

void FightDummy::OnDestroy() {
  MessageBus* bus = Bus();
  if (!bus) return;
  bus->UnSubscribe<GameMessages::SetMergeFieldState>(this, &FightDummy::OnMergeFieldState);
  bus->UnSubscribe<PlayerDamaging>(this, &FightDummy::OnPlayerDamaging);
  bus->UnSubscribe<EnemyDamaging>(this, &FightDummy::OnEnemyDamaging);
}

void FightDummy::OnMergeFieldState(const GameMessages::SetMergeFieldState& state) {
  // The stage opened its merge phase and waits for a weapon that nothing can equip yet: the fight starts on
  // the next frame instead, outside this record's delivery: the dummy appears, and once both have walked to
  // fighting distance the fight begins.
  if (state.IsAvailable && !dummy_) spawnRequested_ = true;
}

void FightDummy::Update() {
  PlayerController* dummy = dummy_.Get();
  if (dummy && !fightStarted_ && Approached(*dummy)) StartFight();
  if (spawnRequested_) SpawnDummy();
  PlayerController* player = PlayerController::Player();
  if (!player || !dummy || !player->IsAlive() || !dummy->IsAlive() || !dummy->IsFighting()) return;
  Strike(*player, *dummy, playerFists_);
  Strike(*dummy, *player, enemyFists_);
  const double now = GetScene().GetClock().Time();
  if (now >= nextDummyAttack_) {
    nextDummyAttack_ = now + kAttackInterval;
    if (MessageBus* bus = Bus()) bus->Publish(EnemyInputAttack{});
  }
}

void FightDummy::SpawnDummy() {
  spawnRequested_ = false;
  fightStarted_ = false;
  PlayerController* player = PlayerController::Player();
  MessageBus* bus = Bus();
  if (!player || !bus) return;
  PlaceDummy(*player);
  bus->Publish(GameMessages::CharacterSpawned{dummy_.Get()});
  // The approach, as the stage's move requests start it.
  bus->Publish(SetPlayerMovement{true});
  bus->Publish(SetEnemyMovement{true});
}

bool FightDummy::Approached(const PlayerController& dummy) const {
  const PlayerController* player = PlayerController::Player();
  return !player ||
         dummy.GetTransform().Position().z - player->GetTransform().Position().z <= kFightingDistance;
}

void FightDummy::StartFight() {
  fightStarted_ = true;
  MessageBus* bus = Bus();
  if (!bus) return;
  // Both stop, as at the end of the stage's approach (which also shows the health bars).
  bus->Publish(SetPlayerMovement{false});
  bus->Publish(SetEnemyMovement{false});
  // What the fight stage posts when its fight starts.
  bus->Publish(GameMessages::SetMergeFieldState{false, false});
  bus->Publish(GameMessages::FightingStateChange{true});
  nextDummyAttack_ = GetScene().GetClock().Time() + kAttackInterval;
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

void FightDummy::Strike(PlayerController& attacker, PlayerController& target, Fists& fists) {
  const Animator* animator = attacker.PlayerAnimator();
  if (!fists.isDamaging || fists.hasHit || !animator || !animator->GetBool(kCanDealDamage)) return;
  // Out of reach the swing misses, and may land later in the same window.
  const float apart = std::abs(target.GetTransform().Position().z - attacker.GetTransform().Position().z);
  if (apart > kReach) return;
  fists.hasHit = true;
  // A melee hit: d + d × strength / 10 with the fists' base damage d, times the window's multiplier. An
  // enemy's fists add one to its strength.
  const float strength = attacker.IsEnemy() ? fists.strength + 1.f : fists.strength;
  const float amount = (kFistDamage + kFistDamage * strength / 10.f) * fists.multiplier;
  const glm::vec3 point = target.GetTransform().Position() + glm::vec3(0.f, kHitHeight, 0.f);
  const glm::vec3 direction(0.f, 0.f, attacker.IsEnemy() ? -1.f : 1.f);
  MessageBus* bus = Bus();
  if (!bus) return;
  if (attacker.IsEnemy()) {
    bus->Publish(
        PlayerDamage{amount, point, "", fists.isCrit, direction, DamageType{}, fists.ignoreBlock, 1.f});
  } else {
    bus->Publish(
        EnemyDamage{amount, 0.f, point, "", fists.isCrit, direction, DamageType{}, fists.ignoreBlock, 1.f});
  }
}

}  // namespace fl::app
