/*
 * Drives an Input by hand, with no scene: events are queued, BeginFrame starts a frame with them,
 * and the getters are read afterwards. The tests check the press, held and release state of
 * pointer and keys, the position relative to the screen, and the split between presses the UI
 * takes and those the world sees. Edges last one frame, so a further BeginFrame clears them.
 */
#include <gtest/gtest.h>

#include "engine/input/input.hpp"

namespace fl {
namespace {

InputEvent Pointer(InputEvent::Kind kind, float x, float y) {
  return {kind, x, y, Key::Unknown};
}
InputEvent KeyEvent(InputEvent::Kind kind, Key key) {
  return {kind, 0.f, 0.f, key};
}

TEST(Input, PressAndReleaseWithinOneFrameAreBothEdgesOfThatFrame) {
  Input input;
  input.Queue(Pointer(InputEvent::Kind::PointerDown, 10, 20));
  input.Queue(Pointer(InputEvent::Kind::PointerUp, 12, 22));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  EXPECT_FALSE(input.PointerHeld());
  // The last event of the frame decides the position: the release at (12, 22), not the press.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(12, 22));
  input.BeginFrame();
  EXPECT_FALSE(input.PointerPressedThisFrame());
  EXPECT_FALSE(input.PointerReleasedThisFrame());
}

TEST(Input, HeldBetweenPressAndReleaseWithEdgesOnlyOnce) {
  Input input;
  input.Queue(Pointer(InputEvent::Kind::PointerDown, 1, 1));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerPressedThisFrame());
  input.Queue(Pointer(InputEvent::Kind::PointerMove, 50, 60));
  input.Queue(Pointer(InputEvent::Kind::PointerDown, 50, 60));  // a second button is not a new press
  input.BeginFrame();
  EXPECT_FALSE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerHeld());
  input.Queue(Pointer(InputEvent::Kind::PointerUp, 50, 60));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  EXPECT_FALSE(input.PointerHeld());
}

TEST(Input, ViewportPositionIsRelativeToTheScreen) {
  Input input;
  input.SetScreenSize(200, 400);
  input.Queue(Pointer(InputEvent::Kind::PointerMove, 50, 300));
  input.BeginFrame();
  // 50 / 200 = 0.25 and 300 / 400 = 0.75, so y keeps its direction.
  EXPECT_EQ(input.PointerViewportPosition(), glm::vec2(0.25f, 0.75f));
}

TEST(Input, APressClaimedByTheUiNeverReachesTheWorld) {
  Input input;
  // Claims positions with y under 100: the press at y = 50 is the UI's, the later one at y = 500
  // is not.
  input.SetUiClaim([](const glm::vec2& at) { return at.y < 100.f; });
  input.Queue(Pointer(InputEvent::Kind::PointerDown, 10, 50));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerOnUi());
  EXPECT_FALSE(input.WorldPointerPressedThisFrame());
  input.Queue(Pointer(InputEvent::Kind::PointerMove, 10, 500));  // dragging off the button stays the UI's
  input.BeginFrame();
  EXPECT_FALSE(input.WorldPointerHeld());
  input.Queue(Pointer(InputEvent::Kind::PointerUp, 10, 500));
  input.BeginFrame();
  EXPECT_FALSE(input.WorldPointerReleasedThisFrame());

  // The claim ended with the release, so this press is judged by its own position.
  input.Queue(Pointer(InputEvent::Kind::PointerDown, 10, 500));
  input.BeginFrame();
  EXPECT_TRUE(input.WorldPointerPressedThisFrame());
}

TEST(Input, KeysHaveEdgesAndIgnoreUnknownCodes) {
  Input input;
  input.Queue(KeyEvent(InputEvent::Kind::KeyDown, Key::K));
  // An unknown code must be dropped without disturbing the K queued in the same frame.
  input.Queue(KeyEvent(InputEvent::Kind::KeyDown, static_cast<Key>(100000)));
  input.BeginFrame();
  EXPECT_TRUE(input.KeyPressedThisFrame(Key::K));
  EXPECT_TRUE(input.KeyHeld(Key::K));
  EXPECT_FALSE(input.KeyHeld(Key::F));
  EXPECT_FALSE(input.KeyHeld(static_cast<Key>(100000)));
  input.Queue(KeyEvent(InputEvent::Kind::KeyUp, Key::K));
  input.BeginFrame();
  EXPECT_FALSE(input.KeyPressedThisFrame(Key::K));
  EXPECT_TRUE(input.KeyReleasedThisFrame(Key::K));
}

}  // namespace
}  // namespace fl
