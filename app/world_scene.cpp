/*
 * Builds the gameplay scene in code: sky, fog and sun, then the ground and road, the player's
 * figure and its cameras. WorldScene hands out a description whose function runs these builders on
 * the scene it is given. The content database must be registered in the scene's systems by then,
 * because the player comes from a template. Ground and road use the same length and offset along
 * Z, so they must be changed together.
 */
#include "app/world_scene.hpp"

#include "app/world_cameras.hpp"

#include <memory>

#include "engine/assets/content_database.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl::app {

namespace {

Color Hex(const char* text) {
  return ParseHexColor(text);
}

Object& AddPart(Scene& scene, Transform& parent, const char* name, std::shared_ptr<const Mesh> mesh,
                std::shared_ptr<Material> material, const glm::vec3& position,
                const glm::vec3& scale = glm::vec3(1.f)) {
  Object& part = scene.CreateObject(name, &parent);
  part.GetTransform().SetLocalPosition(position);
  part.GetTransform().SetLocalScale(scale);
  part.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return part;
}

void BuildEnvironment(Scene& scene) {
  Object& environment = scene.CreateObject("Environment");
  RenderSettings& settings = environment.AddComponent<RenderSettings>();
  settings.skyTop = Hex("#3B7FD4");
  settings.skyHorizon = Hex("#BFE3F5");
  settings.ambient = Hex("#6E7688");
  settings.fog = true;
  settings.fogColor = Hex("#BFE3F5");
  settings.fogStart = 30.f;
  settings.fogEnd = 120.f;

  Object& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetLocalRotation(math::FromEuler({50.f, -30.f, 0.f}));
  Light& light = sun.AddComponent<Light>();
  light.color = Hex("#FFF4E0");
  light.intensity = 0.85f;
}

void BuildRoad(Scene& scene) {
  constexpr float kLength = 400.f;
  Object& ground = scene.CreateObject("Ground");
  // A length of 400 centred at 160 reaches from Z -40 to 360.
  ground.GetTransform().SetLocalPosition({0.f, -0.01f, kLength * 0.5f - 40.f});
  ground.AddComponent<MeshRenderer>(primitives::Plane(200.f, kLength),
                                    Material::MakeToon(Hex("#6FAE4B"), "Grass"));
  // What falls (a dead character's ragdoll, a thrown weapon) lands on the ground: a slab whose top is the
  // ground's surface.
  auto& slab = ground.AddComponent<physics::BoxCollider>();
  slab.SetSize({200.f, 1.f, kLength});
  // Lowered by half its height of 1, the slab has its top at local 0, which is world Y -0.01.
  slab.SetCenter({0.f, -0.5f, 0.f});

  Object& road = scene.CreateObject("Road");
  road.GetTransform().SetLocalPosition({0.f, 0.f, kLength * 0.5f - 40.f});
  road.AddComponent<MeshRenderer>(primitives::Box({6.f, 0.1f, kLength}),
                                  Material::MakeToon(Hex("#5A5D66"), "Asphalt"));
  // Dashed centre line and kerbs.
  auto paint = Material::MakeToon(Hex("#F2F2F2"), "Road Paint");
  auto dash = primitives::Box({0.2f, 0.02f, 1.6f});
  // One dash every 4 units, from local Z -198 to 198; 100 of them fill the length of 400, so the
  // count must change with kLength.
  for (int i = 0; i < 100; ++i) {
    AddPart(scene, road.GetTransform(), "Dash", dash, paint, {0.f, 0.06f, -kLength * 0.5f + 2.f + i * 4.f});
  }
  auto kerb = Material::MakeToon(Hex("#D9D2C3"), "Kerb");
  // Half the road's width of 6 plus half the kerb's 0.4 gives 3.2, so each kerb starts where the
  // asphalt ends.
  for (float side : {-3.2f, 3.2f}) {
    AddPart(scene, road.GetTransform(), "Kerb", primitives::Box({0.4f, 0.25f, kLength}), kerb,
            {side, 0.08f, 0.f});
  }
}

Object& BuildPlayer(Scene& scene) {
  const auto& content = scene.Systems().Resolve<assets::ContentDatabase>();
  Object& player = scene.Instantiate(content.Get<assets::TemplateAsset>(kPlayerTemplate));
  // Level code finds the player by this name.
  player.SetName(kPlayerName);
  return player;
}

}  // namespace

const SceneDescription& WorldScene() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const FunctionSceneDescription world("Gameplay", [](Scene& scene) {
    BuildEnvironment(scene);
    BuildRoad(scene);
    // The cameras are placed from the player's position, so the player must exist first.
    Object& player = BuildPlayer(scene);
    BuildWorldCameras(scene, player);
  });
  return world;
}

}  // namespace fl::app
