#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "app/options.hpp"
#include "app/paths.hpp"
#include "engine/input/input_event.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/reward_messages.hpp"
#include "game/core/messages/rv_placements.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

// The video's length in frames at 60 per second; the cast drops any fraction of a frame.
const int kVideoFrames = static_cast<int>(LocalAdvertisingService::kVideoSeconds * 60.f);

struct ScriptChoiceCase {
  const char* name;
  std::vector<std::string> args;
  std::optional<RewardedVideoScript> script;
};
void PrintTo(const ScriptChoiceCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "args", c.args);
}

class RewardedVideoScriptChoice : public testing::TestWithParam<ScriptChoiceCase> {};

TEST_P(RewardedVideoScriptChoice, FollowsTheCommandLine) {
  const auto script = RewardedVideoScriptFor(ParseOptions(GetParam().args));
  // Fatal on a mismatch, because the lines below dereference both scripts once the actual one is
  // known to exist.
  ASSERT_EQ(script.has_value(), GetParam().script.has_value());
  if (!script) return;
  EXPECT_EQ(script->outcome, GetParam().script->outcome);
  EXPECT_EQ(script->afterFrames, GetParam().script->afterFrames);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RewardedVideoScriptChoice,
    testing::Values(ScriptChoiceCase{"WindowedShowsTheStandIn", {}, std::nullopt},
                    ScriptChoiceCase{"HeadlessIsGrantedAfterTheVideo",
                                     {"--headless", "--frames", "5"},
                                     RewardedVideoScript{RewardedVideoOutcome::Rewarded, kVideoFrames}},
                    ScriptChoiceCase{"AHeadlessReplayShowsTheStandInToItsRecordedPresses",
                                     {"--headless", "--replay", "run.rec"},
                                     std::nullopt},
                    ScriptChoiceCase{"AdsFailInTheWindow",
                                     {"--ads-fail"},
                                     RewardedVideoScript{RewardedVideoOutcome::FailedToLoad, 0}},
                    ScriptChoiceCase{"AdsFailHeadless",
                                     {"--headless", "--frames", "5", "--ads-fail"},
                                     RewardedVideoScript{RewardedVideoOutcome::FailedToLoad, 0}}),
    test::ByName{});

TEST(RewardedVideoCommandLine, AdsFailIsOffUnlessGivenAndExplained) {
  EXPECT_FALSE(ParseOptions({}).adsFail);
  EXPECT_NE(UsageText().find("--ads-fail"), std::string::npos);
}

// The shipped game booted without a window; its gameplay scene answers rewarded-video requests through the
// session's local advertising service.
class RewardedVideoSession : public testing::Test {
 protected:
  void Boot(const std::vector<std::string>& args) {
    session_.Advertising().ScriptRewardedVideos(RewardedVideoScriptFor(ParseOptions(args)));
    ASSERT_TRUE(session_.RunUntilGameplay(600));
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) session_.GetScene().RunFrame();
  }
  void Request(const std::string& placement) {
    GameMessages::RequestRv request;
    request.Placement = placement;
    request.SuccessCallback = [this](const AdPlacementInfo* info) {
      // The callbacks append text to seen_, so a test can compare which of them fired, in which
      // order and how often, in one go.
      seen_.push_back("success " + (info ? info->placementName : std::string("none")));
    };
    // A null error means that the video was closed without a failure, which is logged as plain
    // \"closed\".
    request.ClosedCallback = [this](const AdErrorInfo* error) {
      seen_.push_back(error ? "closed with " + std::to_string(error->code) : "closed");
    };
    GameLevel::Of(session_.GetScene())->MessagesBus().Publish(request);
  }
  // A player's tap on the stand-in's element of that name.
  void Tap(const std::string& name) {
    RewardedVideoStandIn& standIn = *session_.Advertising().StandIn();
    // Converts the element's canvas rectangle to screen space, because the queued pointer events
    // use screen positions.
    const Rect rect = standIn.GetComponent<Canvas>()->ToScreen(
        standIn.GetTransform().Find(name)->GetObject().GetComponent<RectTransform>()->CanvasRect());
    // With x 100 and width 40, the tap lands at x 120.
    const glm::vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    session_.Input().State().Queue({InputEvent::Kind::PointerDown, centre.x, centre.y});
    session_.Input().State().Queue({InputEvent::Kind::PointerUp, centre.x, centre.y});
    // The queued press and release are both handled in this one frame.
    Frames(1);
  }

  // Declared before session_, which is built with this folder's path and is destroyed before it.
  test::TempDir temp_;
  GameSession session_{ResolveContentDir(std::nullopt), temp_.Path(), std::nullopt};
  std::vector<std::string> seen_;
};

TEST_F(RewardedVideoSession, HeadlessTheVideoIsGrantedOnceItsLengthHasPassed) {
  Boot({"--headless", "--frames", "1"});
  Request(RvPlacements::kRevive);
  // The full length of the video passes with no answer yet; the 60 frames after it leave room for
  // the grant without fixing its exact frame.
  Frames(kVideoFrames);
  EXPECT_TRUE(seen_.empty());
  Frames(60);
  EXPECT_EQ(seen_, std::vector<std::string>{"success REVIVE"});
  EXPECT_EQ(session_.Advertising().StandIn(), nullptr);
}

TEST_F(RewardedVideoSession, WithAdsFailTheVideoFailsToLoad) {
  Boot({"--ads-fail"});
  EXPECT_FALSE(session_.Advertising().IsRewardedVideoAvailable());
  Request(RvPlacements::kBonusLevel);
  Frames(2);
  EXPECT_EQ(seen_,
            std::vector<std::string>{"closed with " + std::to_string(LocalAdvertisingService::kErrorNoFill)});
}

TEST_F(RewardedVideoSession, InTheWindowThePlayerClaimsOrClosesTheStandIn) {
  Boot({});
  Request(RvPlacements::kChest);
  ASSERT_NE(session_.Advertising().StandIn(), nullptr);
  Frames(kVideoFrames);
  Tap("Claim Reward Button");
  EXPECT_EQ(seen_, std::vector<std::string>{"success CHEST"});

  Request(RvPlacements::kUpgrade);
  ASSERT_NE(session_.Advertising().StandIn(), nullptr);
  Tap("Close Button");
  // Gives the close time to be reported. The list also keeps the first request's entry, which
  // shows that it was not answered a second time.
  Frames(30);
  EXPECT_EQ(seen_, (std::vector<std::string>{"success CHEST", "closed"}));
}

}  // namespace
}  // namespace fl::app
