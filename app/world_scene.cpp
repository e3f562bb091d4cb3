#include "app/world_scene.hpp"

#include <memory>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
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
  ground.GetTransform().SetLocalPosition({0.f, -0.01f, kLength * 0.5f - 40.f});
  ground.AddComponent<MeshRenderer>(primitives::Plane(200.f, kLength),
                                    Material::MakeToon(Hex("#6FAE4B"), "Grass"));

  Object& road = scene.CreateObject("Road");
  road.GetTransform().SetLocalPosition({0.f, 0.f, kLength * 0.5f - 40.f});
  road.AddComponent<MeshRenderer>(primitives::Box({6.f, 0.1f, kLength}),
                                  Material::MakeToon(Hex("#5A5D66"), "Asphalt"));
  // Dashed centre line and kerbs.
  auto paint = Material::MakeToon(Hex("#F2F2F2"), "Road Paint");
  auto dash = primitives::Box({0.2f, 0.02f, 1.6f});
  for (int i = 0; i < 100; ++i) {
    AddPart(scene, road.GetTransform(), "Dash", dash, paint, {0.f, 0.06f, -kLength * 0.5f + 2.f + i * 4.f});
  }
  auto kerb = Material::MakeToon(Hex("#D9D2C3"), "Kerb");
  for (float side : {-3.2f, 3.2f}) {
    AddPart(scene, road.GetTransform(), "Kerb", primitives::Box({0.4f, 0.25f, kLength}), kerb,
            {side, 0.08f, 0.f});
  }
}

Object& BuildPlayer(Scene& scene) {
  Object& player = scene.CreateObject(kPlayerName);
  player.SetTag("Player");
  Transform& root = player.GetTransform();
  auto skin = Material::MakeToon(Hex("#F1C27D"), "Skin");
  auto shirt = Material::MakeToon(Hex("#D9453B"), "Shirt");
  auto trousers = Material::MakeToon(Hex("#2F4A7A"), "Trousers");
  auto shoes = Material::MakeToon(Hex("#2B2B2B"), "Shoes");
  auto hair = Material::MakeToon(Hex("#4A2E1C"), "Hair");

  AddPart(scene, root, "Hips", primitives::Box({0.42f, 0.2f, 0.26f}), trousers, {0.f, 0.95f, 0.f});
  Object& torso =
      AddPart(scene, root, "Torso", primitives::Box({0.5f, 0.62f, 0.3f}), shirt, {0.f, 1.38f, 0.f});
  Object& head = AddPart(scene, root, "Head", primitives::Sphere(0.2f, 16, 12), skin, {0.f, 1.92f, 0.f});
  AddPart(scene, head.GetTransform(), "Hair", primitives::Sphere(0.21f, 16, 12), hair, {0.f, 0.06f, -0.03f},
          {1.f, 0.8f, 1.f});
  AddPart(scene, head.GetTransform(), "Nose", primitives::Box({0.06f, 0.06f, 0.08f}), skin,
          {0.f, -0.02f, 0.2f});
  AddPart(scene, torso.GetTransform(), "Neck", primitives::Cylinder(0.08f, 0.14f, 10), skin,
          {0.f, 0.36f, 0.f});

  for (float side : {-1.f, 1.f}) {
    const char* armName = side < 0.f ? "Left Arm" : "Right Arm";
    const char* legName = side < 0.f ? "Left Leg" : "Right Leg";
    // Arms and legs pivot at the shoulder and hip so animation can swing them.
    Object& arm = scene.CreateObject(armName, &root);
    arm.GetTransform().SetLocalPosition({side * 0.33f, 1.64f, 0.f});
    AddPart(scene, arm.GetTransform(), "Upper Arm", primitives::Capsule(0.08f, 0.42f, 10, 4), shirt,
            {0.f, -0.18f, 0.f});
    AddPart(scene, arm.GetTransform(), "Forearm", primitives::Capsule(0.07f, 0.38f, 10, 4), skin,
            {0.f, -0.5f, 0.f});
    AddPart(scene, arm.GetTransform(), "Hand", primitives::Sphere(0.075f, 10, 8), skin, {0.f, -0.72f, 0.f});

    Object& leg = scene.CreateObject(legName, &root);
    leg.GetTransform().SetLocalPosition({side * 0.12f, 0.9f, 0.f});
    AddPart(scene, leg.GetTransform(), "Thigh", primitives::Capsule(0.1f, 0.48f, 10, 4), trousers,
            {0.f, -0.22f, 0.f});
    AddPart(scene, leg.GetTransform(), "Shin", primitives::Capsule(0.09f, 0.44f, 10, 4), trousers,
            {0.f, -0.6f, 0.f});
    AddPart(scene, leg.GetTransform(), "Foot", primitives::Box({0.14f, 0.1f, 0.28f}), shoes,
            {0.f, -0.85f, 0.06f});
  }
  // A slight stride so the side view reads as a figure on the move.
  root.Find("Left Leg")->SetLocalEulerAngles({-18.f, 0.f, 0.f});
  root.Find("Right Leg")->SetLocalEulerAngles({14.f, 0.f, 0.f});
  root.Find("Left Arm")->SetLocalEulerAngles({16.f, 0.f, 0.f});
  root.Find("Right Arm")->SetLocalEulerAngles({-20.f, 0.f, 0.f});
  return player;
}

void BuildCamera(Scene& scene, const Object& player) {
  // Side-on from the player's right, looking across the road, the figure in the lower middle of a portrait
  // view.
  Object& cameraObject = scene.CreateObject(kFightCameraName);
  cameraObject.SetTag(Camera::kMainCameraTag);
  const glm::vec3 target = player.GetTransform().Position() + glm::vec3(0.f, 1.3f, 0.7f);
  const glm::vec3 position = target + glm::vec3(7.5f, 1.8f, 0.f);
  cameraObject.GetTransform().SetLocalPosition(position);
  cameraObject.GetTransform().SetLocalRotation(math::LookRotation(target - position));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 50.f;
  camera.clearMode = CameraClear::Sky;
}

}  // namespace

const SceneDescription& WorldScene() {
  static const FunctionSceneDescription world("Gameplay", [](Scene& scene) {
    BuildEnvironment(scene);
    BuildRoad(scene);
    const Object& player = BuildPlayer(scene);
    BuildCamera(scene, player);
  });
  return world;
}

}  // namespace fl::app
