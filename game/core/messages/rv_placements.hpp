/*
 * Text constants that tell rewarded-video offers apart; RequestRv keeps its own std::string copy
 * of the one it is given.
 */
#pragma once

// Placement names sent with GameMessages::RequestRv.
namespace fl::RvPlacements {

inline constexpr const char* kRevive = "REVIVE";
inline constexpr const char* kCompletedLevelRewardMultiply = "COMPLETED_LEVEL_REWARD_MULTIPLY";
inline constexpr const char* kBonusLevel = "BONUS_LEVEL";
inline constexpr const char* kOfflineEarnings = "OFFLINE_EARNINGS";
inline constexpr const char* kUpgrade = "UPGRADE";
inline constexpr const char* kAddLootboxes = "ADD_LOOTBOXES";
inline constexpr const char* kChest = "CHEST";
// The space and the mixed case are part of these two values; their endings repeat the
// FatalityTypes enumerators ButtonAD and ButtonAdAfterwards.
inline constexpr const char* kFatalityButtonAd = "Fatality ButtonAD";
inline constexpr const char* kFatalityButtonAdAfterwards = "Fatality ButtonAdAfterwards";
// Composite text; {0} is the skin's index.
inline constexpr const char* kSkinFormat = "Skin_{0}";

}  // namespace fl::RvPlacements
