/*
 * Describes feedback content to the asset system and checks it. The field set validates a player
 * on its own: something to play, and no name twice. CheckFeedbackTargets needs whole object trees,
 * so it walks each outermost template and scene, looks up every effect's target below each player
 * found and reports the ones that are missing. RegisterFeedbackContent hands both to the registry
 * along with the asset kind.
 */
#include "engine/feedback/feedback_content.hpp"

#include <set>
#include <string>

#include "engine/assets/content_trees.hpp"
#include "engine/feedback/feedback_fields.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/feedback/object_path.hpp"

namespace fl {
namespace {

using assets::AssetRef;
using Broken = assets::FieldSet<FeedbackPlayer>::Broken;

// The single `feedback` enters the set first, so a list entry repeating it is reported too: with
// feedback "Hit" and feedbacks "Hit", "Die", "Die", entries [0] and [2] are broken. Unset entries
// are skipped but still count in the index.
std::vector<Broken> RepeatedNames(const FeedbackPlayer& player) {
  std::vector<Broken> broken;
  std::set<std::string> names;
  if (player.feedback) names.insert(player.feedback.Name());
  for (std::size_t i = 0; i < player.feedbacks.size(); ++i) {
    const AssetRef<FeedbackAsset>& ref = player.feedbacks[i];
    if (ref && !names.insert(ref.Name()).second) {
      broken.push_back({"[" + std::to_string(i) + "]", "\"" + ref.Name() + "\" is listed already"});
    }
  }
  return broken;
}

// The player's place as references name a component: "Body/Head:FeedbackPlayer", "." for a template's root.
std::string PlayerPath(const FeedbackPlayer& player, const Object& holder, bool fromTemplate) {
  std::vector<std::string> names;
  // Climbs from the player to the holder, whose own name is left out; inserting at the front puts
  // the outermost name first.
  for (const Transform* at = &player.GetTransform(); at && &at->GetObject() != &holder; at = at->Parent()) {
    names.insert(names.begin(), at->GetObject().Name());
  }
  // In a template the first name below the holder is the template's root, which references leave
  // out: Enemy, Body, Head becomes "Body/Head:FeedbackPlayer", and a player on the root itself
  // ends up as ".:FeedbackPlayer".
  if (fromTemplate && !names.empty()) names.erase(names.begin());
  std::string path;
  for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
  return (path.empty() ? "." : path) + ":FeedbackPlayer";
}

void CheckPlayer(FeedbackPlayer& player, const std::string& file, const std::string& where,
                 std::vector<assets::ContentProblem>& problems) {
  // Only set references are collected, so each can be dereferenced below; the label keeps the
  // entry's position in the list for the message.
  std::vector<std::pair<std::string, const AssetRef<FeedbackAsset>*>> played;
  if (player.feedback) played.emplace_back("feedback", &player.feedback);
  for (std::size_t i = 0; i < player.feedbacks.size(); ++i) {
    if (player.feedbacks[i])
      played.emplace_back("feedbacks[" + std::to_string(i) + "]", &player.feedbacks[i]);
  }
  for (const auto& [field, ref] : played) {
    const std::vector<FeedbackEffect>& effects = (*ref)->effects;
    for (std::size_t i = 0; i < effects.size(); ++i) {
      if (FindBelow(player.GetObject(), effects[i].target)) continue;
      problems.push_back({file, where + "." + field,
                          "feedback \"" + ref->Name() + "\" effects[" + std::to_string(i) + "] (" +
                              std::string(EffectTypeName(effects[i].type)) + ") targets \"" +
                              effects[i].target + "\", which is not below this object"});
    }
  }
}

// Whether some template or scene names a feedback; only then can a player in it have targets to check.
bool SomeTreeNamesAFeedback(const assets::ContentDatabase& content) {
  for (const assets::ContentDatabase::Listing& asset : content.List()) {
    if (asset.kind != assets::ContentRegistry::kTemplatesFolder &&
        asset.kind != assets::ContentRegistry::kScenesFolder) {
      continue;
    }
    // References can name assets of other kinds; only a name that resolves to a FeedbackAsset
    // counts.
    for (const std::string& name : content.ReferencesOf(asset.name)) {
      if (content.Find<FeedbackAsset>(name)) return true;
    }
  }
  return false;
}

}  // namespace

const assets::FieldSet<FeedbackPlayer>& FeedbackPlayerFields() {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const assets::FieldSet<FeedbackPlayer> fields =
      assets::FieldSet<FeedbackPlayer>()
          .Optional("feedback", &FeedbackPlayer::feedback)
          .Optional("feedbacks", &FeedbackPlayer::feedbacks)
          .Check(
              "feedback", [](const FeedbackPlayer& p) { return p.feedback || !p.feedbacks.empty(); },
              "a feedback player plays \"feedback\" or one of \"feedbacks\"; both are empty")
          .CheckEach("feedbacks", RepeatedNames);
  return fields;
}

std::vector<assets::ContentProblem> CheckFeedbackTargets(const assets::ContentDatabase& content,
                                                         const std::filesystem::path& /*contentDir*/) {
  std::vector<assets::ContentProblem> problems;
  // Building every tree again costs start-up time; without a feedback named in any there is nothing to see.
  if (!SomeTreeNamesAFeedback(content)) return problems;
  // `holder` is the object the tree hangs under, so the search starts there and PlayerPath stops
  // there.
  assets::ForEachOutermostTree(content, [&](const assets::ContentDatabase::Listing& tree, Object& holder) {
    const bool fromTemplate = tree.kind == assets::ContentRegistry::kTemplatesFolder;
    for (FeedbackPlayer* player : holder.GetComponentsInChildren<FeedbackPlayer>(true)) {
      CheckPlayer(*player, tree.file, PlayerPath(*player, holder, fromTemplate), problems);
    }
  });
  return problems;
}

void RegisterFeedbackContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<FeedbackAsset>(std::string(kFeedbacksFolder), FeedbackFields());
  registry.RegisterComponent<FeedbackPlayer>("FeedbackPlayer", FeedbackPlayerFields());
  registry.AddContentCheck(CheckFeedbackTargets);
}

}  // namespace fl
