/*
 * Builds a frame on the CPU in a fixed order: lighting first, then one sorted pass per camera,
 * then debug lines, then the screen overlay. Later passes draw over earlier ones, so the order in
 * which passes are appended decides what covers what. Each pass is filled through a DrawCollector,
 * which culls and counts, and all of them share the lighting and statistics in the draw list.
 */
#include "engine/render/draw_list_builder.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/debug_line_mesh.hpp"
#include "engine/render/debug_overlay.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/screen_overlay.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

namespace {

glm::vec3 Rgb(const Color& color, float intensity = 1.f) {
  return glm::vec3(color.r, color.g, color.b) * intensity;
}

// Relies on Reset having restored the default lighting: without enabled settings the defaults
// stay, and the point lights are appended to an empty list. Only the first enabled settings
// component counts.
void GatherLighting(const Scene& scene, FrameLighting& lighting) {
  const std::vector<RenderSettings*>& allSettings = scene.EnabledComponents<RenderSettings>();
  if (!allSettings.empty()) {
    const RenderSettings* settings = allSettings.front();
    lighting.ambient = Rgb(settings->ambient);
    lighting.skyTop = settings->skyTop;
    lighting.skyHorizon = settings->skyHorizon;
    lighting.fog = settings->fog;
    lighting.fogColor = settings->fogColor;
    lighting.fogStart = settings->fogStart;
    lighting.fogEnd = settings->fogEnd;
  }
  for (const Light* light : scene.EnabledComponents<Light>()) {
    if (light->type == LightType::Directional) {
      // The first directional light wins; later ones are skipped and do not use up a point light
      // slot.
      if (lighting.hasMainLight) continue;
      lighting.hasMainLight = true;
      lighting.mainLightDirection = light->GetTransform().Forward();
      lighting.mainLightColor = Rgb(light->color, light->intensity);
    } else if (static_cast<int>(lighting.pointLights.size()) < FrameLighting::kMaxPointLights) {
      lighting.pointLights.push_back(
          {light->GetTransform().Position(), light->range, Rgb(light->color, light->intensity)});
    }
  }
}

// Sorting order outranks distance in both lists, so a draw with order 1 comes after each draw with
// order 0, however near it is.
void SortPass(CameraPass& pass) {
  // Opaque draws go nearest first, so the depth test drops hidden pixels before they are shaded: shading is
  // most of a frame's cost.
  std::sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.distance != b.distance) return a.distance < b.distance;
    // Pointer order carries no meaning; it only puts draws at equal distance that share a
    // material, then a mesh, next to each other.
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
  });
  // Blending depends on order, so far draws go first: distances 2 and 9 are drawn as 9, 2. The
  // stable sort keeps draws that tie in the order they were added, which avoids flicker between
  // frames.
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) {
                     if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                     return a.distance > b.distance;
                   });
}

// The returned reference points into a vector, so it holds only until the next pass is added. Each
// caller finishes its pass before starting another.
CameraPass& AddCameraPass(const Camera& camera, DrawList& out) {
  CameraPass& pass = out.passes.emplace_back();
  pass.view = camera.ViewMatrix();
  pass.projection = camera.ProjectionMatrix();
  pass.cameraPosition = camera.GetTransform().Position();
  pass.viewport = camera.PixelViewport();
  pass.clear = camera.clearMode;
  pass.background = camera.backgroundColor;
  return pass;
}

// Reads the pass's matrices for culling, so AddCameraPass has to fill them first. The collector
// keeps references to the pass and the list.
DrawCollector CameraCollector(const Camera& camera, CameraPass& pass, DrawList& out) {
  const Transform& transform = camera.GetTransform();
  return DrawCollector(out, pass, pass.projection * pass.view, transform.Right(), transform.Up(),
                       transform.Forward());
}

void CollectCamera(Camera& camera, const std::vector<RenderComponent*>& renderers, DrawList& out) {
  CameraPass& pass = AddCameraPass(camera, out);
  DrawCollector collector = CameraCollector(camera, pass, out);
  for (RenderComponent* renderer : renderers) {
    if (!camera.RendersLayer(renderer->GetObject().Layer())) continue;
    const auto* label = dynamic_cast<const TextLabel*>(renderer);
    // These labels are positioned in pixels and are drawn once by CollectOverlay, not once per
    // camera.
    if (label && label->screenSpace) continue;
    renderer->CollectDraws(collector);
  }
  SortPass(pass);
}

// Each camera's view of the debug lines, over everything the cameras drew: the depth is reset first.
void CollectDebugLines(const DebugOverlay& overlay, const std::vector<Camera*>& cameras, DrawList& out) {
  std::vector<DebugLine> lines;
  overlay.Collect(lines);
  if (lines.empty()) return;
  for (const Camera* camera : cameras) {
    // The mesh is built before the pass, so a camera that renders none of the line layers adds no
    // pass.
    Mesh& mesh = out.NewFrameMesh();
    AddDebugLines(mesh, lines, *camera);
    if (mesh.Empty()) continue;
    CameraPass& pass = AddCameraPass(*camera, out);
    pass.clear = CameraClear::DepthOnly;
    pass.lit = false;
    // The lines are already in world space, hence the identity model matrix. The mesh is refilled
    // each frame, so it is marked dynamic and streamed instead of cached.
    CameraCollector(*camera, pass, out).Add(mesh, DebugLineMaterial(), glm::mat4(1.f), 0, true);
  }
}

// Runs after the camera passes and clears only depth, so the picture beneath stays and cannot hide
// the overlay.
void CollectOverlay(const std::vector<TextLabel*>& labels, const std::vector<ScreenOverlaySource*>& sources,
                    DrawList& out) {
  CameraPass& pass = out.passes.emplace_back();
  const float w = static_cast<float>(out.targetWidth), h = static_cast<float>(out.targetHeight);
  // Pixels from the bottom left; nearer labels (smaller z) cover farther ones.
  pass.projection = glm::orthoLH_NO(0.f, w, 0.f, h, -1000.f, 1000.f);
  pass.viewport = {0, 0, out.targetWidth, out.targetHeight};
  pass.clear = CameraClear::DepthOnly;
  pass.lit = false;
  // The view matrix stays the identity, so the projection alone serves for culling. With the
  // camera at the origin facing +z, an item's sort distance is simply its z.
  DrawCollector collector(out, pass, pass.projection, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  for (TextLabel* label : labels) label->CollectDraws(collector);
  for (ScreenOverlaySource* source : sources)
    source->CollectScreenDraws(collector, out.targetWidth, out.targetHeight);
  SortPass(pass);
}

}  // namespace

// Resetting first invalidates the frame meshes and items of the previous build, so the old list
// must not be in use any more.
void BuildDrawList(Scene& scene, int width, int height, DrawList& out) {
  out.Reset(width, height);
  GatherLighting(scene, out.lighting);

  std::vector<RenderComponent*> renderers;
  std::vector<TextLabel*> screenLabels;
  // Copies: drawing must not see the lists change under it.
  for (RenderComponent* renderer : scene.EnabledComponents<RenderComponent>()) {
    renderers.push_back(renderer);
    auto* label = dynamic_cast<TextLabel*>(renderer);
    if (label && label->screenSpace) screenLabels.push_back(label);
  }

  // A copy, so sorting leaves the scene's own list alone. Cameras with equal depth keep the
  // scene's order.
  std::vector<Camera*> cameras = scene.EnabledComponents<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) {
    // Has to precede collecting, which reads the camera's projection and pixel viewport.
    camera->SetScreenSize(width, height);
    CollectCamera(*camera, renderers, out);
  }
  if (const DebugOverlay* debug = DebugOverlay::Find(scene)) CollectDebugLines(*debug, cameras, out);
  const std::vector<ScreenOverlaySource*> overlaySources = scene.EnabledComponents<ScreenOverlaySource>();
  if (!screenLabels.empty() || !overlaySources.empty()) CollectOverlay(screenLabels, overlaySources, out);
  // Counted last, so that debug and overlay passes are included.
  out.stats.passes = static_cast<int>(out.passes.size());
}

}  // namespace fl
