#pragma once

#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_set.hpp"

namespace fl {

class CameraBrain;
class CameraTargetGroup;
class VirtualCamera;

// The content fields of each type, named as its members.
const assets::FieldSet<VirtualCamera>& VirtualCameraFields();
const assets::FieldSet<CameraTargetGroup>& CameraTargetGroupFields();
const assets::FieldSet<CameraBrain>& CameraBrainFields();

// Registers the component types "VirtualCamera" (priority, follow, lookAt, followOffset, damping, aimOffset,
// fieldOfView), "CameraTargetGroup" (members: target, weight, radius) and "CameraBrain" (defaultBlendTime,
// blendEase).
void RegisterCamerasContent(assets::ContentRegistry& registry);

}  // namespace fl
