#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fl::assets {
class ContentDatabase;
}

namespace fl::app {

// The enemy a designer asks the fight tool to build (`--fight-enemy TEMPLATE [--behaviour NAME]`): a
// character template and, when given, the fighting behaviour that replaces the fight's own.
struct FightEnemyChoice {
  std::string templateName;
  std::optional<std::string> behaviourName;
};

// The character templates that carry an enemy's AI, and the fighting behaviours, by name.
std::vector<std::string> EnemyTemplateNames(const assets::ContentDatabase& content);
std::vector<std::string> EnemyBehaviourNames(const assets::ContentDatabase& content);

// Throws UsageError naming a template or behaviour the content does not have, with the valid names.
void CheckFightEnemyChoice(const assets::ContentDatabase& content, const FightEnemyChoice& choice);

}  // namespace fl::app
