/*
 * Plays pointer gestures against the 2 × 2 field and checks where a dragged item ends up and how
 * it looks on the way. A test puts items on tiles, then sends a gesture through Drag or through
 * hand-queued Pointer events with frames in between. RunSeconds then gives the return or landing
 * motion time to finish before tiles, layers and recorded messages are read. The parameterised
 * suite at the end releases above the field, where the outcome depends on the item's kind, the
 * lock and the release height.
 */
#include <tuple>

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "field_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

class DragTest : public FieldFixture {};

TEST_F(DragTest, DropOnEmptyTileMovesTheItemThere) {
  const ItemObject& wood = Kind("Wood");
  ItemCraft& item = Put(wood, 0);
  // Put has already logged a "placed" of its own, so the log is emptied to leave just what the
  // drop posts.
  log().clear();
  Drag(ScreenOfTile(0), ScreenOfTile(3));
  RunSeconds(0.5f);
  EXPECT_TRUE(Tile(0).IsEmpty());
  EXPECT_EQ(Tile(3).PlacedItem(), &item);
  EXPECT_FALSE(field_->IsDragging());
  EXPECT_EQ(log(), std::vector<std::string>{"placed"});
  // An item rests half a unit in front of its tile: the camera looks along +Z, so a smaller z is
  // nearer to it.
  const glm::vec3 expected = Tile(3).GetTransform().Position() - glm::vec3(0.f, 0.f, 0.5f);
  EXPECT_NEAR(glm::distance(item.GetTransform().Position(), expected), 0.f, 1e-3f);
  EXPECT_EQ(item.GetObject().Layer(), field_->itemInFieldLayer);
}

TEST_F(DragTest, ItemFollowsThePointerOnTheDragLayerAndGrowsTowardsTheTop) {
  ItemCraft& item = Put(Kind("Wood"), 2);
  const glm::vec2 from = ScreenOfTile(2);
  Pointer(InputEvent::Kind::PointerMove, from);
  Pointer(InputEvent::Kind::PointerDown, from);
  scene_.RunFrame();
  EXPECT_TRUE(field_->IsDragging());
  // Read after the press frame, so the height gained below comes from the pointer's move alone and
  // not from being picked up.
  const glm::vec3 start = item.GetTransform().Position();
  Pointer(InputEvent::Kind::PointerMove, from + glm::vec2(0.f, 100.f));
  scene_.RunFrame();
  EXPECT_EQ(item.GetObject().Layer(), field_->itemInDragLayer);
  EXPECT_EQ(item.GetTransform().Find("Look")->GetObject().Layer(), field_->itemInDragLayer);
  EXPECT_GT(item.GetTransform().Position().y, start.y);
  // The pointer's height as a fraction of the screen drives the scale, 1 + 0.5 * y: a pointer
  // halfway up the screen gives 1.25.
  const float y = (from.y + 100.f) / static_cast<float>(camera_->ScreenHeight());
  EXPECT_NEAR(item.GetTransform().LocalScale().x, 1.f + 0.5f * y, 1e-4f);
}

TEST_F(DragTest, DropOnItsOwnTileReturnsEvenWithASameKindRecipe) {
  const ItemObject& wood = Kind("Wood");
  // With a wood + wood recipe in place, a field that tested the item against its own tile would
  // find a match, so this guards the own-tile check.
  Recipe(wood, wood, Kind("Club", true));
  ItemCraft& item = Put(wood, 1);
  // A shift of three pixels makes the pointer move while the release still hits tile 1.
  Drag(ScreenOfTile(1), ScreenOfTile(1) + glm::vec2(3.f, 3.f));
  RunSeconds(0.5f);
  EXPECT_EQ(Tile(1).PlacedItem(), &item);
  EXPECT_TRUE(recorder_->itemMerged.empty());
}

TEST_F(DragTest, ItemsThatDoNotMergeReturnAndStay) {
  ItemCraft& wood = Put(Kind("Wood"), 0);
  ItemCraft& stone = Put(Kind("Stone"), 1);
  Drag(ScreenOfTile(0), ScreenOfTile(1));
  RunSeconds(0.5f);
  EXPECT_EQ(Tile(0).PlacedItem(), &wood);
  EXPECT_EQ(Tile(1).PlacedItem(), &stone);
  EXPECT_TRUE(recorder_->itemMerged.empty());
}

TEST_F(DragTest, AReleaseWithoutADragChangesNothing) {
  ItemCraft& wood = Put(Kind("Wood"), 0);
  Pointer(InputEvent::Kind::PointerMove, ScreenOfTile(1));
  // The press lands on an empty tile, so no drag begins, and the release over the occupied tile
  // must neither place nor remove anything.
  Pointer(InputEvent::Kind::PointerDown, ScreenOfTile(1));
  scene_.RunFrame();
  Pointer(InputEvent::Kind::PointerUp, ScreenOfTile(0));
  scene_.RunFrame();
  EXPECT_FALSE(field_->IsDragging());
  EXPECT_EQ(Tile(0).PlacedItem(), &wood);
}

TEST_F(DragTest, TilesThatWouldRefuseTheItemAreGreyedWhileDragging) {
  const auto& table = Table(3);
  const ItemObject& sword = Kind("Sword", true, &table);
  const ItemObject& metal = Kind("Metal");
  // Makes the metal on tile 1 a valid target although the sword is at its last level, since a
  // recipe does not need a further level.
  Recipe(sword, metal, Kind("Great Sword", true));
  Put(sword, 0, 2);
  Put(metal, 1);
  Put(sword, 2, 2);  // at the table's last level: no level-up
  Put(Kind("Wood"), 3);
  Pointer(InputEvent::Kind::PointerMove, ScreenOfTile(0));
  Pointer(InputEvent::Kind::PointerDown, ScreenOfTile(0));
  // The button stays down for these 30 frames, so the overlays are read in the middle of the drag
  // once their alpha has settled.
  RunSeconds(0.5f);
  auto alpha = [this](int i) {
    return Tile(i).canCraftOverlay->GetMaterial().GetFloat(shader_names::kAlpha);
  };
  // Tile 0 is where the drag started and stays clear; tile 1 has a recipe. Tile 2 could offer just
  // a level-up past level 2 of a three-entry table, and tile 3 has neither, so both are greyed.
  EXPECT_FLOAT_EQ(alpha(0), 0.f);
  EXPECT_FLOAT_EQ(alpha(1), 0.f);
  EXPECT_FLOAT_EQ(alpha(2), 1.f);
  EXPECT_FLOAT_EQ(alpha(3), 1.f);
  Pointer(InputEvent::Kind::PointerUp, ScreenOfTile(0));
  RunSeconds(0.5f);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(alpha(i), 0.f) << i;
}

// Releasing above the field, in the top zone or below it.
struct TopZoneCase {
  const char* name;
  bool equipable;
  bool locked;
  // Release height as a fraction of the screen, growing upwards: 0.8 lies in the zone, 0.47 below
  // it.
  float viewportY;
  bool equips;
};
void PrintTo(const TopZoneCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "equipable", c.equipable, "locked", c.locked, "viewportY", c.viewportY,
              "equips", c.equips);
}

class TopZoneTest : public FieldFixture, public ::testing::WithParamInterface<TopZoneCase> {};

TEST_P(TopZoneTest, OnlyAnUnlockedWeaponInTheTopZoneIsEquipped) {
  const TopZoneCase& c = GetParam();
  ItemCraft& item = Put(Kind("Item", c.equipable), 0);
  // Set after Put and before the gesture, so the lock is in force when the release is handled.
  field_->EquipmentLogicLocked = c.locked;
  Drag(ScreenOfTile(0), ScreenAt(0.5f, c.viewportY));
  RunSeconds(0.5f);
  if (c.equips) {
    // An equipped item leaves its tile and goes back to the default layer; a refused one returns
    // to tile 0 and to the field layer, which the other branch checks.
    EXPECT_EQ(recorder_->equipRequests, std::vector<ItemCraft*>{&item});
    EXPECT_TRUE(Tile(0).IsEmpty());
    EXPECT_EQ(item.GetObject().Layer(), field_->itemDefaultLayer);
  } else {
    EXPECT_TRUE(recorder_->equipRequests.empty());
    EXPECT_EQ(Tile(0).PlacedItem(), &item);
    EXPECT_EQ(item.GetObject().Layer(), field_->itemInFieldLayer);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TopZoneTest,
                         ::testing::Values(TopZoneCase{"WeaponUnlocked", true, false, 0.8f, true},
                                           TopZoneCase{"WeaponLocked", true, true, 0.8f, false},
                                           TopZoneCase{"Element", false, false, 0.8f, false},
                                           TopZoneCase{"WeaponBelowTheZone", true, false, 0.47f, false}),
                         ByName{});

}  // namespace
}  // namespace fl::test
