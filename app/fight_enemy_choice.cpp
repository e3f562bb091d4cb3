/*
 * Finds which enemy templates and behaviours the content offers and checks a designer's choice
 * against them. Both lists are gathered by trying each listed name as the wanted asset type, and
 * CheckFightEnemyChoice quotes them in its errors, so what is accepted and what is suggested come
 * from the same list.
 */
#include "app/fight_enemy_choice.hpp"

#include <algorithm>

#include "app/options.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/assets/template_asset.hpp"
#include "game/characters/characters_content.hpp"

namespace fl::app {

namespace {

std::string Quoted(const std::vector<std::string>& names) {
  std::string text;
  // The separator depends on the text so far: names A and B give "A", "B", and an empty list gives
  // none.
  for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
  return text.empty() ? "none" : text;
}

}  // namespace

std::vector<std::string> EnemyTemplateNames(const assets::ContentDatabase& content) {
  std::vector<std::string> names;
  for (const auto& listing : content.List()) {
    if (!content.Find<assets::TemplateAsset>(listing.name)) continue;
    // An enemy is a character with an AI, and its AI names the behaviour it fights with.
    const auto& references = content.ReferencesOf(listing.name);
    // One reference to a behaviour is enough, and any_of stops there, so a template is listed once
    // however many it names.
    if (std::any_of(references.begin(), references.end(), [&content](const std::string& reference) {
          return content.Find<EnemyBehaviourAsset>(reference) != nullptr;
        })) {
      names.push_back(listing.name);
    }
  }
  return names;
}

std::vector<std::string> EnemyBehaviourNames(const assets::ContentDatabase& content) {
  std::vector<std::string> names;
  for (const auto& listing : content.List()) {
    if (content.Find<EnemyBehaviourAsset>(listing.name)) names.push_back(listing.name);
  }
  return names;
}

void CheckFightEnemyChoice(const assets::ContentDatabase& content, const FightEnemyChoice& choice) {
  const std::vector<std::string> templates = EnemyTemplateNames(content);
  if (std::find(templates.begin(), templates.end(), choice.templateName) == templates.end()) {
    throw UsageError("--fight-enemy: no enemy template \"" + choice.templateName +
                     "\"; the enemy templates: " + Quoted(templates));
  }
  // Without a behaviour there is nothing more to check: the fight's own stays in use.
  if (!choice.behaviourName) return;
  const std::vector<std::string> behaviours = EnemyBehaviourNames(content);
  if (std::find(behaviours.begin(), behaviours.end(), *choice.behaviourName) == behaviours.end()) {
    throw UsageError("--behaviour: no enemy behaviour \"" + *choice.behaviourName +
                     "\"; the behaviours: " + Quoted(behaviours));
  }
}

}  // namespace fl::app
