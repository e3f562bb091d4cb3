/*
 * Maps content data to the game's UI components. Small functions each build one FieldSet, pairing
 * content field names with members, and RegisterGameUiContent hands the component sets to the
 * registry under their type names. Sprites, sprite lists and wrapped values do not fit a plain
 * member pointer, so SpriteOf, SpritesOf and StatesOf supply custom readers. A new field needs a
 * member in its class and an entry here; a new component also needs a registration call.
 */
#include "game/ui/game_ui_content.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "engine/feedback/feedback_player.hpp"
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
#include "game/ui/health_bar.hpp"
#include "game/ui/health_bar_feedback.hpp"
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
using assets::FieldSet;

namespace {

// Unwraps the sprite asset to the sprite it holds. When the field is absent or the reference is
// empty, out is left as it was, so a sprite the component already has survives.
void ReadSprite(FieldReader& fields, std::string_view name, std::shared_ptr<Sprite>& out) {
  AssetRef<SpriteAsset> sprite;
  if (fields.Optional(name, sprite) && sprite) out = sprite->sprite;
}

// Sprite assets' sprites, kept as the component's shared sprites.
template <class T>
typename FieldSet<T>::ReadField SpritesOf(std::string name, std::vector<std::shared_ptr<Sprite>> T::*member) {
  // The reader runs after this function has returned, so the lambda copies the name and the member
  // pointer instead of referring to parameters that are gone by then.
  return [name, member](T& component, FieldReader& fields) {
    std::vector<AssetRef<SpriteAsset>> sprites;
    fields.Optional(name, sprites);
    // An empty reference still adds a null entry, so positions match the content: of three
    // references with the second empty, the third stays at index 2. Entries are appended to
    // whatever the vector already holds.
    for (const auto& sprite : sprites) (component.*member).push_back(sprite ? sprite->sprite : nullptr);
  };
}

// A list content gives as plain values, kept as records around each value.
template <class T, class State, class V>
typename FieldSet<T>::ReadField StatesOf(std::string name, std::vector<State> T::*member, V State::*value) {
  // Lets content write a bare list while the component keeps structs. With sizeStates given as two
  // sizes, the component gains two SizeState records, each with its size filled in from one value.
  return [name, member, value](T& component, FieldReader& fields) {
    std::vector<V> values;
    if (!fields.Optional(name, values)) return;
    for (const V& read : values) {
      State state;
      state.*value = read;
      (component.*member).push_back(state);
    }
  };
}

// A sprite asset's sprite, kept as the component's shared sprite.
template <class T>
typename FieldSet<T>::ReadField SpriteOf(std::string name, std::shared_ptr<Sprite> T::*member) {
  // The field name is written twice at each use, once for Custom and once for this reader. The
  // reader looks the field up by its own copy, so the two strings have to stay equal.
  return [name, member](T& component, FieldReader& fields) {
    ReadSprite(fields, name, component.*member);
  };
}

// healthBarTemplate goes through Ref because it names a template asset, while the screens and
// healthBarsRoot are bound as ordinary members.
const FieldSet<UiService>& UiServiceFields() {
  // Built on the first call and kept until the program exits, so the returned reference stays
  // valid after registration. The other field functions follow the same pattern.
  static const FieldSet<UiService> fields =
      FieldSet<UiService>()
          .Optional("mainMenuScreen", &UiService::mainMenuScreen)
          .Optional("bottomMenuScreen", &UiService::bottomMenuScreen)
          .Optional("fightScreen", &UiService::fightScreen)
          .Optional("levelCompleteScreen", &UiService::levelCompleteScreen)
          .Optional("moneyDisplayScreen", &UiService::moneyDisplayScreen)
          .Optional("revivePopupScreen", &UiService::revivePopupScreen)
          .Optional("rateUsScreen", &UiService::rateUsScreen)
          .Ref<assets::TemplateAsset>("healthBarTemplate", &UiService::healthBarTemplate)
          .Optional("healthBarsRoot", &UiService::healthBarsRoot);
  return fields;
}

// screenGroup is declared in ScreenBase; a pointer to a base member also serves a derived class,
// so the screen sets here each list it again. startGameButton is the one field marked Required.
const FieldSet<MainMenuScreen>& MainMenuScreenFields() {
  static const FieldSet<MainMenuScreen> fields =
      FieldSet<MainMenuScreen>()
          .Optional("screenGroup", &ScreenBase::screenGroup)
          .Optional("screenAnimation", &MainMenuScreen::screenAnimation)
          .Required("startGameButton", &MainMenuScreen::startGameButton);
  return fields;
}

const FieldSet<BottomMenuScreen>& BottomMenuScreenFields() {
  static const FieldSet<BottomMenuScreen> fields =
      FieldSet<BottomMenuScreen>()
          .Optional("screenGroup", &ScreenBase::screenGroup)
          .Optional("tabs", &BottomMenuScreen::tabs)
          .Optional("mainMenuScreen", &BottomMenuScreen::mainMenuScreen)
          .Optional("backButton", &BottomMenuScreen::backButton);
  return fields;
}

// The tab's methods test each widget pointer before touching it, and a missing button is looked up
// on the tab's own object in Awake. unlockLevel counts from zero, so content writes 4 for a
// caption that should end in 5. notImplemented overrides it and keeps the tab locked at any level.
const FieldSet<BottomMenuTab>& BottomMenuTabFields() {
  static const FieldSet<BottomMenuTab> fields =
      FieldSet<BottomMenuTab>()
          .Optional("button", &BottomMenuTab::button)
          .Optional("movingTransform", &BottomMenuTab::movingTransform)
          .Optional("defaultHeight", &BottomMenuTab::defaultHeight)
          .Optional("selectedHeight", &BottomMenuTab::selectedHeight)
          .Optional("buttonImage", &BottomMenuTab::buttonImage)
          .Optional("buttonIcon", &BottomMenuTab::buttonIcon)
          .Custom("defaultSprite", SpriteOf("defaultSprite", &BottomMenuTab::defaultSprite), {})
          .Custom("selectedSprite", SpriteOf("selectedSprite", &BottomMenuTab::selectedSprite), {})
          .Optional("screen", &BottomMenuTab::screen)
          .Optional("closeButton", &BottomMenuTab::closeButton)
          .Optional("buttonName", &BottomMenuTab::buttonName)
          .Optional("nameLabel", &BottomMenuTab::nameLabel)
          .Optional("lockIconObject", &BottomMenuTab::lockIconObject)
          .Optional("lockButtonColor", &BottomMenuTab::lockButtonColor)
          .Optional("unlockLevel", &BottomMenuTab::unlockLevel)
          .Optional("notificationObject", &BottomMenuTab::notificationObject)
          .Optional("notificationLabel", &BottomMenuTab::notificationLabel)
          .Optional("notImplemented", &BottomMenuTab::notImplemented);
  return fields;
}

// Either part may be left out, as FightingScreen::Init checks both before using them.
const FieldSet<FightingScreen>& FightingScreenFields() {
  static const FieldSet<FightingScreen> fields =
      FieldSet<FightingScreen>()
          .Optional("screenGroup", &ScreenBase::screenGroup)
          .Optional("progressDisplay", &FightingScreen::progressDisplay)
          .Optional("fightingControls", &FightingScreen::fightingControls);
  return fields;
}

// The key is written as text, and the three listed names are the ones that map to a Key, for
// example "Shift" to Key::Shift; supporting another key means adding its pair here.
const FieldSet<PlayerInputButton>& PlayerInputButtonFields() {
  static const FieldSet<PlayerInputButton> fields =
      FieldSet<PlayerInputButton>()
          .Optional("image", &PlayerInputButton::image)
          .Custom("normalSprite", SpriteOf("normalSprite", &PlayerInputButton::normalSprite), {})
          .Custom("pressedSprite", SpriteOf("pressedSprite", &PlayerInputButton::pressedSprite), {})
          .Required("attackButton", &PlayerInputButton::attackButton)
          .Enum("key", &PlayerInputButton::key,
                {{"Space", Key::Space}, {"Shift", Key::Shift}, {"Enter", Key::Enter}});
  return fields;
}

// Only rect and image are Required. Without softImage the trailing fill is skipped, without text
// no number is shown, and without group the bar of a dead enemy is removed at once rather than
// faded. Both checks accept 0 but refuse negative times, which HealthBar::SetHealth would
// otherwise pass to its tween.
const FieldSet<HealthBar>& HealthBarFields() {
  static const FieldSet<HealthBar> fields =
      FieldSet<HealthBar>()
          .Optional("offset", &HealthBar::offset)
          .Required("rect", &HealthBar::rect)
          .Optional("group", &HealthBar::group)
          .Required("image", &HealthBar::image)
          .Optional("softImage", &HealthBar::softImage)
          .Optional("text", &HealthBar::text)
          .Optional("softProgressDelay", &HealthBar::softProgressDelay)
          .Optional("softProgressDuration", &HealthBar::softProgressDuration)
          .Optional("ammo", &HealthBar::ammo)
          .Optional("ammoText", &HealthBar::ammoText)
          .Optional("reloadingIcon", &HealthBar::reloadingIcon)
          .Optional("reloadingTimeText", &HealthBar::reloadingTimeText)
          .Check(
              "softProgressDelay", [](const HealthBar& bar) { return bar.softProgressDelay >= 0.f; },
              "must be 0 or more")
          .Check(
              "softProgressDuration", [](const HealthBar& bar) { return bar.softProgressDuration >= 0.f; },
              "must be 0 or more");
  return fields;
}

// Content can set isEnemy, but HealthBar::Initialize overwrites it with the target's own answer
// when both components share an object, so the value given here does not last on a health bar.
const FieldSet<HealthBarFeedback>& HealthBarFeedbackFields() {
  static const FieldSet<HealthBarFeedback> fields =
      FieldSet<HealthBarFeedback>()
          .Optional("showFeedback", &HealthBarFeedback::showFeedback)
          .Optional("hideFeedback", &HealthBarFeedback::hideFeedback)
          .Optional("isEnemy", &HealthBarFeedback::isEnemy);
  return fields;
}

// This component and LevelsProgressDisplay have names one letter apart but are separate types with
// separate fields, so check which one a template uses before editing either set.
const FieldSet<LevelProgressDisplay>& LevelProgressDisplayFields() {
  static const FieldSet<LevelProgressDisplay> fields =
      FieldSet<LevelProgressDisplay>()
          .Optional("progressRoot", &LevelProgressDisplay::progressRoot)
          .Ref<assets::TemplateAsset>("itemTemplate", &LevelProgressDisplay::itemTemplate)
          .Optional("itemsParent", &LevelProgressDisplay::itemsParent)
          .Optional("itemSpacing", &LevelProgressDisplay::itemSpacing)
          .Optional("levelText", &LevelProgressDisplay::levelText)
          .Optional("levelTextFormat", &LevelProgressDisplay::levelTextFormat)
          .Optional("bonusLevelTextLabel", &LevelProgressDisplay::bonusLevelTextLabel)
          .Optional("chestImageIndex", &LevelProgressDisplay::chestImageIndex)
          .Optional("bossImageIndex", &LevelProgressDisplay::bossImageIndex);
  return fields;
}

const FieldSet<LevelsProgressDisplay>& LevelsProgressDisplayFields() {
  static const FieldSet<LevelsProgressDisplay> fields =
      FieldSet<LevelsProgressDisplay>()
          .Optional("levelsIndicators", &LevelsProgressDisplay::levelsIndicators)
          .Optional("currentLevelLabel", &LevelsProgressDisplay::currentLevelLabel)
          .Optional("currentLevelLabelFormat", &LevelsProgressDisplay::currentLevelLabelFormat);
  return fields;
}

const FieldSet<RateUsScreen>& RateUsScreenFields() {
  static const FieldSet<RateUsScreen> fields =
      FieldSet<RateUsScreen>()
          .Optional("screenGroup", &ScreenBase::screenGroup)
          .Optional("screenAnimation", &RateUsScreen::screenAnimation)
          .Required("rateButton", &RateUsScreen::rateButton)
          .Required("declineButton", &RateUsScreen::declineButton);
  return fields;
}

// The content names keep the members' leading capitals, as in FontSizeCloner's set; the other sets
// begin theirs in lower case.
const FieldSet<BannerOffseter>& BannerOffseterFields() {
  static const FieldSet<BannerOffseter> fields =
      FieldSet<BannerOffseter>()
          .Optional("BannerUiBackground", &BannerOffseter::BannerUiBackground)
          .Optional("UiContainer", &BannerOffseter::UiContainer)
          .Optional("Camera", &BannerOffseter::Camera);
  return fields;
}

const FieldSet<FontSizeCloner>& FontSizeClonerFields() {
  static const FieldSet<FontSizeCloner> fields = FieldSet<FontSizeCloner>()
                                                     .Optional("CloneFrom", &FontSizeCloner::CloneFrom)
                                                     .Optional("CloneTo", &FontSizeCloner::CloneTo);
  return fields;
}

// sizeStates and colorStates are bare values in content, wrapped by StatesOf into SizeState::size
// and ColorState::col. Filling either list does not turn on useSizeStates or useColorStates, which
// are fields of their own.
const FieldSet<SpriteProgressItem>& SpriteProgressItemFields() {
  using Item = SpriteProgressItem;
  static const FieldSet<Item> fields =
      FieldSet<Item>()
          .Custom("sprites", SpritesOf("sprites", &Item::sprites), {})
          .Optional("image", &Item::image)
          .Optional("useSizeStates", &Item::useSizeStates)
          .Custom("sizeStates", StatesOf("sizeStates", &Item::sizeStates, &Item::SizeState::size), {})
          .Optional("useColorStates", &Item::useColorStates)
          .Custom("colorStates", StatesOf("colorStates", &Item::colorStates, &Item::ColorState::col), {})
          .Optional("setNativeSize", &Item::setNativeSize)
          .Custom("additionalSprites", SpritesOf("additionalSprites", &Item::additionalSprites), {})
          .Optional("additionalImage", &Item::additionalImage);
  return fields;
}

// Describes one entry of the states list rather than a component, so it is not registered by
// itself and serves only SpriteRendererProgressItemFields.
const FieldSet<SpriteRendererProgressItem::State>& SpriteRendererStateFields() {
  using State = SpriteRendererProgressItem::State;
  static const FieldSet<State> fields =
      FieldSet<State>().Optional("color", &State::color).Optional("scale", &State::scale);
  return fields;
}

const FieldSet<SpriteRendererProgressItem>& SpriteRendererProgressItemFields() {
  using Item = SpriteRendererProgressItem;
  // Here content writes each state as a record with color and scale, unlike the bare values of
  // SpriteProgressItem. The nested set is completed while this one is being built, so it is also
  // destroyed later.
  static const FieldSet<Item> fields = FieldSet<Item>()
                                           .List("states", &Item::states, SpriteRendererStateFields())
                                           .Optional("sprite", &Item::sprite);
  return fields;
}

}  // namespace

// Each call ties a content type name to a class and its fields. The strings are what templates
// refer to, so renaming one also means changing the templates that use it.
void RegisterGameUiContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<UiService>("UiService", UiServiceFields());
  registry.RegisterComponent<MainMenuScreen>("MainMenuScreen", MainMenuScreenFields());
  registry.RegisterComponent<BottomMenuScreen>("BottomMenuScreen", BottomMenuScreenFields());
  registry.RegisterComponent<BottomMenuTab>("BottomMenuTab", BottomMenuTabFields());
  registry.RegisterComponent<FightingScreen>("FightingScreen", FightingScreenFields());
  // No field set is passed: the panel is wired by FightingScreen, which holds a pointer to it and
  // calls its Init.
  registry.RegisterComponent<FightingControls>("FightingControls");
  registry.RegisterComponent<PlayerInputButton>("PlayerInputButton", PlayerInputButtonFields());
  registry.RegisterComponent<HealthBar>("HealthBar", HealthBarFields());
  registry.RegisterComponent<HealthBarFeedback>("HealthBarFeedback", HealthBarFeedbackFields());
  registry.RegisterComponent<SpriteProgressItem>("SpriteProgressItem", SpriteProgressItemFields());
  registry.RegisterComponent<LevelProgressDisplay>("LevelProgressDisplay", LevelProgressDisplayFields());
  registry.RegisterComponent<SpriteRendererProgressItem>("SpriteRendererProgressItem",
                                                         SpriteRendererProgressItemFields());
  registry.RegisterComponent<LevelsProgressDisplay>("LevelsProgressDisplay", LevelsProgressDisplayFields());
  // The same fields as a plain button's.
  registry.RegisterComponent<MultiGraphicsButton>("MultiGraphicsButton", UiButtonFields());
  // The skills to watch are added by the skills subsystem, whose assets are what the badge asks about.
  static const FieldSet<MenuTabsNotificationsService> notificationFields =
      FieldSet<MenuTabsNotificationsService>().Optional("skillsTab",
                                                        &MenuTabsNotificationsService::skillsTab);
  registry.RegisterComponent<MenuTabsNotificationsService>("MenuTabsNotificationsService",
                                                           notificationFields);
  registry.RegisterComponent<RateUsScreen>("RateUsScreen", RateUsScreenFields());
  registry.RegisterComponent<BannerOffseter>("BannerOffseter", BannerOffseterFields());
  registry.RegisterComponent<SafeAreaSetter>("SafeAreaSetter");
  // canvasGroup may be left out, since CanvasGroupAlpha::Awake falls back to the group on its own
  // object.
  static const FieldSet<CanvasGroupAlpha> alphaFields =
      FieldSet<CanvasGroupAlpha>().Optional("canvasGroup", &CanvasGroupAlpha::canvasGroup);
  registry.RegisterComponent<CanvasGroupAlpha>("CanvasGroupAlpha", alphaFields);
  registry.RegisterComponent<FontSizeCloner>("FontSizeCloner", FontSizeClonerFields());
}

}  // namespace fl
