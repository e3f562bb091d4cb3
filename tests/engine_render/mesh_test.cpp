/*
 * Checks the geometry of the built-in shapes, of combined meshes and of mesh copies. The shape
 * tests run over a table of factories and compare the bounds and the winding of the triangles,
 * since winding decides which side of a face counts as the front. The combining test repeats the
 * winding check on a mirrored part, where it is easily lost.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct PrimitiveCase {
  std::string name;
  // Kept as a function so that the mesh is built inside the running test and not while the tests
  // are being registered.
  std::function<std::shared_ptr<Mesh>()> make;
  // Half the full size along each axis: a box of 2 × 1 × 4 has extents 1, 0.5 and 2.
  glm::vec3 extents;
};
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "extents", c.extents);
}

class Primitives : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, AreClosedAroundTheirCentreFacingOutWithExpectedBounds) {
  const auto mesh = GetParam().make();
  ASSERT_FALSE(mesh->Empty());
  const Bounds& bounds = mesh->GetBounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(bounds.center[axis], 0.f, 1e-4f) << "axis " << axis;
    EXPECT_NEAR(bounds.extents[axis], GetParam().extents[axis], 1e-4f) << "axis " << axis;
  }
  // Every face of these convex shapes winds so its cross product points away from the centre.
  const auto& v = mesh->Vertices();
  const auto& index = mesh->Indices();
  for (std::size_t i = 0; i < index.size(); i += 3) {
    const glm::vec3 a = v[index[i]].position, b = v[index[i + 1]].position, c = v[index[i + 2]].position;
    const glm::vec3 face = glm::cross(b - a, c - a);
    // A triangle with no area has a zero cross product and would fail the strict comparison below.
    if (glm::length(face) < 1e-7f) continue;  // collapsed triangles at poles and tips
    // For a solid around the origin, the middle of a face already points outwards. The flat shapes
    // pass through the origin, so that vector would lie in the face and give a dot product of 0.
    // They need a fixed direction instead: up for the plane and towards -Z for the quad.
    const glm::vec3 outward = GetParam().name == "plane"  ? glm::vec3(0, 1, 0)
                              : GetParam().name == "quad" ? glm::vec3(0, 0, -1)
                                                          : (a + b + c) / 3.f;
    EXPECT_GT(glm::dot(face, outward), 0.f) << "triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, Primitives,
    testing::Values(
        PrimitiveCase{"box",
                      [] {
                        return primitives::Box({2.f, 1.f, 4.f});
                      },
                      {1.f, 0.5f, 2.f}},
        PrimitiveCase{"sphere", [] { return primitives::Sphere(0.5f, 16, 12); }, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{"capsule", [] { return primitives::Capsule(0.5f, 3.f, 16, 6); }, {0.5f, 1.5f, 0.5f}},
        PrimitiveCase{"cylinder", [] { return primitives::Cylinder(1.f, 2.f, 12); }, {1.f, 1.f, 1.f}},
        PrimitiveCase{"cone", [] { return primitives::Cone(1.f, 2.f, 12); }, {1.f, 1.f, 1.f}},
        PrimitiveCase{"plane", [] { return primitives::Plane(4.f, 6.f); }, {2.f, 0.f, 3.f}},
        PrimitiveCase{"quad", [] { return primitives::Quad(2.f, 1.f); }, {1.f, 0.5f, 0.f}}),
    test::ByName{});

TEST(CompositeMesh, CombinesPlacedTintedPartsAndKeepsMirroredPartsFacingOut) {
  auto box = primitives::Box();
  // The boxes sit at x = 2 and x = -2 and reach half a unit further, which gives the combined
  // extent of 2.5 checked below.
  const glm::mat4 right = glm::translate(glm::mat4(1.f), glm::vec3(2.f, 0.f, 0.f));
  // A negative scale on one axis turns the winding inside out, so combining has to reverse the
  // triangles of this part.
  const glm::mat4 mirrored =
      glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(-2.f, 0.f, 0.f)), {-1.f, 1.f, 1.f});
  auto combined =
      CombineMeshes({{box, right, {1.f, 0.f, 0.f, 1.f}}, {box, mirrored, glm::vec4(1.f)}}, "pair");
  EXPECT_EQ(combined->TriangleCount(), box->TriangleCount() * 2);
  EXPECT_NEAR(combined->GetBounds().extents.x, 2.5f, 1e-5f);
  EXPECT_EQ(combined->Vertices().front().color, glm::vec4(1.f, 0.f, 0.f, 1.f));
  // Starts after the first box's indices to look at the mirrored part alone. Outwards is measured
  // from that part's own centre at x = -2, not from the origin.
  for (std::size_t i = box->Indices().size(); i < combined->Indices().size(); i += 3) {
    const auto& v = combined->Vertices();
    const glm::vec3 a = v[combined->Indices()[i]].position, b = v[combined->Indices()[i + 1]].position,
                    c = v[combined->Indices()[i + 2]].position;
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.f - glm::vec3(-2.f, 0.f, 0.f)), 0.f);
  }
}

TEST(MeshIdentity, CopiesGetTheirOwnIdAndChangesRaiseTheRevision) {
  auto box = primitives::Box();
  Mesh copy = *box;
  EXPECT_NE(copy.Id(), box->Id());
  // Read before the tint, because the test compares the copy with its own earlier state.
  const auto before = copy.Revision();
  copy.Tint(glm::vec4(0.5f));
  EXPECT_GT(copy.Revision(), before);
}

}  // namespace
}  // namespace fl
