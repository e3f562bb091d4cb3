/*
 * Keeps a surface's named colours, floats and textures as lists of name and value pairs, searched
 * from the front, with keywords as a plain list of names beside them. The typed getters and
 * setters go through the shared Find and Set templates, so a name occurs at most once per list and
 * reading never adds an entry. The constructor seeds the base colour, alpha and rim values, and
 * the Make functions then overwrite the base colour. RimActive is the one query that combines a
 * keyword with a float property.
 */
#include "engine/render/material.hpp"

#include <algorithm>

namespace fl {

namespace {

template <class T>
auto Find(std::vector<std::pair<std::string, T>>& properties, std::string_view name) {
  return std::find_if(properties.begin(), properties.end(),
                      [&](const auto& entry) { return entry.first == name; });
}

template <class T>
auto Find(const std::vector<std::pair<std::string, T>>& properties, std::string_view name) {
  return std::find_if(properties.begin(), properties.end(),
                      [&](const auto& entry) { return entry.first == name; });
}

// Overwrites in place when the name is present and appends otherwise, which keeps names unique and
// leaves entries in the order they were first set.
template <class T>
void Set(std::vector<std::pair<std::string, T>>& properties, std::string_view name, T value) {
  auto it = Find(properties, name);
  if (it != properties.end()) {
    it->second = std::move(value);
  } else {
    properties.emplace_back(std::string(name), std::move(value));
  }
}

}  // namespace

// Entries are never erased, so HasColor and HasFloat hold for these names from here on and a
// getter's fallback never applies to them.
Material::Material(ShaderKind shader, BlendMode blend, std::string name)
    : name_(std::move(name)), shader_(shader), blend_(blend) {
  SetColor(shader_names::kBaseColor, Color::White);
  SetFloat(shader_names::kAlpha, 1.f);
  // No visible rim until a level's look is applied.
  SetFloat(shader_names::kRimEnabled, 0.f);
  SetColor(shader_names::kRimColor, Color::Clear);
  SetFloat(shader_names::kRimMin, 2.f);
  SetFloat(shader_names::kRimMax, 2.f);
}

std::shared_ptr<Material> Material::MakeToon(const Color& color, std::string name) {
  auto material = std::make_shared<Material>(ShaderKind::Toon, BlendMode::Opaque, std::move(name));
  material->SetColor(color);
  return material;
}

std::shared_ptr<Material> Material::MakeUnlit(const Color& color, std::string name) {
  auto material = std::make_shared<Material>(ShaderKind::Unlit, BlendMode::Opaque, std::move(name));
  material->SetColor(color);
  return material;
}

// The opacity in `color` ends up in the base colour; the separate alpha property keeps the
// constructor's 1.
std::shared_ptr<Material> Material::MakeTransparent(const Color& color, std::string name) {
  auto material = std::make_shared<Material>(ShaderKind::Unlit, BlendMode::Transparent, std::move(name));
  material->SetColor(color);
  return material;
}

Color Material::GetColor(std::string_view property, const Color& fallback) const {
  auto it = Find(colors_, property);
  return it != colors_.end() ? it->second : fallback;
}

void Material::SetColor(std::string_view property, const Color& color) {
  Set(colors_, property, color);
}

bool Material::HasColor(std::string_view property) const {
  return Find(colors_, property) != colors_.end();
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = Find(floats_, property);
  return it != floats_.end() ? it->second : fallback;
}

void Material::SetFloat(std::string_view property, float value) {
  Set(floats_, property, value);
}

bool Material::HasFloat(std::string_view property) const {
  return Find(floats_, property) != floats_.end();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = Find(textures_, property);
  return it != textures_.end() ? it->second : nullptr;
}

// A null texture stays in the list as a null entry, which GetTexture reports just like a name that
// was never set.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  Set(textures_, property, std::move(texture));
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

// An absent keyword leaves the list as it was; the remaining ones keep their order.
void Material::DisableKeyword(std::string_view keyword) {
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// The switch is stored as a float, so 0.5 divides off from on: 0.4 reads as off.
bool Material::RimActive() const {
  return IsKeywordEnabled(shader_names::kRimLightingKeyword) && GetFloat(shader_names::kRimEnabled) >= 0.5f;
}

}  // namespace fl
