/*
 * Checks that MoveLabelInto shifts a text label so that its on-screen rectangle fits a given area,
 * without changing its distance from the camera. Each case places a label at a screen point,
 * measures its rectangle, moves it and measures again. The two axes are judged separately, because
 * a label may need to move along one and stay put along the other.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/label_screen_rect.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl {
namespace {

// Where the label's screen rect ends up along one axis after the move.
enum class Lands { Unmoved, OnTheLowEdge, OnTheHighEdge, Centred };

// A label centred at a screen point (of a camera at the origin looking along +Z, 540 × 960 pixels).
struct MoveCase {
  // Also becomes part of the gtest name, so it must be unique and free of spaces and punctuation.
  const char* name;
  glm::vec2 at;
  const char* text;
  Lands across;
  Lands up;
  friend void PrintTo(const MoveCase& move, std::ostream* out) { *out << move.name; }
};

// Leaves margins on the 540 × 960 screen: 20 pixels left and right, 30 at the bottom and 60 at the
// top, since y grows upwards.
const Rect kArea = Rect::MinMax(20.f, 30.f, 520.f, 900.f);

void ExpectLanding(Lands lands, float min, float max, float beforeMin, float areaMin, float areaMax) {
  switch (lands) {
    case Lands::Unmoved:
      EXPECT_NEAR(min, beforeMin, 0.5f);
      break;
    case Lands::OnTheLowEdge:
      EXPECT_NEAR(min, areaMin, 0.5f);
      break;
    case Lands::OnTheHighEdge:
      EXPECT_NEAR(max, areaMax, 0.5f);
      break;
    // Compares the sums of the edges, which are twice the midpoints, so a tolerance of 1 allows
    // the centre to be off by half a pixel, as in the other cases.
    case Lands::Centred:
      EXPECT_NEAR(min + max, areaMin + areaMax, 1.f);
      break;
  }
}

class MoveLabelIntoTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveLabelIntoTest, PutsItsScreenRectInsideTheArea) {
  Scene scene;
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  Object& object = scene.CreateObject("Label");
  TextLabel& label = object.AddComponent<TextLabel>();
  label.SetText(GetParam().text);
  label.SetFontSize(40.f);
  // The third component is the depth, so the label starts 6 units in front of the camera.
  object.GetTransform().SetPosition(camera.ScreenToWorldPoint(glm::vec3(GetParam().at, 6.f)));
  const Rect before = LabelScreenRect(label, camera);
  ASSERT_GT(before.width, 0.f);

  MoveLabelInto(label, camera, kArea);
  const Rect after = LabelScreenRect(label, camera);
  // An equal width shows that the label was shifted and not scaled or brought nearer or further
  // away.
  EXPECT_NEAR(after.width, before.width, 0.5f) << "at the same distance from the camera";
  EXPECT_NEAR(camera.WorldToScreenPoint(object.GetTransform().Position()).z, 6.f, 1e-3f);
  ExpectLanding(GetParam().across, after.xMin(), after.xMax(), before.xMin(), kArea.xMin(), kArea.xMax());
  ExpectLanding(GetParam().up, after.yMin(), after.yMax(), before.yMin(), kArea.yMin(), kArea.yMax());
}

const char* const kTooWide = "A phrase far too long for the width of any phone screen";

// The points past an edge put the label's centre itself outside the area, for example x = 10
// against a left edge of 20, so a move is needed whatever the text's width. The long phrase cannot
// fit in 500 pixels and must end up centred on x = 270.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveLabelIntoTest,
    testing::Values(
        MoveCase{"InsideStaysPut", {270.f, 500.f}, "Nice!", Lands::Unmoved, Lands::Unmoved},
        MoveCase{"PastTheLeftEdge", {10.f, 500.f}, "Nice!", Lands::OnTheLowEdge, Lands::Unmoved},
        MoveCase{"PastTheRightEdge", {530.f, 500.f}, "Nice!", Lands::OnTheHighEdge, Lands::Unmoved},
        MoveCase{"PastTheTopLeftCorner", {0.f, 955.f}, "Nice!", Lands::OnTheLowEdge, Lands::OnTheHighEdge},
        MoveCase{"WiderThanTheAreaIsCentred", {40.f, 500.f}, kTooWide, Lands::Centred, Lands::Unmoved}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fl
