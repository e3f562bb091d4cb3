#pragma once

#include <vector>

#include "game/ui/screen_base.hpp"

namespace fl {

class BottomMenuTab;
class UiButton;

// The tab bar: a click opens the tab's screen over the main menu, a second click (or the back button, or
// the screen's own close button) closes it and brings the main menu back.
class BottomMenuScreen : public ScreenBase {
 public:
  std::vector<BottomMenuTab*> tabs;
  ScreenBase* mainMenuScreen = nullptr;
  UiButton* backButton = nullptr;

  void Init() override;
  void OnTabClicked(BottomMenuTab& tab);
  void OnBackClicked();
};

}  // namespace fl
