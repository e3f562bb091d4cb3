/*
 * Runs particle systems and trails through whole scene frames and counts what is alive afterwards.
 * The expected numbers rest on frames of 1/60 second, so 60 frames make one second. Frame counts
 * are chosen a little before or after a time limit, which keeps rounding from deciding a result.
 * Emission and the life of existing particles are checked separately, because a system that has
 * stopped emitting still plays until its last particle is gone.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/scene.hpp"

namespace fl {
namespace {

// At 60 particles a second this emits about one a frame. The 10-second lifetime equals 600 frames,
// so nothing dies of age in a test that keeps it.
ParticleSystem& MakeSystem(Scene& scene, const char* name, Transform* parent = nullptr) {
  ParticleSystem& system = scene.CreateObject(name, parent).AddComponent<ParticleSystem>();
  system.settings.playOnAwake = false;
  system.settings.rateOverTime = 60.f;
  system.settings.startLifetime = 10.f;
  return system;
}

void RunFrames(Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.RunFrame();
}

TEST(Particles, PlayEmitsAtTheRateAndStopLetsLiveParticlesFinish) {
  Scene scene;
  ParticleSystem& system = MakeSystem(scene, "fx");
  RunFrames(scene, 10);
  EXPECT_EQ(system.ParticleCount(), 0) << "not playing on awake";
  system.Play();
  RunFrames(scene, 60);
  // Emission adds up fractions of a particle over the frames, so the count may be off by one.
  EXPECT_NEAR(system.ParticleCount(), 60, 1);
  system.Stop();
  EXPECT_FALSE(system.IsEmitting());
  EXPECT_TRUE(system.IsPlaying());
  RunFrames(scene, 30);
  EXPECT_NEAR(system.ParticleCount(), 60, 1) << "live particles keep going";
  system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsPlaying());
}

TEST(Particles, EmitLifetimeSimulationSpeedAndStartDelay) {
  struct Case {
    const char* name;
    float lifetime;
    float speed;
    float delay;
    int frames;
    int expectedAlive;
  };
  // Age is frames / 60 × speed: 50 frames give 0.83 s and 61 give 1.02 s, 31 at double speed give
  // 1.03 s, and 100 at half speed give 0.83 s. All four cases have a lifetime of 1 s.
  const Case cases[] = {
      {"alive before its lifetime", 1.f, 1.f, 0.f, 50, 4},
      {"gone after its lifetime", 1.f, 1.f, 0.f, 61, 0},
      {"double speed halves the life", 1.f, 2.f, 0.f, 31, 0},
      {"half speed doubles it", 1.f, 0.5f, 0.f, 100, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    ParticleSystem& system = MakeSystem(scene, "fx");
    system.settings.startLifetime = c.lifetime;
    system.settings.simulationSpeed = c.speed;
    // Emit works without Play, so these four are the only particles in the scene.
    system.Emit(4);
    RunFrames(scene, c.frames);
    EXPECT_EQ(system.ParticleCount(), c.expectedAlive);
  }

  Scene scene;
  ParticleSystem& delayed = MakeSystem(scene, "delayed");
  delayed.settings.startDelay = 0.5f;
  delayed.Play();
  // 29 frames are 0.48 s, just short of the delay. After 31 more, a full second has passed, and
  // the half second after the delay yields about 30 particles.
  RunFrames(scene, 29);
  EXPECT_EQ(delayed.ParticleCount(), 0) << "still waiting out the delay";
  RunFrames(scene, 31);
  EXPECT_NEAR(delayed.ParticleCount(), 30, 1);
}

TEST(Particles, PlayAndStopReachChildSystemsWhenAsked) {
  Scene scene;
  ParticleSystem& parent = MakeSystem(scene, "muzzle");
  ParticleSystem& child = MakeSystem(scene, "sparks", &parent.GetTransform());
  // Passing false keeps the call to the parent. Without an argument, Play, Stop and Clear reach
  // the children too.
  parent.Play(false);
  EXPECT_FALSE(child.IsPlaying());
  parent.Play();
  EXPECT_TRUE(child.IsEmitting());
  parent.Stop();
  EXPECT_FALSE(child.IsEmitting());
  child.Emit(3);
  parent.Clear();
  EXPECT_EQ(child.ParticleCount(), 0);
}

TEST(Particles, AOneShotSystemStopsEmittingAfterItsDuration) {
  Scene scene;
  ParticleSystem& burst = MakeSystem(scene, "burst");
  burst.settings.looping = false;
  burst.settings.duration = 0.5f;
  burst.settings.startLifetime = 0.25f;
  burst.Play();
  // 31 frames are 0.52 s, just past the duration. The last particles live 0.25 s more, so all are
  // gone by about 0.75 s, and the next 20 frames run to 0.85 s.
  RunFrames(scene, 31);
  EXPECT_FALSE(burst.IsEmitting());
  RunFrames(scene, 20);
  EXPECT_EQ(burst.ParticleCount(), 0);
  EXPECT_FALSE(burst.IsPlaying());
}

TEST(Trails, RecordOnlyWhileEmittingAndForgetOldPoints) {
  Scene scene;
  TrailRenderer& trail = scene.CreateObject("item").AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  // Ten frames take 0.17 s, less than the trail's 0.25 s, so no point has expired and there is one
  // for every frame.
  for (int frame = 0; frame < 10; ++frame) {
    trail.GetTransform().SetLocalPosition({0.f, 0.f, frame * 0.5f});
    scene.RunFrame();
  }
  EXPECT_EQ(trail.PointCount(), 10);
  trail.emitting = false;
  // The object keeps moving, which would add points if emitting were still on. The 30 frames last
  // 0.5 s, long enough for the old points to expire.
  for (int frame = 0; frame < 30; ++frame) {
    trail.GetTransform().SetLocalPosition({0.f, 0.f, 10.f + frame});
    scene.RunFrame();
  }
  EXPECT_EQ(trail.PointCount(), 0);
}

TEST(Trails, ColourListSpreadsFromHeadToTail) {
  TrailRenderer trail;
  EXPECT_EQ(trail.ColorAt(0.3f), Color::White);
  trail.SetColors({Color::Red, Color::Green, Color::Blue});
  EXPECT_EQ(trail.ColorAt(0.f), Color::Red);
  EXPECT_EQ(trail.ColorAt(0.5f), Color::Green);
  EXPECT_EQ(trail.ColorAt(1.f), Color::Blue);
  // Three colours sit at 0, 0.5 and 1, so 0.25 is halfway from red to green.
  const Color between = trail.ColorAt(0.25f);
  EXPECT_NEAR(between.r, 0.5f, 1e-5f);
  EXPECT_NEAR(between.g, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace fl
