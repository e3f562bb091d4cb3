#pragma once

#include "engine/anim/state_behaviour.hpp"
#include "engine/assets/content_registry.hpp"
#include "game/characters/attack_state.hpp"
#include "game/characters/state_events.hpp"

namespace fl {

// The content fields of the character's state behaviours ("stateTag"; "canAttackRange",
// "canTransitionAttackRange").
const assets::FieldSet<StateEvents>& StateEventsFields();
const assets::FieldSet<AttackState>& AttackStateFields();

// Makes the character's animation pieces known before content loads: the state behaviours "StateEvents" and
// "AttackState" (in StateBehaviourTypes::Game()), the component "CharacterAnimationEvents" and the clip event
// names it answers.
void RegisterCharacterAnimation(assets::ContentRegistry& registry);

}  // namespace fl
