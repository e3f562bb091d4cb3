/*
 * Plays a real game session in an offscreen window, publishes a revive video request on the
 * level's bus and compares pixels taken before the request, while the video plays and after it has
 * ended. The fixture's window supplies the GL context, the renderer draws with it and the session
 * drives the frames, so they are created in that order and released in reverse. Time passes only
 * through RunFrame, which makes the state seen in each picture a matter of counting frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/game_session.hpp"
#include "app/paths.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/reward_messages.hpp"
#include "game/core/messages/rv_placements.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// The game in an offscreen window, drawn as the player sees it.
class StandInPicture : public testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
      platform::WindowSettings settings;
      settings.width = kWidth;
      settings.height = kHeight;
      settings.resizable = false;
      settings.vsync = false;
      window_.emplace(settings);
    } catch (const platform::PlatformError& error) {
      GTEST_SKIP() << "no GL context: " << error.what();
    }
    session_ = std::make_unique<GameSession>(ResolveContentDir(std::nullopt), temp_.Path(), std::nullopt);
    renderer_.emplace([&](const char* name) { return window_->GetProcAddress(name); }, window_->IsGles());
    rendering_ = &session_->AttachRenderer(*renderer_);
    session_->Input().State().SetScreenSize(window_->PixelWidth(), window_->PixelHeight());
    ASSERT_TRUE(session_->RunUntilGameplay(600));
  }
  // This runs after a skipped SetUp too, hence the check for a session. The session lets go of the
  // renderer before either is destroyed, and the window goes last, with the members, because the
  // renderer needs its context until then.
  void TearDown() override {
    if (session_) session_->DetachRenderer();
    session_.reset();
    renderer_.reset();
  }

  // The next frame's picture.
  Image Picture() {
    // Taking a picture also advances the game by one frame.
    session_->GetScene().RunFrame();
    rendering_->Render(window_->PixelWidth(), window_->PixelHeight());
    return renderer_->ReadPixels();
  }
  // The picture's colour inside the stand-in's element of that name, near its left edge where no label is
  // (the picture's rows run from the top).
  Color ColourOf(const Image& picture, const std::string& name) {
    RewardedVideoStandIn& standIn = *session_->Advertising().StandIn();
    const Rect rect = standIn.GetComponent<Canvas>()->ToScreen(
        standIn.GetTransform().Find(name)->GetObject().GetComponent<RectTransform>()->CanvasRect());
    // Screen y grows upwards and picture rows grow downwards, so y = 0 reads row 479.
    return picture.GetPixel(static_cast<int>(rect.x + rect.width * 0.06f),
                            kHeight - 1 - static_cast<int>(rect.y + rect.height * 0.5f));
  }

  test::TempDir temp_;
  std::optional<platform::Window> window_;
  std::optional<GlRenderer> renderer_;
  std::unique_ptr<GameSession> session_;
  RenderSystem* rendering_ = nullptr;
};

float Brightness(const Color& colour) {
  return (colour.r + colour.g + colour.b) / 3.f;
}

TEST_F(StandInPicture, CoversTheGameWithItsPanelAndTheClaimButtonLightsUpOnceTheVideoHasPlayed) {
  const Image game = Picture();
  GameMessages::RequestRv request;
  request.Placement = RvPlacements::kRevive;
  GameLevel::Of(session_->GetScene())->MessagesBus().Publish(request);
  ASSERT_NE(session_->Advertising().StandIn(), nullptr);
  for (int frame = 0; frame < 30; ++frame) session_->GetScene().RunFrame();
  const Image playing = Picture();

  // The shade darkens the game around the panel.
  EXPECT_LT(Brightness(playing.GetPixel(5, 5)), Brightness(game.GetPixel(5, 5)) * 0.5f + 0.01f);
  const Color panel = ColourOf(playing, "Hint");
  EXPECT_LT(Brightness(panel), 0.3f);
  const Color claimWhilePlaying = ColourOf(playing, "Claim Reward Button");

  // With the 30 frames above and one inside each Picture call, the last picture is taken 202
  // frames after the request.
  for (int frame = 0; frame < 170; ++frame) session_->GetScene().RunFrame();
  const Image ready = Picture();
  const Color claimReady = ColourOf(ready, "Claim Reward Button");
  EXPECT_GT(claimReady.g, claimReady.r + 0.2f) << "a green button";
  EXPECT_GT(claimReady.g, claimWhilePlaying.g + 0.1f) << "dimmed until the reward can be claimed";
}

}  // namespace
}  // namespace fl::app
