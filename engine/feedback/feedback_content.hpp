#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_set.hpp"

namespace fl {

class FeedbackPlayer;

inline constexpr std::string_view kFeedbacksFolder = "feedbacks";

// A player's editor fields: `feedback` and `feedbacks` (asset names), at least one of them set, no name
// twice.
const assets::FieldSet<FeedbackPlayer>& FeedbackPlayerFields();

// Every effect's target exists below its player, in each template and scene as it is built (objects the
// game adds at run time cannot be checked).
std::vector<assets::ContentProblem> CheckFeedbackTargets(const assets::ContentDatabase& content,
                                                         const std::filesystem::path& contentDir);

// Registers the asset kind "feedbacks", the component "FeedbackPlayer" and the target check.
void RegisterFeedbackContent(assets::ContentRegistry& registry);

}  // namespace fl
