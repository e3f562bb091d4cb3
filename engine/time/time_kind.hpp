#pragma once

namespace fl {

// Which clock a wait, delayed call or tween counts: game time follows the time scale, real time ignores it.
enum class TimeKind { Game, Real };

}  // namespace fl
