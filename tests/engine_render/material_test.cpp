/*
 * Checks the named values of a material and how renderers share materials. A renderer starts out
 * pointing at a shared material and gets a copy of its own the first time a changeable one is
 * asked for. The tests change that copy and then look at the shared material and at a second
 * renderer to see that neither was affected.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/scene/scene.hpp"

namespace fl {
namespace {

TEST(MaterialDefaults, RimStartsInvisibleAndOff) {
  const Material material;
  EXPECT_EQ(material.GetColor(shader_names::kRimColor), Color::Clear);
  // Other tests here rely on 2 as the untouched value when they check that a shared material was
  // not changed.
  EXPECT_EQ(material.GetFloat(shader_names::kRimMin), 2.f);
  EXPECT_EQ(material.GetFloat(shader_names::kRimMax), 2.f);
  EXPECT_EQ(material.GetFloat(shader_names::kAlpha), 1.f);
  EXPECT_FALSE(material.RimActive());
}

TEST(MaterialProperties, NamedValuesTexturesAndKeywords) {
  Material material;
  material.SetFloat("_Alpha", 0.25f);
  material.SetColor("_RimColor", Color::Red);
  auto texture = std::make_shared<Texture>(Image(2, 2, Color::Blue));
  material.SetTexture("_BaseMap", texture);
  EXPECT_EQ(material.GetFloat("_Alpha"), 0.25f);
  // The second argument is the fallback returned for a name that was not set.
  EXPECT_EQ(material.GetFloat("_Missing", 7.f), 7.f);
  EXPECT_EQ(material.GetColor("_RimColor"), Color::Red);
  EXPECT_EQ(material.MainTexture(), texture);
  EXPECT_EQ(material.GetTexture("_Other"), nullptr);

  material.EnableKeyword(shader_names::kRimLightingKeyword);
  // Enabled twice on purpose: the single DisableKeyword below must still be enough to switch it
  // off.
  material.EnableKeyword(shader_names::kRimLightingKeyword);
  EXPECT_EQ(material.Keywords().size(), 1u) << "a keyword is on or off, not counted";
  EXPECT_FALSE(material.RimActive()) << "the rim switch is still 0";
  // The rim is active when both the keyword and this switch are on, so the test turns them on one
  // at a time and then takes the keyword away.
  material.SetFloat(shader_names::kRimEnabled, 1.f);
  EXPECT_TRUE(material.RimActive());
  material.DisableKeyword(shader_names::kRimLightingKeyword);
  EXPECT_FALSE(material.RimActive());
}

TEST(RendererMaterials, ChangingOneRenderersCopyLeavesTheSharedMaterialAndOtherRenderersAlone) {
  Scene scene;
  auto shared = Material::MakeToon(Color::White, "item");
  auto mesh = primitives::Box();
  auto& first = scene.CreateObject("first").AddComponent<MeshRenderer>(mesh, shared);
  auto& second = scene.CreateObject("second").AddComponent<MeshRenderer>(mesh, shared);

  // This call makes the copy and puts it in the renderer's slot, so from here on SharedMaterial on
  // the first renderer returns the copy as well.
  Material& own = first.GetMaterial();
  own.SetFloat(shader_names::kRimEnabled, 1.f);
  own.SetColor(shader_names::kRimColor, Color::Yellow);
  own.SetFloat(shader_names::kRimMin, 0.2f);

  EXPECT_TRUE(first.OwnsMaterial(0));
  EXPECT_NE(first.SharedMaterial(), shared);
  EXPECT_EQ(shared->GetColor(shader_names::kRimColor), Color::Clear);
  EXPECT_EQ(shared->GetFloat(shader_names::kRimMin), 2.f);
  EXPECT_EQ(second.SharedMaterial(), shared);
  EXPECT_EQ(second.SharedMaterial()->GetColor(shader_names::kRimColor), Color::Clear);
  EXPECT_EQ(&first.GetMaterial(), &own) << "the copy is made once";

  // The renderer lets go of its copy here, so the reference taken from it earlier must not be used
  // after this line.
  first.SetSharedMaterial(shared);
  EXPECT_FALSE(first.OwnsMaterial(0)) << "assigning a shared material again drops the copy";
}

TEST(RendererMaterials, MaterialListCopiesEverySlotAndRejectsMissingSlots) {
  Scene scene;
  auto a = Material::MakeToon(Color::Red), b = Material::MakeUnlit(Color::Blue);
  auto& renderer = scene.CreateObject("item").AddComponent<MeshRenderer>();
  renderer.SetSharedMaterials({a, b});
  // Asking for the whole list gives the renderer its own copy for every slot, so recolouring the
  // second entry leaves b blue, while the renderer's slot shows green.
  const auto own = renderer.Materials();
  ASSERT_EQ(own.size(), 2u);
  own[1]->SetColor(Color::Green);
  EXPECT_EQ(b->GetColor(), Color::Blue);
  EXPECT_EQ(renderer.SharedMaterials()[1]->GetColor(), Color::Green);
  // Two materials fill slots 0 and 1, so 2 is the first index out of range.
  EXPECT_THROW(renderer.GetMaterial(2), std::out_of_range);
  EXPECT_FALSE(renderer.IsParticleRenderer());
  EXPECT_TRUE(scene.CreateObject("fx").AddComponent<ParticleSystem>().IsParticleRenderer());
}

}  // namespace
}  // namespace fl
