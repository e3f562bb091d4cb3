#include "app/content_entry_points.hpp"

#include <string>

#include "app/world_scene.hpp"
#include "engine/anim/controller_content.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/feedback/feedback_content.hpp"
#include "game/economy/economy_content.hpp"
#include "game/items/item_content.hpp"
#include "game/items/items_database.hpp"
#include "game/levels/level_content.hpp"
#include "game/levels/level_generator_content.hpp"
#include "game/merge/merge_content.hpp"
#include "game/merge/merge_field_content.hpp"

namespace fl::app {

std::vector<assets::EntryPoint> GameEntryPoints(const assets::ContentDatabase& content) {
  const std::string templates(assets::ContentRegistry::kTemplatesFolder);
  std::vector<assets::EntryPoint> entries = {
      {templates, std::string(kMergeServicesTemplate)},
      {templates, std::string(kMergeFieldTemplate)},
      {templates, std::string(kUiTemplate)},
      {templates, kPlayerTemplate},
      {std::string(kItemDatabasesFolder), std::string(ItemsDatabase::kResourceName)},
      {std::string(kItemArchetypesFolder), std::string(kSkillCardsArchetype)},
      {std::string(kLevelGeneratorsFolder), std::string(kLevelGeneratorName)},
      {std::string(kCharacteristicsFolder), std::string(kPlayerCharacteristicsName)},
      // Named here until their users load them: the bonus chest plays "Chest", the beginner tutorial's
      // merge hint "Tutorial Hand".
      {std::string(kAnimatorsFolder), std::string(kChestAnimator)},
      {std::string(kAnimatorsFolder), std::string(kTutorialHandAnimator)},
  };
  // Feedbacks whose players come with their users; each line goes once a template's player names it.
  const std::string feedbacks(kFeedbacksFolder);
  // A health display's own show, for a display that carries both its players (the health bar shows its
  // display from the bar, "Health Bar Show").
  entries.push_back({feedbacks, "Health Display Show"});
  entries.push_back({feedbacks, "Money Received"});  // MoneyReceiver's feedback
  for (std::size_t index = 0; index < PredefinedLevelsInOrder(content).size(); ++index) {
    entries.push_back({std::string(kPredefinedLevelsFolder),
                       std::string(kPredefinedLevelNamePrefix) + std::to_string(index)});
  }
  return entries;
}

assets::ReachRules GameReachRules() {
  assets::ReachRules rules;
  rules.entryPoints = GameEntryPoints;
  rules.unreachedMessages = {
      {std::string(kRecipesFolder), "no recipe database the game uses lists this recipe, so it never merges"},
      {std::string(kMergeItemsFolder),
       "no recipe, element progression or other asset the game uses names this merge item kind, so it never "
       "appears"},
      {std::string(kUpgradeTablesFolder), "no merge item kind the game uses upgrades by this table"},
      {std::string(kElementProgressionsFolder),
       "no merge service the game uses reads this element progression"},
      {std::string(assets::ContentRegistry::kTemplatesFolder),
       "no asset the game uses nests or names this template, so it is never built"},
      {"sprites", "no item kind or template the game uses shows this sprite"},
      {"clips", "no clip player or animation controller the game uses plays this clip"},
      {std::string(kAnimatorsFolder),
       "no character, chest or tutorial the game uses plays this animation controller"},
      {std::string(kFeedbacksFolder), "no feedback player the game uses plays this feedback"},
      {std::string(kPredefinedLevelsFolder),
       "not a predefined level: the game plays " + std::string(kPredefinedLevelNamePrefix) + "0, " +
           std::string(kPredefinedLevelNamePrefix) + "1, ... in a row, up to the first missing number"},
  };
  // An item kind must be listed by the items database itself, which the item checks hold it to.
  rules.exemptFolders = {std::string(kItemArchetypesFolder)};
  return rules;
}

}  // namespace fl::app
