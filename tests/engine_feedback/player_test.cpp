/*
 * Exercises how a feedback player starts, restarts, stops and copes with targets that are missing
 * or destroyed. Each test builds its own scene, plays one or more effects, runs a number of frames
 * and compares the targets with their rest values. Comparisons after an effect has ended are
 * mostly exact, because the rest value must be put back as it was, not merely approached. The
 * tests on errors and warnings start capturing the log before the call that should write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "feedback_scene.hpp"
#include "tests/support/captured_log.hpp"

namespace fl {
namespace {

using test::Effect;
using test::FeedbackScene;

// A single swing over 30 frames, so the scale peaks at 1.5 on frame 15 and is back at 1 on frame
// 30.
FeedbackEffect BodyPunch() {
  FeedbackEffect effect = Effect(FeedbackEffectType::ScalePunch, "Body", 0.5f);
  effect.punch = glm::vec3(0.5f);
  effect.vibrato = 1;
  return effect;
}

// A different strength on each axis lets a test tell whether the axes are bounded separately.
FeedbackEffect BodyShake() {
  FeedbackEffect effect = Effect(FeedbackEffectType::Shake, "Body", 0.5f);
  effect.strength = {0.3f, 0.2f, 0.1f};
  effect.vibrato = 20;
  return effect;
}

// The restart comes at frame 10, when the body is already scaled up. If the second run took that
// scale as its rest value, the peak would be above 1.5 and the end above 1.
TEST(FeedbackPlayer, PlayingAgainMidwayStartsOverFromTheRestValues) {
  FeedbackScene s;
  s.Play({BodyPunch(), BodyShake()});
  s.RunFrames(10);
  ASSERT_NE(s.body.GetTransform().LocalScale(), glm::vec3(1.f));
  s.player.Play();
  s.RunFrames(15);  // the new punch's peak: rest plus the punch, nothing of the first one left
  EXPECT_NEAR(s.body.GetTransform().LocalScale().x, 1.5f, 1e-5f);
  s.RunFrames(15);
  EXPECT_EQ(s.body.GetTransform().LocalScale(), glm::vec3(1.f));
  EXPECT_EQ(s.body.GetTransform().LocalPosition(), glm::vec3(0.f));
  EXPECT_FALSE(s.player.IsPlaying());
}

// Each round runs 3 to 9 of the 30 frames, so each new play interrupts the one before at a varying
// point. An error in the rest value would add up over the 20 rounds.
TEST(FeedbackPlayer, ManyRestartsNeverCreep) {
  FeedbackScene s;
  for (int i = 0; i < 20; ++i) {
    s.Play({BodyPunch(), BodyShake()});
    s.RunFrames(3 + i % 7);
  }
  // Enough for the last play to finish, whatever frame its round stopped at.
  s.RunFrames(30);
  EXPECT_EQ(s.body.GetTransform().LocalScale(), glm::vec3(1.f));
  EXPECT_EQ(s.body.GetTransform().LocalPosition(), glm::vec3(0.f));
}

// The body rests away from the origin, which shows that the shake is added to its position and
// that the end restores that position rather than zero.
TEST(FeedbackPlayer, AShakeStaysWithinItsStrengthAndEndsAtRest) {
  FeedbackScene s;
  // The shake draws on the global generator, so a fixed seed makes the run repeatable.
  GlobalRandom().Seed(7);
  s.body.GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
  s.Play({BodyShake()});
  bool moved = false;
  // Stops at frame 29, the last one before the shake ends; the single frame after the loop is the
  // 30th and must land exactly on the rest position.
  for (int frame = 1; frame < 30; ++frame) {
    s.RunFrames(1);
    const glm::vec3 offset = s.body.GetTransform().LocalPosition() - glm::vec3(1.f, 2.f, 3.f);
    EXPECT_LE(std::abs(offset.x), 0.3f + 1e-5f) << frame;
    EXPECT_LE(std::abs(offset.y), 0.2f + 1e-5f) << frame;
    EXPECT_LE(std::abs(offset.z), 0.1f + 1e-5f) << frame;
    moved = moved || offset != glm::vec3(0.f);
  }
  EXPECT_TRUE(moved);
  s.RunFrames(1);
  EXPECT_EQ(s.body.GetTransform().LocalPosition(), glm::vec3(1.f, 2.f, 3.f));
}

// Punch, shake, flash and pop are passing effects: stopping restores what they changed and hides
// the label. A fade is lasting, so the alpha stays where it got to: after 6 of 60 frames, linear
// from 1 to 0, that is 0.9.
TEST(FeedbackPlayer, StopPutsPassingEffectsBackAtRestAndLeavesLastingOnesWhereTheyGot) {
  FeedbackScene s;
  FeedbackEffect flash = Effect(FeedbackEffectType::Flash, "Body", 1.f);
  flash.color = Color::Red;
  FeedbackEffect fade = Effect(FeedbackEffectType::Fade, "Panel", 1.f);
  fade.alpha = 0.f;
  fade.ease = EaseType::Linear;
  FeedbackEffect pop = Effect(FeedbackEffectType::LabelPop, "Panel/Label", 1.f);
  pop.scale = 2.f;
  s.Play({BodyPunch(), BodyShake(), flash, fade, pop});
  s.RunFrames(6);
  ASSERT_TRUE(s.player.IsPlaying());
  s.player.Stop();
  EXPECT_FALSE(s.player.IsPlaying());
  EXPECT_EQ(s.body.GetTransform().LocalScale(), glm::vec3(1.f));
  EXPECT_EQ(s.body.GetTransform().LocalPosition(), glm::vec3(0.f));
  EXPECT_EQ(s.renderer.GetMaterial().GetColor(), Color::White);
  EXPECT_NEAR(s.group.alpha, 0.9f, 1e-5f);
  EXPECT_FALSE(s.labelObject.ActiveSelf());
  EXPECT_EQ(s.labelObject.GetTransform().LocalScale(), glm::vec3(1.f));
  s.RunFrames(60);  // nothing of it runs on
  EXPECT_NEAR(s.group.alpha, 0.9f, 1e-5f);
  EXPECT_EQ(s.body.GetTransform().LocalScale(), glm::vec3(1.f));
}

// The delay is 30 frames and the stop comes after 10, so the pop has written neither its text nor
// its scale. The player still counts as playing while an effect waits.
TEST(FeedbackPlayer, StopDuringADelayLeavesTheTargetUntouched) {
  FeedbackScene s;
  s.labelObject.SetActive(true);  // shown by design: a pop that never began must not hide it
  FeedbackEffect pop = Effect(FeedbackEffectType::LabelPop, "Panel/Label", 0.5f, 0.5f);
  pop.text = "late";
  s.Play({pop});
  s.RunFrames(10);
  EXPECT_TRUE(s.player.IsPlaying());
  s.player.Stop();
  // Covers the 30 frames of delay and the 30 of the pop, so an effect that survived the stop would
  // show up.
  s.RunFrames(60);
  EXPECT_EQ(s.label.Text(), "0");
  EXPECT_TRUE(s.labelObject.ActiveSelf());
}

TEST(FeedbackPlayer, AFlashTintsTheRenderersOwnMaterialOnly) {
  FeedbackScene s;
  FeedbackEffect flash = Effect(FeedbackEffectType::Flash, "Body", 1.f);
  flash.color = Color::Black;
  s.Play({flash});
  // Halfway through the 60 frames the flash is at its peak, where the color is fully black.
  s.RunFrames(30);
  EXPECT_EQ(s.renderer.GetMaterial().GetColor(), Color::Black);
  EXPECT_EQ(s.sharedMaterial->GetColor(), Color::White);
  EXPECT_TRUE(s.renderer.OwnsMaterial(0));
}

// The body goes while two effects are running on it, and the fade on the panel has to carry on by
// itself.
TEST(FeedbackPlayer, ADestroyedTargetEndsItsEffectsQuietlyAndTheOthersRunOn) {
  FeedbackScene s;
  FeedbackEffect fade = Effect(FeedbackEffectType::Fade, "Panel", 0.5f);
  fade.alpha = 0.f;
  s.Play({BodyPunch(), BodyShake(), fade});
  s.RunFrames(5);
  s.scene.Destroy(s.body);
  s.RunFrames(1);
  EXPECT_TRUE(s.player.IsPlaying());
  test::CapturedLog log;
  s.player.Play();  // the body is gone: its effects are skipped, the fade starts over
  // One warning each for the punch and the shake. The log is captured only from just before the
  // replay.
  EXPECT_EQ(log.At(log::Level::Warning).size(), 2u);
  s.RunFrames(30);
  EXPECT_EQ(s.group.alpha, 0.f);
  EXPECT_FALSE(s.player.IsPlaying());
  // Nothing is playing by now, so this also runs a stop after the end, with one target already
  // destroyed.
  s.player.Stop();
}

// Two different reasons to skip: effects[0] names an object that doesn't exist, while effects[2]
// finds the body, which has no canvas group. The fade between them gets no warning and must still
// reach 0.
TEST(FeedbackPlayer, AMissingTargetIsNamedInAWarningAndTheRestPlays) {
  FeedbackScene s;
  test::CapturedLog log;
  FeedbackEffect fade = Effect(FeedbackEffectType::Fade, "Panel", 0.5f);
  fade.alpha = 0.f;
  s.Play({Effect(FeedbackEffectType::Flash, "Body/Missing", 0.5f), fade,
          Effect(FeedbackEffectType::Fade, "Body", 0.5f)});
  EXPECT_EQ(
      log.At(log::Level::Warning),
      (std::vector<std::string>{
          "FeedbackPlayer on \"Player\": feedback \"Test Feedback\" effects[0] (flash) skipped: "
          "\"Body/Missing\" is not below it",
          "FeedbackPlayer on \"Player\": feedback \"Test Feedback\" effects[2] (fade) skipped: \"Body\" "
          "has no canvas group to fade"}));
  s.RunFrames(30);
  EXPECT_EQ(s.group.alpha, 0.f);
}

// The name passed to Play is that of the asset reference. With a duration of 0 each fade jumps to
// its end value, so a single frame is enough to see it.
TEST(FeedbackPlayer, PlaysFeedbacksByName) {
  FeedbackScene s;
  FeedbackAsset show;
  FeedbackEffect fadeIn = Effect(FeedbackEffectType::Fade, "Panel", 0.f);
  fadeIn.alpha = 1.f;
  show.effects = {fadeIn};
  FeedbackAsset hide;
  FeedbackEffect fadeOut = fadeIn;
  fadeOut.alpha = 0.f;
  hide.effects = {fadeOut};
  s.player.feedbacks = {assets::AssetRef<FeedbackAsset>("Show", &show),
                        assets::AssetRef<FeedbackAsset>("Hide", &hide)};
  EXPECT_TRUE(s.player.Play("Hide"));
  s.RunFrames(1);
  EXPECT_EQ(s.group.alpha, 0.f);
  EXPECT_TRUE(s.player.Play("Show"));
  s.RunFrames(1);
  EXPECT_EQ(s.group.alpha, 1.f);

  test::CapturedLog log;
  EXPECT_FALSE(s.player.Play("Wobble"));
  EXPECT_EQ(log.At(log::Level::Error),
            std::vector<std::string>{"FeedbackPlayer on \"Player\" has no feedback \"Wobble\""});
}

TEST(FeedbackPlayer, WithoutAnyFeedbackPlayLogsAnError) {
  FeedbackScene s;
  s.player.feedback = {};
  test::CapturedLog log;
  s.player.Play();
  EXPECT_EQ(log.At(log::Level::Error),
            std::vector<std::string>{"FeedbackPlayer on \"Player\" has no feedback to play"});
}

// Frame 15 is the peak of the punch. With a time scale of 0 the game-time run hasn't moved from 1,
// while the real-time one reaches 1.5.
TEST(FeedbackPlayer, GameTimeFeedbacksPauseWithTheGameAndRealTimeOnesPlayOn) {
  for (const bool realTime : {false, true}) {
    FeedbackScene s;
    s.scene.GetClock().SetTimeScale(0.f);
    s.Play({BodyPunch()}, realTime);
    s.RunFrames(15);
    EXPECT_NEAR(s.body.GetTransform().LocalScale().x, realTime ? 1.5f : 1.f, 1e-5f) << realTime;
  }
}

// Without looping, a cycle of 0.2 s is 12 frames, so the system has stopped by itself before frame
// 20. The second play must set it going again although it has run to its end.
TEST(FeedbackPlayer, ParticlesThatFinishedTheirCycleStartANewOne) {
  FeedbackScene s;
  s.sparks.settings.looping = false;
  s.sparks.settings.duration = 0.2f;
  s.Play({Effect(FeedbackEffectType::Particles, "Body/Sparks", 0.f)});
  s.RunFrames(20);
  EXPECT_FALSE(s.sparks.IsEmitting());
  s.player.Play();
  s.RunFrames(1);
  EXPECT_TRUE(s.sparks.IsEmitting());
}

}  // namespace
}  // namespace fl
