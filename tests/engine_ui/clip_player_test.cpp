#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/clip_player.hpp"
#include "tests/engine_ui/ui_fixture.hpp"

namespace fl::test {
namespace {

struct EventLog {
  std::vector<std::string> names;
  void OnEvent(const std::string& name) { names.push_back(name); }
};

class ClipPlayerTest : public UiFixture {
 protected:
  ClipPlayerTest() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Entrance";
    clip->length = 0.5f;
    clip->tracks.push_back({"", ClipProperty::LocalScale, Curve::Linear(0.f, 0.f, 0.5f, 1.f)});
    clip->tracks.push_back({"Title", ClipProperty::AnchoredPositionY, Curve::Linear(0.f, -100.f, 0.5f, 0.f)});
    clip->events.push_back({0.25f, "Halfway"});
    RectTransform& panel = AddRect("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    title_ = &AddRect("Title", &panel.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {100, 40});
    player_ = &panel.GetObject().AddComponent<ClipPlayer>();
    player_->AddClip(clip);
    player_->onClipEvent.Add(&log_, &EventLog::OnEvent);
  }
  float Scale() const { return player_->GetTransform().LocalScale().x; }
  ClipPlayer* player_;
  RectTransform* title_;
  EventLog log_;
};

TEST_F(ClipPlayerTest, PlaysToTheEndAndHoldsThere) {
  ASSERT_TRUE(player_->Play("Entrance"));
  EXPECT_FLOAT_EQ(Scale(), 0.f);
  RunFrames(15);
  EXPECT_NEAR(Scale(), 0.5f, 1e-4f);
  EXPECT_NEAR(title_->anchoredPosition.y, -50.f, 1e-2f);
  EXPECT_EQ(log_.names, std::vector<std::string>{"Halfway"});
  RunFrames(30);
  EXPECT_FLOAT_EQ(Scale(), 1.f);
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(log_.names.size(), 1u);
}

TEST_F(ClipPlayerTest, RewindAndSpeedRestartTheEntrance) {
  player_->Play();
  RunFrames(40);
  player_->Rewind();
  player_->FindState("Entrance")->speed = 2.f;
  player_->Play("Entrance");
  RunFrames(6);  // 0.1 s at double speed
  EXPECT_NEAR(Scale(), 0.4f, 1e-4f);
}

TEST_F(ClipPlayerTest, SampleAppliesTheCurrentTime) {
  player_->Play();
  player_->FindState("Entrance")->time = 0.5f;
  player_->Sample();
  EXPECT_FLOAT_EQ(Scale(), 1.f);
  EXPECT_FALSE(player_->Play("Missing"));
}

}  // namespace
}  // namespace fl::test
