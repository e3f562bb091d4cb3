#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.hpp"
#include "game/core/forward.hpp"
#include "game/levels/level_data.hpp"

namespace fl {

class EnemyData;
class ItemsPair;
class LevelRandom;
class ObjectTemplate;

// The operations the level code needs from the merge, item-choice, chest and combat subsystems. Each
// subsystem's scene component implements its interface and is bound in the service container under it; a
// missing binding means that subsystem is not in the scene.

// The factory of merge items and lootboxes.
class IItemsFactory {
 public:
  virtual std::vector<const ItemObject*> GenerateRandomItems(LevelRandom& random) = 0;
  virtual int GetRandomLootboxesCount(LevelRandom& random) = 0;
  // A new object built from the item's template, not yet on the field.
  virtual Object& CreateItemObject(const ItemObject& item) = 0;

 protected:
  ~IItemsFactory() = default;
};

// A lootbox waiting in the item choice.
class ILootbox {
 public:
  virtual void SetSavedPair(const ItemsPair* pair) = 0;

 protected:
  ~ILootbox() = default;
};

class ILootboxSpawner {
 public:
  // `count` new lootboxes at the world origin, in order.
  virtual std::vector<ILootbox*> SpawnLootboxes(int count) = 0;

 protected:
  ~ILootboxSpawner() = default;
};

class IMergeField {
 public:
  // Destroys every placed item.
  virtual void Clear() = 0;
  virtual void ToDefaultScaled() = 0;
  // Puts the item on a random free tile; throws GameExceptions::InventoryFullException when none is free.
  virtual void PlaceRandom(Object& item, bool immediately, bool shakeWhenFull) = 0;

 protected:
  ~IMergeField() = default;
};

class IChooseItem {
 public:
  virtual void HideNow() = 0;
  virtual void ClearLootboxes() = 0;
  virtual void AddLootbox(ILootbox& lootbox) = 0;

 protected:
  ~IChooseItem() = default;
};

// The two ingredients of a merge recipe.
struct RecipeIngredients {
  const ItemObject* item1 = nullptr;
  const ItemObject* item2 = nullptr;

  friend bool operator==(const RecipeIngredients&, const RecipeIngredients&) = default;
};

// The merge recipes, as the bonus level's start items are built from them.
class IRecipeBook {
 public:
  // The recipes whose result is `forItem`, in the designers' order.
  virtual std::vector<RecipeIngredients> GetAllReceipts(const ItemObject* forItem) const = 0;

 protected:
  ~IRecipeBook() = default;
};

// Builds the enemy of a fight (the combat subsystem's builder).
class IEnemyBuilder {
 public:
  // The enemy's controller: its character built, armed, scaled and announced. Throws std::invalid_argument
  // when the data names no character to build.
  virtual PlayerController* BuildEnemy(const EnemyData& enemyData, LevelRandom& random) = 0;

 protected:
  ~IEnemyBuilder() = default;
};

// The location the background shows now.
class IBackgroundPresets {
 public:
  // The base of every enemy in this location, or nullptr when the location keeps the generator's own.
  virtual const ObjectTemplate* EnemiesTemplateOverride() const = 0;

 protected:
  ~IBackgroundPresets() = default;
};

// Element unlock progress.
class IElementsProgression {
 public:
  // The first element not yet unlocked, or none when all are.
  virtual std::optional<RewardElementInfo> GetNextItem() = 0;
  virtual float CurrentProgress(const ElementProgressionInfo& element) = 0;

 protected:
  ~IElementsProgression() = default;
};

// The chest a chest stage walks to (a component of the chest template).
class IBonusChest {
 public:
  virtual void SetUseHealthKit(bool use) = 0;
  virtual void Init(const ItemObject* optionA, const ItemObject* optionB, const ItemObject* optionC,
                    LevelRandom& random) = 0;
  virtual void Open() = 0;
  // Raised when the opening animation has reached the open state.
  virtual Event<>& OnActuallyOpened() = 0;

 protected:
  ~IBonusChest() = default;
};

// The virtual camera that frames the chest.
class IChestCamera {
 public:
  virtual void SetChestCameraPriority(int priority) = 0;

 protected:
  ~IChestCamera() = default;
};

}  // namespace fl
