/*
 * Answers the level code by passing its questions to the progression together with the store; both
 * are held by reference and must outlive the port.
 */
#include "game/merge/elements_progression_port.hpp"

namespace fl {

std::optional<RewardElementInfo> ElementsProgressionPort::GetNextItem() {
  const ElementProgressionInfo* next = progression_.GetNextItem(store_);
  if (!next) return std::nullopt;
  return RewardElementInfo{next, next->progressPerLevel};
}

float ElementsProgressionPort::CurrentProgress(const ElementProgressionInfo& element) {
  return element.CurrentProgress(store_);
}

}  // namespace fl
