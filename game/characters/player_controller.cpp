/*
 * Drives one fighter from level messages: handlers turn movement, blocking, weapon and level
 * records into animator parameters and health, and health changes are posted back. The isEnemy
 * flag decides which records are heard, who the target is and what a game reset does. Awake has to
 * find the level before OnEnable can link the handlers, and Start settles the death behaviour. The
 * character's position changes along z, through running, through the push that keeps the fighters
 * apart and through root motion.
 */
#include "game/characters/player_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/tween.hpp"
#include "game/characters/character_animation_events.hpp"
#include "game/characters/character_roster.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/player_character_installer.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/characters/state_events.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/economy/upgradable_value.hpp"
#include "game/levels/level_processing_data.hpp"

namespace fl {

namespace {

// Subscribes or unsubscribes one handler, so the enable and disable paths list every record once.
template <class T, class Method>
void LinkHandler(MessageBus& bus, bool on, PlayerController* receiver, Method method) {
  if (on) {
    bus.Subscribe<T>(receiver, method);
  } else {
    bus.UnSubscribe<T>(receiver, method);
  }
}

}  // namespace

// Goes through the current roster, so it needs no scene, but callers must expect nullptr when
// there is no roster or no player in it.
PlayerController* PlayerController::Player() {
  CharacterRoster* roster = CharacterRoster::Current();
  return roster ? roster->Player() : nullptr;
}

PlayerController* PlayerController::Enemy() {
  CharacterRoster* roster = CharacterRoster::Current();
  return roster ? roster->Enemy() : nullptr;
}

// The level is looked up through its handle on each call instead of keeping the bus; nullptr means
// there is no level to talk to, and callers then skip their messages.
MessageBus* PlayerController::LevelBus() const {
  GameLevel* level = gameLevel_.Get();
  return level ? &level->MessagesBus() : nullptr;
}

// A body set explicitly wins over the ragdoll's first one; the result is nullptr when there is
// neither.
physics::RigidBody* PlayerController::CritKillBody() const {
  if (critKillBody) return critKillBody;
  return ragdollPuppet ? ragdollPuppet->FirstBody() : nullptr;
}

float PlayerController::Now() const {
  return static_cast<float>(GetScene().GetClock().Time());
}

// Parts set beforehand are kept; only the empty ones are searched for, first through the installer
// and then on this object. The bones come from the animator, so without one an unset head or chest
// stays unset.
void PlayerController::Awake() {
  health_ = startHealth;
  gameLevel_ = GameLevel::Of(GetScene());
  // The character's installer binds its parts; without one they are on this object.
  if (auto* installer = PlayerCharacterInstaller::Find(GetObject())) {
    if (!playerAnimator) playerAnimator = installer->CharacterAnimator();
    if (!ragdollPuppet) ragdollPuppet = installer->Ragdoll();
  }
  if (!playerAnimator) playerAnimator = GetComponent<Animator>();
  if (playerAnimator) {
    if (!head) head = playerAnimator->GetBoneTransform(HumanBone::Head);
    if (!chestBone) chestBone = playerAnimator->GetBoneTransform(HumanBone::Chest);
    RegisterStateEvents();
    // The animator is told the side once, here, so isEnemy must be settled before the character
    // wakes.
    playerAnimator->SetBool(isEnemyBoolean, isEnemy);
    playerAnimator->onAnimatorMove.Add(this, &PlayerController::OnAnimatorMove);
  }
  if (!attachedCollider) attachedCollider = GetComponent<physics::Collider>();
  animationEvents_ = GetComponent<CharacterAnimationEvents>();
  if (animationEvents_) animationEvents_->onShoot.Add(this, &PlayerController::Shoot);
}

// The animator's own copies of the state behaviours carry the events; the controller asset's prototypes
// never run.
void PlayerController::RegisterStateEvents() {
  for (StateEvents* events : playerAnimator->GetBehaviours<StateEvents>()) {
    // The critical tag is tested first, so a state gets one pair of handlers even if both tags
    // were set to the same text. States with other tags are left alone.
    if (events->StateTag() == criticalStateTag) {
      events->onStateEnterEvent.Add(this, &PlayerController::OnCritAttackStateEnter);
      events->onStateExitEvent.Add(this, &PlayerController::OnCritAttackStateExit);
    } else if (events->StateTag() == attackStateTag) {
      events->onStateEnterEvent.Add(this, &PlayerController::OnAttackStateEnter);
      events->onStateExitEvent.Add(this, &PlayerController::OnAttackStateExit);
    }
  }
}

// Awake sets the health without posting it; it goes out here, after the roster has been told, and
// again each time the character is enabled.
void PlayerController::OnEnable() {
  Link(true);
  CharacterRoster::Of(GetScene()).Enabled(*this);
  PostHealthChanged();
}

void PlayerController::OnDisable() {
  Link(false);
}

void PlayerController::OnDestroy() {
  // The event holds a pointer to this controller, so it must be taken back before the controller
  // is gone.
  if (animationEvents_) animationEvents_->onShoot.Remove(this, &PlayerController::Shoot);
}

void PlayerController::Start() {
  if (!isEnemy) Post(GameMessages::CharacterSpawned{this});
  // A behaviour set in code before the first frame (an enemy's from its level data) wins over the
  // template's. The install must happen even when that is the behaviour installed already.
  const PlayerDeathBehaviour* behaviour = installedDeathBehaviour_;
  if (!behaviour && playerDeathBehaviour) behaviour = playerDeathBehaviour->behaviour.get();
  // Clearing the record gets past the early return in SetDeathBehaviour, which skips a behaviour
  // that is already installed. A behaviour set before the first frame is therefore cloned and
  // initialised afresh here.
  installedDeathBehaviour_ = nullptr;
  SetDeathBehaviour(behaviour);
}

void PlayerController::Link(bool on) {
  MessageBus* bus = LevelBus();
  if (!bus) return;
  using namespace GameMessages;
  using C = PlayerController;
  LinkHandler<GameResetedNotification>(*bus, on, this, &C::OnGameReset);
  LinkHandler<PlayerReviveRequest>(*bus, on, this, &C::OnReviveRequest);
  LinkHandler<FightingStateChange>(*bus, on, this, &C::OnFightingStateChange);
  LinkHandler<LevelProcessingFinished>(*bus, on, this, &C::OnLevelFinished);
  // Both linking and unlinking read this flag, so it must not change while the character is
  // enabled, or the wrong set of handlers would be removed.
  if (isEnemy) {
    LinkHandler<EnemyDamage>(*bus, on, this, &C::OnEnemyDamage);
    LinkHandler<SetEnemyMovement>(*bus, on, this, &C::OnEnemyMovement);
    LinkHandler<EnemyInputAttack>(*bus, on, this, &C::OnEnemyAttack);
    LinkHandler<EnemyInputBlock>(*bus, on, this, &C::OnEnemyBlock);
    LinkHandler<EnemySetWeaponType>(*bus, on, this, &C::OnEnemyWeaponType);
  } else {
    LinkHandler<PlayerDamage>(*bus, on, this, &C::OnPlayerDamage);
    LinkHandler<SetPlayerMovement>(*bus, on, this, &C::OnPlayerMovement);
    LinkHandler<PlayerInputAttack>(*bus, on, this, &C::OnPlayerAttack);
    LinkHandler<PlayerInputBlock>(*bus, on, this, &C::OnPlayerBlock);
    LinkHandler<PlayerSetWeaponType>(*bus, on, this, &C::OnPlayerWeaponType);
    LinkHandler<LevelStartedNotification>(*bus, on, this, &C::OnLevelStarted);
    LinkHandler<PlayerCharacteristicsUpdate>(*bus, on, this, &C::OnCharacteristics);
    LinkHandler<PlayerUpgraded>(*bus, on, this, &C::OnUpgraded);
  }
}

void PlayerController::PostHealthChanged() const {
  // The record carries a pointer that is not const, while this method changes nothing itself,
  // hence the cast.
  Post(CharacterHealthChanged{const_cast<PlayerController*>(this), startHealth, health_});
}

// Sets the maximum and refills to it: a character at 30 of 100 given 120 ends at 120 of 120.
void PlayerController::SetStartHealth(float amount) {
  startHealth = amount;
  health_ = amount;
  PostHealthChanged();
}

// The result stays between 0 and startHealth: 90 of 100 healed by 25 gives 100. startHealth must
// not be negative, since clamp needs its bounds in order.
void PlayerController::Heal(float amount) {
  health_ = std::clamp(health_ + amount, 0.f, startHealth);
  PostHealthChanged();
}

void PlayerController::Respawn() {
  // A lunge still sliding from before the death must not carry the revived character away.
  StopMoveTween();
  if (attachedCollider) attachedCollider->SetEnabled(true);
  if (playerDeathBehaviourInstance_) playerDeathBehaviourInstance_->Revive();
  // Health is restored and posted last, when the collider is on again and the death behaviour has
  // been revived.
  health_ = startHealth;
  PostHealthChanged();
}

void PlayerController::SetDeathBehaviour(const DeathBehaviourAsset* asset) {
  SetDeathBehaviour(asset ? asset->behaviour.get() : nullptr);
}

// Compares the source behaviour, not the copy, so setting the same one again keeps the running
// copy and its state. Each character works on its own clone; nullptr leaves it without a death
// behaviour.
void PlayerController::SetDeathBehaviour(const PlayerDeathBehaviour* behaviour) {
  if (behaviour == installedDeathBehaviour_) return;
  installedDeathBehaviour_ = behaviour;
  playerDeathBehaviourInstance_ = behaviour ? behaviour->Clone() : nullptr;
  if (playerDeathBehaviourInstance_) playerDeathBehaviourInstance_->Init(*this);
}

void PlayerController::RunDeath() {
  if (playerDeathBehaviourInstance_) playerDeathBehaviourInstance_->RunDeath();
}

// Besides marking the attack, this brings nextAttackTime_ to the present, so a later time stored
// there no longer stands.
void PlayerController::SetNextRageAttack() {
  nextAttackIsRage_ = true;
  nextAttackTime_ = Now();
}

void PlayerController::SetTimescale(float scale, float duration, float delay) {
  // An earlier change is ended first, or two tweens would write the same speed.
  timescaleTween_.Kill();
  if (!playerAnimator) return;
  // A negative duration sets the speed at once and ignores the delay; a duration of 0 still goes
  // through the tween.
  if (duration < 0.f) {
    playerAnimator->SetSpeed(scale);
    return;
  }
  // The lambdas capture this local pointer instead of the controller, and the tween is given the
  // animator as its object.
  Animator* animator = playerAnimator;
  timescaleTween_ = Tween::Float(
                        *animator, [animator] { return animator->Speed(); },
                        [animator](float speed) { animator->SetSpeed(speed); }, scale, duration)
                        .SetDelay(delay);
}

// Drops attacks that were triggered but not yet taken up; it does not touch the state that is
// playing.
void PlayerController::PreventAttacks() {
  if (!playerAnimator) return;
  playerAnimator->ResetTrigger(attackTrigger);
  playerAnimator->ResetTrigger(critAttackTrigger);
}

void PlayerController::ResetAnimation() {
  // Pending triggers go first, or one of them could pull the animator out of the default animation
  // again.
  PreventAttacks();
  if (playerAnimator) playerAnimator->CrossFadeInFixedTime(defaultAnimation, 0.2f);
}

bool PlayerController::CanNextAttack() const {
  return playerAnimator && playerAnimator->GetBool(canNextAttackBoolean);
}

// Infinity stands for having no target, so a test for being too close fails without a special
// case. The character itself is ruled out as well, since its distance of 0 would keep pushing it.
float PlayerController::GetDistanceToTarget() const {
  const CharacterRoster& roster = CharacterRoster::Of(GetScene());
  const PlayerController* target = isEnemy ? roster.Player() : roster.Enemy();
  if (!target || target == this) return std::numeric_limits<float>::infinity();
  return glm::distance(GetTransform().Position(), target->GetTransform().Position());
}

void PlayerController::Update() {
  const float dt = GetScene().GetClock().DeltaTime();
  // Only an enemy listens for the debug key, so a press does not also kill the player.
  if (isEnemy) {
    const auto* input = GetScene().Systems().TryResolve<Input>();
    if (input && input->KeyPressedThisFrame(kDebugKillKey)) DebugKill();
  }
  if (playerDeathBehaviourInstance_) playerDeathBehaviourInstance_->UpdateDeath();
  if (playerAnimator) {
    // Eases the blend towards the stored weapon type over several frames, so the call must be
    // repeated each frame and not just when the weapon changes.
    playerAnimator->SetFloat(weaponTypeBlendFloat, weaponTypeBlendFloatValue_, smoothDuration, dt);
    // The animator's flag is the only record of running, so without an animator the character does
    // not run. The step is scaled by the frame time: a speed of 3 over 0.02 seconds moves 0.06,
    // and the sign of moveSpeed gives the direction.
    if (playerAnimator->GetBool(runBoolean)) {
      glm::vec3 position = GetTransform().Position();
      position.z += moveSpeed * dt;
      GetTransform().SetPosition(position);
    }
  }
  // Runs after the running step, so the distance it measures includes this frame's move.
  Separate(dt);
}

// Pushes the enemy towards greater z and the player towards smaller z, which separates them only
// while the enemy stands on the greater side. Each controller moves just itself: with both at
// speed 2 and a frame of 0.02 seconds, each moves 0.04 and the gap grows by 0.08.
void PlayerController::Separate(float dt) {
  if (!(GetDistanceToTarget() < minDistanceToTarget)) return;
  glm::vec3 position = GetTransform().Position();
  position.z += (isEnemy ? 1.f : -1.f) * minDistMoveSpeed * dt;
  GetTransform().SetPosition(position);
}

// Root motion walks the character along the fight line only; its turn is kept whole.
void PlayerController::OnAnimatorMove(const glm::vec3& deltaPosition, const glm::quat& deltaRotation) {
  // With the flag off, the animation's turn is dropped along with its movement.
  if (!applyAnimationMotion) return;
  Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + glm::vec3(0.f, 0.f, deltaPosition.z));
  // Multiplying on the right applies the turn in the character's own frame.
  transform.SetRotation(transform.Rotation() * deltaRotation);
}

void PlayerController::OnGameReset(const GameMessages::GameResetedNotification&) {
  if (playerAnimator) {
    playerAnimator->SetBool(victoryBoolean, false);
    playerAnimator->SetBool(waitFightBoolean, true);
  }
  if (isEnemy) {
    // The enemy is removed and not revived; the short delay keeps it from being destroyed in the
    // middle of this handler.
    GetScene().Destroy(CharacterObject(), 0.01f);
  } else {
    Respawn();
  }
}

void PlayerController::OnReviveRequest(const GameMessages::PlayerReviveRequest& request) {
  using Status = GameMessages::PlayerReviveRequest::ReviveRequestStatus;
  // Other stages of the request change nothing; only a successful finish brings the player back.
  if (request.Status != Status::FINISHED_SUCCESSFULLY) return;
  // The enemy only stops its victory pose, since the fight goes on against the revived player.
  if (isEnemy) {
    if (playerAnimator) playerAnimator->SetBool(victoryBoolean, false);
  } else {
    Respawn();
  }
}

void PlayerController::OnLevelFinished(const GameMessages::LevelProcessingFinished& finished) {
  const bool won = finished.ProcessingData && finished.ProcessingData->IsCompletedSuccessfully;
  // True for the player after a win and for the enemy after a loss, so one side celebrates.
  // Missing level data counts as a loss.
  if (won != isEnemy && playerAnimator) playerAnimator->SetBool(victoryBoolean, true);
}

void PlayerController::OnPlayerMovement(const SetPlayerMovement& movement) {
  if (playerAnimator) playerAnimator->SetBool(runBoolean, movement.isMoving);
}

void PlayerController::OnEnemyMovement(const SetEnemyMovement& movement) {
  if (playerAnimator) playerAnimator->SetBool(runBoolean, movement.isEnemyRun);
}

void PlayerController::OnBlock(bool isBlock) {
  // A dead character takes no more input.
  if (!IsAlive()) return;
  inBlock_ = isBlock;
  if (playerAnimator) playerAnimator->SetBool(blockBoolean, isBlock);
}

void PlayerController::OnPlayerWeaponType(const PlayerSetWeaponType& record) {
  SetWeaponType(record.weaponType, record.isGun, record.shieldSetup, record.hasShield);
}

void PlayerController::OnEnemyWeaponType(const EnemySetWeaponType& record) {
  // Each linked enemy hears the record, so only the one it names may take the weapon.
  if (record.owner != this) return;
  SetWeaponType(record.weaponType, record.isGun, record.shieldSetup, record.hasShield);
  // Raised after the change, so listeners find the new weapon type already in place.
  onEnemySetWeaponTypeEvent.Invoke(record);
}

void PlayerController::SetWeaponType(int weaponType, bool isGun, bool shieldSetup, bool hasShield) {
  // A shield record changes the shield blend alone; its weapon type and gun flag are ignored.
  if (shieldSetup) {
    if (playerAnimator) playerAnimator->SetFloat(shieldBlendFloat, hasShield ? 1.f : 0.f);
    return;
  }
  isGun_ = isGun;
  if (playerAnimator) playerAnimator->SetInteger(weaponTypeInt, weaponType);
  // The integer above switches at once, while this value is only a goal that Update approaches:
  // type 2 sets the integer to 2 now and lets the blend drift to 2.0.
  weaponTypeBlendFloatValue_ = static_cast<float>(weaponType);
}

void PlayerController::OnLevelStarted(const GameMessages::LevelStartedNotification&) {
  if (playerAnimator) {
    // An upgrade trigger still pending from before the level would otherwise play into the fight.
    playerAnimator->ResetTrigger(upgradedTrigger);
    playerAnimator->SetBool(waitFightBoolean, false);
  }
  health_ = startHealth;
  PostHealthChanged();
}

// A missing value is stored as missing but leaves the health or damage in use as it was. A health
// value also refills the player, because it goes through SetStartHealth.
void PlayerController::OnCharacteristics(const GameMessages::PlayerCharacteristicsUpdate& update) {
  healthLevel_ = update.CurrentHealth;
  attackLevel_ = update.CurrentAttack;
  if (update.CurrentHealth) SetStartHealth(update.CurrentHealth->Value());
  if (update.CurrentAttack) damageStrength = update.CurrentAttack->Value();
}

void PlayerController::OnUpgraded(const GameMessages::PlayerUpgraded&) {
  if (!playerAnimator) return;
  // Resetting before setting leaves a single fresh trigger, however quickly upgrades follow each
  // other.
  playerAnimator->ResetTrigger(upgradedTrigger);
  playerAnimator->SetTrigger(upgradedTrigger);
}

}  // namespace fl
