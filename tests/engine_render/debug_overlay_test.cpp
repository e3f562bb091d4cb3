/*
 * Checks that debug lines keep their width in pixels and that the overlay draws them in passes of
 * their own. The first part turns a single line into a mesh for a given camera and measures the
 * corners back on screen. The second part attaches an overlay to a scene, registers sources that
 * push lines into a vector, and looks either at what Collect returns or at the draw list after a
 * render. Debug passes follow the passes of all cameras, one for each camera that has lines to
 * show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/debug_line_mesh.hpp"
#include "engine/render/debug_overlay.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// A camera at the origin looking along +Z, and a line across the view at some depth.
struct WidthCase {
  const char* name;
  bool orthographic;
  DebugLine line;
};
void PrintTo(const WidthCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "from", c.line.from, "to", c.line.to);
}

class DebugLineWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(DebugLineWidth, IsTheSameNumberOfPixelsAtBothEnds) {
  Scene scene;
  Camera& camera = scene.CreateObject("eye").AddComponent<Camera>();
  camera.orthographic = GetParam().orthographic;
  camera.SetScreenSize(540, 960);
  Mesh mesh;
  const std::vector<DebugLine> lines{GetParam().line};
  AddDebugLines(mesh, lines, camera);
  // Asserted before the corners are indexed: a line is one quad of four vertices and two
  // triangles.
  ASSERT_EQ(mesh.Vertices().size(), 4u);
  ASSERT_EQ(mesh.TriangleCount(), 2u);
  // Dropping z leaves pixels alone, so the distances below are not affected by depth.
  auto screen = [&](std::size_t i) {
    return glm::vec2(camera.WorldToScreenPoint(mesh.Vertices()[i].position));
  };
  // Vertices 0 and 1 straddle the line's start, 2 and 3 its end.
  EXPECT_NEAR(glm::distance(screen(0), screen(1)), kDebugLinePixels, 0.01f);
  EXPECT_NEAR(glm::distance(screen(2), screen(3)), kDebugLinePixels, 0.01f);
  for (const Vertex& vertex : mesh.Vertices()) {
    EXPECT_EQ(vertex.color, glm::vec4(1.f, 0.f, 0.f, 1.f));
  }
}

// From depth 2 to depth 40 a perspective line must be 20 times wider in the world at its far end
// to look even, while an orthographic one keeps its world width. In the last case both ends fall
// on the same pixel, so the line has no direction on screen to be widened across, yet it must
// still get its full width.
INSTANTIATE_TEST_SUITE_P(
    Cameras, DebugLineWidth,
    ::testing::Values(
        WidthCase{"perspective across", false, {{-1, 0, 5}, {1, 0, 5}, Color::Red, 0}},
        WidthCase{"perspective from near to far", false, {{0, -1, 2}, {0, 1, 40}, Color::Red, 0}},
        WidthCase{"orthographic from near to far", true, {{-1, 0, 2}, {1, 1, 40}, Color::Red, 0}},
        WidthCase{"pointing at the camera", false, {{0, 0, 2}, {0, 0, 8}, Color::Red, 0}}),
    test::ByName{});

struct DebugOverlayFixture : ::testing::Test {
  // Members are initialised before this body runs, so camera already refers to a live component.
  DebugOverlayFixture() { camera.clearMode = CameraClear::SolidColor; }
  // A camera ten units before the origin, looking at it.
  Camera& AddCamera(const char* name) {
    Object& eye = scene.CreateObject(name);
    eye.GetTransform().SetPosition({0, 0, -10});
    return eye.AddComponent<Camera>();
  }
  const DrawList& Render() {
    rendering.Render(540, 960);
    return rendering.LastDrawList();
  }

  // The order of these members matters: rendering takes scene and backend, and AddCamera and
  // Attach both need the scene to exist.
  Scene scene;
  NullRenderer backend;
  RenderSystem rendering{scene, backend};
  Camera& camera = AddCamera("camera");
  DebugOverlay& overlay = DebugOverlay::Attach(scene);
};

TEST_F(DebugOverlayFixture, AttachingTwiceGivesTheSameOverlay) {
  EXPECT_EQ(&DebugOverlay::Attach(scene), &overlay);
  EXPECT_EQ(DebugOverlay::Find(scene), &overlay);
}

TEST_F(DebugOverlayFixture, SourcesAddLinesInTheOrderTheyWereAddedUntilRemoved) {
  // The returned number is the handle RemoveSource needs later.
  const int first = overlay.AddSource([](std::vector<DebugLine>& out) { out.push_back({{}, {1, 0, 0}}); });
  overlay.AddSource([](std::vector<DebugLine>& out) { out.push_back({{}, {2, 0, 0}}); });
  std::vector<DebugLine> lines;
  overlay.Collect(lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].to.x, 1.f);
  EXPECT_EQ(lines[1].to.x, 2.f);

  overlay.RemoveSource(first);
  lines.clear();
  overlay.Collect(lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].to.x, 2.f);
}

// Passes 0 and 1 belong to the cameras and passes 2 and 3 to their debug lines, in the same order.
// At two triangles a line, the first camera shows both lines with 4 triangles, and the second,
// masked to layer 3, shows one with 2.
TEST_F(DebugOverlayFixture, EachCameraDrawsTheLinesOfItsLayersAfterEveryCameraWithTheDepthReset) {
  Camera& second = AddCamera("second");
  second.depth = 1.f;
  second.clearMode = CameraClear::DepthOnly;
  second.cullingMask = 1u << 3;
  overlay.AddSource([](std::vector<DebugLine>& out) {
    out.push_back({{-1, 0, 0}, {1, 0, 0}, Color::Green, 0});
    out.push_back({{0, -1, 0}, {0, 1, 0}, Color::Yellow, 3});
  });
  const DrawList& list = Render();
  ASSERT_EQ(list.passes.size(), 4u);
  for (const std::size_t debugPass : {2u, 3u}) {
    EXPECT_EQ(list.passes[debugPass].clear, CameraClear::DepthOnly);
    EXPECT_FALSE(list.passes[debugPass].lit);
    ASSERT_EQ(list.passes[debugPass].opaque.size(), 1u);
  }
  EXPECT_EQ(list.passes[2].opaque[0].mesh->TriangleCount(), 4u) << "the first camera renders both layers";
  EXPECT_EQ(list.passes[3].opaque[0].mesh->TriangleCount(), 2u) << "the second only layer 3";
  // The debug pass has to reuse the view of its own camera, or the lines would not sit on the
  // scene it drew.
  EXPECT_EQ(list.passes[3].view, list.passes[1].view);
  EXPECT_EQ(list.stats.passes, 4);
}

// A source that pushes nothing must not cost an empty pass, so just the camera's pass remains.
TEST_F(DebugOverlayFixture, NoLinesNoPass) {
  overlay.AddSource([](std::vector<DebugLine>&) {});
  EXPECT_EQ(Render().passes.size(), 1u);
}

}  // namespace
}  // namespace fl
