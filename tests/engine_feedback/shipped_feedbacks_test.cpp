/*
 * Plays feedback assets from the source content folder on small scenes and checks the state they
 * leave behind. The fixture copies the feedbacks folder to a temporary directory, opens a content
 * database on it and hands out named references for the players. The tests then run a counted
 * number of frames and read alpha, scale, colour and active state, so the numbers in the first two
 * depend on the timing held in the assets. The last test builds its effects in code instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/content_database.hpp"
#include "engine/feedback/feedback_content.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "feedback_scene.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// The shipped feedbacks, read on their own.
class ShippedFeedbacks : public testing::Test {
 protected:
  ShippedFeedbacks() {
    test::CopySourceContent(dir_.Path(), {kFeedbacksFolder});
    content_ = std::make_unique<assets::ContentDatabase>(registry_, dir_.Path());
  }

  assets::AssetRef<FeedbackAsset> Ref(const char* name) const {
    return assets::AssetRef<FeedbackAsset>(name, &content_->Get<FeedbackAsset>(name));
  }

  // The order of these members matters: the database is built from the directory and the registry
  // in the constructor body, and is destroyed before both.
  test::TempDir dir_;
  assets::ContentRegistry registry_ = test::RegistryOf({RegisterFeedbackContent});
  std::unique_ptr<assets::ContentDatabase> content_;
};

TEST_F(ShippedFeedbacks, TheHealthDisplayShowsAndHidesItself) {
  test::FeedbackScene s;
  Object& display = s.scene.CreateObject("Health Display");
  auto& group = display.AddComponent<CanvasGroup>();
  group.alpha = 0.f;
  // The object is inactive when Play is called, so playing must work from there, and the show
  // feedback has to switch the object on by itself.
  display.SetActive(false);
  auto& player = display.AddComponent<FeedbackPlayer>();
  player.feedbacks = {Ref("Health Display Show"), Ref("Health Display Hide")};

  ASSERT_TRUE(player.Play("Health Display Show"));
  s.RunFrames(1);
  EXPECT_TRUE(display.ActiveSelf());
  s.RunFrames(17);
  EXPECT_EQ(group.alpha, 1.f);
  EXPECT_EQ(display.GetTransform().LocalScale(), glm::vec3(1.f));

  ASSERT_TRUE(player.Play("Health Display Hide"));
  s.RunFrames(18);
  EXPECT_EQ(group.alpha, 0.f);
  EXPECT_FALSE(display.ActiveSelf());
}

TEST_F(ShippedFeedbacks, AHitFlashesEveryPartOfTheCharacterAndSettles) {
  test::FeedbackScene s;
  s.sharedMaterial->SetColor(Color::Gray);
  s.player.feedback = Ref("Character Hit");
  s.player.Play();
  s.RunFrames(4);  // near the flash's peak: well toward white; the punch in its first swing
  EXPECT_GT(s.renderer.GetMaterial().GetColor().g, 0.8f);
  EXPECT_NE(s.root.GetTransform().LocalScale(), glm::vec3(1.f));
  s.RunFrames(11);
  EXPECT_EQ(s.renderer.GetMaterial().GetColor(), Color::Gray);
  EXPECT_EQ(s.root.GetTransform().LocalScale(), glm::vec3(1.f));
  EXPECT_FALSE(s.player.IsPlaying());
}

TEST_F(ShippedFeedbacks, UiGraphicsFlashAndUiTextsPop) {
  test::FeedbackScene s;
  Object& icon = s.scene.CreateObject("Icon", &s.root.GetTransform());
  auto& image = icon.AddComponent<UiImage>();
  image.SetColor(Color::Blue);
  Object& count = s.scene.CreateObject("Count", &icon.GetTransform());
  auto& text = count.AddComponent<UiText>();
  count.SetActive(false);
  FeedbackEffect flash = test::Effect(FeedbackEffectType::Flash, "Icon", 0.5f);
  flash.color = Color::Red;
  FeedbackEffect pop = test::Effect(FeedbackEffectType::LabelPop, "Icon/Count", 0.5f);
  pop.text = "x3";
  s.Play({flash, pop});
  // After 15 frames the flash must be at full red; 15 more bring back the image's own blue and the
  // inactive state the label had before the pop.
  s.RunFrames(15);
  EXPECT_EQ(image.GetColor(), Color::Red);
  EXPECT_EQ(text.Text(), "x3");
  EXPECT_TRUE(count.ActiveSelf());
  s.RunFrames(15);
  EXPECT_EQ(image.GetColor(), Color::Blue);
  EXPECT_FALSE(count.ActiveSelf());
}

}  // namespace
}  // namespace fl
