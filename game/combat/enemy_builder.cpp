/*
 * Turns enemy data into a live, armed character. BuildEnemy checks the data, instantiates the
 * character and its items, posts the equip records, sets the scaled health and strength, hands
 * over the behaviours and posts CharacterSpawned last, so its listeners meet a finished enemy. A
 * missing controller or a failed item destroys what was built and throws, while a missing PlayerAI
 * or balance service is only logged.
 */
#include "game/combat/enemy_builder.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_ai.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/balance_service.hpp"
#include "game/levels/enemy_data.hpp"
#include "game/merge/item_craft.hpp"

namespace fl {

void EnemyBuilder::Awake() {
  level_ = GameLevel::Of(GetScene());
  if (!balanceService) balanceService = GetScene().Services().TryResolve<BalanceService>();
}

// Without a level the record is dropped and the build goes on.
template <class T>
void EnemyBuilder::Post(T record) const {
  if (GameLevel* level = level_.Get()) level->MessagesBus().Publish(std::move(record));
}

PlayerController* EnemyBuilder::BuildEnemy(const EnemyData& enemyData, LevelRandom&) {
  CheckTemplates(enemyData);
  Scene& scene = GetScene();
  // Instantiating enables the controller, which becomes the current enemy, and the equipper, which starts
  // listening for the equip records below.
  Object& character = scene.Instantiate(*enemyData.baseTemplate);
  auto* controller = character.GetComponentInChildren<PlayerController>();
  if (!controller) {
    // Copied before the character is destroyed, because the message below still needs the name.
    const std::string name = character.Name();
    scene.Destroy(character);
    throw std::invalid_argument("EnemyBuilder: the enemy's base template \"" + name +
                                "\" has no PlayerController");
  }
  ItemCraft* weapon = nullptr;
  ItemCraft* shield = nullptr;
  // CreateItem removes its own failed copy, so only the weapon can be left over, when the shield
  // after it fails.
  try {
    if (enemyData.weapon) weapon = &CreateItem(*enemyData.weapon, "weapon");
    if (enemyData.shield) shield = &CreateItem(*enemyData.shield, "shield");
  } catch (...) {
    // A fight never starts against half an enemy.
    if (weapon) scene.Destroy(weapon->GetObject());
    scene.Destroy(character);
    throw;
  }

  // The shield goes first: its health is fixed from the start health the character has before scaling.
  if (shield) Post(EnemyEquip{true, shield});
  // Posted even without a weapon: the empty item is what makes the equipper take up its fists. A
  // missing shield, by contrast, posts nothing.
  Post(EnemyEquip{false, weapon});

  const Scaled scaled = Scale(enemyData);
  controller->SetStartHealth(scaled.health);
  controller->damageStrength = scaled.strength;
  if (enemyData.playerDeathBehaviour) controller->SetDeathBehaviour(enemyData.playerDeathBehaviour);
  if (enemyData.enemyBehaviour) HandOverBehaviour(character, *enemyData.enemyBehaviour);

  Post(GameMessages::CharacterSpawned{controller});
  return controller;
}

void EnemyBuilder::CheckTemplates(const EnemyData& enemyData) {
  if (!enemyData.baseTemplate)
    throw std::invalid_argument(
        "EnemyBuilder: the enemy data names no base template to build the enemy from");
  // An absent item passes, since weapon and shield are both optional. An item that is present must
  // have a template, because CreateItem dereferences it without asking again.
  const auto check = [](const ItemObject* item, const char* role) {
    if (item && !item->itemTemplate)
      throw std::invalid_argument(std::string("EnemyBuilder: the enemy's ") + role + " \"" + item->name +
                                  "\" has no item template");
  };
  check(enemyData.weapon, "weapon");
  check(enemyData.shield, "shield");
}

// The AI copies its behaviour asset on its first frame, so setting it now is in time.
void EnemyBuilder::HandOverBehaviour(Object& character, const EnemyBehaviour& behaviour) {
  auto* ai = character.GetComponentInChildren<PlayerAI>();
  if (!ai) {
    log::Warning("EnemyBuilder: the enemy \"" + character.Name() + "\" has no PlayerAI to run its " +
                 std::string(behaviour.TypeName()));
    return;
  }
  // Only the address is handed over, so the asset must still exist when the AI makes its copy.
  ai->enemyBehaviour = &behaviour;
}

ItemCraft& EnemyBuilder::CreateItem(const ItemObject& item, const char* role) const {
  Object& object = GetScene().Instantiate(*item.itemTemplate);
  auto* craft = object.GetComponent<ItemCraft>();
  if (!craft) {
    // Destroyed here because the caller never receives a reference to this copy and could not
    // remove it.
    GetScene().Destroy(object);
    throw std::invalid_argument(std::string("EnemyBuilder: the template of the enemy's ") + role + " \"" +
                                item.name + "\" has no ItemCraft at its root");
  }
  return *craft;
}

// Float arithmetic throughout, as the generator computes the base values.
EnemyBuilder::Scaled EnemyBuilder::Scale(const EnemyData& enemyData) const {
  // The remote factor multiplies the base value, and the difficulty then adds a share of the
  // unscaled base. Health 100 with a factor of 1.5 and a difficulty of 0.2 gives 150 + 20 = 170,
  // not 180.
  Scaled scaled{enemyData.health * GlobalSettings::EnemiesHealthFactor(),
                enemyData.strength * GlobalSettings::EnemiesStrengthFactor()};
  if (!balanceService) {
    log::Warning(
        "EnemyBuilder: no BalanceService in the scene; the enemy is scaled by the remote factors alone");
    return scaled;
  }
  // If the difficulty cannot be computed, the enemy keeps its remote scaling. The factor is
  // fetched before either sum is touched, so health and strength are raised together or not at
  // all.
  try {
    const float difficulty = balanceService->DifficultyIncreaseFactor();
    scaled.health += difficulty * enemyData.health;
    scaled.strength += difficulty * enemyData.strength;
  } catch (const std::exception& exception) {
    log::Exception(exception);
  }
  return scaled;
}

}  // namespace fl
