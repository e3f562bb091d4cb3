#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"

namespace fl::test {

// A scene with its time systems attached and a fake wall clock.
class TimeTestScene {
 public:
  TimeTestScene() : systems(TimeSystems::Attach(scene, std::make_unique<FakeWallClock>())) {}

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame();
  }

  Scene scene;
  TimeSystems& systems;
};

// A component that only holds things for tests.
class Host : public Component {};

}  // namespace fl::test
