/*
 * Checks what objects inherit from their parents: the active state, the world pose and their
 * lifetime. The tests share a chain of three objects and change one link at a time. Where hooks
 * matter, a recorder's log shows which calls a change caused.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/scene.hpp"
#include "tests/engine_scene/recorder.hpp"

namespace fl {
namespace {

using test::Recorder;
using Log = std::vector<std::string>;

// Compares each axis with a tolerance of 1e-4, since rotations and scales leave rounding errors.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

struct Family {
  Log log;  // outlives the scene, whose teardown still writes to it
  Scene scene;
  // Members are initialised in the order they are declared, so the scene has to stay above the
  // objects, and each parent above its child.
  Object& parent = scene.CreateObject("parent");
  Object& child = scene.CreateObject("child", &parent.GetTransform());
  Object& grandchild = scene.CreateObject("grandchild", &child.GetTransform());
};

TEST(Hierarchy, ActiveInHierarchyFollowsEveryAncestor) {
  Family f;
  f.grandchild.AddComponent<Recorder>(f.log, "g");
  // Drops the Awake and OnEnable written when the recorder was added.
  f.log.clear();

  f.parent.SetActive(false);
  EXPECT_TRUE(f.grandchild.ActiveSelf());
  EXPECT_FALSE(f.grandchild.ActiveInHierarchy());
  EXPECT_EQ(f.log, (Log{"g.OnDisable"}));

  // Switches the child off while the parent already is, then the parent back on. The grandchild
  // stays inactive throughout, so no further hook is written.
  f.child.SetActive(false);
  f.parent.SetActive(true);
  EXPECT_FALSE(f.grandchild.ActiveInHierarchy()) << "the child is still inactive";
  EXPECT_EQ(f.log.size(), 1u);

  f.child.SetActive(true);
  EXPECT_TRUE(f.grandchild.ActiveInHierarchy());
  EXPECT_EQ(f.log, (Log{"g.OnDisable", "g.OnEnable"}));
}

TEST(Hierarchy, ComponentsUnderAnInactiveParentAwakeOnFirstActivation) {
  Family f;
  f.parent.SetActive(false);
  f.grandchild.AddComponent<Recorder>(f.log, "g");
  EXPECT_TRUE(f.log.empty());
  f.parent.SetActive(true);
  EXPECT_EQ(f.log, (Log{"g.Awake", "g.OnEnable"}));
}

TEST(Hierarchy, LayersCanBeSetOnAWholeSubtree) {
  Family f;
  f.child.SetLayerRecursively(14);
  EXPECT_EQ(f.parent.Layer(), 0);
  EXPECT_EQ(f.child.Layer(), 14);
  EXPECT_EQ(f.grandchild.Layer(), 14);
  // Valid layers run from 0 to 31; both neighbours of that range throw.
  EXPECT_THROW(f.child.SetLayer(32), std::out_of_range);
  EXPECT_THROW(f.child.SetLayer(-1), std::out_of_range);
}

TEST(Hierarchy, ReparentingKeepsTheWorldPoseWhenAsked) {
  Family f;
  f.parent.GetTransform().SetLocalPosition({10, 0, 0});
  f.parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  f.parent.GetTransform().SetLocalScale(glm::vec3(2.f));
  Object& other = f.scene.CreateObject("other");
  other.GetTransform().SetLocalPosition({1, 2, 3});

  // Keeping the world pose means new local values: the scale becomes 1 / 2 = 0.5, and the position
  // (1, 2, 3) becomes (-1.5, 1, -4.5) inside the moved, turned and doubled parent.
  other.GetTransform().SetParent(&f.parent.GetTransform(), true);
  EXPECT_TRUE(Near(other.GetTransform().Position(), {1, 2, 3}));
  EXPECT_TRUE(Near(other.GetTransform().LossyScale(), {1, 1, 1}));
  EXPECT_TRUE(Near(other.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f}));

  // Without keeping the pose, those local values stay and now count as world values, so the object
  // jumps to (-1.5, 1, -4.5).
  other.GetTransform().SetParent(nullptr, false);
  EXPECT_TRUE(Near(other.GetTransform().Position(), other.GetTransform().LocalPosition()));
  EXPECT_FALSE(Near(other.GetTransform().Position(), {1, 2, 3})) << "local values were kept instead";
}

TEST(Hierarchy, ChildWorldPositionComposesParentRotationAndScale) {
  Family f;
  f.parent.GetTransform().SetLocalPosition({10, 0, 0});
  f.parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  f.parent.GetTransform().SetLocalScale(glm::vec3(2.f));
  f.child.GetTransform().SetLocalPosition({0, 0, 1});
  // +Z turned 90 degrees about +Y points along +X; doubled by the parent's scale.
  EXPECT_TRUE(Near(f.child.GetTransform().Position(), {12, 0, 0}));
  // Sets a world position equal to the parent's own, which is the parent's local origin.
  f.child.GetTransform().SetPosition({10, 0, 0});
  EXPECT_TRUE(Near(f.child.GetTransform().LocalPosition(), {0, 0, 0}));
}

TEST(Hierarchy, ParentingUnderADescendantIsRefused) {
  Family f;
  EXPECT_THROW(f.parent.GetTransform().SetParent(&f.grandchild.GetTransform()), std::invalid_argument);
  // An object counts as its own descendant here, so it cannot become its own parent.
  EXPECT_THROW(f.parent.GetTransform().SetParent(&f.parent.GetTransform()), std::invalid_argument);
}

TEST(Hierarchy, MovingUnderAnInactiveParentDisablesTheComponents) {
  Family f;
  Object& mover = f.scene.CreateObject("mover");
  mover.AddComponent<Recorder>(f.log, "m");
  f.parent.SetActive(false);
  // The new direct parent is itself switched on; it is the inactive object above it that turns the
  // mover off.
  mover.GetTransform().SetParent(&f.child.GetTransform());
  EXPECT_EQ(f.log.back(), "m.OnDisable");
}

TEST(Hierarchy, DestroyingAChildUnlinksItFromItsParent) {
  Family f;
  f.scene.Destroy(f.child);
  // Destruction happens at the end of the frame. The grandchild goes with the child, which leaves
  // the parent as the one remaining object.
  f.scene.RunFrame();
  EXPECT_EQ(f.parent.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(f.scene.ObjectCount(), 1u);
}

}  // namespace
}  // namespace fl
