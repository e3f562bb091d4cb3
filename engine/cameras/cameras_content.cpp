/*
 * Describes which members of the three camera components content may set, under which names and
 * within which ranges, and hands those descriptions to the content registry. Each field set is a
 * function-local static, built on the first call and returned by reference on later ones, so every
 * caller shares one object. Registration calls the three getters and pairs each result with the
 * component name that content uses.
 */
#include "engine/cameras/cameras_content.hpp"

#include "engine/cameras/camera_brain.hpp"
#include "engine/cameras/camera_target_group.hpp"
#include "engine/cameras/virtual_camera.hpp"

namespace fl {

namespace {

// Both ends are excluded, and NaN fails too because comparisons with it are false. An angle such
// as 179.5 passes here, but group framing clamps it to 179.
bool ViewAngle(float degrees) {
  return degrees > 0.f && degrees < 180.f;
}

}  // namespace

const assets::FieldSet<VirtualCamera>& VirtualCameraFields() {
  static const assets::FieldSet<VirtualCamera> fields =
      assets::FieldSet<VirtualCamera>()
          .Optional("priority", &VirtualCamera::priority)
          .Dumped()
          .Optional("follow", &VirtualCamera::follow)
          .Optional("lookAt", &VirtualCamera::lookAt)
          .Optional("followOffset", &VirtualCamera::followOffset)
          .Optional("damping", &VirtualCamera::damping)
          .Optional("aimOffset", &VirtualCamera::aimOffset)
          .Optional("fieldOfView", &VirtualCamera::fieldOfView)
          .Check(
              "damping", [](const VirtualCamera& c) { return c.damping >= 0.f; }, "must be 0 or more seconds")
          .Check(
              "fieldOfView", [](const VirtualCamera& c) { return ViewAngle(c.fieldOfView); },
              "must be more than 0 and less than 180 degrees");
  return fields;
}

// CameraTargetGroup names this function as a friend, which is what lets it reach the private
// ContentMember and contentMembers_.
const assets::FieldSet<CameraTargetGroup>& CameraTargetGroupFields() {
  using Member = CameraTargetGroup::ContentMember;
  // Built before the outer set, which takes it as the description of one list entry. A weight of 0
  // is accepted.
  static const assets::FieldSet<Member> member =
      assets::FieldSet<Member>()
          .Required("target", &Member::target)
          .Optional("weight", &Member::weight)
          .Optional("radius", &Member::radius)
          .Check(
              "weight", [](const Member& m) { return m.weight >= 0.f; }, "must be 0 or more")
          .Check(
              "radius", [](const Member& m) { return m.radius >= 0.f; }, "must be 0 or more");
  static const assets::FieldSet<CameraTargetGroup> fields =
      assets::FieldSet<CameraTargetGroup>().List("members", &CameraTargetGroup::contentMembers_, member);
  return fields;
}

const assets::FieldSet<CameraBrain>& CameraBrainFields() {
  // An easing can be named in content only through a pair in this list, so a new EaseType needs
  // its own entry.
  static const assets::FieldSet<CameraBrain> fields =
      assets::FieldSet<CameraBrain>()
          .Optional("defaultBlendTime", &CameraBrain::defaultBlendTime)
          .Enum("blendEase", &CameraBrain::blendEase,
                {{"linear", EaseType::Linear},
                 {"outQuad", EaseType::OutQuad},
                 {"inCubic", EaseType::InCubic},
                 {"outCubic", EaseType::OutCubic},
                 {"inOutCubic", EaseType::InOutCubic},
                 {"outBack", EaseType::OutBack}})
          .Check(
              "defaultBlendTime", [](const CameraBrain& b) { return b.defaultBlendTime >= 0.f; },
              "must be 0 or more seconds");
  return fields;
}

void RegisterCamerasContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<VirtualCamera>("VirtualCamera", VirtualCameraFields());
  registry.RegisterComponent<CameraTargetGroup>("CameraTargetGroup", CameraTargetGroupFields());
  registry.RegisterComponent<CameraBrain>("CameraBrain", CameraBrainFields());
}

}  // namespace fl
