#include "engine/render/label_screen_rect.hpp"
#include "engine/render/text_label.hpp"
#include "engine/ui/ui_system.hpp"
#include "field_fixture.hpp"
#include "game/merge/merge_result.hpp"

namespace fl::test {
namespace {

// A merge on a tile of the field's left or right column, under a phrase wider than the room beside the tile.
struct PhraseCase {
  const char* name;
  bool leftColumn;
  friend void PrintTo(const PhraseCase& phrase, std::ostream* out) { *out << phrase.name; }
};

class MergePhraseTest : public FieldFixture, public ::testing::WithParamInterface<PhraseCase> {
 protected:
  MergePhraseTest() {
    phraseTemplate_ = std::make_unique<FunctionTemplate>([](Scene& target, Transform* parent) -> Object& {
      Object& object = target.CreateObject("Merge Result", parent);
      TextLabel& text = object.AddComponent<TextLabel>();
      text.SetFontSize(44.f);
      text.worldUnitsPerPixel = 0.007f;
      MergeResult& phrase = object.AddComponent<MergeResult>();
      phrase.text = &text;
      phrase.goodResult = {"Great merge!"};
      phrase.badResult = {"Great merge!"};
      return object;
    });
    field_->mergeResult = phraseTemplate_.get();
    // A notch and rounded corners take a strip off every side.
    UiSystem::Attach(scene_).SetSafeAreaInsets(20.f, 24.f, 40.f, 30.f);
  }

  // The tile indices from left to right on the screen.
  std::vector<int> TilesLeftToRight() {
    std::vector<int> order = {0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return ScreenOfTile(a).x < ScreenOfTile(b).x; });
    return order;
  }

  std::unique_ptr<FunctionTemplate> phraseTemplate_;
};

TEST_P(MergePhraseTest, StaysInsideTheSafeArea) {
  const std::vector<int> order = TilesLeftToRight();
  const int target = GetParam().leftColumn ? order.front() : order.back();
  const int dragged = GetParam().leftColumn ? order.back() : order.front();
  const ItemObject& stone = Kind("Stone", false, &Table(3));
  Put(stone, dragged);
  Put(stone, target);
  Drag(ScreenOfTile(dragged), ScreenOfTile(target));
  ASSERT_EQ(recorder_->itemMerged.size(), 1u);

  auto* phrase = scene_.FindObjectOfType<MergeResult>();
  ASSERT_NE(phrase, nullptr);
  const Rect safe = UiSystem::Find(scene_)->Screen().safeArea;
  const Rect rect = LabelScreenRect(*phrase->text, *camera_);
  // Centred over its tile the phrase would cross the safe area's edge; it fits once moved.
  const float centre = ScreenOfTile(target).x;
  if (GetParam().leftColumn) {
    ASSERT_LT(centre - rect.width * 0.5f, safe.xMin());
  } else {
    ASSERT_GT(centre + rect.width * 0.5f, safe.xMax());
  }
  ASSERT_LT(rect.width, safe.width);
  EXPECT_GE(rect.xMin(), safe.xMin());
  EXPECT_LE(rect.xMax(), safe.xMax());
  EXPECT_GE(rect.yMin(), safe.yMin());
  EXPECT_LE(rect.yMax(), safe.yMax());
  // Still above the new item's tile.
  EXPECT_GT(rect.Center().y, ScreenOfTile(target).y);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergePhraseTest,
                         ::testing::Values(PhraseCase{"LeftColumn", true}, PhraseCase{"RightColumn", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fl::test
