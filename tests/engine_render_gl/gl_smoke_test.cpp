/*
 * Draws small scenes through the GL renderer into a hidden window and checks chosen pixels of the
 * picture read back. Each test first asks the shared context for its problem and skips if there is
 * one, so a machine without GL reports skips instead of failures. After that it builds a scene,
 * creates a renderer on the current context, renders and reads the pixels. Shaded pixels are
 * checked against loose limits, while cleared and unlit colours must match exactly. The lit sphere
 * cases render one scene with and without a shading feature and require a visible difference.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/debug_overlay.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/scene.hpp"

namespace fl {
namespace {

// A portrait picture. Both sides divide by 4, so the sampling loop below visits exactly 45 x 80 =
// 3600 pixels.
constexpr int kWidth = 180, kHeight = 320;

// An offscreen window with a GL ES 3.0 (or GL 3.3 core) context, or the reason there is none. One context
// serves every test and lives until the process ends: closing it unloads the GL driver, whose leftovers the
// leak checker could then no longer attribute to the driver.
class OffscreenContext {
 public:
  static const OffscreenContext& Shared() {
    // A function-local static is set up once, on the first call, so SDL starts when a test first
    // asks for it. The object is held by a pointer that is not deleted, so no destructor runs at
    // exit.
    static const OffscreenContext* shared = new OffscreenContext();
    return *shared;
  }
  const std::string& Problem() const { return problem_; }
  bool Gles() const { return gles_; }

 private:
  OffscreenContext() {
    // The last argument 0 keeps a value that is already in the environment, so a run can pick
    // another video driver. SDL reads the variable when the video subsystem starts, so this has to
    // come first.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      problem_ = std::string("no video: ") + SDL_GetError();
      return;
    }
    // SDL applies this to the window's pixel format, so it has to be set before the window is
    // created.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
      problem_ = std::string("no window: ") + SDL_GetError();
      return;
    }
    // ES is tried first with version 3.0, then the core profile with 3.3, both on the same window.
    // The first context that can be created is kept, and SDL makes it current on this thread,
    // which the renderers built later depend on.
    for (bool gles : {true, false}) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                          gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
      context_ = SDL_GL_CreateContext(window_);
      if (context_) {
        gles_ = gles;
        return;
      }
    }
    problem_ = std::string("no GL context: ") + SDL_GetError();
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  // Meaningful only while problem_ is empty; it tells the renderer which of the two GL flavours it
  // is running on.
  bool gles_ = true;
  // Empty means that a context exists. Otherwise it holds the text the tests print when they skip.
  std::string problem_;
};

// Adds up the absolute differences of red, green and blue and leaves alpha out. For example (1, 0,
// 0) against (0.5, 0.2, 0) gives 0.5 + 0.2 + 0 = 0.7.
float Difference(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A figure in front of the sky, its label above, a spark effect beside it.
void BuildFigureScene(Scene& scene) {
  // The figure itself has no mesh and stays at the origin; torso and head hang below it, so their
  // positions are relative to it.
  Object& figure = scene.CreateObject("figure");
  auto red = Material::MakeToon(Color::Red);
  Object& torso = scene.CreateObject("torso", &figure.GetTransform());
  torso.AddComponent<MeshRenderer>(primitives::Box({0.6f, 1.f, 0.4f}), red);
  Object& head = scene.CreateObject("head", &figure.GetTransform());
  head.GetTransform().SetLocalPosition({0.f, 0.8f, 0.f});
  head.AddComponent<MeshRenderer>(primitives::Sphere(0.25f), Material::MakeToon(Color::Yellow));
  TextLabel& label = scene.CreateObject("label").AddComponent<TextLabel>();
  label.SetText("3 级.");
  label.GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
  scene.CreateObject("sparks").AddComponent<ParticleSystem>().Emit(20);
  Object& sun = scene.CreateObject("sun");
  sun.GetTransform().SetLocalRotation(math::FromEuler({45.f, 30.f, 0.f}));
  sun.AddComponent<Light>();
  Object& cameraObject = scene.CreateObject("camera");
  // The camera keeps its default rotation and sees the figure at the origin from z = -5, so the
  // view direction is +Z.
  cameraObject.GetTransform().SetLocalPosition({0.f, 0.5f, -5.f});
  cameraObject.AddComponent<Camera>().fieldOfView = 40.f;
}

TEST(GlSmoke, DrawsTheFigureOverTheSkyAndReadsItBack) {
  const OffscreenContext& context = OffscreenContext::Shared();
  if (!context.Problem().empty()) GTEST_SKIP() << "cannot run GL here: " << context.Problem();
  Scene scene;
  BuildFigureScene(scene);
  // The renderer looks up GL functions through SDL, which needs the shared context to be there
  // first. The flag must match the kind of context that was created.
  GlRenderer renderer([](const char* name) { return SDL_GL_GetProcAddress(name); }, context.Gles());
  RenderSystem rendering(scene, renderer);
  // Runs one frame before drawing, so that the components have been started and updated once when
  // the picture is taken.
  scene.RunFrame();
  rendering.Render(kWidth, kHeight);
  const Image picture = renderer.ReadPixels();
  ASSERT_EQ(picture.Width(), kWidth);
  ASSERT_EQ(picture.Height(), kHeight);

  // Row 0 is the top of the picture, so this is a point near the top left corner, away from the
  // figure.
  const Color sky = picture.GetPixel(5, 5);
  // The camera is at y = 0.5, level with the top of a torso one unit high around the origin. The
  // exact middle would therefore land on the torso's edge, and ten rows further down is well
  // inside it.
  const Color centre =
      picture.GetPixel(kWidth / 2, kHeight / 2 + 10);  // the torso, slightly below the middle
  EXPECT_GT(Difference(sky, centre), 0.5f) << "the figure stands out from the sky";
  EXPECT_GT(centre.r, 0.4f);
  EXPECT_LT(centre.g, 0.2f) << "red torso";
  int skyLike = 0;
  // Looks at every fourth pixel in both directions and counts those close to the sky sample. Some
  // must match, but not all 3600, or the picture would be a single colour.
  for (int y = 0; y < kHeight; y += 4) {
    for (int x = 0; x < kWidth; x += 4) skyLike += Difference(picture.GetPixel(x, y), sky) < 0.05f;
  }
  EXPECT_GT(skyLike, 0);
  EXPECT_LT(skyLike, (kWidth / 4) * (kHeight / 4)) << "not one flat colour";

  // A second frame reuses what was uploaded.
  rendering.Render(kWidth, kHeight);
  // Lower limits, not exact counts: the box and the sphere are two of the cached meshes, and other
  // drawn parts may add more.
  EXPECT_GE(renderer.CachedMeshCount(), 3u);
  EXPECT_GE(renderer.CachedTextureCount(), 1u);
}

TEST(GlSmoke, SolidClearAndViewportRectLimitACamera) {
  const OffscreenContext& context = OffscreenContext::Shared();
  if (!context.Problem().empty()) GTEST_SKIP() << "cannot run GL here: " << context.Problem();
  Scene scene;
  Camera& bottom = scene.CreateObject("bottom").AddComponent<Camera>();
  bottom.clearMode = CameraClear::SolidColor;
  bottom.backgroundColor = Color::Green;
  // The fields are x, y, width and height as fractions of the picture, with y counted from the
  // bottom. This camera covers rows 160 to 319 of the picture read back, and the other one rows 0
  // to 159.
  bottom.viewport = {0.f, 0.f, 1.f, 0.5f};
  Camera& top = scene.CreateObject("top").AddComponent<Camera>();
  top.clearMode = CameraClear::SolidColor;
  top.backgroundColor = Color::Blue;
  top.viewport = {0.f, 0.5f, 1.f, 0.5f};
  GlRenderer renderer([](const char* name) { return SDL_GL_GetProcAddress(name); }, context.Gles());
  RenderSystem rendering(scene, renderer);
  rendering.Render(kWidth, kHeight);
  const Image picture = renderer.ReadPixels();
  // A clear colour is not shaded, so exact equality can be asked for here.
  EXPECT_EQ(picture.GetPixel(10, 10), Color::Blue) << "top row of the picture: the upper camera";
  EXPECT_EQ(picture.GetPixel(10, kHeight - 10), Color::Green);
}

TEST(GlSmoke, DebugLinesShowThroughTheSurfacesInFrontOfThem) {
  const OffscreenContext& context = OffscreenContext::Shared();
  if (!context.Problem().empty()) GTEST_SKIP() << "cannot run GL here: " << context.Problem();
  Scene scene;
  // The wall's near face is at z = -0.1, 4.9 units from the camera, and the line at z = 3 is 8
  // units away. An ordinary depth test would hide the line completely. The unlit material keeps
  // the red exact for the last check.
  scene.CreateObject("wall").AddComponent<MeshRenderer>(primitives::Box({3.f, 3.f, 0.2f}),
                                                        Material::MakeUnlit(Color::Red));
  Object& cameraObject = scene.CreateObject("camera");
  cameraObject.GetTransform().SetLocalPosition({0.f, 0.f, -5.f});
  cameraObject.AddComponent<Camera>().clearMode = CameraClear::SolidColor;
  // Behind the wall, across the middle of the picture.
  DebugOverlay::Attach(scene).AddSource([](std::vector<DebugLine>& out) {
    out.push_back({{-4.f, 0.f, 3.f}, {4.f, 0.f, 3.f}, Color::Green, 0});
  });
  GlRenderer renderer([](const char* name) { return SDL_GL_GetProcAddress(name); }, context.Gles());
  RenderSystem rendering(scene, renderer);
  rendering.Render(kWidth, kHeight);
  const Image picture = renderer.ReadPixels();
  int green = 0;
  // Counts green pixels in the middle column over rows 158 to 162, which leaves room for the line
  // to land a row higher or lower.
  for (int y = kHeight / 2 - 2; y <= kHeight / 2 + 2; ++y)
    green += picture.GetPixel(kWidth / 2, y) == Color::Green;
  EXPECT_GE(green, 1) << "the line is drawn over the wall in front of it";
  EXPECT_LE(green, 3) << "about two pixels wide";
  EXPECT_EQ(picture.GetPixel(kWidth / 2, kHeight / 2 + 20), Color::Red) << "the wall off the line";
}

// A grey sphere lit from the front, filling the middle of the picture.
struct LitSphere {
  Scene scene;
  // Kept as a member so that a case can still change the material after the constructor has given
  // it to the ball.
  std::shared_ptr<Material> grey = Material::MakeToon(Color::Gray);

  LitSphere() {
    scene.CreateObject("ball").AddComponent<MeshRenderer>(primitives::Sphere(1.f, 24, 16), grey);
    // Less than full strength leaves the lit pixel room to become brighter when a case adds
    // another light.
    scene.CreateObject("sun").AddComponent<Light>().intensity = 0.6f;
    Object& cameraObject = scene.CreateObject("camera");
    cameraObject.GetTransform().SetLocalPosition({0.f, 0.f, -5.f});
    cameraObject.AddComponent<Camera>().fieldOfView = 40.f;
  }

  // Runs a frame, renders the whole scene and returns one pixel. The renderer lives for this call
  // only, so its caches carry nothing over from an earlier picture.
  Color PixelAt(int x, int y, bool gles) {
    GlRenderer renderer([](const char* name) { return SDL_GL_GetProcAddress(name); }, gles);
    RenderSystem rendering(scene, renderer);
    scene.RunFrame();
    rendering.Render(kWidth, kHeight);
    return renderer.ReadPixels().GetPixel(x, y);
  }
};

struct ShadingCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // characters that gtest accepts.
  const char* name;
  // Changes the sphere's scene or material before its first render.
  std::function<void(LitSphere&)> add;
  int x;  // the pixel looked at, on the middle row
};

const ShadingCase kShadingCases[] = {
    {"PointLightInFront",
     [](LitSphere& s) {
       Object& lamp = s.scene.CreateObject("lamp");
       // The sphere's nearest point is at z = -1, one unit from the lamp and so within the range
       // of 3 set below.
       lamp.GetTransform().SetLocalPosition({0.f, 0.f, -2.f});
       Light& light = lamp.AddComponent<Light>();
       light.type = LightType::Point;
       light.range = 3.f;
     },
     kWidth / 2},
    {"RimLightNearTheEdge",
     [](LitSphere& s) {
       // The keyword selects the shader part, and the values after it drive the effect. Seen from
       // 5 units away, the sphere reaches about tan(asin(1/5)) / tan(20 degrees) * 160 = 90 pixels
       // from the middle. The pixel 75 to the right is thus still on the ball, but where its
       // surface turns away from the camera.
       s.grey->EnableKeyword(shader_names::kRimLightingKeyword);
       s.grey->SetFloat(shader_names::kRimEnabled, 1.f);
       s.grey->SetColor(shader_names::kRimColor, Color::White);
       s.grey->SetFloat(shader_names::kRimMin, 0.3f);
       s.grey->SetFloat(shader_names::kRimMax, 0.6f);
     },
     kWidth / 2 + 75},
    {"FogFromTheCamera",
     [](LitSphere& s) {
       RenderSettings& settings = s.scene.CreateObject("environment").AddComponent<RenderSettings>();
       settings.fog = true;
       settings.fogColor = Color::Red;
       // The sphere's front is 4 units from the camera, well past the fog's end at 1, so the fog
       // colour dominates the pixel.
       settings.fogStart = 0.f;
       settings.fogEnd = 1.f;
     },
     kWidth / 2},
};

class SurfaceShading : public ::testing::TestWithParam<ShadingCase> {};

// Each part of the surface shader is compiled only for the draws that use it: each must still show.
TEST_P(SurfaceShading, ChangesThePixelsItReaches) {
  const OffscreenContext& context = OffscreenContext::Shared();
  if (!context.Problem().empty()) GTEST_SKIP() << "cannot run GL here: " << context.Problem();
  // Two separate spheres, so that what a case adds cannot reach the picture it is compared with.
  LitSphere plain;
  const Color before = plain.PixelAt(GetParam().x, kHeight / 2, context.Gles());
  LitSphere shaded;
  GetParam().add(shaded);
  const Color after = shaded.PixelAt(GetParam().x, kHeight / 2, context.Gles());
  EXPECT_GT(Difference(before, after), 0.1f) << "before " << before.r << "," << before.g << "," << before.b;
}

INSTANTIATE_TEST_SUITE_P(Parts, SurfaceShading, ::testing::ValuesIn(kShadingCases),
                         [](const ::testing::TestParamInfo<ShadingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fl
