#pragma once

namespace fl {

// The object layers of the fighters' hit colliders: a player's weapon sweeps the enemy layer, an enemy's
// weapon the player layer. Thrown weapons, items and the ground stay on other layers, so sweeps never see
// them.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;

}  // namespace fl
