/*
 * Checks how an offseter makes room for an advertising banner at the bottom of the screen. The
 * base fixture sets the density, binds a scripted advertising service, creates the main camera and
 * the offseter, and runs one frame so that the first layout is in place. Tests switch the banner
 * on or off, run a frame and pass the expected height, a fraction of the screen, to one shared
 * check. A parameterised fixture repeats the height calculation for several densities.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/services/scripted_services.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/ui/banner_offseter.hpp"
#include "tests/game_ui/ui_scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

constexpr const char* kBackground = "Banner Background";
constexpr const char* kContainer = "Ui Container";

struct DpiCase {
  const char* name;
  float dpi;
  float bannerPixels;
};
void PrintTo(const DpiCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "dpi", c.dpi, "bannerPixels", c.bannerPixels);
}

// The layout's banner strip and UI container, driven by an offseter that sees a scripted advertising service.
class BannerOffseterTest : public UiScene {
 protected:
  // The density and the service are set before the offseter exists, and both rectangles are
  // assigned before the frame runs, so that first frame finds them in place. At the default 320
  // dpi the banner is 50 * 320 / 160 = 100 pixels high.
  explicit BannerOffseterTest(float dpi = 320.f) {
    ui_->SetDpi(dpi);
    scene_.Systems().Bind<AdvertisingService>(advertising_);
    Object& cameraObject = scene_.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    camera_ = &cameraObject.AddComponent<Camera>();
    offseter_ = &scene_.CreateObject("Offseter").AddComponent<BannerOffseter>();
    offseter_->BannerUiBackground = &ComponentAt<RectTransform>(kBackground);
    offseter_->UiContainer = &ComponentAt<RectTransform>(kContainer);
    RunFrames(1);
  }

  // h is measured from the bottom of the screen. The strip ends at h, the container starts there
  // and the viewport covers h to 1, so the parts neither overlap nor leave a gap. An h of 0 also
  // requires the background to be hidden.
  void ExpectBannerRoom(float h) {
    const RectTransform& background = ComponentAt<RectTransform>(kBackground);
    EXPECT_EQ(Shown(kBackground), h > 0.f);
    EXPECT_FLOAT_EQ(background.anchorMin.y, 0.f);
    EXPECT_FLOAT_EQ(background.anchorMax.x, 1.f);
    EXPECT_FLOAT_EQ(background.anchorMax.y, h);
    const RectTransform& container = ComponentAt<RectTransform>(kContainer);
    EXPECT_FLOAT_EQ(container.anchorMin.x, 0.f);
    EXPECT_FLOAT_EQ(container.anchorMin.y, h);
    EXPECT_EQ(container.anchorMax, glm::vec2(1.f)) << "the UI keeps the top of the screen";
    EXPECT_EQ(container.sizeDelta, glm::vec2(0.f));
    EXPECT_EQ(container.anchoredPosition, glm::vec2(0.f));
    EXPECT_FLOAT_EQ(camera_->viewport.y, h);
    EXPECT_FLOAT_EQ(camera_->viewport.y + camera_->viewport.height, 1.f);
    EXPECT_FLOAT_EQ(camera_->viewport.width, 1.f);
  }

  ScriptedAdvertisingService advertising_;
  Camera* camera_ = nullptr;
  BannerOffseter* offseter_ = nullptr;
};

TEST_F(BannerOffseterTest, WithoutABannerTheCameraAndTheUiUseTheWholeScreen) {
  ExpectBannerRoom(0.f);
}

TEST_F(BannerOffseterTest, AShownBannerTakesItsStripAtTheBottomFromTheNextFrame) {
  advertising_.ShowBanner();
  RunFrames(1);
  ExpectBannerRoom(100.f / 960.f);
  advertising_.HideBanner();
  RunFrames(1);
  ExpectBannerRoom(0.f);
}

TEST_F(BannerOffseterTest, AnExplicitCameraIsUsedInsteadOfTheMainOne) {
  Camera& other = scene_.CreateObject("Other Camera").AddComponent<Camera>();
  offseter_->Camera = &other;
  advertising_.ShowBanner();
  RunFrames(1);
  EXPECT_FLOAT_EQ(other.viewport.y, 100.f / 960.f);
  // The main camera is still in the scene, so its full viewport shows that the assigned camera
  // replaces it rather than joining it.
  EXPECT_FLOAT_EQ(camera_->viewport.y, 0.f);
}

class BannerHeightTest : public BannerOffseterTest, public ::testing::WithParamInterface<DpiCase> {
 protected:
  // GetParam is static and its value is set before the fixture is built, so the density can go to
  // the base constructor.
  BannerHeightTest() : BannerOffseterTest(GetParam().dpi) {}
};

TEST_P(BannerHeightTest, TheBannerIsFiftyDensityIndependentPixels) {
  EXPECT_FLOAT_EQ(offseter_->BannerHeight(), GetParam().bannerPixels);
  EXPECT_FLOAT_EQ(offseter_->DpToPixels(50.f), GetParam().bannerPixels);
  EXPECT_FLOAT_EQ(offseter_->BannerHeightPercentage(), GetParam().bannerPixels / 960.f);
}

// The pixels are 50 * dpi / 160. At 401 dpi that is 125.3125, which shows that the height keeps
// its fraction.
INSTANTIATE_TEST_SUITE_P(Screens, BannerHeightTest,
                         ::testing::Values(DpiCase{"mdpi", 160.f, 50.f}, DpiCase{"xhdpi", 320.f, 100.f},
                                           DpiCase{"xxhdpi", 480.f, 150.f}, DpiCase{"odd", 401.f, 125.3125f}),
                         ByName{});

// The layout's own offseter, in a scene whose advertising service never shows a banner.
class BannerOffseterWithoutServiceTest : public UiScene {};

TEST_F(BannerOffseterWithoutServiceTest, TheLayoutLeavesNoRoomWhenNoBannerCanCome) {
  RunFrames(2);
  EXPECT_FALSE(Shown(kBackground));
  EXPECT_FLOAT_EQ(ComponentAt<RectTransform>(kContainer).anchorMin.y, 0.f);
}

}  // namespace
}  // namespace fl::test
