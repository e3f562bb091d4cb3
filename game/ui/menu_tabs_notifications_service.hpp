#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/messages/merge_messages.hpp"

namespace fl {

class BottomMenuTab;
class IUpgradableSkill;
class Inventory;

// Puts a badge on the skills tab when new skill cards make some skill upgradable. Clicking the tab clears it.
class MenuTabsNotificationsService : public Component {
 public:
  BottomMenuTab* skillsTab = nullptr;
  std::vector<const IUpgradableSkill*> skillAssets;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnSkillCardsAdded(const GameMessages::SkillCardsAdded&);
  // The first skill below its top level with more cards than its next level costs.
  const IUpgradableSkill* FirstUpgradable() const;

  Inventory* inventory_ = nullptr;
};

}  // namespace fl
