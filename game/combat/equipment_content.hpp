#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl {

// The equipment component types: the characters' Equipper, the scene's PlayerEquipService and the item
// parts ItemMagnet, ItemMedkit, Healthkit and ItemEquipEffect.
void RegisterEquipmentContent(assets::ContentRegistry& registry);

}  // namespace fl
