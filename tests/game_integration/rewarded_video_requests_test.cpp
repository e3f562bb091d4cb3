/*
 * Checks the path of a rewarded video request from the level's bus through the Integration to the
 * advertising service and back to the poster's callbacks. A request becomes pending and shows a
 * video; the test then plays the network's part by sending a reward, a close or a failure. A
 * reward answers at once and clears the request, a failure answers at once and leaves it pending,
 * and a close answers after a delay that a reward can cancel. Callbacks may post a new request
 * while they run, so the order of clearing and calling matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/scripted_services.hpp"
#include "engine/time/time_systems.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/rv_placements.hpp"
#include "game/integration/integration.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

namespace GM = GameMessages;

// 0.3 s of real time.
constexpr int kClosedDelayFrames = 18;
// It names REVIVE whatever was requested. Success callbacks receive this info from the network, so
// tests that request another placement still expect "success REVIVE".
const AdPlacementInfo kGranted{RvPlacements::kRevive, "Reward", 1};
const AdErrorInfo kNoFill{1, "No video could be loaded"};

// What a poster's callbacks saw, in order: "success REVIVE", "success none", "closed", "closed with 1".
struct Calls {
  std::vector<std::string> seen;
};

// A gameplay-like scene: time, a level bus, an advertising service the test drives, and the Integration.
class RewardedVideoRequests : public testing::Test {
 protected:
  RewardedVideoRequests() {
    TimeSystems::Attach(scene_);
    scene_.Systems().Bind<AdvertisingService>(ads_);
    // The level has to come before the Integration, which throws on being added to a scene without
    // one.
    scene_.CreateObject("Level").AddComponent<GameLevel>();
    integration_ = &scene_.CreateObject("Integration").AddComponent<Integration>();
    // Real time only: the flow must not follow the game's time scale.
    scene_.GetClock().SetTimeScale(0.f);
    RunFrames(1);
  }
  // Objects are destroyed here while the advertising service still exists, as the body runs before
  // any member goes.
  ~RewardedVideoRequests() override { scene_.DestroyAllObjects(); }

  MessageBus& Bus() { return GameLevel::Of(scene_)->MessagesBus(); }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene_.RunFrame();
  }
  // A request whose callbacks write into `calls`.
  static GM::RequestRv Request(const std::string& placement, Calls& calls) {
    // Both lambdas keep a reference to the record, so it has to live as long as a late callback
    // might still run.
    GM::RequestRv request;
    request.Placement = placement;
    // The info is a pointer and may be null, which is recorded as "none".
    request.SuccessCallback = [&calls](const AdPlacementInfo* info) {
      calls.seen.push_back("success " + (info ? info->placementName : std::string("none")));
    };
    request.ClosedCallback = [&calls](const AdErrorInfo* error) {
      calls.seen.push_back(error ? "closed with " + std::to_string(error->code) : "closed");
    };
    return request;
  }
  void Post(const std::string& placement, Calls& calls) { Bus().Publish(Request(placement, calls)); }

  Scene scene_;
  ScriptedAdvertisingService ads_;
  Integration* integration_ = nullptr;
  Calls calls_;
};

TEST_F(RewardedVideoRequests, ARequestShowsAVideoForItsPlacementAndBecomesPending) {
  Post(RvPlacements::kRevive, calls_);
  EXPECT_EQ(ads_.shownPlacements, std::vector<std::string>{RvPlacements::kRevive});
  ASSERT_TRUE(integration_->PendingRvRequest());
  EXPECT_EQ(integration_->PendingRvRequest()->Placement, RvPlacements::kRevive);
  // Showing the video is no outcome yet, so neither callback may have run.
  EXPECT_TRUE(calls_.seen.empty());
}

TEST_F(RewardedVideoRequests, ARewardCallsTheSuccessCallbackOnceWithThePlacementAndClearsTheRequest) {
  Post(RvPlacements::kRevive, calls_);
  ads_.Reward(kGranted);
  EXPECT_EQ(calls_.seen, std::vector<std::string>{"success REVIVE"});
  EXPECT_FALSE(integration_->PendingRvRequest());
  // A reward also restarts the pause before the next interstitial. No frame has run since, so the
  // timer still holds its full value.
  EXPECT_FLOAT_EQ(integration_->InterstitialTimer(), Integration::kInterstitialPauseAfterRv);

  // The network's close after the reward, and a stray second reward, reach no one.
  ads_.Close();
  ads_.Reward(kGranted);
  // Twice the closed delay, long enough for a wrongly scheduled callback to show up.
  RunFrames(2 * kClosedDelayFrames);
  EXPECT_EQ(calls_.seen, std::vector<std::string>{"success REVIVE"});
}

TEST_F(RewardedVideoRequests, ACloseCallsTheClosedCallbackAfterItsDelayOfRealTimeAndKeepsTheRequest) {
  Post(RvPlacements::kChest, calls_);
  ads_.Close();
  // 17 frames are about 0.283 s, just short of the delay. Two more make about 0.317 s, so the test
  // does not depend on which side of 0.3 s frame 18 falls through rounding.
  RunFrames(kClosedDelayFrames - 1);
  EXPECT_TRUE(calls_.seen.empty());
  RunFrames(2);
  EXPECT_EQ(calls_.seen, std::vector<std::string>{"closed"});
  // Keeping the request is what allows a reward that arrives after the close to find its success
  // callback.
  EXPECT_TRUE(integration_->PendingRvRequest()) << "a close leaves the request pending";
}

struct LateRewardCase {
  const char* name;
  // At 60 frames per second, 12 frames are 0.2 s and inside the delay, while 30 are 0.5 s and past
  // it.
  int framesAfterClose;
  std::vector<std::string> seen;
};
void PrintTo(const LateRewardCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "framesAfterClose", c.framesAfterClose);
}

class LateReward : public RewardedVideoRequests, public testing::WithParamInterface<LateRewardCase> {};

// Networks may report the close before the reward. Inside the delay the poster hears of success
// alone; past it "closed" has already been delivered, and the success follows as a second call.
TEST_P(LateReward, WithinTheDelayCancelsTheClosedCallbackAndLaterComesOnTopOfIt) {
  Post(RvPlacements::kRevive, calls_);
  ads_.Close();
  RunFrames(GetParam().framesAfterClose);
  ads_.Reward(kGranted);
  RunFrames(2 * kClosedDelayFrames);
  EXPECT_EQ(calls_.seen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Delays, LateReward,
                         testing::Values(LateRewardCase{"AtOnce", 0, {"success REVIVE"}},
                                         LateRewardCase{"After0Point2s", 12, {"success REVIVE"}},
                                         LateRewardCase{"After0Point5s", 30, {"closed", "success REVIVE"}}),
                         test::ByName{});

struct FailureCase {
  const char* name;
  bool toLoad;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "toLoad", c.toLoad);
}

class VideoFailure : public RewardedVideoRequests, public testing::WithParamInterface<FailureCase> {
 protected:
  // Failing to load and failing to show are separate events of the service but must have the same
  // effect, so each test runs with both.
  void Fail(const AdErrorInfo& error) { GetParam().toLoad ? ads_.FailToLoad(error) : ads_.FailToShow(error); }
};

TEST_P(VideoFailure, CallsTheClosedCallbackWithTheErrorAtOnce) {
  Post(RvPlacements::kBonusLevel, calls_);
  Fail(kNoFill);
  EXPECT_EQ(calls_.seen, std::vector<std::string>{"closed with 1"});
  // The extra frames show that a failure does not also start the delayed close, which would call
  // the poster twice.
  RunFrames(2 * kClosedDelayFrames);
  EXPECT_EQ(calls_.seen, std::vector<std::string>{"closed with 1"});
  EXPECT_TRUE(integration_->PendingRvRequest()) << "a failure leaves the request pending";
}

TEST_P(VideoFailure, ACallbackThatAsksForTheNextVideoLeavesThatOnePending) {
  Calls retried;
  GM::RequestRv request = Request(RvPlacements::kBonusLevel, calls_);
  // The callback posts while the failure is still being handled. The Integration must not touch
  // the pending request after calling it, or the new CHEST request would be lost.
  request.ClosedCallback = [&](const AdErrorInfo*) {
    Post(RvPlacements::kChest, retried);
  };
  Bus().Publish(request);
  Fail(kNoFill);
  ASSERT_TRUE(integration_->PendingRvRequest());
  EXPECT_EQ(integration_->PendingRvRequest()->Placement, RvPlacements::kChest);
  ads_.Reward(kGranted);
  // The reward reaches the callbacks of the second request, so the first one has been replaced
  // completely.
  EXPECT_EQ(retried.seen, std::vector<std::string>{"success REVIVE"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, VideoFailure,
                         testing::Values(FailureCase{"FailedToLoad", true},
                                         FailureCase{"FailedToShow", false}),
                         test::ByName{});

TEST_F(RewardedVideoRequests, ANewerRequestReplacesThePendingOne) {
  Calls older;
  Post(RvPlacements::kRevive, older);
  Post(RvPlacements::kUpgrade, calls_);
  EXPECT_EQ(ads_.shownPlacements, (std::vector<std::string>{RvPlacements::kRevive, RvPlacements::kUpgrade}));
  ads_.Reward(kGranted);
  // The older poster is told nothing, neither success nor closed, once its request has been
  // replaced.
  EXPECT_TRUE(older.seen.empty());
  EXPECT_EQ(calls_.seen, std::vector<std::string>{"success REVIVE"});
}

TEST_F(RewardedVideoRequests, ASuccessCallbackThatAsksForTheNextVideoLeavesThatOnePending) {
  GM::RequestRv request = Request(RvPlacements::kRevive, calls_);
  // A success clears the request, and that has to happen before this callback runs. Clearing
  // afterwards would wipe out the CHEST request posted from inside it.
  request.SuccessCallback = [&](const AdPlacementInfo*) {
    Post(RvPlacements::kChest, calls_);
  };
  Bus().Publish(request);
  ads_.Reward(kGranted);
  ASSERT_TRUE(integration_->PendingRvRequest());
  EXPECT_EQ(integration_->PendingRvRequest()->Placement, RvPlacements::kChest);
}

TEST_F(RewardedVideoRequests, OutcomesWhileNothingIsPendingAreIgnored) {
  ads_.Reward(kGranted);
  ads_.Close();
  ads_.FailToLoad(kNoFill);
  ads_.FailToShow(kNoFill);
  // Enough time for a delayed close to run out, had one been started. The request posted
  // afterwards must not inherit any of the earlier outcomes.
  RunFrames(2 * kClosedDelayFrames);
  EXPECT_FALSE(integration_->PendingRvRequest());
  Post(RvPlacements::kRevive, calls_);
  EXPECT_TRUE(calls_.seen.empty());
}

TEST_F(RewardedVideoRequests, ARequestWithoutCallbacksIsAnsweredQuietly) {
  // The two empty braces leave both callbacks unset. Every outcome is then sent in turn, and the
  // request stays pending through failure and close until the reward clears it.
  Bus().Publish(GM::RequestRv{{}, {}, RvPlacements::kOfflineEarnings});
  ads_.FailToShow(kNoFill);
  ads_.Close();
  RunFrames(2 * kClosedDelayFrames);
  ads_.Reward(kGranted);
  EXPECT_FALSE(integration_->PendingRvRequest());
}

TEST_F(RewardedVideoRequests, TheInterstitialTimerCountsDownGameTime) {
  Post(RvPlacements::kRevive, calls_);
  ads_.Reward(kGranted);
  // The fixture stops game time, so it has to run again for this timer, unlike the closed delay,
  // which follows real time. Sixty frames take one second off.
  scene_.GetClock().SetTimeScale(1.f);
  RunFrames(60);
  EXPECT_NEAR(integration_->InterstitialTimer(), Integration::kInterstitialPauseAfterRv - 1.f, 1e-3f);
}

// Every line logged while a request is answered.
class RewardedVideoLog : public RewardedVideoRequests {
 protected:
  // The base constructor has already run, so whatever was logged while building the scene is not
  // among the lines.
  RewardedVideoLog() {
    log::SetDebugEnabled(true);
    previous_ = log::SetSink([this](log::Level level, std::string_view text) {
      lines_.push_back(std::string(log::LevelPrefix(level)) + std::string(text));
    });
  }
  ~RewardedVideoLog() override {
    // This runs before lines_ is destroyed and before the base destructor empties the scene, so
    // nothing logged later can reach the sink, which holds a pointer to this object.
    log::SetSink(previous_);
    log::SetDebugEnabled(debugWas_);
  }
  // Two requests receive three answers: the first is closed and then rewarded, the second fails to
  // load. No frame runs, so the delayed closed callback plays no part.
  void AnswerThreeRequests() {
    Post(RvPlacements::kRevive, calls_);
    ads_.Close();
    ads_.Reward(kGranted);
    Post(RvPlacements::kChest, calls_);
    ads_.FailToLoad(kNoFill);
  }

  // Initialised before the constructor body switches debug logging on, so it holds the setting to
  // restore.
  bool debugWas_ = log::DebugEnabled();
  log::Sink previous_;
  std::vector<std::string> lines_;
};

TEST_F(RewardedVideoLog, SaysWhatHappensToEachRequestInDebugBuilds) {
  AnswerThreeRequests();
  const std::string debug(log::LevelPrefix(log::Level::Debug));
  const std::string error(log::LevelPrefix(log::Level::Error));
  // The failure is logged as an error and the other four lines as debug, which is why the prefixes
  // differ.
  EXPECT_EQ(lines_, (std::vector<std::string>{
                        debug + "Process RV request for REVIVE", debug + "RV closed.",
                        debug + "RV rewarded. Placement: REVIVE", debug + "Process RV request for CHEST",
                        error + "RV failed. Error: No video could be loaded (code 1)"}));
}

TEST_F(RewardedVideoLog, IsQuietWithoutItsLoggingFlagOrOutsideDebugBuilds) {
  integration_->enableLogging = false;
  AnswerThreeRequests();
  EXPECT_TRUE(lines_.empty());
  // The flag is set again so that the second half tests the debug switch by itself. That switch
  // silences the error line too.
  integration_->enableLogging = true;
  log::SetDebugEnabled(false);
  AnswerThreeRequests();
  EXPECT_TRUE(lines_.empty());
}

// The shared fixture would add a level, so this test builds its own scene without one.
TEST(IntegrationWithoutALevel, SaysWhatItNeeds) {
  Scene scene;
  TimeSystems::Attach(scene);
  ScriptedAdvertisingService ads;
  scene.Systems().Bind<AdvertisingService>(ads);
  Object& object = scene.CreateObject("Integration");
  try {
    object.AddComponent<Integration>();
    // Reached if AddComponent returns normally, since a throw skips it. Without this line the test
    // would pass when no exception came.
    ADD_FAILURE() << "an Integration woke without a level";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Integration needs a GameLevel in its scene");
  }
  // ads is declared after scene and so is destroyed before it. Emptying the scene here removes the
  // objects while the service still exists.
  scene.DestroyAllObjects();
}

}  // namespace
}  // namespace fl
