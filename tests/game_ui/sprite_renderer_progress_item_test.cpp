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
    Object& object = scene.CreateObject("Mark");
    renderer = &object.AddComponent<SpriteRenderer>();
    item = &object.AddComponent<SpriteRendererProgressItem>();
    item->sprite = renderer;
    item->states = {
        {{0.3f, 0.3f, 0.3f, 1.f}, 0.8f}, {{1.f, 0.8f, 0.2f, 1.f}, 1.3f}, {{0.2f, 0.9f, 0.4f, 0.5f}, 1.f}};
  }
  ~SpriteRendererProgressItemTest() override { scene.DestroyAllObjects(); }

  Scene scene;
  SpriteRenderer* renderer = nullptr;
  SpriteRendererProgressItem* item = nullptr;
};

TEST_F(SpriteRendererProgressItemTest, EachStateSetsTheColourAndAUniformScale) {
  for (int index : {1, 2, 0}) {
    item->SetStateIndex(index);
    const auto& state = item->states[static_cast<std::size_t>(index)];
    EXPECT_EQ(renderer->color, state.Color()) << index;
    EXPECT_EQ(item->GetTransform().LocalScale(), glm::vec3(state.Scale())) << index;
  }
}

TEST_F(SpriteRendererProgressItemTest, AnUnknownStateChangesNothing) {
  item->SetStateIndex(1);
  EXPECT_THROW(item->SetStateIndex(3), std::out_of_range);
  EXPECT_THROW(item->SetStateIndex(-1), std::out_of_range);
  EXPECT_EQ(renderer->color, item->states[1].Color());
  EXPECT_EQ(item->GetTransform().LocalScale(), glm::vec3(1.3f));
}

TEST_F(SpriteRendererProgressItemTest, WithoutARendererOnlyTheScaleFollows) {
  item->sprite = nullptr;
  item->SetStateIndex(0);
  EXPECT_EQ(item->GetTransform().LocalScale(), glm::vec3(0.8f));
  EXPECT_EQ(renderer->color, Color::White);
}

}  // namespace
}  // namespace fl::test
