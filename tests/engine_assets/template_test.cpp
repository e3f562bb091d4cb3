/*
 * Instantiates the "Sword" and "Player" sample templates and checks the trees that come out:
 * names, poses, components and the references between them. Each test goes from registry to
 * ContentDatabase to Scene::Instantiate, then walks the result with Find and GetComponent. The
 * expected numbers and object names come from the sample content folder, so a change there has to
 * be matched here. Player also covers nesting, as its "Hand" node is itself built from a template
 * carrying a Weapon.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/assets/content_database.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine_assets/test_content.hpp"

namespace fl {
namespace {

using assets::ContentDatabase;
using assets::ContentRegistry;
using assets::TemplateAsset;
using test::Collider;
using test::Item;
using test::Weapon;
using test::Wielder;

// Compares component by component with a tolerance of 1e-4, because positions and directions that
// went through rotations and parent transforms are rarely exact floats.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class Templates : public ::testing::Test {
 protected:
  Templates() { test::RegisterTestContent(registry_); }
  ContentRegistry registry_;
};

TEST_F(Templates, InstantiateSetsFieldsAndReferencesBeforeAwake) {
  const ContentDatabase database(registry_, test::SampleContent());
  Scene scene;
  Object& sword = scene.Instantiate(database.Get<TemplateAsset>("Sword"));
  EXPECT_EQ(sword.Name(), "Sword") << "the root takes the asset's name";
  EXPECT_EQ(sword.Layer(), 3);
  EXPECT_EQ(sword.Tag(), "Weapon");
  auto* weapon = sword.GetComponent<Weapon>();
  ASSERT_NE(weapon, nullptr);
  // Weapon copies damage in Awake and the copy starts at -1, so 12 can only appear if the field
  // was set before Awake ran. Checking damage itself would not show the order.
  EXPECT_EQ(weapon->damageSeenInAwake, 12);
  EXPECT_TRUE(weapon->tipSeenInAwake);
  // An asset reference leads to the database's own Item, hence the comparison of addresses.
  EXPECT_EQ(weapon->material.Get(), &database.Get<Item>("Stone"));
  ASSERT_NE(weapon->tip, nullptr);
  EXPECT_EQ(weapon->tip->GetObject().Name(), "Tip");
  EXPECT_TRUE(Near(weapon->tip->Position(), {0.f, 1.5f, 0.f}));
  ASSERT_NE(weapon->grip, nullptr);
  // grip is a component reference: the path names the child object, and the Collider on it is what
  // gets stored.
  EXPECT_FLOAT_EQ(weapon->grip->radius, 0.25f);
  EXPECT_EQ(&weapon->grip->GetObject(), &sword.GetTransform().Find("Grip")->GetObject());
}

TEST_F(Templates, EachInstanceIsItsOwnTree) {
  const ContentDatabase database(registry_, test::SampleContent());
  Scene scene;
  const TemplateAsset& sword = database.Get<TemplateAsset>("Sword");
  Object& first = scene.Instantiate(sword);
  Object& second = scene.Instantiate(sword);
  // Climbing from tip to the root must end at the instance the weapon belongs to. If references
  // were resolved once per template, both weapons would point into the same tree.
  EXPECT_EQ(&second.GetComponent<Weapon>()->tip->Root()->GetObject(), &second);
  EXPECT_EQ(&first.GetComponent<Weapon>()->tip->Root()->GetObject(), &first);
}

TEST_F(Templates, NestedTemplateIsBuiltUnderTheNodeWithItsOverrides) {
  const ContentDatabase database(registry_, test::SampleContent());
  Scene scene;
  Object& player = scene.Instantiate(database.Get<TemplateAsset>("Player"));
  Transform* hand = player.GetTransform().Find("Hand");
  ASSERT_NE(hand, nullptr);
  // Hand is not a direct child of the player, so the Find above has to search deeper than one
  // level.
  EXPECT_EQ(hand->Parent()->GetObject().Name(), "Body");
  EXPECT_EQ(hand->GetObject().Tag(), "Weapon") << "kept from the nested template";
  EXPECT_TRUE(Near(hand->LocalPosition(), {0.5f, 0.f, 0.f})) << "overridden by the node";
  EXPECT_NE(hand->GetObject().GetComponent<Weapon>(), nullptr);
  EXPECT_FLOAT_EQ(hand->GetObject().GetComponent<Collider>()->radius, 0.1f) << "added by the node";
  ASSERT_NE(hand->Find("Blade Light"), nullptr) << "child added by the node";
  EXPECT_FALSE(hand->Find("Blade Light")->GetObject().ActiveSelf());
  EXPECT_NE(hand->Find("Tip"), nullptr);
  // The weapon's tip path was written for the template standing alone. It must still resolve from
  // the nested root, here Hand, and not from the player.
  EXPECT_EQ(hand->GetObject().GetComponent<Weapon>()->tip, hand->Find("Tip"))
      << "the nested template's own paths start at its root";
}

TEST_F(Templates, PathsReachIntoNestedTemplatesAndComponentsByType) {
  const ContentDatabase database(registry_, test::SampleContent());
  Scene scene;
  Object& player = scene.Instantiate(database.Get<TemplateAsset>("Player"));
  auto* wielder = player.GetComponent<Wielder>();
  ASSERT_NE(wielder, nullptr);
  Transform* hand = player.GetTransform().Find("Hand");
  // The three fields cover the three ways to hold a reference into the tree: a component pointer,
  // an object pointer and a Handle, which is unwrapped with Get.
  EXPECT_EQ(wielder->weapon, hand->GetObject().GetComponent<Weapon>());
  EXPECT_EQ(wielder->hand, &hand->GetObject());
  EXPECT_EQ(wielder->body.Get(), player.GetTransform().Find("Body")->GetObject().GetComponent<Collider>());
}

TEST_F(Templates, RootPoseComesFromTheTransform) {
  const ContentDatabase database(registry_, test::SampleContent());
  Scene scene;
  Object& player = scene.Instantiate(database.Get<TemplateAsset>("Player"));
  // Instantiate is given no pose, so position, scale and rotation all come from the template's
  // root.
  EXPECT_TRUE(Near(player.GetTransform().Position(), {1.f, 2.f, 3.f}));
  EXPECT_TRUE(Near(player.GetTransform().LocalScale(), {2.f, 2.f, 2.f}));
  EXPECT_TRUE(Near(player.GetTransform().Forward(), {1.f, 0.f, 0.f})) << "90 degrees about up turns +Z to +X";
}

TEST_F(Templates, InstantiatedUnderAParent) {
  const ContentDatabase database(registry_, test::SampleContent());
  Scene scene;
  Object& holder = scene.CreateObject("holder");
  Object& sword = scene.Instantiate(database.Get<TemplateAsset>("Sword"), &holder.GetTransform());
  EXPECT_EQ(sword.GetTransform().Parent(), &holder.GetTransform());
  // Having a parent must not change the order: fields are still set before Awake.
  EXPECT_EQ(sword.GetComponent<Weapon>()->damageSeenInAwake, 12);
}

}  // namespace
}  // namespace fl
