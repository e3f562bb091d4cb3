/*
 * Describes to the content loader which template fields the IK and rig components take, then
 * registers each component under its template name. The field sets are built on first use and live
 * as long as the program, so the references handed to the registry stay valid.
 */
#include "game/characters/player_ik_content.hpp"

#include "engine/assets/field_set.hpp"
#include "game/characters/player_controller_ik.hpp"
#include "game/characters/player_hierarchy.hpp"
#include "game/characters/player_ik.hpp"
#include "game/characters/two_handed_grip_point.hpp"

namespace fl {

namespace {

// Both pointers may stay unset: PlayerIK::Awake then takes the animator on its own object, and
// GripTarget searches below the character for a grip point.
const assets::FieldSet<PlayerIK>& PlayerIKFields() {
  static const assets::FieldSet<PlayerIK> fields =
      assets::FieldSet<PlayerIK>()
          .Optional("twoHandedIKTarget", &PlayerIK::twoHandedIKTarget)
          .Enum("ikGoal", &PlayerIK::ikGoal,
                {{"LeftFoot", IkGoal::LeftFoot},
                 {"RightFoot", IkGoal::RightFoot},
                 {"LeftHand", IkGoal::LeftHand},
                 {"RightHand", IkGoal::RightHand}})
          .Optional("animator", &PlayerIK::animator)
          .Optional("weaponType", &PlayerIK::weaponType);
  return fields;
}

const assets::FieldSet<PlayerControllerIK>& PlayerControllerIKFields() {
  static const assets::FieldSet<PlayerControllerIK> fields =
      assets::FieldSet<PlayerControllerIK>().Optional("animator", &PlayerControllerIK::animator);
  return fields;
}

// The eyes are all the component is for.
const assets::FieldSet<PlayerHierarchy>& PlayerHierarchyFields() {
  // Both eyes are required, as PlayerHierarchy has no fallback for a null one.
  static const assets::FieldSet<PlayerHierarchy> fields =
      assets::FieldSet<PlayerHierarchy>()
          .Required("leftEye", &PlayerHierarchy::leftEye)
          .Required("rightEye", &PlayerHierarchy::rightEye);
  return fields;
}

}  // namespace

void RegisterPlayerIKContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<PlayerIK>("PlayerIK", PlayerIKFields());
  // Registered without a field set, since the marker has nothing to configure; PlayerIK only looks
  // for its presence and reads its transform.
  registry.RegisterComponent<TwoHandedGripPoint>("TwoHandedGripPoint");
  registry.RegisterComponent<PlayerControllerIK>("PlayerControllerIK", PlayerControllerIKFields());
  registry.RegisterComponent<PlayerHierarchy>("PlayerHierarchy", PlayerHierarchyFields());
}

}  // namespace fl
