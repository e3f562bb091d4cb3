#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/render/texture.hpp"

namespace fl {

// Property and keyword names the built-in shaders read.
namespace shader_names {
inline constexpr std::string_view kBaseColor = "_BaseColor";
inline constexpr std::string_view kBaseMap = "_BaseMap";
inline constexpr std::string_view kAlpha = "_Alpha";
// The toon shader's switchable rim light: switch (0/1), colour, inner and outer threshold.
inline constexpr std::string_view kRimEnabled = "_RimEnabled";
inline constexpr std::string_view kRimColor = "_RimColor";
inline constexpr std::string_view kRimMin = "_RimMin";
inline constexpr std::string_view kRimMax = "_RimMax";
inline constexpr std::string_view kRimLightingKeyword = "_RIM_LIGHTING";
inline constexpr std::string_view kLightMaskKeyword = "_RIM_LIGHT_MASK";
}  // namespace shader_names

enum class ShaderKind {
  Toon,   // banded main light, extra lights, fog, optional rim light
  Unlit,  // base colour and texture only (effects, text, sprites, sky-lit props)
};

enum class BlendMode {
  Opaque,
  Transparent,  // alpha blended, drawn after opaque things, far to near
  Additive,     // glow effects
};

// How a surface looks: a shader kind, a blend mode, and named colour, float and texture properties plus
// keywords. Materials are shared by default; renderers make their own copy when one of them is changed
// (see RenderComponent::GetMaterial).
class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Toon, BlendMode blend = BlendMode::Opaque,
                    std::string name = {});

  static std::shared_ptr<Material> MakeToon(const Color& color, std::string name = {});
  static std::shared_ptr<Material> MakeUnlit(const Color& color, std::string name = {});
  static std::shared_ptr<Material> MakeTransparent(const Color& color, std::string name = {});

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  ShaderKind Shader() const { return shader_; }
  void SetShader(ShaderKind shader) { shader_ = shader; }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }
  bool DoubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

  // The base colour ("_BaseColor").
  Color GetColor() const { return GetColor(shader_names::kBaseColor); }
  void SetColor(const Color& color) { SetColor(shader_names::kBaseColor, color); }
  // Named colours; an unset name reads as `fallback`.
  Color GetColor(std::string_view property, const Color& fallback = Color::White) const;
  void SetColor(std::string_view property, const Color& color);
  bool HasColor(std::string_view property) const;

  float GetFloat(std::string_view property, float fallback = 0.f) const;
  void SetFloat(std::string_view property, float value);
  bool HasFloat(std::string_view property) const;

  // Named textures; nullptr clears one. The main texture is "_BaseMap".
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> MainTexture() const { return GetTexture(shader_names::kBaseMap); }
  void SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(shader_names::kBaseMap, std::move(texture));
  }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& Keywords() const { return keywords_; }

  // Whether the toon rim light shows: the rim-lighting keyword is on and the rim switch is 1.
  bool RimActive() const;

 private:
  template <class T>
  using Properties = std::vector<std::pair<std::string, T>>;

  std::string name_;
  ShaderKind shader_;
  BlendMode blend_;
  bool doubleSided_ = false;
  Properties<Color> colors_;
  Properties<float> floats_;
  Properties<std::shared_ptr<Texture>> textures_;
  std::vector<std::string> keywords_;
};

}  // namespace fl
