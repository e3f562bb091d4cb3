/*
 * Fires projectiles through a running scene and checks where they fly, what damage they post and
 * when they disappear. A test gets a shot from Fire, sets its speed, gravity or effects before the
 * next frame, then advances the scene with RunFrames or RunUntilHit. Hits come back over the
 * level's message bus into the fixture's record lists, which the tests read afterwards. Expected
 * positions and lifetimes are worked out for frames of a sixtieth of a second. A shot is destroyed
 * while frames run, so its end is watched through a Handle and not through the component
 * reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/combat/raycast_projectile.hpp"
#include "game/core/messages/level_messages.hpp"
#include "tests/game_combat/projectile_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

constexpr float kTolerance = 1e-3f;
// The scene is not given this value. The expected positions hold only while RunFrame advances an
// unscaled clock by the same sixtieth of a second.
constexpr float kStep = 1.f / 60.f;

// Checks each axis on its own, so a failure shows which coordinate is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Shots as a gun fires them: instantiated at the muzzle with its rotation, then set up.
class ProjectileTest : public test::CombatFixture {
 protected:
  // The yaw turns about the up axis: 0 flies along +z, 90 along +x and 180 along -z. The returned
  // reference is good only until the shot is destroyed, so take a Handle first if the test runs
  // past a hit or a timeout.
  RaycastProjectile& Fire(bool isPlayer, const glm::vec3& from, float yawDegrees = 0.f, float damage = 12.f) {
    const FunctionTemplate bullet([](Scene& into, Transform* parent) -> Object& {
      Object& root = into.CreateObject("Bullet", parent);
      root.AddComponent<RaycastProjectile>();
      return root;
    });
    Object& shot = scene.Instantiate(bullet, from, math::AngleAxis(yawDegrees, math::Up()));
    auto& projectile = *shot.GetComponent<RaycastProjectile>();
    projectile.Setup(isPlayer, damage);
    projectile.radius = 0.08f;
    return projectile;
  }

  // Runs frames until a damage record was posted, at most `limit` of them.
  void RunUntilHit(int limit = 120) {
    // Stops after the frame that posted the first record, and returns quietly if the limit runs
    // out, so callers must assert on the records. The default of 120 frames is 2 s, enough for 20
    // m at 10 m/s.
    for (int i = 0; i < limit && records.empty(); ++i) scene.RunFrame();
  }
};

struct SideCase {
  const char* name;
  bool isPlayer;
  glm::vec3 from;
  float yaw;
  bool ignoreBlock;
  std::vector<std::string> records;
  float hitZ;  // where the hit point lies on the target's surface
  bool hitsEnemy;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct it prints.
void PrintTo(const SideCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "isPlayer", c.isPlayer, "yaw", c.yaw, "ignoreBlock", c.ignoreBlock,
                    "records", c.records, "hitZ", c.hitZ);
}

// ProjectileTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ShooterSides : public ProjectileTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ShooterSides, AHitPostsTheShotsDamageToTheOpponentAndAppliesTheEffect) {
  const SideCase& c = GetParam();
  RaycastProjectile& projectile = Fire(c.isPlayer, c.from, c.yaw);
  projectile.speed = 10.f;
  projectile.damageEffect = &markingEffect;
  projectile.SetDamageIgnoreBlock(c.ignoreBlock);
  // Taken before any frame runs, while the projectile still exists. The handle turns false once
  // the object is destroyed.
  const Handle<Object> shot(&projectile.GetObject());
  RunUntilHit();
  // Must be an ASSERT: the first elements of the hit lists are read below and exist only if these
  // records arrived. The comparison also fixes the order, EnemyDamage before EnemyImpact.
  ASSERT_EQ(records, c.records);
  if (c.isPlayer) {
    const EnemyDamage& hit = enemyHits[0];
    EXPECT_FLOAT_EQ(hit.amount, 12.f);
    // The shot leaves the clamped amount, tag, crit flag and direction at their neutral values and
    // fills in only the amount, the point and the block flag.
    EXPECT_FLOAT_EQ(hit.clampedAmount, 0.f);
    ExpectNear(hit.point, {0.f, 1.f, c.hitZ});
    EXPECT_EQ(hit.damageTag, "");
    EXPECT_FALSE(hit.isCrit);
    ExpectNear(hit.direction, glm::vec3(0.f));
    EXPECT_EQ(hit.damageType, DamageType::Default);
    EXPECT_EQ(hit.ignoreBlock, c.ignoreBlock);
    EXPECT_FLOAT_EQ(hit.forceMultiplier, 1.f);
    EXPECT_FLOAT_EQ(impacts[0].amount, hit.amount);
    ExpectNear(impacts[0].point, hit.point);
    EXPECT_EQ(impacts[0].ignoreBlock, hit.ignoreBlock);
  } else {
    const PlayerDamage& hit = playerHits[0];
    EXPECT_FLOAT_EQ(hit.amount, 12.f);
    ExpectNear(hit.point, {0.f, 1.f, c.hitZ});
    EXPECT_EQ(hit.damageTag, "");
    EXPECT_FALSE(hit.isCrit);
    ExpectNear(hit.direction, glm::vec3(0.f));
    EXPECT_EQ(hit.damageType, DamageType::Default);
    EXPECT_EQ(hit.ignoreBlock, c.ignoreBlock);
    EXPECT_FLOAT_EQ(hit.forceMultiplier, 1.f);
  }
  // Comparing the whole list checks both the target and the count: a second application would make
  // it longer.
  EXPECT_EQ(test::MarkingEffect::targets, std::vector<PlayerController*>{c.hitsEnemy ? enemy : player});
  // The extra frame lets the destruction take effect and would also show a second hit by the same
  // shot.
  RunFrames(1);
  EXPECT_FALSE(shot) << "gone after its hit";
  EXPECT_EQ(records, c.records) << "one hit only";
}

// Hit depths follow from the 0.3 capsule radius: the enemy at z = 3 is struck at 2.7, the player
// at z = 0 at 0.3. The "passes" cases start behind a character of the shooter's own side, so the
// shot crosses that capsule first and must post nothing for it. At 10 m/s their 3.7 m take about
// 23 frames, well inside the limit.
INSTANTIATE_TEST_SUITE_P(Cases, ShooterSides,
                         ::testing::Values(SideCase{"the player's shot hits the enemy",
                                                    true,
                                                    {0.f, 1.f, 0.5f},
                                                    0.f,
                                                    false,
                                                    {"EnemyDamage", "EnemyImpact"},
                                                    2.7f,
                                                    true},
                                           SideCase{"the enemy's shot hits the player",
                                                    false,
                                                    {0.f, 1.f, 2.5f},
                                                    180.f,
                                                    false,
                                                    {"PlayerDamage"},
                                                    0.3f,
                                                    false},
                                           SideCase{"the player's shot passes the player on its way",
                                                    true,
                                                    {0.f, 1.f, -1.f},
                                                    0.f,
                                                    false,
                                                    {"EnemyDamage", "EnemyImpact"},
                                                    2.7f,
                                                    true},
                                           SideCase{"the enemy's shot passes the enemy on its way",
                                                    false,
                                                    {0.f, 1.f, 4.f},
                                                    180.f,
                                                    false,
                                                    {"PlayerDamage"},
                                                    0.3f,
                                                    false},
                                           SideCase{"a shot set to ignore the block says so",
                                                    true,
                                                    {0.f, 1.f, 0.5f},
                                                    0.f,
                                                    true,
                                                    {"EnemyDamage", "EnemyImpact"},
                                                    2.7f,
                                                    true}),
                         test::ByName{});

using ProjectileFlight = ProjectileTest;

// Sixty frames at 5 m/s make 5 m along +x. The shot starts inside the player's own capsule, and
// the empty record list shows that this is no hit.
TEST_F(ProjectileFlight, ItFliesAlongItsForwardAtItsSpeed) {
  RaycastProjectile& projectile = Fire(true, {0.f, 1.f, 0.f}, 90.f);
  projectile.speed = 5.f;
  RunFrames(60);
  ExpectNear(projectile.GetTransform().Position(), {5.f, 1.f, 0.f});
  ExpectNear(projectile.GetTransform().Forward(), {1.f, 0.f, 0.f});
  EXPECT_TRUE(records.empty());
}

// Over 30 steps the shot falls 10 / 3600 * 465, about 1.29 m, and moves 2.5 m sideways. The sum
// starts at n = 1, so it expects gravity to be added to the speed before the move; moving first
// would give 435 in place of 465.
TEST_F(ProjectileFlight, GravityDropsItAndItLooksAlongItsFall) {
  RaycastProjectile& projectile = Fire(true, {0.f, 1.f, 0.f}, 90.f);
  projectile.speed = 5.f;
  projectile.gravity = 10.f;
  constexpr int kSteps = 30;
  RunFrames(kSteps);
  // Each step falls by the speed gained so far: the sum of n * g * t * t.
  const float fallen = 10.f * kStep * kStep * kSteps * (kSteps + 1) / 2.f;
  ExpectNear(projectile.GetTransform().Position(), {5.f * kStep * kSteps, 1.f - fallen, 0.f});
  // After half a second the fall speed is 5 m/s, equal to the forward speed, so the shot must
  // point 45 degrees downwards.
  const float lastFallSpeed = 10.f * kStep * kSteps;
  ExpectNear(projectile.GetTransform().Forward(), math::Normalize({5.f, -lastFallSpeed, 0.f}));
}

struct TunnelCase {
  const char* name;
  float speed;
  float enemyZ;
};
void PrintTo(const TunnelCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "speed", c.speed, "enemyZ", c.enemyZ);
}

class FastShots : public ProjectileTest, public ::testing::WithParamInterface<TunnelCase> {};

// At 600 m/s a step covers 10 m, far more than a capsule's 0.6 m depth, so testing only the end
// positions would miss the target. The hit point must still lie on the near surface.
TEST_P(FastShots, NeverPassThroughATargetBetweenTwoSteps) {
  const TunnelCase& c = GetParam();
  enemy->GetTransform().SetPosition({0.f, 0.f, c.enemyZ});
  Fire(true, {0.f, 1.f, 0.5f}).speed = c.speed;
  RunUntilHit(30);
  ASSERT_EQ(records, (std::vector<std::string>{"EnemyDamage", "EnemyImpact"}));
  EXPECT_NEAR(enemyHits[0].point.z, c.enemyZ - kCharacterRadius, kTolerance);
}

// From z = 0.5 the steps end at 10.5, 20.5 and so on. The surfaces lie at 2.7 in the first step,
// at 47 in the fifth, and at 10.6, which is 0.1 past the first step's end and just beyond the
// shot's 0.08 radius.
INSTANTIATE_TEST_SUITE_P(Cases, FastShots,
                         ::testing::Values(TunnelCase{"target inside the first step", 600.f, 3.f},
                                           TunnelCase{"target midway through a later step", 600.f, 47.3f},
                                           TunnelCase{"target just past the first step", 600.f, 10.9f}),
                         test::ByName{});

TEST_F(ProjectileFlight, AFastFallNeverPassesThroughAThinFloor) {
  Object& floor = scene.CreateObject("Floor");
  // The player's shot hits this layer, so the floor is reported like an enemy although it has no
  // PlayerController.
  floor.SetLayer(kEnemyLayer);
  floor.GetTransform().SetPosition({0.f, 0.f, 20.f});
  floor.AddComponent<physics::BoxCollider>().SetSize({10.f, 0.02f, 10.f});
  RaycastProjectile& projectile = Fire(true, {0.f, 3.f, 20.f});
  projectile.speed = 1.f;
  // After n steps the fall is n * (n + 1) / 12 m, which takes the shot from y = 0.5 to -0.5 in the
  // sixth step, straight across a floor 2 cm thick. Its top face is at y = 0.01.
  projectile.gravity = 600.f;  // falls far more per step than it flies forward
  RunUntilHit(30);
  ASSERT_EQ(records, (std::vector<std::string>{"EnemyDamage", "EnemyImpact"}));
  EXPECT_NEAR(enemyHits[0].point.y, 0.01f, kTolerance);
}

TEST_F(ProjectileFlight, AHitBurstsAtTheHitPointForThreeSeconds) {
  Handle<Object> burst;
  const FunctionTemplate burstTemplate([&burst](Scene& into, Transform* parent) -> Object& {
    Object& root = into.CreateObject("Burst", parent);
    // Keeps a handle to the instance made at the hit, so the test can tell both that it appeared
    // and when it went.
    burst = &root;
    return root;
  });
  RaycastProjectile& projectile = Fire(true, {0.f, 1.f, 0.5f});
  projectile.speed = 10.f;
  projectile.explosionVFX = &burstTemplate;
  RunUntilHit();
  ASSERT_TRUE(burst);
  ExpectNear(burst->GetTransform().Position(), {0.f, 1.f, 2.7f});
  // Three seconds are 180 frames. Checking at 175 and 182 brackets the end without depending on
  // the exact frame.
  RunFrames(175);
  EXPECT_TRUE(burst) << "still there just before 3 s";
  RunFrames(7);
  EXPECT_FALSE(burst);
}

// Ten seconds are 600 frames, bracketed here by 595 and 602. The shot flies along +x, away from
// the enemy, so only its age can remove it.
TEST_F(ProjectileFlight, AMissGoesAfterTenSeconds) {
  const Handle<Object> shot(&Fire(true, {0.f, 1.f, 0.f}, 90.f).GetObject());
  RunFrames(595);
  EXPECT_TRUE(shot);
  RunFrames(7);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(records.empty());
}

TEST_F(ProjectileFlight, TheLevelsEndStopsItAndRemovesItAHundredthOfASecondLater) {
  RaycastProjectile& projectile = Fire(true, {0.f, 1.f, 0.5f});
  projectile.speed = 5.f;
  const Handle<Object> shot(&projectile.GetObject());
  RunFrames(1);
  // Slowed down, 0.01 s of game time lasts six frames.
  scene.GetClock().SetTimeScale(0.1f);
  RunFrames(1);
  Bus().Publish(GameMessages::LevelProcessingFinished{});
  const glm::vec3 stopped = projectile.GetTransform().Position();
  RunFrames(4);
  // Four slowed frames are about 0.007 s, so the shot must still exist, and the assertion protects
  // the use of the projectile reference on the next line. Three more frames pass 0.01 s. At full
  // speed a single frame would already outlast the delay.
  ASSERT_TRUE(shot);
  ExpectNear(projectile.GetTransform().Position(), stopped);
  RunFrames(3);
  EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace fl
