/*
 * Checks that choosing a state by index recolours a sprite and scales the item's object uniformly.
 * The fixture puts the renderer and the item on one object with three states that differ in both
 * colour and scale, so a value left over from another state shows up.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/sprite_renderer_progress_item.hpp"

namespace fl::test {
namespace {

class SpriteRendererProgressItemTest : public ::testing::Test {
 protected:
  SpriteRendererProgressItemTest() {
    Object& object = scene_.CreateObject("Mark");
    renderer_ = &object.AddComponent<SpriteRenderer>();
    item_ = &object.AddComponent<SpriteRendererProgressItem>();
    item_->sprite = renderer_;
    item_->states = {
        {{0.3f, 0.3f, 0.3f, 1.f}, 0.8f}, {{1.f, 0.8f, 0.2f, 1.f}, 1.3f}, {{0.2f, 0.9f, 0.4f, 0.5f}, 1.f}};
  }
  ~SpriteRendererProgressItemTest() override { scene_.DestroyAllObjects(); }

  Scene scene_;
  SpriteRenderer* renderer_ = nullptr;
  SpriteRendererProgressItem* item_ = nullptr;
};

TEST_F(SpriteRendererProgressItemTest, EachStateSetsTheColourAndAUniformScale) {
  // Ending on 0 makes the first state replace another one too.
  for (int index : {1, 2, 0}) {
    item_->SetStateIndex(index);
    const auto& state = item_->states[static_cast<std::size_t>(index)];
    EXPECT_EQ(renderer_->color, state.Color()) << index;
    EXPECT_EQ(item_->GetTransform().LocalScale(), glm::vec3(state.Scale())) << index;
  }
}

TEST_F(SpriteRendererProgressItemTest, AnUnknownStateChangesNothing) {
  item_->SetStateIndex(1);
  // With three states the valid indices are 0 to 2, so 3 and -1 lie just outside. State 1's colour
  // and its scale of 1.3 must survive both throws.
  EXPECT_THROW(item_->SetStateIndex(3), std::out_of_range);
  EXPECT_THROW(item_->SetStateIndex(-1), std::out_of_range);
  EXPECT_EQ(renderer_->color, item_->states[1].Color());
  EXPECT_EQ(item_->GetTransform().LocalScale(), glm::vec3(1.3f));
}

TEST_F(SpriteRendererProgressItemTest, WithoutARendererOnlyTheScaleFollows) {
  item_->sprite = nullptr;
  item_->SetStateIndex(0);
  EXPECT_EQ(item_->GetTransform().LocalScale(), glm::vec3(0.8f));
  // State 0 is grey, so white shows the renderer was not touched.
  EXPECT_EQ(renderer_->color, Color::White);
}

}  // namespace
}  // namespace fl::test
