/*
 * Checks a weapon whose damage is carried by particles: who is hit, how hits in one step are
 * merged, how the stream is stopped and restarted, and which totals can be read from it. The
 * fixture builds a weapon with a jet child, particles are emitted by hand, and the scene runs
 * until a damage record arrives. The records and the targets of the marking effect are then
 * compared with what was expected. A separate effect with a fixed total serves the test that reads
 * effect damage without applying it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/particle_physics/particle_collision.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/damageable_effect.hpp"
#include "game/combat/particle_damage.hpp"
#include "tests/game_combat/projectile_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// Contact positions come out of stepped particle movement, so they are compared with a millimetre
// of slack.
constexpr float kTolerance = 1e-3f;

// A damage effect that deals 55 fire damage in all and counts how often a copy of it awoke.
class TotalingEffect : public DamageEffect, public DamageableEffect {
 public:
  // Static because the copies are made inside the code under test, where the test cannot reach
  // them. The count is shared by all instances, so it has to be reset before use.
  static inline int awoken = 0;
  float TotalDamage() const override { return 55.f; }
  DamageType GetDamageType() const override { return DamageType::Fire; }

 protected:
  void Awake() override { ++awoken; }
};

// A particle weapon: its jet child shoots particles straight ahead at 10 m/s, one per Emit, none by itself.
class ParticleDamageTest : public test::CombatFixture {
 protected:
  // The object is switched off while it is put together and switched on only when the jet and the
  // damage fields are set, so the components do not start half configured. The mask is set
  // afterwards, and holds just the opposing side's layer.
  ParticleDamage& AddWeapon(bool playerWeapon, const glm::vec3& at, float yawDegrees) {
    Object& weapon = scene.CreateObject("Flamethrower");
    weapon.SetActive(false);
    weapon.GetTransform().SetPosition(at);
    weapon.GetTransform().SetRotation(math::AngleAxis(yawDegrees, math::Up()));
    Object& jetObject = scene.CreateObject("Jet", &weapon.GetTransform());
    jet = &jetObject.AddComponent<ParticleSystem>();
    jet->settings.playOnAwake = false;
    jet->settings.rateOverTime = 0.f;
    // No spread, so particles emitted together stay on one line and arrive together. A lifetime of
    // 10 seconds at 10 m/s is 100 m of flight, far more than the distance to a target.
    jet->settings.coneAngle = 0.f;
    jet->settings.startSpeed = 10.f;
    jet->settings.startLifetime = 10.f;
    jet->settings.startSize = 0.2f;
    auto& damage = weapon.AddComponent<ParticleDamage>();
    damage.collisionParticles = jet;
    damage.playerWeapon = playerWeapon;
    damage.damageTag = "Fire";
    damage.damageType = DamageType::Fire;
    weapon.SetActive(true);
    damage.SetCollisionMask(physics::LayerMask::Only(playerWeapon ? kEnemyLayer : kPlayerLayer));
    return damage;
  }

  // Emits one particle from `x` across the jet's line.
  void EmitAt(float x) {
    // Moves the jet and not the weapon. Particles already in flight keep their own line, so calls
    // with different x values build up parallel shots.
    glm::vec3 position = jet->GetTransform().Position();
    position.x = x;
    jet->GetTransform().SetPosition(position);
    jet->Emit(1);
  }

  // Stops right after the frame that posts the first record, so the clock still shows the time of
  // the hit. If nothing is hit it gives up quietly at the limit, so callers have to assert on the
  // records before indexing the hit lists.
  void RunUntilHit(int limit = 60) {
    for (int i = 0; i < limit && records.empty(); ++i) scene.RunFrame();
  }

 public:
  // Points into the scene and is not owned. It is null until AddWeapon runs, so EmitAt needs a
  // weapon first.
  ParticleSystem* jet = nullptr;
};

// A yaw of 180 turns the jet towards negative z for the enemy's weapon. The records field lists
// the expected record names in order, and hitsEnemy selects the character the effect should land
// on.
struct SplitCase {
  const char* name;
  bool playerWeapon;
  glm::vec3 at;
  float yaw;
  bool withEffect;
  std::vector<std::string> records;
  float hitZ;
  bool hitsEnemy;
};
void PrintTo(const SplitCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "playerWeapon", c.playerWeapon, "yaw", c.yaw, "withEffect",
                    c.withEffect, "records", c.records, "hitZ", c.hitZ);
}

class WeaponSides : public ParticleDamageTest, public ::testing::WithParamInterface<SplitCase> {};

// Three particles leave together and strike in one step, yet the record carries 4.5 and not 3 x
// 4.5 = 13.5: the current damage belongs to the step, not to a particle.
TEST_P(WeaponSides, ParticlesHittingInOneStepPostOneRecordOfTheCurrentDamage) {
  const SplitCase& c = GetParam();
  ParticleDamage& damage = AddWeapon(c.playerWeapon, c.at, c.yaw);
  damage.SetCurrentDamage(4.5f);
  damage.SetDamageIgnoreBlock(true);
  if (c.withEffect) damage.damageEffect = &markingEffect;
  jet->Emit(3);
  RunUntilHit();
  ASSERT_EQ(records, c.records);
  const float now = static_cast<float>(scene.GetClock().Time());
  EXPECT_FLOAT_EQ(damage.LastDamageTime(), now);
  // Generic because the enemy and player records are separate types that share these fields.
  const auto check = [&](const auto& hit) {
    EXPECT_FLOAT_EQ(hit.amount, 4.5f);
    EXPECT_NEAR(hit.point.z, c.hitZ, kTolerance);
    EXPECT_NEAR(hit.point.y, 1.f, kTolerance);
    EXPECT_EQ(hit.damageTag, "Fire");
    EXPECT_FALSE(hit.isCrit);
    EXPECT_EQ(hit.direction, glm::vec3(0.f));
    EXPECT_EQ(hit.damageType, DamageType::Fire);
    EXPECT_TRUE(hit.ignoreBlock);
    EXPECT_FLOAT_EQ(hit.forceMultiplier, 1.f);
  };
  if (c.playerWeapon) {
    check(enemyHits[0]);
  } else {
    check(playerHits[0]);
  }
  // Without an effect the list of marked targets has to be empty. With one, the character hit
  // appears once, although three particles struck it.
  const std::vector<PlayerController*> applied =
      c.withEffect ? std::vector<PlayerController*>{c.hitsEnemy ? enemy : player}
                   : std::vector<PlayerController*>{};
  EXPECT_EQ(test::MarkingEffect::targets, applied);
  // Ten more frames would show a second record if a particle lived on inside the target.
  RunFrames(10);
  EXPECT_EQ(records, c.records) << "the particles died on the hit";
}

// From z 0.5 to 2.7 a particle covers 2.2 m, about 0.22 seconds or 13 frames, well within the
// limit of 60. The third row starts at z -1, behind the player, and still hits only the enemy
// because the mask leaves out the player's layer.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponSides,
                         ::testing::Values(SplitCase{"the player's weapon burns the enemy",
                                                     true,
                                                     {0.f, 1.f, 0.5f},
                                                     0.f,
                                                     true,
                                                     {"EnemyDamage"},
                                                     2.7f,
                                                     true},
                                           SplitCase{"the enemy's weapon burns the player",
                                                     false,
                                                     {0.f, 1.f, 2.5f},
                                                     180.f,
                                                     true,
                                                     {"PlayerDamage"},
                                                     0.3f,
                                                     false},
                                           SplitCase{"the player's jet passes the player",
                                                     true,
                                                     {0.f, 1.f, -1.f},
                                                     0.f,
                                                     true,
                                                     {"EnemyDamage"},
                                                     2.7f,
                                                     true},
                                           SplitCase{"without an effect only the damage",
                                                     true,
                                                     {0.f, 1.f, 0.5f},
                                                     0.f,
                                                     false,
                                                     {"EnemyDamage"},
                                                     2.7f,
                                                     true}),
                         test::ByName{});

// Two particles go to the first enemy and one to the second. Two records for three particles show
// that hits are merged per object struck, not per particle or per step.
TEST_F(ParticleDamageTest, TwoObjectsHitInTheSameStepEachGetOneRecord) {
  PlayerController& second = AddCharacter("Second Enemy", true, 3.f);
  second.GetTransform().SetPosition({2.f, 0.f, 3.f});
  ParticleDamage& damage = AddWeapon(true, {0.f, 1.f, 0.5f}, 0.f);
  damage.SetCurrentDamage(2.f);
  damage.damageEffect = &markingEffect;
  EmitAt(0.f);
  EmitAt(0.f);
  EmitAt(2.f);
  // The run ends with the first frame that has a record, so finding two afterwards also proves
  // that both fell in the same step.
  RunUntilHit();
  ASSERT_EQ(records, (std::vector<std::string>{"EnemyDamage", "EnemyDamage"}));
  EXPECT_NEAR(enemyHits[0].point.x, 0.f, kTolerance);
  EXPECT_NEAR(enemyHits[1].point.x, 2.f, kTolerance);
  EXPECT_EQ(test::MarkingEffect::targets, (std::vector<PlayerController*>{enemy, &second}));
}

TEST_F(ParticleDamageTest, RestartingTheStreamStartsABurstAfresh) {
  // Turned by 90 degrees and placed at z -5, the jet fires along x, clear of the characters, so no
  // particle is lost to a hit while they are counted.
  ParticleDamage& damage = AddWeapon(true, {0.f, 1.f, -5.f}, 90.f);
  jet->settings.looping = false;
  jet->settings.duration = 0.5f;
  jet->settings.rateOverTime = 60.f;
  damage.RestartStream();
  // Ten frames are about 0.17 seconds, inside the burst's 0.5, so the stream is still emitting
  // when it is stopped.
  RunFrames(10);
  EXPECT_TRUE(jet->IsEmitting());
  EXPECT_GT(jet->ParticleCount(), 0);
  damage.StopStream();
  const int live = jet->ParticleCount();
  RunFrames(1);
  EXPECT_FALSE(jet->IsEmitting());
  EXPECT_EQ(jet->ParticleCount(), live) << "stopping keeps the live particles";
  // Unlike stopping, a restart clears the live particles and sets the time back to zero.
  damage.RestartStream();
  EXPECT_EQ(jet->ParticleCount(), 0);
  EXPECT_TRUE(jet->IsEmitting());
  EXPECT_FLOAT_EQ(jet->Time(), 0.f);
}

// AddWeapon adds no ParticleCollision itself, so the one found on the jet comes from the damage
// component.
TEST_F(ParticleDamageTest, ItAddsTheCollisionItNeedsAndTheMaskSetsItsLayers) {
  AddWeapon(true, {0.f, 1.f, 0.5f}, 0.f);
  auto* collision = jet->GetObject().GetComponent<physics::ParticleCollision>();
  ASSERT_NE(collision, nullptr);
  EXPECT_EQ(collision->collidesWith, physics::LayerMask::Only(kEnemyLayer));
  EXPECT_TRUE(collision->hitTriggers) << "hit colliders are triggers";
}

struct BurstCase {
  const char* name;
  float duration;
  float rate;
  float multiplier;
  int particles;
};
void PrintTo(const BurstCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "duration", c.duration, "rate", c.rate, "multiplier", c.multiplier,
                    "particles", c.particles);
}

class BurstSizes : public ParticleDamageTest, public ::testing::WithParamInterface<BurstCase> {};

// The product is cut to a whole number after all factors are in: 0.5 x 15 = 7.5 gives 7, and 1.5 x
// 10 x 2 gives 30. The settings change after the weapon is active, so the count has to follow
// their current values.
TEST_P(BurstSizes, TotalParticlesIsTheWholePartOfDurationTimesRate) {
  const BurstCase& c = GetParam();
  ParticleDamage& damage = AddWeapon(true, {0.f, 1.f, 0.5f}, 0.f);
  jet->settings.duration = c.duration;
  jet->settings.rateOverTime = c.rate;
  jet->settings.rateOverTimeMultiplier = c.multiplier;
  EXPECT_EQ(damage.TotalParticles(), c.particles);
}

INSTANTIATE_TEST_SUITE_P(Cases, BurstSizes,
                         ::testing::Values(BurstCase{"two seconds at ten", 2.f, 10.f, 1.f, 20},
                                           BurstCase{"a fraction is dropped", 0.5f, 15.f, 1.f, 7},
                                           BurstCase{"the rate multiplier counts", 1.5f, 10.f, 2.f, 30},
                                           BurstCase{"no emission", 2.f, 0.f, 1.f, 0}),
                         test::ByName{});

// The effect is a template, so its total is read from a copy made for the purpose. A type that
// differs from the effect's own gives 0: the same effect answers 55 for Fire and 0 for Frost.
TEST_F(ParticleDamageTest, EffectDamageIsTheTotalOfAnEffectOfThatType) {
  const FunctionTemplate totaling([](Scene& into, Transform* parent) -> Object& {
    Object& root = into.CreateObject("Totaling Effect", parent);
    root.AddComponent<TotalingEffect>();
    return root;
  });
  ParticleDamage& damage = AddWeapon(true, {0.f, 1.f, 0.5f}, 0.f);
  // Counted after the weapon exists, so that a difference later can only come from copies left
  // behind.
  const std::size_t objects = scene.ObjectCount();
  EXPECT_FLOAT_EQ(damage.GetEffectDamage(DamageType::Fire), 0.f) << "no effect";
  damage.damageEffect = &markingEffect;
  EXPECT_FLOAT_EQ(damage.GetEffectDamage(DamageType::Default), 0.f) << "an effect that deals no damage";
  TotalingEffect::awoken = 0;
  damage.damageEffect = &totaling;
  EXPECT_FLOAT_EQ(damage.GetEffectDamage(DamageType::Fire), 55.f);
  EXPECT_FLOAT_EQ(damage.GetEffectDamage(DamageType::Frost), 0.f);
  EXPECT_EQ(TotalingEffect::awoken, 0) << "reading the effect runs nothing of it";
  // The copies may remain until the frame ends, so one frame runs before the objects are counted
  // again.
  RunFrames(1);
  EXPECT_EQ(scene.ObjectCount(), objects) << "the copies read are gone";
}

}  // namespace
}  // namespace fl
