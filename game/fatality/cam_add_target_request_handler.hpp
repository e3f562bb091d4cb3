#pragma once

#include "engine/scene/component.hpp"
#include "game/core/messages/fatality_messages.hpp"

namespace fl {

class CamerasBindings;

// Puts requested targets into the fight camera's target group and takes them out again: an
// AddFightCamTargetRequest adds its target with weight 1 and its radius, a RemoveFightCamTargetRequest
// removes its target. Listens on the level's bus from the moment it is first active.
class CamAddTargetRequestHandler : public Component {
 public:
  // Taken from the scene's services when it awakes, unless set before.
  CamerasBindings* camerasBindings = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnAdd(const GameMessages::AddFightCamTargetRequest& request);
  void OnRemove(const GameMessages::RemoveFightCamTargetRequest& request);

  bool subscribed_ = false;
};

}  // namespace fl
