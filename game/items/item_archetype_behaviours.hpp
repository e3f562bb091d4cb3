#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/asset_ref.hpp"
#include "engine/core/color.hpp"
#include "engine/ui/ui_content.hpp"
#include "game/items/icon_type.hpp"

namespace fl {

// Optional data attached to an item kind; only the kinds that need it carry one.
class ItemArchetypeBehaviour {
 public:
  virtual ~ItemArchetypeBehaviour() = default;

 protected:
  ItemArchetypeBehaviour() = default;
  ItemArchetypeBehaviour(const ItemArchetypeBehaviour&) = default;
  ItemArchetypeBehaviour& operator=(const ItemArchetypeBehaviour&) = default;
};

// A card kind's picture: a sprite asset (content/sprites/).
using ItemIcon = assets::AssetRef<SpriteAsset>;

// The look of the kind's reward card.
class ItemCardData final : public ItemArchetypeBehaviour {
 public:
  ItemCardData() = default;
  ItemCardData(fl::IconType iconType, ItemIcon cardIcon, Color cardColor)
      : iconType_(iconType), cardIcon_(std::move(cardIcon)), cardColor_(cardColor) {}

  fl::IconType IconType() const { return iconType_; }
  const ItemIcon& CardIcon() const { return cardIcon_; }
  const Color& CardColor() const { return cardColor_; }

 private:
  fl::IconType iconType_ = fl::IconType::Undefined;
  ItemIcon cardIcon_;
  Color cardColor_ = Color::White;
};

// The skill a card kind belongs to, by the skill asset's name.
class ItemSkillContainer final : public ItemArchetypeBehaviour {
 public:
  ItemSkillContainer() = default;
  explicit ItemSkillContainer(std::string skillAsset) : skillAsset_(std::move(skillAsset)) {}

  const std::string& SkillAsset() const { return skillAsset_; }

 private:
  std::string skillAsset_;
};

// Weight of the kind in drops; carried for designers, read by no game logic.
class ItemDropChance final : public ItemArchetypeBehaviour {
 public:
  ItemDropChance() = default;
  explicit ItemDropChance(float dropChance) : dropChance_(dropChance) {}

  float DropChance() const { return dropChance_; }

 private:
  float dropChance_ = 0.f;
};

}  // namespace fl
