/*
 * Builds the merge field's grid in code. Build creates each tile with its collider, surface,
 * overlay, level label and reload icon, and BuildDamageInfos adds the damage labels. The tile's
 * FieldTile receives pointers to the parts it drives before the object is activated. Textures and
 * the quad mesh are made once and shared by the tiles, while each surface and overlay gets its own
 * material, because a tile changes its texture and overlay alpha independently of the others.
 */
#include "game/merge/field_builder.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/font.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_label.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/merge/damage_info.hpp"
#include "game/merge/field_tile.hpp"

namespace fl {

namespace {

constexpr int kTextureSize = 16;
// Labels sit only a little in front of the tile, as the perspective pushes anything closer to the camera away
// from the field.
constexpr float kLabelDepth = -0.3f;
// Text pixels per tile, at a scale of 1.
constexpr float kTextUnitsPerPixel = 0.006f;

// A flat colour with a darker rim, so neighbouring tiles read apart.
std::shared_ptr<Texture> TileTexture(const Color& color, const std::string& name) {
  // The rim has 60% of each colour channel and full opacity: a green of 0.25 becomes 0.15.
  const Color rim{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.f};
  Image image(kTextureSize, kTextureSize, color);
  for (int i = 0; i < kTextureSize; ++i) {
    // Each step of i paints one pixel on each of the four sides; the corners are written twice
    // with the same colour.
    for (int edge : {0, kTextureSize - 1}) {
      image.SetPixel(i, edge, rim);
      image.SetPixel(edge, i, rim);
    }
  }
  auto texture = std::make_shared<Texture>(std::move(image), name);
  texture->smooth = false;
  return texture;
}

// The widest figure of one and of two digits, so labels in a row never overlap.
void MeasureDigits(DamageInfo& info, float unitsPerPixel, int fontSize) {
  // Digits may differ in width, so all ten are measured. For pairs a doubled digit such as "88" is
  // enough, since a mixed pair is no wider than its wider digit doubled, kerning aside.
  int single = 0;
  for (char digit = '0'; digit <= '9'; ++digit)
    single = std::max(single, text::MeasureWidth(std::string(1, digit), fontSize));
  int pair = 0;
  for (char digit = '0'; digit <= '9'; ++digit)
    pair = std::max(pair, text::MeasureWidth(std::string(2, digit), fontSize));
  info.singleCharWidth = static_cast<float>(single) * unitsPerPixel;
  info.doubleCharWidth = static_cast<float>(pair) * unitsPerPixel;
}

}  // namespace

void FieldBuilder::BuildDamageInfos(Transform& tile, FieldTile& fieldTile) const {
  Scene& scene = GetScene();
  Object& start = scene.CreateObject("Damage Row", &tile);
  // This object only marks the row's start. It shares the tile as parent with the labels, so its
  // local position can be used for them unchanged.
  start.GetTransform().SetLocalPosition(
      {damageInfoPosition.x * scale, damageInfoPosition.y * scale, kLabelDepth});
  fieldTile.damageInfoPos = &start.GetTransform();
  fieldTile.damageInfoInterval = damageInfoInterval * scale;
  const float unitsPerPixel = scale * kTextUnitsPerPixel;
  // Measuring takes a whole font size, so a fractional one is rounded to the nearest.
  const int fontSize = static_cast<int>(std::lround(damageFontSize));
  for (const DamageLabel& look : damageLabels) {
    Object& label = scene.CreateObject("Damage Label", &tile);
    auto& text = label.AddComponent<TextLabel>();
    text.SetFontSize(damageFontSize);
    text.SetColor(look.color);
    // The row advances from each label's left edge.
    text.SetAlignment(TextAlignment::Left);
    // The text and its measured widths must use the same factor, or the row's spacing would not
    // fit what is drawn: 20 pixels at scale 1 are 0.12 units in both.
    text.worldUnitsPerPixel = unitsPerPixel;
    auto& info = label.AddComponent<DamageInfo>();
    info.textLabel = &text;
    info.damageType = look.damageType;
    MeasureDigits(info, unitsPerPixel, fontSize);
    fieldTile.damageInfos.push_back(&info);
  }
}

void FieldBuilder::Build() {
  Transform& parent = tilesParent ? *tilesParent : GetTransform();
  // One tile found is enough to skip the whole build, so settings changed afterwards do not reach
  // existing tiles.
  if (parent.GetObject().GetComponentInChildren<FieldTile>(true)) return;
  Scene& scene = GetScene();
  const auto empty = TileTexture(emptyColor, "Tile Empty");
  const auto common = TileTexture(defaultColor, "Tile Default");
  const auto rare = TileTexture(rareColor, "Tile Rare");
  const auto epic = TileTexture(epicColor, "Tile Epic");
  const auto legendary = TileTexture(legendaryColor, "Tile Legendary");
  const auto surfaceMesh = primitives::Quad(1.f, 1.f);
  // Distance between the centres of neighbouring tiles, 1.08 with the default values.
  const float pitch = scale + overSize;
  // Index of the grid's centre. For a count of 3 it is 1, which puts the columns at -1.08, 0 and
  // 1.08; for a count of 4 it is 1.5, and the centre falls between two tiles.
  const float half = static_cast<float>(count - 1) * 0.5f;

  for (int row = 0; row < count; ++row) {
    for (int column = 0; column < count; ++column) {
      // Numbered row by row: with a count of 3, row 1 and column 2 give "Tile 5".
      Object& tileObject = scene.CreateObject("Tile " + std::to_string(row * count + column), &parent);
      // Configured while inactive, so the tile wakes with its parts in place.
      tileObject.SetActive(false);
      tileObject.SetLayer(tilesLayer);
      Transform& tile = tileObject.GetTransform();
      // Row 0 is the top row, so tiles read like text.
      tile.SetLocalPosition(
          {(static_cast<float>(column) - half) * pitch, (half - static_cast<float>(row)) * pitch, 0.f});
      tile.SetLocalRotation(math::FromEuler(tileRotation));
      auto& collider = tileObject.AddComponent<physics::BoxCollider>();
      collider.SetSize({pitch, pitch, 0.1f});

      Object& surface = scene.CreateObject("Surface", &tile);
      surface.GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.f));
      auto& surfaceRenderer =
          surface.AddComponent<MeshRenderer>(surfaceMesh, Material::MakeUnlit(Color::White, "Tile"));

      Object& overlay = scene.CreateObject("Can Craft Overlay", &tile);
      // The small step towards the camera keeps the overlay from lying in the same plane as the
      // surface and flickering against it.
      overlay.GetTransform().SetLocalPosition({0.f, 0.f, -0.01f});
      overlay.GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.f));
      auto& overlayRenderer = overlay.AddComponent<MeshRenderer>(
          surfaceMesh, Material::MakeTransparent(overlayColor, "Tile Overlay"));
      // The overlay starts invisible; FieldTile::SetCanCraft later fades this alpha.
      overlayRenderer.GetMaterial().SetFloat(shader_names::kAlpha, 0.f);

      Object& label = scene.CreateObject("Level", &tile);
      // Near the tile's upper right corner, where an item standing on the tile leaves it free.
      label.GetTransform().SetLocalPosition({scale * 0.3f, scale * 0.32f, kLabelDepth});
      auto& text = label.AddComponent<TextLabel>();
      text.SetFontSize(levelFontSize);
      text.worldUnitsPerPixel = scale * kTextUnitsPerPixel;

      // In the upper left corner, across from the countdown that replaces the level while reloading.
      Object& icon = scene.CreateObject("Reload Icon", &tile);
      icon.GetTransform().SetLocalPosition({-scale * 0.32f, scale * 0.32f, kLabelDepth});
      auto& iconRenderer = icon.AddComponent<SpriteRenderer>();
      iconRenderer.color = reloadIconColor;
      // The width check also prevents a division by zero below.
      if (reloadIcon && reloadIcon->WorldSize().x > 0.f) {
        iconRenderer.SetSprite(reloadIcon);
        // Scales by width alone, so a sprite that is not square keeps its proportions. A sprite
        // 0.52 wide on a tile of scale 1 gets 0.26 / 0.52 = 0.5.
        const float iconScale = scale * reloadIconSize / reloadIcon->WorldSize().x;
        icon.GetTransform().SetLocalScale(glm::vec3(iconScale, iconScale, 1.f));
      }

      // FieldTile's Awake applies emptyColor and hides the level text and reload icon, so these
      // pointers must be set before the activation below.
      auto& fieldTile = tileObject.AddComponent<FieldTile>();
      fieldTile.selfRenderer = &surfaceRenderer;
      fieldTile.canCraftOverlay = &overlayRenderer;
      fieldTile.emptyColor = empty;
      fieldTile.defaultColor = common;
      fieldTile.rareColor = rare;
      fieldTile.epicColor = epic;
      fieldTile.legendaryColor = legendary;
      fieldTile.levelText = &text;
      fieldTile.levelTextFormat = levelTextFormat;
      fieldTile.reloadIcon = &icon;
      // Has to come before the activation too: Awake hides just the damage labels already listed
      // in damageInfos.
      BuildDamageInfos(tile, fieldTile);
      tileObject.SetActive(true);
    }
  }
}

}  // namespace fl
