#pragma once

#include "game/levels/level_ports.hpp"
#include "game/merge/elements_progression.hpp"

namespace fl {

// The element progression as the level code asks for it, reading progress from the preference store.
class ElementsProgressionPort final : public IElementsProgression {
 public:
  ElementsProgressionPort(const ElementsProgression& progression, PreferenceStore& store)
      : progression_(progression), store_(store) {}

  std::optional<RewardElementInfo> GetNextItem() override;
  float CurrentProgress(const ElementProgressionInfo& element) override;

 private:
  const ElementsProgression& progression_;
  PreferenceStore& store_;
};

}  // namespace fl
