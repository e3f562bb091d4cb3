/*
 * Describes to the content registry how UI components and sprites are read from data. Each
 * component has a field set that ties a field name to a member, to a getter and setter pair, or to
 * a custom reader where a plain assignment is not enough. RegisterUiContent hands these sets to
 * the registry under the component names. Sprites are an asset kind with a reader of their own,
 * and images refer to them through asset references.
 */
#include "engine/ui/ui_content.hpp"

#include <string>

#include "engine/anim/animation_clip.hpp"
#include "engine/render/image_description.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/clip_player.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace fl {

using assets::AssetRef;
using assets::FieldReader;

const assets::FieldSet<UiButton>& UiButtonFields() {
  // Built on the first call and kept until the program ends, so callers can hold on to the
  // returned reference.
  static const assets::FieldSet<UiButton> fields =
      assets::FieldSet<UiButton>()
          .Optional("targetGraphic", &UiButton::targetGraphic)
          .Custom(
              "interactable",
              [](UiButton& button, FieldReader& reader) {
                bool interactable = true;
                // Going through SetInteractable keeps the pressed flag and the shown state in step
                // with the new value. When the field is not read, the button keeps the value it
                // has.
                if (reader.Optional("interactable", interactable)) button.SetInteractable(interactable);
              },
              [](const UiButton& button) { return json::Value(button.IsInteractable()); })
          .Optional("normalColor", &UiButton::colors, &ColorBlock::normalColor)
          .Optional("pressedColor", &UiButton::colors, &ColorBlock::pressedColor)
          .Optional("disabledColor", &UiButton::colors, &ColorBlock::disabledColor)
          .Optional("fadeDuration", &UiButton::colors, &ColorBlock::fadeDuration);
  return fields;
}

namespace {

void ReadSprite(SpriteAsset& asset, FieldReader& fields) {
  // These values stand when the description leaves the fields out: 100 pixels per unit, a centred
  // pivot and smooth sampling.
  float pixelsPerUnit = 100.f;
  glm::vec2 pivot(0.5f);
  bool smooth = true;
  fields.Optional("pixelsPerUnit", pixelsPerUnit);
  fields.Optional("pivot", pivot);
  fields.Optional("smooth", smooth);
  const json::Value* description = fields.Raw("image");
  // Without an image there is nothing to draw, so the problem is reported and asset.sprite is left
  // unset.
  if (!description) {
    fields.Problem("image", "is required: an image description");
    return;
  }
  // An exception thrown while the description is parsed or the sprite is built becomes a problem
  // on the image field, so it does not leave this reader.
  try {
    // Checked now, drawn when first needed.
    auto image = std::make_shared<const ImageDescription>(*description);
    // The texture gets its size now and its pixels through the callback. The lambda holds a shared
    // reference to the description, which keeps it alive after this function returns for as long
    // as the callback exists.
    auto texture = std::make_shared<Texture>(
        image->Width(), image->Height(), [image] { return image->Rasterize(); }, fields.Path());
    texture->smooth = smooth;
    asset.sprite = Sprite::Whole(texture);
    // Zero or a negative value falls back to 100, since UiImage::SetNativeSize divides by this
    // number.
    asset.sprite->pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    asset.sprite->pivot = {pivot.x, pivot.y};
  } catch (const std::exception& error) {
    fields.Problem("image", error.what());
  }
}

// The fields every graphic has, at the start of each graphic's description.
template <class T>
assets::FieldSet<T> GraphicFields() {
  // The set is typed on the concrete graphic, so the caller can go on chaining fields of that
  // type. The colour goes through its getter and setter because the member is private to Graphic.
  return assets::FieldSet<T>()
      .template Property<Color>("color", &T::GetColor, &T::SetColor)
      .Optional("raycastTarget", &T::raycastTarget);
}

const assets::FieldSet<UiImage>& UiImageFields() {
  static const assets::FieldSet<UiImage> fields =
      GraphicFields<UiImage>()
          .Custom("sprite",
                  [](UiImage& image, FieldReader& reader) {
                    AssetRef<SpriteAsset> sprite;
                    // A missing or empty reference leaves the image's sprite alone; an image that
                    // has none draws as plain colour. Several images that name the same asset
                    // share one Sprite object, so changing it through one of them shows in the
                    // others.
                    if (reader.Optional("sprite", sprite) && sprite) image.SetSprite(sprite->sprite);
                  },
                  {})
          .Enum("imageType", &UiImage::type,
                {{"simple", UiImage::Type::Simple}, {"filled", UiImage::Type::Filled}})
          .Enum(
              "fillMethod", &UiImage::fillMethod,
              {{"horizontal", UiImage::FillMethod::Horizontal}, {"vertical", UiImage::FillMethod::Vertical}})
          .Optional("fillFromEnd", &UiImage::fillFromEnd)
          .Optional("preserveAspect", &UiImage::preserveAspect)
          .Property<float>("fillAmount", &UiImage::FillAmount, &UiImage::SetFillAmount);
  return fields;
}

const assets::FieldSet<UiText>& UiTextFields() {
  // One table of names serves both axes, so start, center and end are spelled the same for
  // horizontal and vertical.
  const std::vector<std::pair<std::string_view, UiText::Align>> aligns = {
      {"start", UiText::Align::Start}, {"center", UiText::Align::Center}, {"end", UiText::Align::End}};
  static const assets::FieldSet<UiText> fields =
      GraphicFields<UiText>()
          .Property<std::string>("text", &UiText::Text, &UiText::SetText)
          .Property<float>("fontSize", &UiText::FontSize, &UiText::SetFontSize)
          .Enum("horizontal", &UiText::horizontal, aligns)
          .Enum("vertical", &UiText::vertical, aligns);
  return fields;
}

// Clips are shared, read-only content; the player keeps references that own nothing.
void ReadClips(ClipPlayer& player, FieldReader& fields) {
  // The references are collected first and then added in the order of the list. When the field is
  // absent the list stays empty and the player gets no clips from here.
  std::vector<AssetRef<AnimationClip>> clips;
  fields.Optional("clips", clips);
  for (const auto& clip : clips) {
    // Empty references are skipped. The others use the aliasing constructor of shared_ptr with an
    // empty owner: the pointer is valid but has no reference count, so it does not keep the clip
    // alive. The clip must therefore outlive the player that holds it.
    if (clip)
      player.AddClip(
          std::shared_ptr<const AnimationClip>(std::shared_ptr<const AnimationClip>(), clip.Get()));
  }
}

const assets::FieldSet<ClipPlayer>& ClipPlayerFields() {
  // The clips have no public member to bind to, so they go through ReadClips, while
  // playAutomatically is set directly.
  static const assets::FieldSet<ClipPlayer> fields =
      assets::FieldSet<ClipPlayer>()
          .Optional("playAutomatically", &ClipPlayer::playAutomatically)
          .Custom("clips", ReadClips, {});
  return fields;
}

}  // namespace

void RegisterUiContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<SpriteAsset>("sprites", ReadSprite);
  // The sets in this function are static, so registering into a second registry uses the same ones
  // again instead of building new ones.
  static const assets::FieldSet<RectTransform> rectFields =
      assets::FieldSet<RectTransform>()
          .Optional("anchorMin", &RectTransform::anchorMin)
          .Optional("anchorMax", &RectTransform::anchorMax)
          .Optional("pivot", &RectTransform::pivot)
          .Optional("anchoredPosition", &RectTransform::anchoredPosition)
          .Optional("sizeDelta", &RectTransform::sizeDelta);
  registry.RegisterComponent<RectTransform>("RectTransform", rectFields);
  static const assets::FieldSet<Canvas> canvasFields =
      assets::FieldSet<Canvas>()
          .Optional("referenceResolution", &Canvas::referenceResolution)
          .Optional("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
          .Optional("sortingOrder", &Canvas::sortingOrder);
  registry.RegisterComponent<Canvas>("Canvas", canvasFields);
  // The interactable field of a group also counts for the buttons it affects:
  // UiButton::IsInteractable combines it with the button's own flag.
  static const assets::FieldSet<CanvasGroup> groupFields =
      assets::FieldSet<CanvasGroup>()
          .Optional("alpha", &CanvasGroup::alpha)
          .Optional("interactable", &CanvasGroup::interactable)
          .Optional("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  registry.RegisterComponent<CanvasGroup>("CanvasGroup", groupFields);
  registry.RegisterComponent<UiImage>("UiImage", UiImageFields());
  registry.RegisterComponent<UiText>("UiText", UiTextFields());
  registry.RegisterComponent<UiButton>("UiButton", UiButtonFields());
  registry.RegisterComponent<ClipPlayer>("ClipPlayer", ClipPlayerFields());
}

}  // namespace fl
