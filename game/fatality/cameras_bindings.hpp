#pragma once

#include "engine/scene/component.hpp"

namespace fl {

class Camera;
class CameraTargetGroup;
class VirtualCamera;

// Where the level's services find the cameras: the real camera, the virtual camera of each shot, and the
// target group the fighting camera frames. Set by whoever builds the scene; a shot nobody designed yet is
// null.
class CamerasBindings : public Component {
 public:
  Camera* mainCamera = nullptr;
  VirtualCamera* mainVirtualCam = nullptr;         // walking and menus
  VirtualCamera* fightingVirtualCamera = nullptr;  // the fight, framing the target group
  VirtualCamera* menuVirtualCamera = nullptr;
  VirtualCamera* failedVirtualCamera = nullptr;  // a lost fight
  VirtualCamera* chestVirtualCamera = nullptr;
  VirtualCamera* xrayVirtualCamera = nullptr;
  CameraTargetGroup* targetGroup = nullptr;  // the fighters and whatever else asked to be in the fight's view

  Camera* MainCamera() const { return mainCamera; }
  VirtualCamera* MainVirtualCam() const { return mainVirtualCam; }
  VirtualCamera* FightingVirtualCamera() const { return fightingVirtualCamera; }
  VirtualCamera* MenuVirtualCamera() const { return menuVirtualCamera; }
  VirtualCamera* FailedVirtualCamera() const { return failedVirtualCamera; }
  VirtualCamera* ChestVirtualCamera() const { return chestVirtualCamera; }
  VirtualCamera* XRayVirtualCamera() const { return xrayVirtualCamera; }
  CameraTargetGroup* TargetGroup() const { return targetGroup; }
};

}  // namespace fl
