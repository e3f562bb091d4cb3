#pragma once

#include "engine/scene/component.hpp"

namespace fl {

class AdvertisingService;
class Camera;
class RectTransform;

// Makes room at the bottom of the screen for the advertising banner while one is shown: the banner's
// backdrop fills that strip, and the UI and the main camera keep to the rest of the screen.
class BannerOffseter : public Component {
 public:
  // A standard banner is 50 density-independent pixels high.
  static constexpr float kBannerHeightDp = 50.f;

  RectTransform* BannerUiBackground = nullptr;
  RectTransform* UiContainer = nullptr;
  // The scene's main camera when left empty.
  fl::Camera* Camera = nullptr;

  // Pixels of the banner on this screen, and its share of the screen height.
  float BannerHeight() const;
  float BannerHeightPercentage() const;
  float DpToPixels(float dp) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool IsBannerShown() const;
  void Refresh();

  AdvertisingService* advertising_ = nullptr;
  bool prevBannerState_ = false;
};

}  // namespace fl
