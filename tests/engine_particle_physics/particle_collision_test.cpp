/*
 * Tests how particles flying through a physics scene hit colliders: which ones they hit, what
 * listeners are told and what becomes of the particle. The fixture puts a ParticleSystem and a
 * ParticleCollision on one object; the tests emit particles by hand and step the system with
 * Simulate, and hits are found during those steps. The fixture's own listener stores what it is
 * told in a list the tests read back. Changing listeners during a call and losing the particle
 * system are covered too.
 */
#include <string>
#include <vector>

#include "engine/particle_physics/particle_collision.hpp"
#include "engine/render/particle_system.hpp"
#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::physics::test {
namespace {

// Separate layers let a mask pick one wall and leave out the other.
constexpr int kNearLayer = 3;
constexpr int kFarLayer = 4;
constexpr float kStep = 0.1f;
constexpr float kSpeed = 10.f;  // a particle moves 1 m a step

// A particle system at the origin shooting straight along +Z at 10 m/s, a narrow wall whose face is at
// z = 4.5 and a wide one whose face is at z = 9.5 behind it.
class ParticleCollisionTest : public PhysicsTest {
 public:
  ParticleCollisionTest() {
    // A box 1 m deep centred at z = 5 has its face at 5 - 0.5 = 4.5; the far wall's 9.5 comes
    // about the same way.
    nearWall = &AddBox("near wall", {0, 0, 5}, {2, 2, 1}, glm::quat(1, 0, 0, 0), kNearLayer);
    farWall = &AddBox("far wall", {0, 0, 10}, {20, 20, 1}, glm::quat(1, 0, 0, 0), kFarLayer);
    Object& shooter = scene.CreateObject("shooter");
    system = &shooter.AddComponent<ParticleSystem>();
    // With no automatic start and a rate of 0, particles come only from Emit, so the tests can
    // count them exactly.
    system->settings.playOnAwake = false;
    system->settings.rateOverTime = 0.f;
    system->settings.coneAngle = 0.f;
    system->settings.startSpeed = kSpeed;
    system->settings.startLifetime = 10.f;
    system->settings.startSize = 0.2f;
    collision = &shooter.AddComponent<ParticleCollision>();
    collision->AddListener([this](Object& other, std::span<const ParticleCollisionEvent> events) {
      // Copied, because the span is just a view and the tests read the events after the call.
      heard.push_back({&other, std::vector<ParticleCollisionEvent>(events.begin(), events.end())});
    });
  }

  // Moves the emitter first, so the new particles start at the given position. Those already
  // flying keep their course, which lets a test send particles down several lanes.
  void EmitAt(const glm::vec3& position, int count = 1) {
    system->GetTransform().SetPosition(position);
    system->Emit(count);
  }

  // Steps until something is heard, at most `steps` times.
  void StepUntilHeard(int steps = 20) {
    // Takes no step at all while `heard` still has entries, so a test must clear it before a
    // second round. Twenty steps of 1 m reach well past the far wall.
    for (int i = 0; i < steps && heard.empty(); ++i) system->Simulate(kStep);
  }

  struct Heard {
    Object* other;
    std::vector<ParticleCollisionEvent> events;
  };

  BoxCollider* nearWall = nullptr;
  BoxCollider* farWall = nullptr;
  ParticleSystem* system = nullptr;
  ParticleCollision* collision = nullptr;
  std::vector<Heard> heard;
};

struct MaskCase {
  const char* name;
  LayerMask mask;
  bool nearIsTrigger;
  bool hitTriggers;
  float startX;
  float radiusScale;
  const char* hits;  // the wall's object, or "" for none
  glm::vec3 normal{0, 0, -1};
};
void PrintTo(const MaskCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "mask", c.mask.Bits(), "nearIsTrigger", c.nearIsTrigger,
                        "hitTriggers", c.hitTriggers, "startX", c.startX, "radiusScale", c.radiusScale,
                        "hits", c.hits);
}

class ParticleMask : public ParticleCollisionTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(ParticleMask, AParticleDiesOnTheFirstColliderItReachesOnTheMask) {
  const MaskCase& c = GetParam();
  collision->collidesWith = c.mask;
  collision->hitTriggers = c.hitTriggers;
  collision->radiusScale = c.radiusScale;
  nearWall->SetTrigger(c.nearIsTrigger);
  EmitAt({c.startX, 0, 0});
  StepUntilHeard();
  // Twenty steps are 2 s of a 10 s lifetime, so a particle that hit nothing must still be alive.
  if (std::string(c.hits).empty()) {
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(system->ParticleCount(), 1) << "it flew on";
    return;
  }
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].other->Name(), c.hits);
  ASSERT_EQ(heard[0].events.size(), 1u);
  const ParticleCollisionEvent& event = heard[0].events[0];
  EXPECT_EQ(&event.collider->GetObject(), heard[0].other);
  // The intersection is the contact point on the wall, not the particle's centre, which is still a
  // radius away.
  EXPECT_NEAR(event.intersection.z, std::string(c.hits) == "near wall" ? 4.5f : 9.5f, kTolerance);
  ExpectNear(event.normal, c.normal);
  ExpectNear(event.velocity, {0, 0, kSpeed});
  EXPECT_EQ(system->ParticleCount(), 0) << "killed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleMask,
    ::testing::Values(
        MaskCase{"every layer", LayerMask::All(), false, false, 0.f, 1.f, "near wall"},
        MaskCase{"far layer only", LayerMask::Only(kFarLayer), false, false, 0.f, 1.f, "far wall"},
        MaskCase{"no layer", LayerMask::None(), false, false, 0.f, 1.f, ""},
        MaskCase{"trigger passed through", LayerMask::All(), true, false, 0.f, 1.f, "far wall"},
        MaskCase{"trigger hit when asked", LayerMask::All(), true, true, 0.f, 1.f, "near wall"},
        MaskCase{"grazing by its radius", LayerMask::All(), false, false, 1.05f, 1.f, "near wall",
                 glm::vec3(0.5f, 0, -0.8660254f)},
        MaskCase{"grazing without radius", LayerMask::All(), false, false, 1.05f, 0.f, "far wall"}),
    fl::test::ByName{});

TEST_F(ParticleCollisionTest, HitsOfAStepAreToldOncePerObjectInTheOrderTheyWereFirstHit) {
  // This wall's face is at z = 4.5 too, so all four particles hit in one step. They are emitted
  // right, near, near, right, and are told as two for the right wall, then two for the near one.
  AddBox("right wall", {3, 0, 5}, {2, 2, 1});
  EmitAt({3, 0, 0});     // towards the right wall
  EmitAt({0, 0, 0}, 2);  // towards the near wall
  EmitAt({3, 0, 0});
  StepUntilHeard();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].other->Name(), "right wall");
  EXPECT_EQ(heard[0].events.size(), 2u);
  EXPECT_EQ(heard[1].other->Name(), "near wall");
  EXPECT_EQ(heard[1].events.size(), 2u);

  std::vector<ParticleCollisionEvent> events;
  EXPECT_EQ(collision->CollisionEvents(nearWall->GetObject(), events), 2);
  EXPECT_EQ(events.size(), 2u);
  // The vector is refilled on each call, so asking for a wall that was not hit empties it.
  EXPECT_EQ(collision->CollisionEvents(farWall->GetObject(), events), 0);
  EXPECT_TRUE(events.empty());
  ASSERT_EQ(collision->HitObjectCount(), 2);
  EXPECT_EQ(&collision->HitObject(1), &nearWall->GetObject());

  system->Simulate(kStep);
  EXPECT_EQ(collision->HitObjectCount(), 0) << "a step without hits forgets the last one's";
  EXPECT_EQ(collision->CollisionEvents(nearWall->GetObject(), events), 0);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ParticleCollisionTest, ABouncingParticleLeavesTheSurfaceWithItsSpeedIntoItReflectedAndScaled) {
  collision->response = ParticleHitResponse::Bounce;
  collision->bounciness = 0.5f;
  system->settings.coneAngle = 0.f;
  // Level with the near face the particle is at x = 4.5 * tan 30 = 2.6, beyond that wall's edge at
  // 1; level with the far face it is at x = 5.5, inside the edge at 10.
  system->GetTransform().SetRotation(Degrees(30.f, {0, 1, 0}));  // past the near wall, onto the far one
  EmitAt({0, 0, 0});
  const glm::vec3 before = system->Particles()[0].velocity;
  StepUntilHeard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].other, &farWall->GetObject());
  ASSERT_EQ(system->ParticleCount(), 1) << "alive";
  const ParticleSystem::Particle& particle = system->Particles()[0];
  EXPECT_NEAR(particle.velocity.x, before.x, kTolerance) << "along the surface it keeps its speed";
  // Only the part of the velocity into the wall is reversed and scaled: about 8.66 m/s along z
  // becomes -4.33.
  EXPECT_NEAR(particle.velocity.z, -0.5f * before.z, kTolerance);
  EXPECT_LT(particle.position.z, 9.5f - particle.size * 0.5f) << "off the surface";

  heard.clear();
  // Five steps at 4.33 m/s cover about 2.2 m, enough to get from the face at 9.5 to below 8.
  for (int i = 0; i < 5; ++i) system->Simulate(kStep);
  EXPECT_TRUE(heard.empty()) << "leaving the wall is no new hit";
  EXPECT_LT(system->Particles()[0].position.z, 8.f) << "on its way back";
}

TEST_F(ParticleCollisionTest, ADisabledCollisionLetsTheParticlesFlyThrough) {
  collision->SetEnabled(false);
  // Disabling takes the check out of the system altogether, and enabling must put it back for the
  // next particle to be caught.
  EXPECT_EQ(system->GetMoveCheck(), nullptr);
  EmitAt({0, 0, 0});
  for (int i = 0; i < 12; ++i) system->Simulate(kStep);
  EXPECT_TRUE(heard.empty());
  EXPECT_GT(system->Particles()[0].position.z, 11.f);

  collision->SetEnabled(true);
  // The first particle is already behind both walls, so the single hit below is the new one's.
  EmitAt({0, 0, 0});
  StepUntilHeard();
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ParticleCollisionTest, AListenerRemovedWhileBeingToldHearsNoMoreAndOneAddedHearsFromTheNextStep) {
  int removedHeard = 0;
  int addedHeard = 0;
  // Declared ahead of the call, because the listener needs its own id and that is known only when
  // AddListener returns.
  int removed = 0;
  removed = collision->AddListener([&](Object&, std::span<const ParticleCollisionEvent>) {
    ++removedHeard;
    collision->RemoveListener(removed);
    collision->AddListener([&](Object&, std::span<const ParticleCollisionEvent>) { ++addedHeard; });
  });
  // Two walls hit in one step mean two rounds of calls: the removed listener must miss the second,
  // and the added one must miss both.
  AddBox("right wall", {3, 0, 5}, {2, 2, 1});
  EmitAt({0, 0, 0});
  EmitAt({3, 0, 0});
  StepUntilHeard();
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(removedHeard, 1);
  EXPECT_EQ(addedHeard, 0);

  heard.clear();
  EmitAt({0, 0, 3.f});
  StepUntilHeard();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(removedHeard, 1);
  EXPECT_EQ(addedHeard, 1);
}

TEST_F(ParticleCollisionTest, ACollisionOutlivingItsParticleSystemLeavesItAlone) {
  scene.Destroy(*system);
  // Runs a frame so that the destruction has been carried out before the component is looked up.
  scene.RunFrame();
  ASSERT_EQ(collision->GetObject().GetComponent<ParticleSystem>(), nullptr);
  collision->SetEnabled(false);  // must not reach the destroyed system
  collision->SetEnabled(true);
  EXPECT_EQ(collision->HitObjectCount(), 0);
}

TEST_F(ParticleCollisionTest, ACollisionWithoutAParticleSystemSaysSo) {
  fl::test::CapturedLog log;
  scene.CreateObject("lonely").AddComponent<ParticleCollision>();
  EXPECT_EQ(log.At(log::Level::Warning),
            std::vector<std::string>{"particle collision on lonely has no particle system on its object"});
}

}  // namespace
}  // namespace fl::physics::test
