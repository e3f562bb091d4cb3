#pragma once

namespace fl {

// How the finishing move is offered to the player. Values are stored (remote configuration), so they never
// change.
enum class FatalityTypes : int { Slider = 0, Button = 1, ButtonAD = 2, ButtonAdAfterwards = 3 };

}  // namespace fl
