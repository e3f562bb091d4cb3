/*
 * Calls the merge field directly, without pointer gestures, and checks placing, clearing, scaling
 * and message handling. Items come from Spawn when the test itself places them and from Put when
 * they just need to be there. Motion is checked by running frames up to chosen times and comparing
 * positions, while messages on the level bus are checked straight after Publish, since their
 * handlers run inside that call.
 */
#include <stdexcept>

#include "field_fixture.hpp"
#include "game/core/game_exceptions.hpp"
#include "game/merge/field_input_utilities.hpp"

namespace fl::test {
namespace {

class FieldApiTest : public FieldFixture {};

TEST_F(FieldApiTest, ItemsPlacedInOneFrameStartOnePlaceIntervalApart) {
  const ItemObject& wood = Kind("Wood");
  std::vector<ItemCraft*> items;
  for (int i = 0; i < 3; ++i) {
    ItemCraft& item = Spawn(wood);
    // Far from the tiles, so that a started move shows up as a clear change of position.
    item.GetTransform().SetPosition({0.f, 5.f, 5.f});
    items.push_back(&item);
  }
  std::vector<glm::vec3> starts;
  for (int i = 0; i < 3; ++i) {
    field_->Place(*items[static_cast<std::size_t>(i)], Tile(i), false);
    // Taken after Place, so a change of parent made there is already part of the local position
    // and is not mistaken for movement.
    starts.push_back(items[static_cast<std::size_t>(i)]->GetTransform().LocalPosition());
  }
  auto moved = [&](int i) {
    return glm::distance(items[static_cast<std::size_t>(i)]->GetTransform().LocalPosition(),
                         starts[static_cast<std::size_t>(i)]) > 1e-4f;
  };
  // Moving at 0.1 s; 0.25 s still short of the second start, 0.35 past it; the third starts at 0.6 s.
  const struct {
    float at;
    bool first, second, third;
  } checkpoints[] = {{0.1f, true, false, false},
                     {0.25f, true, false, false},
                     {0.35f, true, true, false},
                     {0.55f, true, true, false},
                     {0.65f, true, true, true}};
  float now = 0.f;
  for (const auto& point : checkpoints) {
    // Runs just the time since the previous checkpoint: the steps are 6, 9, 6, 12 and 6 frames, so
    // the last check falls at frame 39, or 0.65 s.
    RunSeconds(point.at - now);
    now = point.at;
    EXPECT_EQ(moved(0), point.first) << point.at;
    EXPECT_EQ(moved(1), point.second) << point.at;
    EXPECT_EQ(moved(2), point.third) << point.at;
  }
}

TEST_F(FieldApiTest, PlacementsInLaterFramesStartAtOnce) {
  const ItemObject& wood = Kind("Wood");
  ItemCraft& first = Spawn(wood);
  field_->Place(first, Tile(0), false);
  // Ends the frame of the first placement; the spacing applies to items placed within one frame,
  // so the second one must not wait.
  scene_.RunFrame();
  ItemCraft& second = Spawn(wood);
  second.GetTransform().SetPosition({0.f, 5.f, 5.f});
  const glm::vec3 start = second.GetTransform().LocalPosition();
  field_->Place(second, Tile(1), false);
  // 0.1 s is shorter than the 0.3 s interval, so a second item that was still queued would not
  // have moved yet.
  RunSeconds(0.1f);
  EXPECT_GT(glm::distance(second.GetTransform().LocalPosition(), start), 1e-4f);
}

TEST_F(FieldApiTest, AFullFieldRefusesShakesAndStaysUnchanged) {
  const ItemObject& wood = Kind("Wood");
  // Four items fill the 2 × 2 field, so the next PlaceRandom finds no empty tile.
  for (int i = 0; i < 4; ++i) field_->PlaceRandom(Spawn(wood), true, false);
  EXPECT_EQ(field_->ItemsCount(), 4);
  ItemCraft& extra = Spawn(wood);
  const glm::vec3 rest = field_->fieldRoot->LocalPosition();
  // A try block instead of EXPECT_THROW, because the message text is checked as well, letter for
  // letter.
  try {
    field_->PlaceRandom(extra, true, true);
    FAIL() << "no exception";
  } catch (const GameExceptions::InventoryFullException& error) {
    EXPECT_STREQ(error.what(), "Invetory is full");
  }
  // The refused item must not be attached to the field: it is still without a parent, as Spawn
  // left it.
  EXPECT_EQ(extra.GetTransform().Parent(), nullptr);
  EXPECT_EQ(field_->ItemsCount(), 4);
  // At 0.1 s the shake is under way and the root is off its place; 0.3 s later it must be back
  // exactly where it was, or repeated shakes would make the field drift.
  RunSeconds(0.1f);
  EXPECT_GT(glm::distance(field_->fieldRoot->LocalPosition(), rest), 1e-4f);
  RunSeconds(0.3f);
  EXPECT_NEAR(glm::distance(field_->fieldRoot->LocalPosition(), rest), 0.f, 1e-5f);
}

TEST_F(FieldApiTest, AFullFieldWithoutShakeStaysStill) {
  const ItemObject& wood = Kind("Wood");
  for (int i = 0; i < 4; ++i) field_->PlaceRandom(Spawn(wood), true, false);
  EXPECT_THROW(field_->PlaceRandom(Spawn(wood), true, false), GameExceptions::InventoryFullException);
  RunSeconds(0.1f);
  EXPECT_EQ(field_->fieldRoot->LocalPosition(), glm::vec3(0.f));
}

TEST_F(FieldApiTest, PlaceRandomFillsOnlyEmptyTiles) {
  const ItemObject& wood = Kind("Wood");
  const ItemObject& stone = Kind("Stone");
  Put(stone, 2);
  for (int i = 0; i < 3; ++i) field_->PlaceRandom(Spawn(wood), true, false);
  // GetPlayerItems lists the kinds in tile order, so the stone is third whichever random order the
  // three woods were placed in.
  EXPECT_EQ(field_->GetPlayerItems(), (std::vector<const ItemObject*>{&wood, &wood, &stone, &wood}));
}

TEST_F(FieldApiTest, AnObjectWithoutItemCraftIsRejected) {
  EXPECT_THROW(field_->PlaceRandom(scene_.CreateObject("Rock"), true, false), std::invalid_argument);
}

TEST_F(FieldApiTest, ClearDestroysEveryPlacedItem) {
  const ItemObject& wood = Kind("Wood");
  // Handles rather than references, because they can still be asked whether the item lives after
  // it has been destroyed.
  Handle<ItemCraft> a = &Put(wood, 0);
  Handle<ItemCraft> b = &Put(wood, 3);
  field_->Clear();
  // The count drops at once, while the objects are checked for destruction after a frame.
  EXPECT_EQ(field_->ItemsCount(), 0);
  scene_.RunFrame();
  EXPECT_FALSE(a.Alive());
  EXPECT_FALSE(b.Alive());
}

TEST_F(FieldApiTest, ScalesDownAndBack) {
  field_->scaleDownFactor = 0.5f;
  field_->scaleDownHeight = -1.f;
  field_->scaleDownDuration = 0.2f;
  field_->ToScaledDown();
  // 18 frames, which is longer than the 0.2 s scaling, so the end values can be compared.
  RunSeconds(0.3f);
  EXPECT_TRUE(field_->IsScaledDown());
  EXPECT_NEAR(field_->fieldRoot->LocalScale().x, 0.5f, 1e-5f);
  // The factor scales the root and the height becomes its local y, so both must be undone on the
  // way back.
  EXPECT_NEAR(field_->fieldRoot->LocalPosition().y, -1.f, 1e-5f);
  field_->ToScaledDown();  // already there: nothing restarts
  scene_.RunFrame();
  EXPECT_NEAR(field_->fieldRoot->LocalScale().x, 0.5f, 1e-5f);
  field_->ToDefaultScaled();
  RunSeconds(0.3f);
  EXPECT_FALSE(field_->IsScaledDown());
  EXPECT_NEAR(field_->fieldRoot->LocalScale().x, 1.f, 1e-5f);
  EXPECT_NEAR(field_->fieldRoot->LocalPosition().y, 0.f, 1e-5f);
}

TEST_F(FieldApiTest, FieldScalesWithTheScreenAspect) {
  camera_->SetScreenSize(480, 960);
  scene_.RunFrame();
  // The reference aspect is 9:16. For 480 × 960 the aspect is 0.5, and 0.5 / 0.5625 gives a scale
  // of about 0.889, so a narrower screen shrinks the field.
  EXPECT_NEAR(field_->GetTransform().LocalScale().x, 0.5f / (9.f / 16.f), 1e-4f);
}

TEST_F(FieldApiTest, HandledMessagesShowHideAndLock) {
  Object& root = field_->fieldRoot->GetObject();
  // The first flag shows or hides the root and the second sets the equipment lock. The next
  // message must still be handled while the root is inactive, otherwise the field could never be
  // shown again.
  Bus().Publish(GameMessages::SetMergeFieldState{false, true});
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_TRUE(field_->EquipmentLogicLocked);
  Bus().Publish(GameMessages::SetMergeFieldState{true, false});
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_FALSE(field_->EquipmentLogicLocked);
  // The end of a fight leaves a shown field shown; the start of one hides it.
  Bus().Publish(GameMessages::FightingStateChange{false});
  EXPECT_TRUE(root.ActiveSelf());
  Bus().Publish(GameMessages::FightingStateChange{true});
  EXPECT_FALSE(root.ActiveSelf());
}

TEST_F(FieldApiTest, DebugClearUsesTheFieldTheSceneBinds) {
  Put(Kind("Wood"), 0);
  auto& debug = scene_.CreateObject("Debug").AddComponent<FieldInputUtilities>();
  EXPECT_THROW(debug.ClearInventory(), std::logic_error) << "no field set and none bound";

  // Bound after the component was added and had already failed once, so the field has to be looked
  // up when ClearInventory is called, not earlier.
  scene_.Services().Bind<MergeField>(*field_);
  debug.ClearInventory();
  EXPECT_TRUE(field_->GetPlayerItems().empty());
}

}  // namespace
}  // namespace fl::test
