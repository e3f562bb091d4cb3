#pragma once

#include <string_view>

#include "engine/assets/field_set.hpp"
#include "engine/feedback/feedback_asset.hpp"

namespace fl {

// How a feedback is written in content/feedbacks/<Name>.json:
//   {"realTime": false, "effects": [{"type": "scalePunch", "target": "Body", "delay": 0, "duration": 0.3,
//     "punch": [0.2, 0.2, 0.2], "vibrato": 6, "elasticity": 0.5}, ...]}
// Each effect names its type; the fields it may hold are its type's (see FeedbackEffect).
const assets::FieldSet<FeedbackAsset>& FeedbackFields();

// The content name of an effect type ("scalePunch").
std::string_view EffectTypeName(FeedbackEffectType type);

}  // namespace fl
