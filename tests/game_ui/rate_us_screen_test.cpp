/*
 * Checks the popup that asks the player for a rating. The question and the answer travel as the
 * same message type and differ only in their status: Ask publishes REQUESTED, the popup opens, and
 * a click on one of its buttons posts the answer and closes it. The fixture subscribes to that
 * type and records what it hears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/messages/reward_messages.hpp"
#include "game/ui/rate_us_screen.hpp"
#include "tests/game_ui/ui_scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

using Status = GameMessages::ReviewRequest::RequestStatus;

constexpr const char* kRateUs = "Ui Container/Safe Area/Rate Us";

class RateUsTest : public UiScene {
 protected:
  RateUsTest() { Bus().Subscribe<GameMessages::ReviewRequest>(this, &RateUsTest::OnReview); }
  void OnReview(const GameMessages::ReviewRequest& request) { statuses_.push_back(request.Status); }
  void Ask() {
    Bus().Publish(GameMessages::ReviewRequest{Status::REQUESTED});
    // The fixture hears its own question too, so the record is emptied here and afterwards holds
    // just the answers.
    statuses_.clear();
    RunFrames(1);
  }
  std::vector<Status> statuses_;
};

TEST_F(RateUsTest, ThePopupWaitsHiddenUntilTheQuestionComes) {
  EXPECT_FALSE(Shown(kRateUs));
  Ask();
  EXPECT_TRUE(Shown(kRateUs));
}

TEST_F(RateUsTest, EveryQuestionPlaysTheEntranceFromItsStart) {
  Ask();
  RunFrames(30);
  // The scale is copied once the entrance has settled. One frame after the second question the
  // panel has to be smaller than that, which shows that the entrance began again.
  const float settled = At(std::string(kRateUs) + "/Panel").GetTransform().LocalScale().x;
  Ask();
  EXPECT_LT(At(std::string(kRateUs) + "/Panel").GetTransform().LocalScale().x, settled);
}

struct AnswerCase {
  const char* name;
  const char* button;
  Status posted;
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "button", c.button, "posted", c.posted);
}

class RateUsAnswerTest : public RateUsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RateUsAnswerTest, AButtonPostsItsAnswerAndThePopupCloses) {
  Ask();
  RunFrames(30);  // the entrance has settled
  Click(std::string(kRateUs) + "/Panel/" + GetParam().button);
  // Comparing the whole list also rules out an answer posted twice.
  EXPECT_EQ(statuses_, std::vector<Status>{GetParam().posted});
  EXPECT_FALSE(Shown(kRateUs));
  Ask();
  EXPECT_TRUE(Shown(kRateUs)) << "the question can come again";
}

INSTANTIATE_TEST_SUITE_P(Answers, RateUsAnswerTest,
                         ::testing::Values(AnswerCase{"rate", "Rate Button", Status::ACCEPTED},
                                           AnswerCase{"decline", "Decline Button", Status::DECLINED}),
                         ByName{});

TEST_F(RateUsTest, ThePopupCoversTheMenuBeneathIt) {
  Ask();
  RunFrames(30);
  const glm::vec2 play = ScreenCentre("Ui Container/Safe Area/Main Menu/Play Button");
  // The raycast finds the topmost graphic over the play button. It has to belong to the popup, so
  // it is looked up through its parents, as any graphic within the popup will do.
  const Graphic* hit = ui_->Raycast(play);
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit->GetObject().GetComponentInParent<RateUsScreen>(), nullptr);
  Click("Ui Container/Safe Area/Main Menu/Play Button");
  // The click goes to the play button's position but must end at the popup, so no level start is
  // requested.
  EXPECT_TRUE(posted_.startRequests.empty());
}

}  // namespace
}  // namespace fl::test
