/*
 * Checks that a hit plays feedback and spawns sparks on the side that was struck, at the point of
 * the hit, unless its tag is on the ignore list. Both fighters carry a DamageFeedback, told apart
 * by isEnemy, so each hit also shows that the other side stays quiet. Hits are published straight
 * on the bus, and the sparks are found by searching the scene for particle systems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/damage_feedback.hpp"
#include "tests/game_combat/effect_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// Hit feedback on both fighters, spawning the test's sparks turned to face up.
class HitFeedback : public test::EffectFixture {
 protected:
  HitFeedback() {
    enemyFeedback = &AddFeedback(*enemy, true);
    playerFeedback = &AddFeedback(*player, false);
  }

  // The fighter is inactive while both components are added and filled in, and is switched on once
  // the feedback knows its player, side and particles. Here the feedback player sits on the same
  // object, but DamageFeedback reaches it through the pointer it is given.
  DamageFeedback& AddFeedback(PlayerController& fighter, bool isEnemy) {
    Object& object = fighter.GetObject();
    object.SetActive(false);
    auto& player = object.AddComponent<FeedbackPlayer>();
    player.feedback = Feedback("Hit");
    auto& feedback = object.AddComponent<DamageFeedback>();
    feedback.feedback = &player;
    feedback.isEnemy = isEnemy;
    feedback.damageParticles = &Template("Sparks");
    // A quarter turn about x, which points the particles' forward axis up; the parameterised test
    // checks that direction.
    feedback.damageParticlesRotation = {-90.f, 0.f, 0.f};
    feedback.ignoreDamageTags = {"Fire"};
    object.SetActive(true);
    return feedback;
  }

  // Finds particle systems anywhere in the scene, so a count is meaningful only as long as nothing
  // but the feedback creates them.
  std::vector<ParticleSystem*> Sparks() const { return scene.FindObjectsOfType<ParticleSystem>(); }

 public:
  // What the tests read.
  DamageFeedback* enemyFeedback = nullptr;
  DamageFeedback* playerFeedback = nullptr;
};

struct FeedbackCase {
  const char* name;
  bool toEnemy;
  const char* tag;
  // Also decides whether the struck side's feedback must be playing: above 0 it must, at 0 it must
  // not.
  std::size_t sparks;
};

void PrintTo(const FeedbackCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "toEnemy", c.toEnemy, "tag", c.tag, "sparks", c.sparks);
}

class Feedbacks : public HitFeedback, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(Feedbacks, SparkWhereTheHitLandsUnlessItsTagIsIgnored) {
  // Three different coordinates away from the origin, so sparks left at a default position or with
  // swapped axes would be noticed.
  const glm::vec3 point{0.2f, 1.3f, 2.5f};
  if (GetParam().toEnemy) {
    EnemyDamage damage = test::EnemyHit(1.f);
    damage.point = point;
    damage.damageTag = GetParam().tag;
    Bus().Publish(damage);
  } else {
    PlayerDamage damage = test::PlayerHit(1.f, false, false, GetParam().tag);
    damage.point = point;
    Bus().Publish(damage);
  }
  const std::vector<ParticleSystem*> sparks = Sparks();
  const DamageFeedback& hit = GetParam().toEnemy ? *enemyFeedback : *playerFeedback;
  const DamageFeedback& other = GetParam().toEnemy ? *playerFeedback : *enemyFeedback;
  EXPECT_EQ(hit.feedback->IsPlaying(), GetParam().sparks > 0);
  EXPECT_FALSE(other.feedback->IsPlaying());
  // An assertion, since front() below needs at least one element. The ignored tags expect none and
  // leave at the next line.
  ASSERT_EQ(sparks.size(), GetParam().sparks);
  if (sparks.empty()) return;
  const Transform& transform = sparks.front()->GetTransform();
  EXPECT_NEAR(glm::distance(transform.Position(), point), 0.f, 1e-5f);
  // The direction is compared instead of the rotation itself, so the check does not depend on how
  // the quaternion is represented.
  const glm::vec3 forward = transform.Rotation() * math::Forward();
  EXPECT_NEAR(glm::distance(forward, math::Up()), 0.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Feedbacks,
                         ::testing::Values(FeedbackCase{"a hit on the enemy", true, "", 1},
                                           FeedbackCase{"a hit on the player", false, "", 1},
                                           FeedbackCase{"an ignored tag on the enemy", true, "Fire", 0},
                                           FeedbackCase{"an ignored tag on the player", false, "Fire", 0},
                                           FeedbackCase{"another tag", true, "Frost", 1}),
                         test::ByName{});

TEST_F(HitFeedback, TheSparksAreGoneAfterThreeSeconds) {
  Bus().Publish(test::EnemyHit(1.f));
  // The sparks' own system lasts 0.1 seconds and does not loop, yet the object is still there two
  // frames before the lifetime is up. It is thus the feedback's lifetime that removes it, not the
  // end of the emission.
  RunFrames(Frames(DamageFeedback::kParticlesLifetime) - 2);
  EXPECT_EQ(Sparks().size(), 1u);
  RunFrames(3);
  EXPECT_TRUE(Sparks().empty());
}

}  // namespace
}  // namespace fl
