#include "game/ui/game_ui_content.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/clip_player.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_content.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/ui/banner_offseter.hpp"
#include "game/ui/bottom_menu_screen.hpp"
#include "game/ui/bottom_menu_tab.hpp"
#include "game/ui/canvas_group_alpha.hpp"
#include "game/ui/fighting_controls.hpp"
#include "game/ui/fighting_screen.hpp"
#include "game/ui/font_size_cloner.hpp"
#include "game/ui/level_progress_display.hpp"
#include "game/ui/levels_progress_display.hpp"
#include "game/ui/main_menu_screen.hpp"
#include "game/ui/menu_tabs_notifications_service.hpp"
#include "game/ui/multi_graphics_button.hpp"
#include "game/ui/player_input_button.hpp"
#include "game/ui/rate_us_screen.hpp"
#include "game/ui/safe_area_setter.hpp"
#include "game/ui/sprite_progress_item.hpp"
#include "game/ui/sprite_renderer_progress_item.hpp"
#include "game/ui/ui_service.hpp"

namespace fl {

using assets::AssetRef;
using assets::FieldReader;

namespace {

void ReadSprite(FieldReader& fields, std::string_view name, std::shared_ptr<Sprite>& out) {
  AssetRef<SpriteAsset> sprite;
  if (fields.Optional(name, sprite) && sprite) out = sprite->sprite;
}

void ReadSprites(FieldReader& fields, std::string_view name, std::vector<std::shared_ptr<Sprite>>& out) {
  std::vector<AssetRef<SpriteAsset>> sprites;
  fields.Optional(name, sprites);
  for (const auto& sprite : sprites) out.push_back(sprite ? sprite->sprite : nullptr);
}

void ReadScreen(ScreenBase& screen, FieldReader& fields) {
  fields.Optional("screenGroup", screen.screenGroup);
}

}  // namespace

void RegisterGameUiContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<UiService>("UiService", [](UiService& service, FieldReader& fields) {
    fields.Optional("mainMenuScreen", service.mainMenuScreen);
    fields.Optional("bottomMenuScreen", service.bottomMenuScreen);
    fields.Optional("fightScreen", service.fightScreen);
    fields.Optional("levelCompleteScreen", service.levelCompleteScreen);
    fields.Optional("moneyDisplayScreen", service.moneyDisplayScreen);
    fields.Optional("revivePopupScreen", service.revivePopupScreen);
    fields.Optional("rateUsScreen", service.rateUsScreen);
  });
  registry.RegisterComponent<MainMenuScreen>("MainMenuScreen",
                                             [](MainMenuScreen& screen, FieldReader& fields) {
                                               ReadScreen(screen, fields);
                                               fields.Optional("screenAnimation", screen.screenAnimation);
                                               fields.Required("startGameButton", screen.startGameButton);
                                             });
  registry.RegisterComponent<BottomMenuScreen>("BottomMenuScreen",
                                               [](BottomMenuScreen& screen, FieldReader& fields) {
                                                 ReadScreen(screen, fields);
                                                 fields.Optional("tabs", screen.tabs);
                                                 fields.Optional("mainMenuScreen", screen.mainMenuScreen);
                                                 fields.Optional("backButton", screen.backButton);
                                               });
  registry.RegisterComponent<BottomMenuTab>("BottomMenuTab", [](BottomMenuTab& tab, FieldReader& fields) {
    fields.Optional("button", tab.button);
    fields.Optional("movingTransform", tab.movingTransform);
    fields.Optional("defaultHeight", tab.defaultHeight);
    fields.Optional("selectedHeight", tab.selectedHeight);
    fields.Optional("buttonImage", tab.buttonImage);
    fields.Optional("buttonIcon", tab.buttonIcon);
    ReadSprite(fields, "defaultSprite", tab.defaultSprite);
    ReadSprite(fields, "selectedSprite", tab.selectedSprite);
    fields.Optional("screen", tab.screen);
    fields.Optional("closeButton", tab.closeButton);
    fields.Optional("buttonName", tab.buttonName);
    fields.Optional("nameLabel", tab.nameLabel);
    fields.Optional("lockIconObject", tab.lockIconObject);
    fields.Optional("lockButtonColor", tab.lockButtonColor);
    fields.Optional("unlockLevel", tab.unlockLevel);
    fields.Optional("notificationObject", tab.notificationObject);
    fields.Optional("notificationLabel", tab.notificationLabel);
    fields.Optional("notImplemented", tab.notImplemented);
  });
  registry.RegisterComponent<FightingScreen>("FightingScreen",
                                             [](FightingScreen& screen, FieldReader& fields) {
                                               ReadScreen(screen, fields);
                                               fields.Optional("progressDisplay", screen.progressDisplay);
                                               fields.Optional("fightingControls", screen.fightingControls);
                                             });
  registry.RegisterComponent<FightingControls>("FightingControls");
  registry.RegisterComponent<PlayerInputButton>("PlayerInputButton",
                                                [](PlayerInputButton& button, FieldReader& fields) {
                                                  fields.Optional("image", button.image);
                                                  ReadSprite(fields, "normalSprite", button.normalSprite);
                                                  ReadSprite(fields, "pressedSprite", button.pressedSprite);
                                                  fields.Required("attackButton", button.attackButton);
                                                });
  registry.RegisterComponent<SpriteProgressItem>(
      "SpriteProgressItem", [](SpriteProgressItem& item, FieldReader& fields) {
        ReadSprites(fields, "sprites", item.sprites);
        fields.Optional("image", item.image);
        fields.Optional("useSizeStates", item.useSizeStates);
        std::vector<glm::vec2> sizes;
        if (fields.Optional("sizeStates", sizes)) {
          for (const glm::vec2& size : sizes) item.sizeStates.push_back({size});
        }
        fields.Optional("useColorStates", item.useColorStates);
        std::vector<Color> colors;
        if (fields.Optional("colorStates", colors)) {
          for (const Color& color : colors) item.colorStates.push_back({color});
        }
        fields.Optional("setNativeSize", item.setNativeSize);
        ReadSprites(fields, "additionalSprites", item.additionalSprites);
        fields.Optional("additionalImage", item.additionalImage);
      });
  registry.RegisterComponent<LevelProgressDisplay>(
      "LevelProgressDisplay", [](LevelProgressDisplay& display, FieldReader& fields) {
        fields.Optional("progressRoot", display.progressRoot);
        AssetRef<assets::TemplateAsset> item;
        if (fields.Optional("itemTemplate", item) && item) display.itemTemplate = item.Get();
        fields.Optional("itemsParent", display.itemsParent);
        fields.Optional("itemSpacing", display.itemSpacing);
        fields.Optional("levelText", display.levelText);
        fields.Optional("levelTextFormat", display.levelTextFormat);
        fields.Optional("bonusLevelTextLabel", display.bonusLevelTextLabel);
        fields.Optional("chestImageIndex", display.chestImageIndex);
        fields.Optional("bossImageIndex", display.bossImageIndex);
      });
  registry.RegisterComponent<SpriteRendererProgressItem>(
      "SpriteRendererProgressItem", [](SpriteRendererProgressItem& item, FieldReader& fields) {
        fields.Optional("states", item.states,
                        [](SpriteRendererProgressItem::State& state, FieldReader& entry) {
                          entry.Optional("color", state.color);
                          entry.Optional("scale", state.scale);
                        });
        fields.Optional("sprite", item.sprite);
      });
  registry.RegisterComponent<LevelsProgressDisplay>(
      "LevelsProgressDisplay", [](LevelsProgressDisplay& display, FieldReader& fields) {
        fields.Optional("levelsIndicators", display.levelsIndicators);
        fields.Optional("currentLevelLabel", display.currentLevelLabel);
        fields.Optional("currentLevelLabelFormat", display.currentLevelLabelFormat);
      });
  // The same fields as a plain button's.
  registry.RegisterComponent<MultiGraphicsButton>("MultiGraphicsButton", UiButtonFields());
  // The skills to watch are added by the skills subsystem, whose assets are what the badge asks about.
  registry.RegisterComponent<MenuTabsNotificationsService>(
      "MenuTabsNotificationsService", [](MenuTabsNotificationsService& service, FieldReader& fields) {
        fields.Optional("skillsTab", service.skillsTab);
      });
  registry.RegisterComponent<RateUsScreen>("RateUsScreen", [](RateUsScreen& screen, FieldReader& fields) {
    ReadScreen(screen, fields);
    fields.Optional("screenAnimation", screen.screenAnimation);
    fields.Required("rateButton", screen.rateButton);
    fields.Required("declineButton", screen.declineButton);
  });
  registry.RegisterComponent<BannerOffseter>(
      "BannerOffseter", [](BannerOffseter& offseter, FieldReader& fields) {
        fields.Optional("BannerUiBackground", offseter.BannerUiBackground);
        fields.Optional("UiContainer", offseter.UiContainer);
        fields.Optional("Camera", offseter.Camera);
      });
  registry.RegisterComponent<SafeAreaSetter>("SafeAreaSetter");
  registry.RegisterComponent<CanvasGroupAlpha>("CanvasGroupAlpha",
                                               [](CanvasGroupAlpha& alpha, FieldReader& fields) {
                                                 fields.Optional("canvasGroup", alpha.canvasGroup);
                                               });
  registry.RegisterComponent<FontSizeCloner>("FontSizeCloner",
                                             [](FontSizeCloner& cloner, FieldReader& fields) {
                                               fields.Optional("CloneFrom", cloner.CloneFrom);
                                               fields.Optional("CloneTo", cloner.CloneTo);
                                             });
}

}  // namespace fl
