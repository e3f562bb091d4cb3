#include "app/world_cameras.hpp"

#include "app/world_scene.hpp"
#include "engine/cameras/camera_brain.hpp"
#include "engine/cameras/camera_target_group.hpp"
#include "engine/cameras/virtual_camera.hpp"
#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "game/fatality/cam_add_target_request_handler.hpp"
#include "game/fatality/cameras_bindings.hpp"
#include "game/fatality/cameras_installer.hpp"

namespace fl::app {

namespace {

constexpr float kFieldOfView = 50.f;
// Side-on from the player's right, looking across the road at a point above the player's feet, the figure
// in the lower middle of a portrait view.
constexpr glm::vec3 kAimAboveFeet{0.f, 1.3f, 0.7f};
constexpr glm::vec3 kFromAim{7.5f, 1.8f, 0.f};
// A character's room in the fight's framing.
constexpr float kFighterRadius = 1.f;
// Seconds in which the fighting shot closes most of the gap as the fighters move.
constexpr float kFightDamping = 0.3f;

Camera& BuildRealCamera(Scene& scene, const glm::vec3& position, const glm::quat& rotation) {
  Object& cameraObject = scene.CreateObject(kFightCameraName);
  cameraObject.SetTag(Camera::kMainCameraTag);
  // Placed where the main shot stands, so the first frame is right before the brain has run.
  cameraObject.GetTransform().SetLocalPosition(position);
  cameraObject.GetTransform().SetLocalRotation(rotation);
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.clearMode = CameraClear::Sky;
  cameraObject.AddComponent<CameraBrain>();
  return camera;
}

VirtualCamera& BuildMainShot(Transform& parent, const glm::vec3& position, const glm::quat& rotation) {
  Object& shot = parent.GetObject().GetScene().CreateObject("Main Virtual Camera", &parent);
  shot.GetTransform().SetPosition(position);
  shot.GetTransform().SetRotation(rotation);
  auto& camera = shot.AddComponent<VirtualCamera>();
  camera.priority = kMainShotPriority;
  camera.fieldOfView = kFieldOfView;
  return camera;
}

VirtualCamera& BuildFightingShot(Transform& parent, CameraTargetGroup& group) {
  Object& shot = parent.GetObject().GetScene().CreateObject("Fighting Virtual Camera", &parent);
  auto& camera = shot.AddComponent<VirtualCamera>();
  camera.priority = 0;
  camera.follow = &group.GetTransform();
  camera.lookAt = &group.GetTransform();
  camera.followOffset = kAimAboveFeet + kFromAim;
  camera.aimOffset = kAimAboveFeet;
  camera.damping = kFightDamping;
  camera.fieldOfView = kFieldOfView;
  return camera;
}

}  // namespace

void BuildWorldCameras(Scene& scene, Object& player) {
  const glm::vec3 aim = player.GetTransform().Position() + kAimAboveFeet;
  const glm::vec3 position = aim + kFromAim;
  const glm::quat rotation = math::LookRotation(aim - position);
  Camera& camera = BuildRealCamera(scene, position, rotation);

  Object& cameras = scene.CreateObject(kCamerasName);
  cameras.AddComponent<CamerasInstaller>();
  auto& bindings = cameras.AddComponent<CamerasBindings>();
  cameras.AddComponent<CamAddTargetRequestHandler>();
  Object& groupObject = scene.CreateObject("Fight Target Group", &cameras.GetTransform());
  auto& group = groupObject.AddComponent<CameraTargetGroup>();
  // The fight stage adds the enemy (and skills their targets) next to the player.
  group.AddMember(player.GetTransform(), 1.f, kFighterRadius);

  bindings.mainCamera = &camera;
  bindings.targetGroup = &group;
  bindings.mainVirtualCam = &BuildMainShot(cameras.GetTransform(), position, rotation);
  bindings.fightingVirtualCamera = &BuildFightingShot(cameras.GetTransform(), group);
}

}  // namespace fl::app
