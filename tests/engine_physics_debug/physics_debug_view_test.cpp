/*
 * Tests what the physics debug view draws, in which colour and layer, and when it draws nothing.
 * DebugViewTest reads the shapes and lines straight from the view, ToggleKeyTest sends key events
 * through the input system, and DebugViewDrawListTest renders and looks at the passes in the draw
 * list. The view is asked again after each change, so the tests also show that it follows the
 * current state of the colliders.
 */
#include <vector>

#include "engine/input/input_system.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/debug_line_mesh.hpp"
#include "engine/render/render_system.hpp"
#include "tests/engine_physics_debug/debug_view_fixture.hpp"

namespace fl::physics::test {
namespace {

// True for an empty list as well, so callers assert the number of lines first.
bool AllInColor(const std::vector<DebugLine>& lines, const Color& color) {
  return std::all_of(lines.begin(), lines.end(), [&](const DebugLine& line) { return line.color == color; });
}

TEST_F(DebugViewTest, DisabledCollidersAndInactiveObjectsDrawNothing) {
  AddSphere({0, 0, 0}, 1.f).SetEnabled(false);
  AddBox({5, 0, 0}, {1, 1, 1}).GetObject().SetActive(false);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(DebugViewTest, AColliderDisabledAfterBeingDrawnIsDrawnNoMore) {
  SphereCollider& sphere = AddSphere({0, 0, 0}, 1.f);
  // Draws the sphere once before it is disabled; a view that kept shapes from an earlier call
  // would fail the check below.
  EXPECT_FALSE(Lines().empty());
  sphere.SetEnabled(false);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(DebugViewTest, SolidCollidersDrawInTheSolidColourAndTriggersInTheTriggerColour) {
  AddBox({0, 0, 0}, {1, 1, 1});
  const std::vector<DebugLine> solid = Lines();
  // One line for each of the box's 12 edges.
  ASSERT_EQ(solid.size(), 12u);
  EXPECT_TRUE(AllInColor(solid, PhysicsDebugView::kSolidColor));

  scene.FindObjectOfType<BoxCollider>()->SetTrigger(true);
  const std::vector<DebugLine> trigger = Lines();
  ASSERT_EQ(trigger.size(), 12u);
  EXPECT_TRUE(AllInColor(trigger, PhysicsDebugView::kTriggerColor));
  EXPECT_NE(PhysicsDebugView::kSolidColor, PhysicsDebugView::kTriggerColor);
}

TEST_F(DebugViewTest, ABodyDrawsInTheBodyColourWhileItMovesAndDimmerOnceItSleeps) {
  AddBox({0, -0.5f, 0}, {20, 1, 20});  // the floor
  BoxCollider& crate = AddBox({0, 2.f, 0}, {1, 1, 1});
  RigidBody& body = crate.GetObject().AddComponent<RigidBody>();
  // Thrown up and sideways, so that it is still on the move after the first frame.
  body.SetVelocity({1.f, 2.f, 0.f});
  scene.RunFrame();
  ASSERT_FALSE(body.IsSleeping());
  std::vector<DebugShape> shapes = view.Shapes();
  ASSERT_EQ(shapes.size(), 2u);
  // Shapes come in the order the colliders were added: the floor is 0, the crate 1.
  EXPECT_EQ(shapes[0].color, PhysicsDebugView::kSolidColor) << "the floor stays static";
  EXPECT_EQ(shapes[1].color, PhysicsDebugView::kBodyColor);
  EXPECT_NE(PhysicsDebugView::kBodyColor, PhysicsDebugView::kSolidColor);

  // Ends as soon as the crate sleeps; 360 frames is only the limit.
  for (int frame = 0; frame < 360 && !body.IsSleeping(); ++frame) scene.RunFrame();
  ASSERT_TRUE(body.IsSleeping()) << "the thrown crate settles";
  shapes = view.Shapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].color, PhysicsDebugView::kSolidColor);
  EXPECT_EQ(shapes[1].color, PhysicsDebugView::kSleepingBodyColor);
  // Green stands in for brightness here.
  EXPECT_LT(PhysicsDebugView::kSleepingBodyColor.g, PhysicsDebugView::kBodyColor.g);
}

TEST_F(DebugViewTest, AChildColliderOfABodyDrawsAsPartOfTheBody) {
  Object& crate = Place("crate", {0, 5, 0});
  crate.AddComponent<RigidBody>().SetUseGravity(false);
  Object& lid = scene.CreateObject("lid");
  lid.GetTransform().SetParent(&crate.GetTransform(), false);
  lid.AddComponent<SphereCollider>();
  // The lid has a collider but no body of its own, and no frame has run, so the body must be found
  // through the parent without a physics step.
  const std::vector<DebugShape> shapes = view.Shapes();
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].color, PhysicsDebugView::kBodyColor);
}

TEST_F(DebugViewTest, LinesAreOnTheirCollidersLayer) {
  // Any layer other than the default 0 would do; with 0 a lost layer would go unnoticed.
  AddSphere({0, 0, 0}, 1.f, 9);
  const std::vector<DebugLine> lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const DebugLine& line) { return line.layer == 9; }));
}

TEST_F(DebugViewTest, AHiddenViewDrawsNothingNotEvenItsFeeds) {
  AddSphere({0, 0, 0}, 1.f);
  // Would add a segment if it were called, so the empty result covers the feeds as well as the
  // sphere.
  view.AddShapeFeed([](std::vector<DebugShape>& out) { out.push_back({DebugSegment{}, Color::Red, 0}); });
  view.SetShown(false);
  EXPECT_TRUE(view.Shapes().empty());
}

TEST_F(DebugViewTest, FeedsAddTheirShapesAfterTheCollidersUntilRemoved) {
  AddBox({0, 0, 0}, {1, 1, 1});
  const DebugSegment joint{{0, 0, 0}, {0, 2, 0}};
  // Holds joint by reference and runs each time the shapes are asked for, so joint must live until
  // the feed is removed.
  const int feed = view.AddShapeFeed([&](std::vector<DebugShape>& out) {
    out.push_back({joint, Color::Cyan, 3});
  });
  std::vector<DebugLine> lines = Lines();
  // The box's 12 edges and then the feed's one segment, which is why lines.back() is the joint.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_TRUE(Near(lines.back().from, joint.from));
  EXPECT_TRUE(Near(lines.back().to, joint.to));
  EXPECT_EQ(lines.back().color, Color::Cyan);
  EXPECT_EQ(lines.back().layer, 3);

  view.RemoveShapeFeed(feed);
  EXPECT_EQ(Lines().size(), 12u);
}

// With input attached first, the toggle key switches the view in the frame it is pressed in.
class ToggleKeyTest : public ::testing::Test {
 protected:
  // Takes two frames, one for the press and one for the release, so the key is up again and the
  // next Press counts as a new one.
  void Press(Key key) {
    input_.Queue({InputEvent::Kind::KeyDown, 0.f, 0.f, key});
    scene_.RunFrame();
    input_.Queue({InputEvent::Kind::KeyUp, 0.f, 0.f, key});
    scene_.RunFrame();
  }

  Scene scene_;
  // Constructed before view_ because it is declared before it; moving it below would change the
  // order in which the two attach to the scene.
  InputSystem input_{scene_};
  PhysicsWorld& world_ = PhysicsWorld::Attach(scene_);
  PhysicsDebugView& view_ = PhysicsDebugView::Attach(scene_);
};

TEST_F(ToggleKeyTest, TheKeySwitchesTheViewOnAndOffAndOtherKeysDoNot) {
  EXPECT_FALSE(view_.Shown());
  input_.Queue({InputEvent::Kind::KeyDown, 0.f, 0.f, PhysicsDebugView::kToggleKey});
  scene_.RunFrame();
  EXPECT_TRUE(view_.Shown());
  input_.Queue({InputEvent::Kind::KeyUp, 0.f, 0.f, PhysicsDebugView::kToggleKey});
  scene_.RunFrame();
  EXPECT_TRUE(view_.Shown()) << "held or released, the key switches only when pressed";
  Press(Key::O);
  EXPECT_TRUE(view_.Shown());
  Press(PhysicsDebugView::kToggleKey);
  EXPECT_FALSE(view_.Shown());
}

// What the view puts in a frame's draw list.
class DebugViewDrawListTest : public DebugViewTest {
 protected:
  DebugViewDrawListTest() {
    Object& eye = scene.CreateObject("eye");
    eye.GetTransform().SetPosition({0, 0, -10});
    camera_ = &eye.AddComponent<Camera>();
    // Differs from the DepthOnly that the pass of lines must have, so the two passes can't be
    // mistaken for each other.
    camera_->clearMode = CameraClear::SolidColor;
  }

  const DrawList& Render() {
    rendering_.Render(540, 960);
    // Refers to the latest list; read it before calling Render again.
    return rendering_.LastDrawList();
  }

  NullRenderer backend_;
  RenderSystem rendering_{scene, backend_};
  Camera* camera_ = nullptr;
};

TEST_F(DebugViewDrawListTest, ShownItAddsOneDepthResetPassOfLinesAfterTheCamera) {
  AddBox({0, 0, 0}, {1, 1, 1});
  const DrawList& list = Render();
  ASSERT_EQ(list.passes.size(), 2u);
  const CameraPass& lines = list.passes[1];
  // Clearing only the depth keeps the camera's image and lets the lines show in front of it.
  EXPECT_EQ(lines.clear, CameraClear::DepthOnly);
  EXPECT_FALSE(lines.lit);
  EXPECT_EQ(lines.view, list.passes[0].view);
  EXPECT_EQ(lines.projection, list.passes[0].projection);
  ASSERT_EQ(lines.opaque.size(), 1u);
  EXPECT_EQ(lines.opaque[0].material, &DebugLineMaterial());
  // Each quad is two triangles, so 12 edges give 24.
  EXPECT_EQ(lines.opaque[0].mesh->TriangleCount(), 12u * 2u) << "a quad per box edge";
}

TEST_F(DebugViewDrawListTest, HiddenOrWithNothingTheCameraSeesItAddsNoPass) {
  AddSphere({0, 0, 0}, 1.f, 4);
  // Clears bit 4 of the mask, which hides the sphere's layer from the camera and leaves no lines
  // to draw.
  camera_->cullingMask = Camera::kEverything & ~(1u << 4);
  EXPECT_EQ(Render().passes.size(), 1u);
  // With the full mask the same sphere brings the pass back, so it was the mask that held it off.
  camera_->cullingMask = Camera::kEverything;
  EXPECT_EQ(Render().passes.size(), 2u);
  view.SetShown(false);
  EXPECT_EQ(Render().passes.size(), 1u);
}

}  // namespace
}  // namespace fl::physics::test
