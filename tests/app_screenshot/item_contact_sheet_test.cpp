/*
 * Checks the contact sheet in two steps: the layout arithmetic alone for several picture sizes,
 * then a sheet built from the shipped content, whose labels and items are projected through the
 * returned camera into pixels. The second test works out the layout again from the same item count
 * and picture size, and takes its limits for cell width and spacing from it. Those limits fit the
 * sheet only while both use the same inputs. Positions are compared as rectangles and points, so
 * no renderer is set up.
 */
#include <gtest/gtest.h>

#include "app/game_content.hpp"
#include "app/item_contact_sheet.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/label_screen_rect.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/object.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/item_craft.hpp"
#include "tests/support/source_dir.hpp"

namespace fl::app {
namespace {

// A picture and the smallest field tile (one world unit) in pixels the sheet must give each item in it.
struct SheetPicture {
  const char* name;
  int items;
  int width;
  int height;
  float minTilePixels;
  friend void PrintTo(const SheetPicture& picture, std::ostream* out) { *out << picture.name; }
};

class ContactSheetLayoutTest : public testing::TestWithParam<SheetPicture> {};

TEST_P(ContactSheetLayoutTest, FillsThePictureWithAGridOfLargeCells) {
  const SheetPicture& picture = GetParam();
  const ContactSheetLayout layout = LayOutContactSheet(picture.items, picture.width, picture.height);
  EXPECT_GE(layout.columns * layout.rows, picture.items);
  // The last row must hold at least one item: 24 items in 4 columns pass with 6 rows, as 5 * 4 =
  // 20 is below 24, and fail with 7, as 6 * 4 is not.
  EXPECT_LT((layout.rows - 1) * layout.columns, picture.items) << "no empty row";
  // The hundredth of a pixel absorbs float rounding when the grid fills the picture exactly.
  EXPECT_LE(static_cast<float>(layout.columns) * ContactSheetLayout::kCellWidth * layout.pixelsPerUnit,
            static_cast<float>(picture.width) + 0.01f);
  EXPECT_LE(static_cast<float>(layout.rows) * ContactSheetLayout::kCellHeight * layout.pixelsPerUnit,
            static_cast<float>(picture.height) + 0.01f);
  EXPECT_GE(layout.pixelsPerUnit, picture.minTilePixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactSheetLayoutTest,
                         testing::Values(SheetPicture{"Portrait", 24, 540, 960, 90.f},
                                         SheetPicture{"Landscape", 24, 960, 540, 90.f},
                                         SheetPicture{"SmallPortrait", 20, 270, 480, 50.f},
                                         SheetPicture{"OneItemFillsThePicture", 1, 540, 960, 400.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemContactSheet, EveryShippedItemAndItsReadableNameLieInsideThePicture) {
  constexpr int kWidth = 540;
  constexpr int kHeight = 960;
  const auto content = LoadGameContent(test::SourceDir() / "content");
  Scene scene;
  // The flamethrower's jet checks its particles against the physics world.
  physics::PhysicsWorld::Attach(scene);
  Camera& camera = BuildItemContactSheet(scene, *content, kWidth, kHeight);
  const ContactSheetLayout layout =
      LayOutContactSheet(static_cast<int>(content->GetAll<ItemObject>().size()), kWidth, kHeight);
  const Rect picture{0.f, 0.f, kWidth, kHeight};
  const float cellWidth = ContactSheetLayout::kCellWidth * layout.pixelsPerUnit;

  std::vector<Rect> names;
  for (TextLabel* label : scene.FindObjectsOfType<TextLabel>()) {
    const Rect rect = LabelScreenRect(*label, camera);
    SCOPED_TRACE(label->Text());
    EXPECT_GE(rect.xMin(), picture.xMin());
    EXPECT_LE(rect.xMax(), picture.xMax());
    EXPECT_GE(rect.yMin(), picture.yMin());
    EXPECT_LE(rect.yMax(), picture.yMax());
    EXPECT_LE(rect.width, cellWidth) << "wider than its cell";
    EXPECT_GE(rect.height, 16.f) << "too small to read";
    // Comparing with the names met so far tests each pair once.
    for (const Rect& other : names) {
      // Two rectangles are apart when one axis separates them; touching edges count as apart.
      const bool apart = rect.xMax() <= other.xMin() || other.xMax() <= rect.xMin() ||
                         rect.yMax() <= other.yMin() || other.yMax() <= rect.yMin();
      EXPECT_TRUE(apart) << "overlaps another name";
    }
    names.push_back(rect);
  }
  // Without this count, a sheet with missing labels would pass the loop above.
  EXPECT_EQ(names.size(), content->GetAll<ItemObject>().size());

  // Each item in a cell of its own, a tile's size apart from its neighbours.
  std::vector<glm::vec2> items;
  for (ItemCraft* item : scene.FindObjectsOfType<ItemCraft>()) {
    const glm::vec3 at = camera.WorldToScreenPoint(item->GetTransform().Position());
    EXPECT_TRUE(picture.Contains({at.x, at.y})) << item->itemObject->itemName;
    // Both points are in pixels, and pixelsPerUnit is the size of one world unit, so at 90 pixels
    // per unit two centres need at least 90 pixels between them.
    for (const glm::vec2& other : items)
      EXPECT_GE(glm::distance(other, glm::vec2(at)), layout.pixelsPerUnit) << item->itemObject->itemName;
    items.emplace_back(at);
  }
  EXPECT_EQ(items.size(), names.size());
}

}  // namespace
}  // namespace fl::app
