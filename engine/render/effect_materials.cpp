/*
 * Supplies shared default materials for particles and ribbons, each built on first use and kept in
 * a function-local static. The particle material pulls in the generated dot texture.
 */
#include "engine/render/effect_materials.hpp"

#include <algorithm>
#include <cmath>

namespace fl::effects {

std::shared_ptr<Texture> SoftDotTexture() {
  static const std::shared_ptr<Texture> texture = [] {
    constexpr int kSize = 32;
    Image image(kSize, kSize, Color::Clear);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Samples pixel centres, so the dot is symmetric: x = 0 gives -0.96875 and x = 31 gives
        // 0.96875.
        const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.f - 1.f;
        const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.f - 1.f;
        const float fade = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
        // Smoothstep flattens the falloff at centre and rim: a fade of 0.25 becomes alpha 0.15625,
        // and 0.5 stays 0.5.
        image.SetPixel(x, y, {1.f, 1.f, 1.f, fade * fade * (3.f - 2.f * fade)});
      }
    }
    return std::make_shared<Texture>(std::move(image), "soft dot");
  }();
  return texture;
}

const Material& ParticleMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto made = Material::MakeTransparent(Color::White, "particle");
    made->SetMainTexture(SoftDotTexture());
    made->SetDoubleSided(true);
    return made;
  }();
  return *material;
}

const Material& RibbonMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto made = Material::MakeTransparent(Color::White, "ribbon");
    made->SetDoubleSided(true);
    return made;
  }();
  return *material;
}

}  // namespace fl::effects
