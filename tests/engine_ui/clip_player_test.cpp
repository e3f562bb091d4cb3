/*
 * Plays animation clips on objects built in code and checks the values, events and lengths that
 * come out. Each fixture assembles a clip from tracks and timed events, gives it to a player and
 * records the player's events in a log. The tests then play it, run frames of a sixtieth of a
 * second and compare the animated values with the straight lines of the curves. The first fixture
 * animates interface rectangles once through; the second loops over a small tree of plain objects
 * and also has an event call a method by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/clip_player.hpp"
#include "tests/engine_ui/ui_fixture.hpp"

namespace fl::test {
namespace {

// Keeps the event names in the order they arrive, so a test can tell a missing event from a
// repeated one.
struct EventLog {
  std::vector<std::string> names;
  void OnEvent(const std::string& name) { names.push_back(name); }
};

// Half a second of entrance: the panel grows from 0 to 1 while its title rises from -100 to 0,
// with one event at the middle. The lines are straight, so a value at any time is a simple share
// of the way.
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
  // Play shows the first pose itself; no frame has run yet, and the scale is already 0.
  EXPECT_FLOAT_EQ(Scale(), 0.f);
  // 0.25 s is half of the clip: scale 0.5 and title at -50. The event sits at exactly this time
  // and must have fired by now.
  RunFrames(15);
  EXPECT_NEAR(Scale(), 0.5f, 1e-4f);
  EXPECT_NEAR(title_->anchoredPosition.y, -50.f, 1e-2f);
  EXPECT_EQ(log_.names, std::vector<std::string>{"Halfway"});
  // 45 frames are 0.75 s, past the end of the clip. The last pose stays, the player stops, and the
  // event is not sent a second time.
  RunFrames(30);
  EXPECT_FLOAT_EQ(Scale(), 1.f);
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(log_.names.size(), 1u);
}

TEST_F(ClipPlayerTest, RewindAndSpeedRestartTheEntrance) {
  player_->Play();
  RunFrames(40);
  player_->Rewind();
  // The speed belongs to the player's state for the clip, so the shared clip itself is not
  // changed.
  player_->FindState("Entrance")->speed = 2.f;
  player_->Play("Entrance");
  RunFrames(6);  // 0.1 s at double speed
  // 0.1 s at double speed is 0.2 s of the clip, and 0.2 / 0.5 = 0.4.
  EXPECT_NEAR(Scale(), 0.4f, 1e-4f);
}

// Setting the time alone does not have to move anything; Sample applies the pose for it without a
// frame being run. An unknown clip name makes Play return false.
TEST_F(ClipPlayerTest, SampleAppliesTheCurrentTime) {
  player_->Play();
  player_->FindState("Entrance")->time = 0.5f;
  player_->Sample();
  EXPECT_FLOAT_EQ(Scale(), 1.f);
  EXPECT_FALSE(player_->Play("Missing"));
}

// Without a name, ClipLength and Play refer to the default clip. That is the first one added until
// SetClip puts another in its place, and an unknown name has length 0.
TEST_F(ClipPlayerTest, TheLengthAndTheDefaultClipAreThePlayersToAnswer) {
  EXPECT_FLOAT_EQ(player_->ClipLength(), 0.5f);
  EXPECT_FLOAT_EQ(player_->ClipLength("Entrance"), 0.5f);
  EXPECT_EQ(player_->ClipLength("Missing"), 0.f);

  auto reset = std::make_shared<AnimationClip>();
  reset->name = "Reset";
  reset->length = 0.2f;
  reset->tracks.push_back({"", ClipProperty::LocalScale, Curve::Constant(0.f, 0.2f, 0.3f)});
  player_->SetClip(reset);
  EXPECT_FLOAT_EQ(player_->ClipLength(), 0.2f);
  ASSERT_TRUE(player_->Play());
  EXPECT_FLOAT_EQ(Scale(), 0.3f) << "playing shows the clip's pose at once";
  player_->SetClip(reset);
  EXPECT_EQ(player_->States().size(), 2u) << "a clip the player has is not added again";
}

// A component on the animated object that answers a clip event by name.
class Latch : public Component {
 public:
  void Click() { ++clicks; }
  int clicks = 0;
};

// A chest with a lid and a glow below it, so that the second track has to follow a path of two
// names. The player and the latch sit on the same object, where the clip's event finds its method.
class ClipPlayerTracks : public UiFixture {
 protected:
  ClipPlayerTracks() {
    // Ties the event's text to a member function. The clip carries only the name "Click", so the
    // player depends on this registration to reach the method.
    RegisterInvokable<Latch>("Click", &Latch::Click);
    Object& chest = scene_.CreateObject("Chest");
    Object& lid = scene_.CreateObject("Lid", &chest.GetTransform());
    lid_ = &lid.GetTransform();
    Object& glow = scene_.CreateObject("Glow", &lid.GetTransform());
    glow_ = &glow.AddComponent<CanvasGroup>();
    latch_ = &chest.AddComponent<Latch>();
    player_ = &chest.AddComponent<ClipPlayer>();
    player_->onClipEvent.Add(&log_, &EventLog::OnEvent);

    auto open = std::make_shared<AnimationClip>();
    open->name = "Open";
    open->length = 1.f;
    open->loop = true;
    open->tracks.push_back({"Lid", ClipProperty::LocalEulerX, Curve::Linear(0.f, 0.f, 1.f, -120.f)});
    open->tracks.push_back({"Lid/Glow", ClipProperty::GroupAlpha, Curve::Linear(0.f, 0.f, 1.f, 1.f)});
    open->events.push_back({0.5f, "Click"});
    player_->AddClip(open);
  }
  Transform* lid_;
  CanvasGroup* glow_;
  Latch* latch_;
  ClipPlayer* player_;
  EventLog log_;
};

TEST_F(ClipPlayerTracks, PlaysTransformAndUiTracksAndCallsEventsByName) {
  ASSERT_TRUE(player_->Play("Open"));
  RunFrames(45);  // 0.75 s
  EXPECT_NEAR(math::Angle(lid_->LocalRotation(), math::FromEuler({-90.f, 0.f, 0.f})), 0.f, 0.2f);
  EXPECT_NEAR(glow_->alpha, 0.75f, 1e-3f);
  EXPECT_EQ(latch_->clicks, 1);
  EXPECT_EQ(log_.names, std::vector<std::string>{"Click"});
  RunFrames(15);  // to 1 s: the lid passes 90° and the loop wraps
  RunFrames(42);  // 0.7 s into the second loop
  EXPECT_NEAR(math::Angle(lid_->LocalRotation(), math::FromEuler({-84.f, 0.f, 0.f})), 0.f, 0.2f);
  EXPECT_EQ(latch_->clicks, 2) << "once per loop";
  EXPECT_EQ(log_.names.size(), 2u);
  EXPECT_TRUE(player_->IsPlaying());
}

}  // namespace
}  // namespace fl::test
