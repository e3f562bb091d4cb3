/*
 * Checks how a clip's property tracks find their object and write one value into its transform.
 * Paths are resolved from the root of a three-object tree, and a track is sampled and applied
 * through such a path. The parameterised tests set single properties and compare the whole
 * transform, so a change to a neighbouring value shows. Euler angles get sweeps and jumps of their
 * own, because one rotation can be written as more than one triple of angles.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/property_tracks.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

class PropertyTracks : public ::testing::Test {
 protected:
  PropertyTracks()
      : root_(scene_.CreateObject("Chest")),
        body_(scene_.CreateObject("Body", &root_.GetTransform())),
        lid_(scene_.CreateObject("Lid", &body_.GetTransform())) {}
  // Runs while scene_ is still whole. The references below are dead afterwards, so nothing may use
  // them past this point.
  ~PropertyTracks() override { scene_.DestroyAllObjects(); }

  Transform& Root() { return root_.GetTransform(); }
  Transform& Lid() { return lid_.GetTransform(); }

  Scene scene_;
  // References into scene_, which has to be declared above them because the constructor creates
  // the objects from it in member order.
  Object& root_;
  Object& body_;
  Object& lid_;
};

// A chain has to follow the tree downward: "Lid/Body" names two objects that exist, but Body is
// not below Lid, so the result is null, as for an unknown name.
TEST_F(PropertyTracks, PathsNameTheRootANamedDescendantOrAChainOfThem) {
  EXPECT_EQ(FindTrackTarget(Root(), ""), &Root());
  EXPECT_EQ(FindTrackTarget(Root(), "Lid"), &Lid()) << "a name alone is found at any depth";
  EXPECT_EQ(FindTrackTarget(Root(), "Body/Lid"), &Lid());
  EXPECT_EQ(FindTrackTarget(Root(), "Body"), &body_.GetTransform());
  EXPECT_EQ(FindTrackTarget(Root(), "Hinge"), nullptr);
  EXPECT_EQ(FindTrackTarget(Root(), "Lid/Body"), nullptr);
}

TEST_F(PropertyTracks, ATrackSetsItsPropertyAtTheClipTime) {
  // The curve runs from 0 at time 0 to 2 at time 1, so at 0.25 the value is 0.5.
  const PropertyTrack lift{"Body/Lid", ClipProperty::LocalPositionY, Curve::Linear(0.f, 0.f, 1.f, 2.f)};
  EXPECT_TRUE(ApplyTransformTrack(Root(), lift, 0.25f));
  EXPECT_FLOAT_EQ(Lid().LocalPosition().y, 0.5f);
  // A track without a target is reported by the return value and not by an exception, so a caller
  // can go on with its other tracks.
  const PropertyTrack missing{"Hinge", ClipProperty::LocalPositionY, Curve::Linear(0.f, 0.f, 1.f, 2.f)};
  EXPECT_FALSE(ApplyTransformTrack(Root(), missing, 0.25f));
  const PropertyTrack fade{"Lid", ClipProperty::GroupAlpha, Curve::Linear(0.f, 0.f, 1.f, 1.f)};
  EXPECT_FALSE(ApplyTransformTrack(Root(), fade, 0.25f)) << "UI properties are the clip player's";
}

struct PropertyCase {
  const char* name;
  ClipProperty property;
  glm::vec3 position;
  glm::vec3 euler;
  glm::vec3 scale;
};

// The property itself is not printed; the case name spells it out.
void PrintTo(const PropertyCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "position", c.position, "euler", c.euler, "scale", c.scale);
}

// PropertyTracks already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TransformProperties : public PropertyTracks, public ::testing::WithParamInterface<PropertyCase> {};

// From position (1, 2, 3), rotation (10, 20, 30) and scale (2, 3, 4), the property set to 5.
TEST_P(TransformProperties, SetOneValueAndKeepTheRest) {
  const PropertyCase& c = GetParam();
  Lid().SetLocalPosition({1.f, 2.f, 3.f});
  Lid().SetLocalRotation(math::FromEuler({10.f, 20.f, 30.f}));
  Lid().SetLocalScale({2.f, 3.f, 4.f});
  EXPECT_TRUE(SetTransformProperty(Lid(), c.property, 5.f));
  EXPECT_NEAR(glm::distance(Lid().LocalPosition(), c.position), 0.f, 1e-5f);
  // The rotations are compared by the angle between them, since equal rotations can have different
  // Euler triples, and a quaternion and its negative are the same rotation.
  EXPECT_NEAR(math::Angle(Lid().LocalRotation(), math::FromEuler(c.euler)), 0.f, 0.1f);
  EXPECT_NEAR(glm::distance(Lid().LocalScale(), c.scale), 0.f, 1e-5f);
}

// Each case replaces one number of the starting transform by 5. The plain "localScale" is the
// exception: it sets all three axes, so (2, 3, 4) becomes (5, 5, 5).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformProperties,
    ::testing::Values(
        PropertyCase{"localPosition.x", ClipProperty::LocalPositionX, {5, 2, 3}, {10, 20, 30}, {2, 3, 4}},
        PropertyCase{"localPosition.y", ClipProperty::LocalPositionY, {1, 5, 3}, {10, 20, 30}, {2, 3, 4}},
        PropertyCase{"localPosition.z", ClipProperty::LocalPositionZ, {1, 2, 5}, {10, 20, 30}, {2, 3, 4}},
        PropertyCase{"localEuler.x", ClipProperty::LocalEulerX, {1, 2, 3}, {5, 20, 30}, {2, 3, 4}},
        PropertyCase{"localEuler.y", ClipProperty::LocalEulerY, {1, 2, 3}, {10, 5, 30}, {2, 3, 4}},
        PropertyCase{"localEuler.z", ClipProperty::LocalEulerZ, {1, 2, 3}, {10, 20, 5}, {2, 3, 4}},
        PropertyCase{"localScale", ClipProperty::LocalScale, {1, 2, 3}, {10, 20, 30}, {5, 5, 5}},
        PropertyCase{"localScale.x", ClipProperty::LocalScaleX, {1, 2, 3}, {10, 20, 30}, {5, 3, 4}},
        PropertyCase{"localScale.y", ClipProperty::LocalScaleY, {1, 2, 3}, {10, 20, 30}, {2, 5, 4}},
        PropertyCase{"localScale.z", ClipProperty::LocalScaleZ, {1, 2, 3}, {10, 20, 30}, {2, 3, 5}}),
    test::ByName{});

// Both functions have to agree: what is not a transform property is also refused by the setter.
TEST_F(PropertyTracks, UiPropertiesAreNotTransformProperties) {
  for (const ClipProperty property : {ClipProperty::AnchoredPositionX, ClipProperty::AnchoredPositionY,
                                      ClipProperty::GroupAlpha, ClipProperty::GraphicAlpha}) {
    EXPECT_FALSE(IsTransformProperty(property));
    EXPECT_FALSE(SetTransformProperty(Lid(), property, 5.f));
  }
  // A new object has scale 1, so a refused value of 5 that was written to the scale after all
  // would show here.
  EXPECT_EQ(Lid().LocalScale(), glm::vec3(1.f));
}

struct EulerSweepCase {
  const char* name;
  glm::vec3 rest;  // Euler degrees the object starts from
  int axis;        // the angle the track drives
  float to;        // from the rest's value on that axis, in 5° steps
};

// Prints the rest and the end of the sweep; the angle at which it failed is added by the assertion
// in the loop.
void PrintTo(const EulerSweepCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "rest", c.rest, "axis", c.axis, "to", c.to);
}

class EulerSweeps : public PropertyTracks, public ::testing::WithParamInterface<EulerSweepCase> {};

// Euler angles read back from a rotation fold a pitch past 90° into another triple; the sweep must still
// turn about the one axis frame after frame.
TEST_P(EulerSweeps, OneAngleTurnsPastNinetyDegreesWithoutFlipping) {
  const EulerSweepCase& c = GetParam();
  Lid().SetLocalRotation(math::FromEuler(c.rest));
  const ClipProperty property = c.axis == 0   ? ClipProperty::LocalEulerX
                                : c.axis == 1 ? ClipProperty::LocalEulerY
                                              : ClipProperty::LocalEulerZ;
  glm::vec3 expected = c.rest;
  // The direction follows from the two ends: 0 to -120 steps by -5 and visits 25 angles, both ends
  // included. The first write repeats the rest value, which must change nothing.
  const float step = c.to > c.rest[c.axis] ? 5.f : -5.f;
  for (float angle = c.rest[c.axis]; step > 0.f ? angle <= c.to : angle >= c.to; angle += step) {
    SetTransformProperty(Lid(), property, angle);
    // The driven angle is replaced and not added to, and the other two keep their rest values for
    // the whole sweep.
    expected[c.axis] = angle;
    // ASSERT stops at the first bad angle; the later ones build on the same object and would only
    // repeat the failure.
    ASSERT_NEAR(math::Angle(Lid().LocalRotation(), math::FromEuler(expected)), 0.f, 0.1f) << "at " << angle;
  }
}

// The last case starts with its pitch already past 90 degrees, so even the first write of the roll
// meets a rotation that may read back as another triple.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerSweeps,
    ::testing::Values(EulerSweepCase{"lid opening back", {0, 0, 0}, 0, -120.f},
                      EulerSweepCase{"pitch forward", {0, 0, 0}, 0, 160.f},
                      EulerSweepCase{"pitch of an object turned round", {0, 180, 0}, 0, -130.f},
                      EulerSweepCase{"pitch of a yawed object", {0, 30, 0}, 0, 150.f},
                      EulerSweepCase{"yaw all the way round", {20, 0, 0}, 1, 360.f},
                      EulerSweepCase{"roll of a pitched object", {-110, 0, 0}, 2, 200.f}),
    test::ByName{});

// The sweeps move in steps of 5 degrees; here the angle leaps, by 185 degrees from -175 to 10.
// Choosing the triple closest to the last one would not be enough to keep the yaw at 15.
TEST_F(PropertyTracks, AnAngleJumpingBackAtALoopKeepsTheOtherAxesStill) {
  Lid().SetLocalRotation(math::FromEuler({0.f, 15.f, 0.f}));
  for (const float angle : {-60.f, -120.f, -2.f, -175.f, 10.f}) {
    SetTransformProperty(Lid(), ClipProperty::LocalEulerX, angle);
    ASSERT_NEAR(math::Angle(Lid().LocalRotation(), math::FromEuler({angle, 15.f, 0.f})), 0.f, 0.1f)
        << "at " << angle;
  }
}

}  // namespace
}  // namespace fl
