#pragma once

#include <string>
#include <vector>

#include "engine/storage/preference_store.hpp"

namespace fl {

class ItemObject;

// One element of the unlock order and its stored progress ("progress_" + element name, clamped to 0..1).
class ElementProgressionInfo {
 public:
  const ItemObject* element = nullptr;
  float progressPerLevel = 0.5f;
  bool isAvailableAlways = false;

  float CurrentProgress(PreferenceStore& store) const;
  void SetCurrentProgress(PreferenceStore& store, float progress) const;
  // Always available, or the progress has reached 1.
  bool IsAvailable(PreferenceStore& store) const;
  std::string ProgressKey() const;
};

// The elements in the order the player unlocks them.
class ElementsProgression {
 public:
  using ElementProgressionInfo = fl::ElementProgressionInfo;

  std::vector<ElementProgressionInfo> elementsInfos;

  // The available elements, in list order.
  std::vector<const ItemObject*> GetAllAvailableObjects(PreferenceStore& store) const;
  // The first entry not yet available; nullptr when all are.
  const ElementProgressionInfo* GetNextItem(PreferenceStore& store) const;
  // The first entry for `item`, or nullptr.
  const ElementProgressionInfo* FindProgression(const ItemObject* item) const;
};

}  // namespace fl
