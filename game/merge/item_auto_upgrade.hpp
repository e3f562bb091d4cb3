#pragma once

#include <string_view>
#include <vector>

#include "engine/render/material.hpp"
#include "game/merge/upgrade_level.hpp"

namespace fl {

class ItemCraft;
class RenderComponent;

// The upgrade levels of one item kind. Level numbers index the table (level 0 is the first entry); two equal
// items of the last level no longer merge.
class ItemAutoUpgrade {
 public:
  // The toon shader's rim light, shared by every table.
  static constexpr std::string_view kRimLightingKeyword = shader_names::kRimLightingKeyword;
  static constexpr std::string_view kLightMaskKeyword = shader_names::kLightMaskKeyword;
  static constexpr std::string_view kRimSwitch = shader_names::kRimEnabled;
  static constexpr std::string_view kRimColor = shader_names::kRimColor;
  static constexpr std::string_view kRimMin = shader_names::kRimMin;
  static constexpr std::string_view kRimMax = shader_names::kRimMax;

  std::vector<UpgradeLevel> upgradeLevels;

  // True while a level above `currentLevel` exists.
  bool CanUpgrade(int currentLevel) const;
  // Throws std::out_of_range outside the table.
  const UpgradeLevel& Get(int index) const;

  // Gives the item's upgrade renderers (their own material copies, particles excepted) the level's rim light
  // and its trail the level's colours.
  static void Apply(ItemCraft& item, const UpgradeLevel& upgradeLevel);
  // Prepares the renderers' shared materials for the rim light without showing any rim yet.
  static void ActivateRimLightingDefault(const std::vector<RenderComponent*>& renderers);
};

}  // namespace fl
