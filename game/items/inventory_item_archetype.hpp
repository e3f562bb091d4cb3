#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.hpp"
#include "engine/assets/template_asset.hpp"
#include "game/items/item_archetype_behaviours.hpp"

namespace fl {

// One kind of card item (a skill card, a perk, or an abstract root grouping them). Kinds are shared,
// read-only content and are compared by identity; the id only links save data to its kind.
class InventoryItemArchetype {
 public:
  enum class StackType : std::int32_t {
    SINGLE = 0,     // every owned unit is its own inventory entry
    STACKABLE = 1,  // one entry per kind, holding a count
  };

  // The id a new kind has until the assign-ids tool gives it a real one.
  static constexpr std::int32_t kUnassignedId = -1;
  // Valid ids: 1 up to, but not including, the largest 32-bit value.
  static constexpr std::int32_t kMinId = 1;
  static constexpr std::int32_t kMaxId = 2147483646;

  using Parent = assets::AssetRef<InventoryItemArchetype>;
  using BehaviourList = std::vector<std::shared_ptr<const ItemArchetypeBehaviour>>;

  struct Definition {
    ItemIcon uiIcon;
    assets::AssetRef<assets::TemplateAsset> dropObject;
    std::vector<Parent> parentArchetypes;
    std::int32_t archetypeId = kUnassignedId;
    StackType stackType = StackType::SINGLE;
    bool isAbstract = false;
    BehaviourList behaviours;
  };

  InventoryItemArchetype() = default;
  explicit InventoryItemArchetype(Definition definition) : definition_(std::move(definition)) {}

  std::int32_t Id() const { return definition_.archetypeId; }
  StackType StackingType() const { return definition_.stackType; }
  const ItemIcon& UiIcon() const { return definition_.uiIcon; }
  const assets::AssetRef<assets::TemplateAsset>& DropObject() const { return definition_.dropObject; }
  const std::vector<Parent>& ParentArchetypes() const { return definition_.parentArchetypes; }
  const BehaviourList& Behaviours() const { return definition_.behaviours; }
  bool IsAbstract() const { return definition_.isAbstract; }

  static bool IsValidId(std::int64_t id) { return id >= kMinId && id <= kMaxId; }

  // True when `parent` is among this kind's ancestors (depth first, parents in list order). A kind is not its
  // own child. Content validation keeps the hierarchy free of loops, which this walk relies on.
  bool IsChildOf(const InventoryItemArchetype& parent) const;

  // The first behaviour of kind T, in list order, or nullptr.
  template <class T>
  const T* FindBehaviour() const {
    for (const auto& behaviour : definition_.behaviours) {
      if (const auto* found = dynamic_cast<const T*>(behaviour.get())) return found;
    }
    return nullptr;
  }

 private:
  Definition definition_;
};

}  // namespace fl
