/*
 * Describes the content fields of the camera components and registers each component under its
 * content name. The field sets are built on first use and shared by later calls. CameraCopy alone
 * needs conversion code, because its layer mask is written in content as a list of layer numbers.
 */
#include "game/fatality/fatality_content.hpp"

#include <string>
#include <vector>

#include "engine/cameras/camera_target_group.hpp"
#include "engine/cameras/virtual_camera.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "game/fatality/cam_add_target_request_handler.hpp"
#include "game/fatality/camera_controller.hpp"
#include "game/fatality/camera_copy.hpp"
#include "game/fatality/cameras_bindings.hpp"
#include "game/fatality/cameras_installer.hpp"

namespace fl {

const assets::FieldSet<CamerasBindings>& CamerasBindingsFields() {
  using B = CamerasBindings;
  // Every field is optional and stays null when left out, so code that uses a camera or the target
  // group has to check for null, as CamAddTargetRequestHandler does.
  static const assets::FieldSet<B> fields = assets::FieldSet<B>()
                                                .Optional("mainCamera", &B::mainCamera)
                                                .Optional("mainVirtualCam", &B::mainVirtualCam)
                                                .Optional("fightingVirtualCamera", &B::fightingVirtualCamera)
                                                .Optional("menuVirtualCamera", &B::menuVirtualCamera)
                                                .Optional("failedVirtualCamera", &B::failedVirtualCamera)
                                                .Optional("chestVirtualCamera", &B::chestVirtualCamera)
                                                .Optional("xrayVirtualCamera", &B::xrayVirtualCamera)
                                                .Optional("targetGroup", &B::targetGroup);
  return fields;
}

const assets::FieldSet<CamAddTargetRequestHandler>& CamAddTargetRequestHandlerFields() {
  // May be left out, since Awake then looks for the bindings in the scene's services.
  static const assets::FieldSet<CamAddTargetRequestHandler> fields =
      assets::FieldSet<CamAddTargetRequestHandler>().Optional("camerasBindings",
                                                              &CamAddTargetRequestHandler::camerasBindings);
  return fields;
}

const assets::FieldSet<CameraController>& CameraControllerFields() {
  using C = CameraController;
  // Only the settings are content; rotate, offset and lastPosition are run-time state. Without a
  // cameraTarget, Awake searches by tag. A smoothing of 0 passes the check and keeps the camera at
  // its last position.
  static const assets::FieldSet<C> fields =
      assets::FieldSet<C>()
          .Optional("rotateSpeed", &C::rotateSpeed)
          .Optional("offsetDistance", &C::offsetDistance)
          .Optional("offsetHeight", &C::offsetHeight)
          .Optional("smoothing", &C::smoothing)
          .Optional("following", &C::following)
          .Optional("cameraTarget", &C::cameraTarget)
          .Check(
              "smoothing", [](const C& c) { return c.smoothing >= 0.f; }, "must be 0 or more");
  return fields;
}

const assets::FieldSet<CameraCopy>& CameraCopyFields() {
  // Both cameras are required because LateUpdate does nothing unless it has the two of them. The
  // first lambda turns the layer list into a mask, the second turns the mask back into a list.
  static const assets::FieldSet<CameraCopy> fields =
      assets::FieldSet<CameraCopy>()
          .Required("source", &CameraCopy::source)
          .Required("target", &CameraCopy::target)
          .Custom(
              "overrideCullingMask",
              [](CameraCopy& copy, assets::FieldReader& reader) {
                std::vector<int> layers;
                // When no list is read, the mask keeps the value it had, which is 0 in a new
                // CameraCopy.
                if (!reader.Optional("overrideCullingMask", layers)) return;
                // Collected in a local, so the list replaces the earlier mask instead of adding to
                // it. The layers [5, 9] give 32 + 512 = 544.
                std::uint32_t mask = 0;
                for (int layer : layers) {
                  // The range is checked before the shift, because shifting a 32-bit value by a
                  // negative count or by 32 or more is undefined.
                  if (layer >= 0 && layer < Object::kLayerCount) {
                    mask |= 1u << layer;
                  } else {
                    // A bad layer is reported and left out, and the loop goes on, so each bad
                    // entry gets its own message and the good ones still count.
                    reader.Problem("overrideCullingMask",
                                   "layer " + std::to_string(layer) + " is not in 0..31");
                  }
                }
                copy.overrideCullingMask = mask;
              },
              [](const CameraCopy& copy) {
                // Starts as an explicit array, so a mask of 0 is written as an empty list.
                json::Value layers = json::Value::array();
                for (int layer = 0; layer < Object::kLayerCount; ++layer) {
                  // Layers are tested in rising order, so the list comes out sorted and without
                  // repeats: a mask read from [9, 5, 5] is written as [5, 9].
                  if ((copy.overrideCullingMask >> layer) & 1u) layers.push_back(layer);
                }
                return layers;
              });
  return fields;
}

void RegisterFatalityContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<CamerasBindings>("CamerasBindings", CamerasBindingsFields());
  // Has no content fields, so it is registered by name alone.
  registry.RegisterComponent<CamerasInstaller>("CamerasInstaller");
  registry.RegisterComponent<CamAddTargetRequestHandler>("CamAddTargetRequestHandler",
                                                         CamAddTargetRequestHandlerFields());
  registry.RegisterComponent<CameraController>("CameraController", CameraControllerFields());
  registry.RegisterComponent<CameraCopy>("CameraCopy", CameraCopyFields());
}

}  // namespace fl
