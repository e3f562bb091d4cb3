/*
 * Works out which elements are unlocked from progress values kept in the preference store. The
 * entries hold no progress themselves, so the queries that depend on it read the store anew.
 */
#include "game/merge/elements_progression.hpp"

#include <algorithm>

#include "game/items/item_object.hpp"

namespace fl {

// Elements with the same name share one stored progress.
std::string ElementProgressionInfo::ProgressKey() const {
  return "progress_" + (element ? element->name : std::string());
}

float ElementProgressionInfo::CurrentProgress(PreferenceStore& store) const {
  return store.GetFloat(ProgressKey(), 0.f);
}

// The upper bound is the threshold of IsAvailable: 0.8 plus a step of 0.5 is stored as 1, not 1.3.
void ElementProgressionInfo::SetCurrentProgress(PreferenceStore& store, float progress) const {
  store.SetFloat(ProgressKey(), std::clamp(progress, 0.f, 1.f));
}

bool ElementProgressionInfo::IsAvailable(PreferenceStore& store) const {
  return isAvailableAlways || CurrentProgress(store) >= 1.f;
}

std::vector<const ItemObject*> ElementsProgression::GetAllAvailableObjects(PreferenceStore& store) const {
  std::vector<const ItemObject*> available;
  for (const ElementProgressionInfo& info : elementsInfos) {
    if (info.IsAvailable(store)) available.push_back(info.element);
  }
  return available;
}

// Entries with isAvailableAlways are passed over whatever their stored progress.
const ElementProgressionInfo* ElementsProgression::GetNextItem(PreferenceStore& store) const {
  for (const ElementProgressionInfo& info : elementsInfos) {
    if (!info.IsAvailable(store)) return &info;
  }
  return nullptr;
}

const ElementProgressionInfo* ElementsProgression::FindProgression(const ItemObject* item) const {
  for (const ElementProgressionInfo& info : elementsInfos) {
    if (info.element == item) return &info;
  }
  return nullptr;
}

}  // namespace fl
