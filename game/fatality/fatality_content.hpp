#pragma once

#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_set.hpp"

namespace fl {

class CamAddTargetRequestHandler;
class CameraController;
class CameraCopy;
class CamerasBindings;

// The content fields of each type, named as its members.
const assets::FieldSet<CamerasBindings>& CamerasBindingsFields();
const assets::FieldSet<CamAddTargetRequestHandler>& CamAddTargetRequestHandlerFields();
const assets::FieldSet<CameraController>& CameraControllerFields();
// overrideCullingMask is the list of the layers drawn: [5, 9].
const assets::FieldSet<CameraCopy>& CameraCopyFields();

// Registers the component types "CamerasBindings", "CamerasInstaller", "CamAddTargetRequestHandler",
// "CameraController" and "CameraCopy".
void RegisterFatalityContent(assets::ContentRegistry& registry);

}  // namespace fl
