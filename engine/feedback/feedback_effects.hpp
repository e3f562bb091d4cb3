#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/feedback/feedback_asset.hpp"
#include "engine/feedback/rest_values.hpp"
#include "engine/time/time_kind.hpp"
#include "engine/time/tween_runner.hpp"

namespace fl {

class Object;

// An effect under way: its tween (which belongs to the target object, so the effect ends quietly with it),
// and how to put its target back at rest when it is stopped midway (empty for effects whose result lasts:
// fades and switches). Only a shake settles while it still waits for its delay: its target waits at rest.
struct RunningEffect {
  TweenHandle tween;
  std::function<void()> settle;
};

// Starts `effect` on `target` on the given clock, around the rest values in `rest`. Returns nothing, with
// `problem` saying why, when the target lacks what the effect drives.
std::optional<RunningEffect> StartEffect(const FeedbackEffect& effect, Object& target, TimeKind timeKind,
                                         RestValues& rest, std::string& problem);

}  // namespace fl
