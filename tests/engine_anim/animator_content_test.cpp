// The Animator component as templates describe it.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_content.hpp"
#include "engine/anim/clip_content.hpp"
#include "engine/anim/controller_content.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Gives each test a small content directory holding a clip, a controller that plays it and a
// template with a single component. Tests vary only that component's JSON, so a problem found on
// loading comes from it and not from the files around it.
class AnimatorContent : public ::testing::Test {
 protected:
  // The text is pasted between the brackets of the component list as it stands, so it must be a
  // complete JSON object.
  void Write(const std::string& animator) {
    test::WriteContentFiles(dir_.Path(),
                            {{"clips/Idle.json", R"({"length": 2})"},
                             {"animators/Hero.json", R"({"layers": [{"name": "Base",
                                              "states": [{"name": "Idle", "clip": "Idle"}]}]})"},
                             {"templates/Hero Rig.json", R"({"components": [)" + animator + "]}"}});
  }

  test::TempDir dir_;
  // Clips, controllers and the Animator component each have their own registration; the template
  // needs all three to load.
  assets::ContentRegistry registry_ =
      test::RegistryOf({RegisterAnimationContent, RegisterAnimatorContent, RegisterAnimatorComponents});
};

TEST_F(AnimatorContent, ReadsEveryField) {
  Write(R"({"type": "Animator", "controller": "Hero", "applyRootMotion": false, "updateMode": "unscaledTime",
             "speed": 1.5})");
  // Built after Write, since it reads the files, and declared before the scene, so that the
  // controller outlives the Animator pointing to it.
  const assets::ContentDatabase content(registry_, dir_.Path());
  Scene scene;
  Object& hero = scene.Instantiate(content.Get<assets::TemplateAsset>("Hero Rig"));
  const Animator& animator = *hero.GetComponent<Animator>();
  ASSERT_NE(animator.Controller(), nullptr);
  // Comparing addresses shows that the Animator uses the database's own controller and not a copy.
  EXPECT_EQ(animator.Controller(), &content.Get<AnimatorController>("Hero"));
  EXPECT_FALSE(animator.applyRootMotion);
  EXPECT_EQ(animator.updateMode, AnimatorUpdateMode::UnscaledTime);
  EXPECT_FLOAT_EQ(animator.Speed(), 1.5f);
}

TEST_F(AnimatorContent, NamesAnUnknownControllerOrUpdateMode) {
  Write(R"({"type": "Animator", "controller": "Villain", "updateMode": "sometimes"})");
  const std::vector<std::string> lines = test::LoadProblemLines(registry_, dir_.Path());
  // Loading carries on after the first mistake: two wrong fields in one component give two lines,
  // the controller's first.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("templates/Hero Rig.json"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Villain"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("sometimes"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace fl
