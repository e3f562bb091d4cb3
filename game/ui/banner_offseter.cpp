/*
 * Keeps the screen layout in step with the advertising banner. Start looks up the service and lays
 * everything out once; after that Update polls the banner state each frame and calls Refresh only
 * when it flips. Refresh turns the banner's pixel height into a share of the screen, then applies
 * that one value to the backdrop, the UI container and the camera viewport so their edges meet.
 */
#include "game/ui/banner_offseter.hpp"

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/advertising_service.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace fl {

namespace {

ScreenInfo ScreenOf(const Scene& scene) {
  const UiSystem* ui = UiSystem::Find(scene);
  return ui ? ui->Screen() : ScreenInfo{};
}

}  // namespace

float BannerOffseter::DpToPixels(float dp) const {
  return fl::DpToPixels(ScreenOf(GetScene()), dp);
}

float BannerOffseter::BannerHeight() const {
  return DpToPixels(kBannerHeightDp);
}

float BannerOffseter::BannerHeightPercentage() const {
  const int height = ScreenOf(GetScene()).height;
  // A 150-pixel banner on a screen 2000 pixels high gives 0.075. A height of zero gives no offset
  // instead of a division by zero.
  return height > 0 ? BannerHeight() / static_cast<float>(height) : 0.f;
}

void BannerOffseter::Start() {
  // Without an advertising service there is never a banner.
  advertising_ = GetScene().Systems().TryResolve<AdvertisingService>();
  const ScreenInfo screen = ScreenOf(GetScene());
  log::Debug(Format("Screen Width: {0}, Height: {1}, DPI: {2}, banner height: {3}", screen.width,
                    screen.height, screen.dpi, BannerHeight()));
  // Needed even without a banner: the stored state starts as false, so Update would see no change
  // and the backdrop would keep its authored state.
  Refresh();
}

void BannerOffseter::Update() {
  if (IsBannerShown() != prevBannerState_) Refresh();
}

bool BannerOffseter::IsBannerShown() const {
  return advertising_ && advertising_->IsBannerShown();
}

void BannerOffseter::Refresh() {
  // Stored first, so the whole layout below works from a single reading of the state.
  prevBannerState_ = IsBannerShown();
  const float h = prevBannerState_ ? BannerHeightPercentage() : 0.f;
  if (BannerUiBackground) {
    BannerUiBackground->GetObject().SetActive(prevBannerState_);
    BannerUiBackground->Stretch({0.f, 0.f}, {1.f, h});
  }
  if (UiContainer) {
    // The container's own top anchor is passed back, so only its bottom edge follows the banner.
    const glm::vec2 top = UiContainer->anchorMax;
    UiContainer->Stretch({0.f, h}, top);
  }
  // The world is drawn above the banner, from its top edge to the top of the screen.
  if (fl::Camera* camera = Camera ? Camera : fl::Camera::Main(GetScene()))
    camera->viewport = Rect::MinMax(0.f, h, 1.f, 1.f);
}

}  // namespace fl
