#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.hpp"
#include "engine/scene/object.hpp"
#include "engine/services/local_advertising_service.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

constexpr const char* kPlacement = "REVIVE";
constexpr const char* kClaim = "Claim Reward Button";
constexpr const char* kClose = "Close Button";
// The video's length in frames at sixty a second, with any fraction cut off; a length of 3 s would
// give 180.
const int kVideoFrames = static_cast<int>(LocalAdvertisingService::kVideoSeconds * 60.f);

// Every rewarded-video event of the service, in order, as text.
struct Outcomes {
  std::vector<std::string> events;
  void OnRewarded(const AdPlacementInfo& placement) {
    // Gives texts such as "rewarded REVIVE Reward x1", so a wrong placement, reward name or amount
    // fails the comparison too.
    events.push_back("rewarded " + placement.placementName + " " + placement.rewardName + " x" +
                     std::to_string(placement.rewardAmount));
  }
  void OnClosed() { events.emplace_back("closed"); }
  void OnFailedToLoad(const AdErrorInfo& error) {
    events.push_back("failed to load " + std::to_string(error.code));
  }
  void OnFailedToShow(const AdErrorInfo& error) {
    events.push_back("failed to show " + std::to_string(error.code));
  }
};

// A scene with input, time and the UI, and a local advertising service that has finished initialising.
class LocalRewardedVideo : public testing::Test {
 protected:
  LocalRewardedVideo() : input_(scene_) {
    TimeSystems::Attach(scene_);
    UiSystem::Attach(scene_);
    ads_.VideoRewarded.Add(&outcomes_, &Outcomes::OnRewarded);
    ads_.VideoClosed.Add(&outcomes_, &Outcomes::OnClosed);
    ads_.VideoFailedToLoad.Add(&outcomes_, &Outcomes::OnFailedToLoad);
    ads_.VideoFailedToShow.Add(&outcomes_, &Outcomes::OnFailedToShow);
    // With a start-up delay of zero, one frame is enough for the service to finish initialising,
    // which the tests built on this fixture rely on.
    RunFrames(1);
  }
  // The body runs before any member is destroyed, so the scene's objects go while the service and
  // the recorder still exist to receive whatever their removal reports.
  ~LocalRewardedVideo() override { scene_.DestroyAllObjects(); }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene_.RunFrame();
  }
  const std::vector<std::string>& Events() const { return outcomes_.events; }

  // The stand-in's element of that name.
  Object& At(const std::string& name) {
    const Transform* found = ads_.StandIn()->GetTransform().Find(name);
    if (!found) throw std::runtime_error("no stand-in element named " + name);
    return found->GetObject();
  }
  // A press and release on the element's centre, as a player's tap, and the frame that dispatches it.
  void Tap(const std::string& name) {
    const Canvas& canvas = *ads_.StandIn()->GetComponent<Canvas>();
    // The element's rectangle is in canvas units while pointer events use screen positions, so it
    // is converted first. A screen rectangle at x 100 with width 40 is tapped at x 120.
    const Rect rect = canvas.ToScreen(At(name).GetComponent<RectTransform>()->CanvasRect());
    const glm::vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    // Press and release are queued together, so the single frame that follows handles the whole
    // tap.
    input_.State().Queue({InputEvent::Kind::PointerDown, centre.x, centre.y});
    input_.State().Queue({InputEvent::Kind::PointerUp, centre.x, centre.y});
    RunFrames(1);
  }
  bool StandInInScene() const { return scene_.FindObjectOfType<RewardedVideoStandIn>() != nullptr; }

  // Must stay ahead of the input system and the service, which both take the scene when they are
  // constructed.
  Scene scene_;
  InputSystem input_;
  LocalAdvertisingService ads_{scene_, 0.f};
  Outcomes outcomes_;
};

struct ScriptCase {
  const char* name;
  RewardedVideoScript script;
  // What the service reports both before the request and after the answer; false only for the
  // script that fails to load.
  bool available;
  std::vector<std::string> events;
};
void PrintTo(const ScriptCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "afterFrames", c.script.afterFrames, "available", c.available);
}

class ScriptedRewardedVideo : public LocalRewardedVideo, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptedRewardedVideo, AnswersAfterItsFramesWithoutShowingAnything) {
  const ScriptCase& c = GetParam();
  ads_.ScriptRewardedVideos(c.script);
  EXPECT_EQ(ads_.IsRewardedVideoAvailable(), c.available);
  ads_.ShowRewardedVideo(kPlacement);
  EXPECT_FALSE(ads_.IsRewardedVideoAvailable()) << "the loaded video is in use";
  EXPECT_TRUE(Events().empty()) << "never answered inside the call";
  // The scripted number of frames passes in silence and the answer falls in the next one: with 5
  // it comes in the sixth frame, with 0 in the first.
  RunFrames(c.script.afterFrames);
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(StandInInScene());
  RunFrames(1);
  EXPECT_EQ(Events(), c.events);
  EXPECT_EQ(ads_.IsRewardedVideoAvailable(), c.available);
  RunFrames(kVideoFrames);
  EXPECT_EQ(Events(), c.events) << "one answer per video";
}

// A granted video gives two events, the reward before the close, while the other outcomes give one
// each.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ScriptedRewardedVideo,
    testing::Values(
        ScriptCase{
            "Granted", {RewardedVideoOutcome::Rewarded, 5}, true, {"rewarded REVIVE Reward x1", "closed"}},
        ScriptCase{"GrantedAtOnce",
                   {RewardedVideoOutcome::Rewarded, 0},
                   true,
                   {"rewarded REVIVE Reward x1", "closed"}},
        ScriptCase{"Closed", {RewardedVideoOutcome::Closed, 3}, true, {"closed"}},
        ScriptCase{"FailedToLoad", {RewardedVideoOutcome::FailedToLoad, 2}, false, {"failed to load 1"}},
        ScriptCase{"FailedToShow", {RewardedVideoOutcome::FailedToShow, 2}, true, {"failed to show 4"}}),
    test::ByName{});

TEST_F(LocalRewardedVideo, ASecondVideoWhileOneIsUnderWayFailsToShowAndTheFirstEndsAsScripted) {
  ads_.ScriptRewardedVideos(RewardedVideoScript{RewardedVideoOutcome::Closed, 10});
  ads_.ShowRewardedVideo(kPlacement);
  RunFrames(1);
  ads_.ShowRewardedVideo("CHEST");
  EXPECT_TRUE(Events().empty());
  RunFrames(1);
  EXPECT_EQ(Events(), std::vector<std::string>{"failed to show 2"});
  // The first video was scripted with 10 frames, so it answers in its eleventh. By the end of this
  // call 1 + 1 + 10 = 12 have run, and the refused request has not delayed or cancelled it.
  RunFrames(10);
  EXPECT_EQ(Events(), (std::vector<std::string>{"failed to show 2", "closed"}));
}

TEST(LocalRewardedVideoStartUp, AVideoAskedForBeforeTheInitialisationFailsToLoad) {
  Scene scene;
  // The fixture is not used here because it has already finished initialising. This service needs
  // a second, and the one frame run below is far shorter, so the request is refused with its own
  // code.
  LocalAdvertisingService ads(scene, 1.f);
  Outcomes outcomes;
  ads.VideoFailedToLoad.Add(&outcomes, &Outcomes::OnFailedToLoad);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.ShowRewardedVideo(kPlacement);
  scene.RunFrame();
  EXPECT_EQ(outcomes.events, std::vector<std::string>{"failed to load 3"});
}

TEST_F(LocalRewardedVideo, TheStandInNamesThePlacementAndCountsDownInRealTime) {
  ads_.ShowRewardedVideo(kPlacement);
  ASSERT_NE(ads_.StandIn(), nullptr);
  EXPECT_EQ(At("Title").GetComponent<UiText>()->Text(), "Rewarded video");
  EXPECT_EQ(At("Placement").GetComponent<UiText>()->Text(), kPlacement);
  // Kept as a reference to the component, so the later checks read the text as it changes.
  const UiText& countdown = *At("Countdown").GetComponent<UiText>();
  EXPECT_EQ(countdown.Text(), "Reward in 3 s");
  EXPECT_GT(ads_.StandIn()->GetComponent<Canvas>()->sortingOrder, 0) << "over the game's canvases";

  scene_.GetClock().SetTimeScale(0.f);  // a video plays whatever the game's time does
  // Seventy frames are about 1.17 s. Of a three-second video some 1.83 s would remain, which
  // rounds up to the 2 shown.
  RunFrames(70);
  EXPECT_EQ(countdown.Text(), "Reward in 2 s");
  EXPECT_FALSE(At(kClaim).GetComponent<UiButton>()->Interactable());
  // Brings the total to exactly the video's length, the point at which the claim button must
  // become usable.
  RunFrames(kVideoFrames - 70);
  EXPECT_EQ(countdown.Text(), "Reward ready");
  EXPECT_TRUE(At(kClaim).GetComponent<UiButton>()->Interactable());
  EXPECT_TRUE(Events().empty()) << "the player has not chosen yet";
}

TEST_F(LocalRewardedVideo, ClaimingAfterTheCountdownGrantsThenCloses) {
  ads_.ShowRewardedVideo(kPlacement);
  RunFrames(1);
  // This tap lands on a button that is not yet interactable and must leave no trace, neither an
  // event now nor a claim remembered for later.
  Tap(kClaim);
  EXPECT_TRUE(Events().empty()) << "the reward is only claimable once the video has played";
  RunFrames(kVideoFrames);
  Tap(kClaim);
  EXPECT_EQ(Events(), (std::vector<std::string>{"rewarded REVIVE Reward x1", "closed"}));
  EXPECT_EQ(ads_.StandIn(), nullptr);
  EXPECT_FALSE(StandInInScene());
}

TEST_F(LocalRewardedVideo, ClosingEndsTheVideoWithoutTheRewardAndTheNextOneShowsAgain) {
  ads_.ShowRewardedVideo(kPlacement);
  RunFrames(1);
  Tap(kClose);
  EXPECT_EQ(Events(), std::vector<std::string>{"closed"});
  EXPECT_FALSE(StandInInScene());

  // A second request succeeds here because closing has released the first video; while one is
  // under way it would fail to show.
  ads_.ShowRewardedVideo("CHEST");
  ASSERT_NE(ads_.StandIn(), nullptr);
  EXPECT_EQ(At("Placement").GetComponent<UiText>()->Text(), "CHEST");
}

TEST_F(LocalRewardedVideo, TheShadeTakesPressesOutsideThePanel) {
  ads_.ShowRewardedVideo(kPlacement);
  RunFrames(1);
  Tap("Shade");
  EXPECT_TRUE(Events().empty());
  EXPECT_NE(ads_.StandIn(), nullptr);
  const glm::vec2 corner{5.f, 5.f};
  // Five units in from the corner, the shade itself must be the hit, so a press beside the panel
  // does not reach the game's own interface.
  EXPECT_EQ(UiSystem::Find(scene_)->Raycast(corner), At("Shade").GetComponent<Graphic>());
}

TEST_F(LocalRewardedVideo, AStandInRemovedByAnythingButItsButtonsCountsAsClosed) {
  ads_.ShowRewardedVideo(kPlacement);
  RunFrames(1);
  // Destroys the object behind the service's back, as a scene change could. The two frames leave
  // room for the removal and its report, and exactly one close must result, or a game waiting for
  // its answer would never get it.
  scene_.Destroy(ads_.StandIn()->GetObject());
  RunFrames(2);
  EXPECT_EQ(Events(), std::vector<std::string>{"closed"});
}

}  // namespace
}  // namespace fl
