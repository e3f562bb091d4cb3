/*
 * Describes the content fields of the two state behaviours and registers them, together with the
 * animation event component, under the names that content uses. Registering the behaviours calls
 * the field functions, which build their descriptions at that point.
 */
#include "game/characters/character_animation_content.hpp"

#include <string>

#include "engine/time/invoke_by_name.hpp"
#include "game/characters/character_animation_events.hpp"

namespace fl {

// The tag goes through its getter and setter rather than a member pointer. The static is built on
// the first call, so the returned reference stays valid afterwards.
const assets::FieldSet<StateEvents>& StateEventsFields() {
  static const assets::FieldSet<StateEvents> fields = assets::FieldSet<StateEvents>().Property<std::string>(
      "stateTag", &StateEvents::StateTag, &StateEvents::SetStateTag);
  return fields;
}

const assets::FieldSet<AttackState>& AttackStateFields() {
  static const assets::FieldSet<AttackState> fields =
      assets::FieldSet<AttackState>()
          .Optional("canAttackRange", &AttackState::canAttackRange)
          .Optional("canTransitionAttackRange", &AttackState::canTransitionAttackRange);
  return fields;
}

void RegisterCharacterAnimation(assets::ContentRegistry& registry) {
  StateBehaviourTypes::Game().Register<StateEvents>("StateEvents", StateEventsFields());
  StateBehaviourTypes::Game().Register<AttackState>("AttackState", AttackStateFields());
  registry.RegisterComponent<CharacterAnimationEvents>("CharacterAnimationEvents");
  // These strings must match the event names in the clips, since the methods are looked up by
  // name.
  RegisterInvokable<CharacterAnimationEvents>("Shoot", &CharacterAnimationEvents::Shoot);
  RegisterInvokable<CharacterAnimationEvents>("Hit", &CharacterAnimationEvents::Hit);
  RegisterInvokable<CharacterAnimationEvents>("FootR", &CharacterAnimationEvents::FootR);
  RegisterInvokable<CharacterAnimationEvents>("FootL", &CharacterAnimationEvents::FootL);
}

}  // namespace fl
