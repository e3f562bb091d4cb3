/*
 * Turns requests from the level's bus into membership changes of the fight camera's target group.
 * Awake finds the camera bindings, OnEnable subscribes, and each request then looks up the group
 * afresh.
 */
#include "game/fatality/cam_add_target_request_handler.hpp"

#include "engine/cameras/camera_target_group.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/fatality/cameras_bindings.hpp"

namespace fl {

void CamAddTargetRequestHandler::Awake() {
  if (!camerasBindings) camerasBindings = GetScene().Services().TryResolve<CamerasBindings>();
}

void CamAddTargetRequestHandler::OnEnable() {
  // If OnEnable runs again, the flag keeps a single subscription per message, so no request is
  // handled twice.
  if (subscribed_) return;
  GameLevel* level = GameLevel::Instance();
  // The flag is still false here, so a later OnEnable tries again.
  if (!level) return;
  MessageBus& bus = level->MessagesBus();
  bus.Subscribe<GameMessages::AddFightCamTargetRequest>(this, &CamAddTargetRequestHandler::OnAdd);
  bus.Subscribe<GameMessages::RemoveFightCamTargetRequest>(this, &CamAddTargetRequestHandler::OnRemove);
  subscribed_ = true;
}

void CamAddTargetRequestHandler::OnAdd(const GameMessages::AddFightCamTargetRequest& request) {
  // Without bindings, a group or a target the request is dropped, not kept for later.
  CameraTargetGroup* group = camerasBindings ? camerasBindings->TargetGroup() : nullptr;
  if (group && request.target) group->AddMember(*request.target, 1.f, request.radius);
}

void CamAddTargetRequestHandler::OnRemove(const GameMessages::RemoveFightCamTargetRequest& request) {
  CameraTargetGroup* group = camerasBindings ? camerasBindings->TargetGroup() : nullptr;
  if (group && request.target) group->RemoveMember(*request.target);
}

}  // namespace fl
