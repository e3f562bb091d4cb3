/*
 * Runs the bottom menu so that at most one tab's screen is open, with the main menu screen shown
 * when none is. Init has to come first, as it connects the tab, close and back buttons to the two
 * handlers. A tab click opens that tab or closes it if it was already open, and the back and close
 * buttons close everything.
 */
#include "game/ui/bottom_menu_screen.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/ui_button.hpp"
#include "game/ui/bottom_menu_tab.hpp"

namespace fl {

namespace {
constexpr float kAtOnce = -1.f;

void SetShown(UiButton* button, bool shown) {
  if (button) button->GetObject().SetActive(shown);
}
}  // namespace

void BottomMenuScreen::Init() {
  SetShown(backButton, false);
  if (backButton) backButton->onClick.Add(this, &BottomMenuScreen::OnBackClicked);
  for (BottomMenuTab* tab : tabs) {
    tab->OnClicked.Add(this, &BottomMenuScreen::OnTabClicked);
    // Each screen is initialised before it is hidden, and a tab may have no screen at all.
    if (ScreenBase* screen = tab->Screen()) {
      screen->Init();
      screen->Hide(kAtOnce, kAtOnce);
    }
    if (UiButton* close = tab->CloseButton()) close->onClick.Add(this, &BottomMenuScreen::OnBackClicked);
  }
}

void BottomMenuScreen::OnTabClicked(BottomMenuTab& clicked) {
  SetShown(backButton, false);
  BottomMenuTab* opening = nullptr;
  for (BottomMenuTab* tab : tabs) {
    ScreenBase* screen = tab->Screen();
    // A clicked tab whose screen is already showing fails this test and is closed with the others,
    // so a second click works as a toggle. A tab without a screen is opened on each click.
    if (tab == &clicked && !(screen && screen->IsShowed())) {
      opening = tab;
      continue;
    }
    if (screen) screen->Hide(kAtOnce, kAtOnce);
    tab->SetSelected(false);
  }
  // Opening waits until the loop has hidden the other screens, whatever the tab's place in the
  // list.
  if (opening) {
    if (ScreenBase* screen = opening->Screen()) screen->Show(kAtOnce, kAtOnce);
    opening->SetSelected(true);
    // The shared back button appears only for tabs that lack a close button of their own.
    if (!opening->CloseButton()) SetShown(backButton, true);
    if (mainMenuScreen) mainMenuScreen->Hide(kAtOnce, kAtOnce);
  } else if (mainMenuScreen) {
    mainMenuScreen->Show(kAtOnce, kAtOnce);
  }
}

void BottomMenuScreen::OnBackClicked() {
  SetShown(backButton, false);
  for (BottomMenuTab* tab : tabs) {
    if (ScreenBase* screen = tab->Screen()) screen->Hide(kAtOnce, kAtOnce);
    tab->SetSelected(false);
  }
  // The main menu is shown only if it is not already up, so going back with no tab open does not
  // show it again.
  if (mainMenuScreen && !mainMenuScreen->IsShowed()) mainMenuScreen->Show(kAtOnce, kAtOnce);
}

}  // namespace fl
