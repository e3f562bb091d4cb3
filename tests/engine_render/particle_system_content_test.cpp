/*
 * Checks how a particle system's settings are read from JSON through the content registry. Each
 * case feeds one component description to the reader, then compares the list of reported problems
 * and three of the resulting settings. A bad value is reported and does not stop the component
 * from being made, so both halves are checked in every case.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/content_registry.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/particle_system_content.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/component_fields.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct SystemContentCase {
  const char* name;
  const char* json;
  // Compared as a whole list, so the order of the problems matters as well as their text.
  std::vector<std::string> problems;  // "file: field: message"
  float duration;
  bool looping;
  int maxParticles;
};
void PrintTo(const SystemContentCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "json", c.json, "problems", c.problems);
}

class ParticleSystemContent : public ::testing::TestWithParam<SystemContentCase> {
 protected:
  // A member of the fixture, so the object and its component live until the test body has
  // finished.
  Scene scene_;
};

TEST_P(ParticleSystemContent, ReadsTheSettingsAndNamesFileAndFieldOfBadOnes) {
  assets::ContentRegistry registry;
  RegisterParticleSystemContent(registry);
  Object& object = scene_.CreateObject("sparks");
  object.SetActive(false);
  // The last two arguments are the file path and the field prefix that appear at the front of the
  // problems, as in "content/templates/Sparks.json: components[0].duration".
  const test::ReadComponent read = test::ReadComponentFields(
      registry, "ParticleSystem", object, GetParam().json, "content/templates/Sparks.json", "components[0]");
  // Has to stop the test on null, because the component is dereferenced below.
  ASSERT_NE(read.component, nullptr);
  EXPECT_EQ(read.problems, GetParam().problems);
  const auto& system = static_cast<const ParticleSystem&>(*read.component);
  EXPECT_EQ(system.settings.duration, GetParam().duration);
  EXPECT_EQ(system.settings.looping, GetParam().looping);
  EXPECT_EQ(system.settings.maxParticles, GetParam().maxParticles);
}

// The defaults are 5 seconds, looping and 1000 particles, and a case that leaves a field out
// expects its default. In NoDuration the zeros are reported and still end up in the settings. In
// UnknownField the extra name is reported and the defaults stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleSystemContent,
    ::testing::Values(
        SystemContentCase{"Defaults", "{}", {}, 5.f, true, 1000},
        SystemContentCase{
            "ABurst",
            R"({"duration": 0.2, "looping": false, "maxParticles": 40, "startColor": "#FFE066"})",
            {},
            0.2f,
            false,
            40},
        SystemContentCase{"NoDuration",
                          R"({"duration": 0, "maxParticles": 0})",
                          {"content/templates/Sparks.json: components[0].duration: must be above 0",
                           "content/templates/Sparks.json: components[0].maxParticles: must be above 0"},
                          0.f,
                          true,
                          0},
        SystemContentCase{"UnknownField",
                          R"({"emission": 3})",
                          {"content/templates/Sparks.json: components[0].emission: unknown field"},
                          5.f,
                          true,
                          1000}),
    test::ByName{});

}  // namespace
}  // namespace fl
