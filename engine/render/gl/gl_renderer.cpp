/*
 * Draws a DrawList through OpenGL, keeping GPU copies of meshes and textures between frames. Draw
 * walks the passes and their steps; DrawItems then picks a shader variant per material, and Bind
 * and TextureFor upload whatever is new or whose revision changed. Shader variants are compiled on
 * first use and receive camera and light values once per pass. Cached resources carry the frame
 * they were last used in, which Evict compares with the current one. The GL context has to be
 * current for construction, drawing, reading pixels and destruction.
 */
#include "engine/render/gl/gl_renderer.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/gl_api.hpp"
#include "engine/render/gl/shaders.hpp"

namespace fl {

namespace {

// Resources not drawn for this many frames are freed.
constexpr std::int64_t kEvictAfterFrames = 300;

// The revision is that of the mesh data last uploaded; a mismatch with the mesh triggers a new
// upload.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::uint32_t revision = 0;
  std::int64_t lastFrame = 0;
};

struct GpuTexture {
  GLuint name = 0;
  std::uint32_t revision = 0;
  std::int64_t lastFrame = 0;
};

// Uniform locations of one linked program. The order of the members matters, because
// CompileSurface fills them by position.
struct SurfaceUniforms {
  GLint model, normalMatrix, viewProjection, baseMap, baseColor, alpha, cameraPosition, ambient,
      lightDirection, lightColor, pointCount, pointPositionRange, pointColor, rimColor, rimMin, rimMax,
      fogColor, fogRange;
};

// One compiled variant of the surface shader; uniforms belong to a program, so each one is given the
// camera's values on its first use in a pass.
struct SurfaceProgram {
  // Zero means not compiled yet, since GL never hands out 0 as a program name.
  GLuint program = 0;
  SurfaceUniforms u{};
  // Starts at -1, a value passNumber never takes, so the first use always sets the uniforms.
  std::int64_t pass = -1;  // the pass its camera uniforms were last set for
};

// Textured, lit, point lights, rim and fog as five bits.
std::size_t VariantIndex(const gl::SurfaceVariant& variant) {
  // Textured, lit and fogged gives 1 + 2 + 16 = 19. All five bits give 31, the last slot of the
  // surfaces array.
  return (variant.textured ? 1u : 0u) | (variant.lit ? 2u : 0u) | (variant.pointLights ? 4u : 0u) |
         (variant.rim ? 8u : 0u) | (variant.fog ? 16u : 0u);
}

}  // namespace

// Holds the GL objects and the per-frame state. The pass and lighting pointers refer into the list
// given to Draw, so the helpers that read them may run only during that call.
struct GlRenderer::State {
  gl::Functions f;
  std::string header;
  std::array<SurfaceProgram, 32> surfaces;  // by VariantIndex, compiled on first use
  GLuint sky = 0, emptyVao = 0;
  GLint skyTop = -1, skyHorizon = -1;
  GLuint whiteTexture = 0;
  // One set of buffers shared by all dynamic draws; each upload replaces the contents of the one
  // before.
  GpuMesh stream;
  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  std::unordered_map<std::uint64_t, GpuTexture> textures;
  std::int64_t frame = 0;
  std::int64_t passNumber = 0;  // counts every pass drawn, for SurfaceProgram::pass
  const CameraPass* pass = nullptr;
  const FrameLighting* lighting = nullptr;
  int width = 0, height = 0;

  // Returns a shader the caller has to delete. On failure the log is read before the shader is
  // deleted, and the error is thrown.
  GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = f.glCreateShader(kind);
    const char* text = source.c_str();
    f.glShaderSource(shader, 1, &text, nullptr);
    f.glCompileShader(shader);
    GLint ok = 0;
    f.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      f.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
      f.glDeleteShader(shader);
      throw RenderError(std::string("a shader does not compile: ") + log);
    }
    return shader;
  }

  GLuint Link(const std::string& header, const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment);
    GLuint program = f.glCreateProgram();
    f.glAttachShader(program, vs);
    f.glAttachShader(program, fs);
    f.glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it along with the program, so no shader
    // names need to be kept.
    f.glDeleteShader(vs);
    f.glDeleteShader(fs);
    GLint ok = 0;
    f.glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      f.glGetProgramInfoLog(program, sizeof log, nullptr, log);
      f.glDeleteProgram(program);
      throw RenderError(std::string("a shader program does not link: ") + log);
    }
    return program;
  }

  // Records the layout in the bound vertex array, reading from the bound array buffer. Attributes
  // 0 to 3 are position, normal, uv and colour, and have to agree with the vertex shader's inputs.
  void SetUpVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    f.glEnableVertexAttribArray(0);
    f.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
    f.glEnableVertexAttribArray(1);
    f.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
    f.glEnableVertexAttribArray(2);
    f.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    f.glEnableVertexAttribArray(3);
    f.glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, color)));
  }

  void CreateMeshObjects(GpuMesh& mesh) {
    f.glGenVertexArrays(1, &mesh.vao);
    f.glGenBuffers(1, &mesh.vbo);
    f.glGenBuffers(1, &mesh.ibo);
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers made after it. Drawing later needs only the vertex array.
    f.glBindVertexArray(mesh.vao);
    f.glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    f.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    SetUpVertexLayout();
  }

  void DeleteMesh(GpuMesh& mesh) {
    f.glDeleteVertexArrays(1, &mesh.vao);
    f.glDeleteBuffers(1, &mesh.vbo);
    f.glDeleteBuffers(1, &mesh.ibo);
  }

  // Leaves the vertex array bound, ready for the draw call. Binding it also brings back its index
  // buffer, so only the vertex buffer is bound by hand.
  void Upload(GpuMesh& gpu, const Mesh& mesh, GLenum usage) {
    f.glBindVertexArray(gpu.vao);
    f.glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    f.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                   mesh.Vertices().data(), usage);
    f.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                   mesh.Indices().data(), usage);
    gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    gpu.revision = mesh.Revision();
  }

  // Binds the mesh's vertex array, uploading it first when it is new or changed.
  GLsizei Bind(const DrawItem& item) {
    // Dynamic meshes are uploaded for every draw and bypass the cache, so they need no revision
    // check or eviction.
    if (item.dynamic) {
      Upload(stream, *item.mesh, GL_STREAM_DRAW);
      return stream.indexCount;
    }
    auto [it, inserted] = meshes.try_emplace(item.mesh->Id());
    GpuMesh& gpu = it->second;
    if (inserted) CreateMeshObjects(gpu);
    // A new entry has revision 0, which might equal the mesh's own, so the inserted flag has to
    // force the first upload.
    if (inserted || gpu.revision != item.mesh->Revision()) {
      Upload(gpu, *item.mesh, GL_STATIC_DRAW);
    } else {
      f.glBindVertexArray(gpu.vao);
    }
    // Marks the mesh as used, which keeps Evict from freeing it.
    gpu.lastFrame = frame;
    return gpu.indexCount;
  }

  GLuint TextureFor(const Texture* texture) {
    // A missing or empty texture maps to the white one. DrawItems compares the returned name with
    // it to choose the untextured variant.
    if (!texture || texture->GetImage().Empty()) return whiteTexture;
    auto [it, inserted] = textures.try_emplace(texture->Id());
    GpuTexture& gpu = it->second;
    if (inserted) f.glGenTextures(1, &gpu.name);
    f.glBindTexture(GL_TEXTURE_2D, gpu.name);
    if (inserted || gpu.revision != texture->Revision()) {
      const Image& image = texture->GetImage();
      f.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      f.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.Pixels().data());
      // No mipmaps are uploaded, and GL's default minification filter needs them, so the texture
      // would be incomplete without an explicit filter.
      const GLint filter = texture->smooth ? GL_LINEAR : GL_NEAREST;
      const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
      f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
      gpu.revision = texture->Revision();
    }
    gpu.lastFrame = frame;
    return gpu.name;
  }

  // A resource last used in frame 10 survives frame 310, where the difference is exactly 300, and
  // is freed in frame 311. Erasing returns the next iterator, so the loop advances by itself only
  // when it keeps an entry.
  void Evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frame - it->second.lastFrame > kEvictAfterFrames) {
        DeleteMesh(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastFrame > kEvictAfterFrames) {
        f.glDeleteTextures(1, &it->second.name);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Clear(const CameraPass& pass) {
    // glClear respects the depth mask, so with writing off the depth buffer would keep its old
    // contents.
    f.glDepthMask(GL_TRUE);
    switch (pass.clear) {
      case CameraClear::SolidColor:
        f.glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Sky:  // the sky step covers every colour the opaque draws leave
      case CameraClear::DepthOnly:
        f.glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Nothing:
        break;
    }
  }

  // A full-viewport triangle at the far plane: it passes the depth test only where nothing opaque was drawn.
  void DrawSky(const FrameLighting& lighting) {
    f.glEnable(GL_DEPTH_TEST);
    // The cleared depth equals that of the far plane, so the sky needs less-or-equal; a strict
    // comparison would reject it everywhere.
    f.glDepthFunc(GL_LEQUAL);
    f.glDepthMask(GL_FALSE);
    f.glDisable(GL_BLEND);
    f.glDisable(GL_CULL_FACE);
    f.glUseProgram(sky);
    // Passes the address of r and reads three floats, which relies on r, g and b lying next to
    // each other in Color.
    f.glUniform3fv(skyTop, 1, &lighting.skyTop.r);
    f.glUniform3fv(skyHorizon, 1, &lighting.skyHorizon.r);
    // The draw reads no attributes, but desktop core profiles still require a bound vertex array.
    f.glBindVertexArray(emptyVao);
    f.glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  void CompileSurface(const gl::SurfaceVariant& variant, SurfaceProgram& p) {
    const std::string fragment = gl::SurfaceDefines(variant) + gl::kSurfaceFragmentShader;
    p.program = Link(header, gl::kSurfaceVertexShader, fragment.c_str());
    auto uniform = [&](const char* name) {
      return f.glGetUniformLocation(p.program, name);
    };
    // Uniforms a variant leaves out are -1, which GL ignores when set.
    p.u = {uniform("u_model"),          uniform("u_normalMatrix"), uniform("u_viewProjection"),
           uniform("u_baseMap"),        uniform("u_baseColor"),    uniform("u_alpha"),
           uniform("u_cameraPosition"), uniform("u_ambient"),      uniform("u_lightDirection"),
           uniform("u_lightColor"),     uniform("u_pointCount"),   uniform("u_pointPositionRange[0]"),
           uniform("u_pointColor[0]"),  uniform("u_rimColor"),     uniform("u_rimMin"),
           uniform("u_rimMax"),         uniform("u_fogColor"),     uniform("u_fogRange")};
  }

  // Makes the variant current, giving it this pass's camera and lights when it has not had them yet.
  const SurfaceUniforms& UseSurface(const gl::SurfaceVariant& variant) {
    SurfaceProgram& p = surfaces[VariantIndex(variant)];
    // Compiles on demand, so the first draw that needs a variant pays for it and may throw
    // RenderError.
    if (p.program == 0) CompileSurface(variant, p);
    f.glUseProgram(p.program);
    // Uniform values stay with their program, so switching back to a variant within the same pass
    // needs no second upload.
    if (p.pass != passNumber) {
      p.pass = passNumber;
      SetPassUniforms(p.u);
    }
    return p.u;
  }

  // glUniform calls act on the current program, so UseSurface has to make the program current
  // first.
  void SetPassUniforms(const SurfaceUniforms& u) {
    const glm::mat4 viewProjection = pass->projection * pass->view;
    f.glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    f.glUniform3fv(u.cameraPosition, 1, glm::value_ptr(pass->cameraPosition));
    f.glUniform3fv(u.ambient, 1, glm::value_ptr(lighting->ambient));
    // Without a main light the colour is black, while the direction keeps its nonzero default and
    // can still be normalized.
    const glm::vec3 lightColor = lighting->hasMainLight ? lighting->mainLightColor : glm::vec3(0.f);
    f.glUniform3fv(u.lightDirection, 1, glm::value_ptr(glm::normalize(lighting->mainLightDirection)));
    f.glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
    const int points = static_cast<int>(lighting->pointLights.size());
    f.glUniform1i(u.pointCount, points);
    for (int i = 0; i < points; ++i) {
      const PointLightData& light = lighting->pointLights[static_cast<std::size_t>(i)];
      const glm::vec4 positionRange(light.position, light.range > 0.f ? light.range : 1e-3f);
      // A location of -1 is ignored only as it stands: -1 + 1 would be 0, which may belong to
      // another uniform. Hence the test before the index is added.
      if (u.pointPositionRange >= 0)
        f.glUniform4fv(u.pointPositionRange + i, 1, glm::value_ptr(positionRange));
      if (u.pointColor >= 0) f.glUniform3fv(u.pointColor + i, 1, glm::value_ptr(light.color));
    }
    f.glUniform3fv(u.fogColor, 1, &lighting->fogColor.r);
    f.glUniform2f(u.fogRange, lighting->fogStart, lighting->fogEnd);
    // Texture unit 0, the one DrawItems activates.
    f.glUniform1i(u.baseMap, 0);
  }

  // Opaque draws write depth; transparent ones only test against it.
  void DrawDepthTested(const std::vector<DrawItem>& items, bool writeDepth) {
    f.glEnable(GL_DEPTH_TEST);
    f.glDepthFunc(GL_LEQUAL);
    f.glDepthMask(writeDepth ? GL_TRUE : GL_FALSE);
    DrawItems(items);
    // Turns depth writing back on, so that the mask does not stay off after transparent draws.
    f.glDepthMask(GL_TRUE);
  }

  void DrawItems(const std::vector<DrawItem>& items) {
    f.glActiveTexture(GL_TEXTURE0);
    const Material* current = nullptr;
    const SurfaceUniforms* uniforms = nullptr;
    for (const DrawItem& item : items) {
      const Material& material = *item.material;
      // State is set only when the material differs from that of the previous item, so
      // neighbouring items with the same material cost just their matrices and mesh.
      if (&material != current) {
        current = &material;
        // Resolved before the variant is chosen, because the result decides whether the textured
        // shader is used.
        const GLuint texture = TextureFor(material.MainTexture().get());
        gl::SurfaceVariant variant;
        variant.textured = texture != whiteTexture;
        variant.lit = pass->lit && material.Shader() == ShaderKind::Toon;
        variant.pointLights = variant.lit && !lighting->pointLights.empty();
        variant.rim = variant.lit && material.RimActive();
        // Fog depends on the pass and not on the material, so unlit materials are fogged too,
        // except in passes such as the overlay and debug lines.
        variant.fog = pass->lit && lighting->fog;
        uniforms = &UseSurface(variant);
        const SurfaceUniforms& u = *uniforms;
        const Color base = material.GetColor();
        f.glUniform4fv(u.baseColor, 1, &base.r);
        f.glUniform1f(u.alpha, material.GetFloat(shader_names::kAlpha, 1.f));
        if (variant.rim) {
          const Color rimColor = material.GetColor(shader_names::kRimColor, Color::Clear);
          f.glUniform4fv(u.rimColor, 1, &rimColor.r);
          f.glUniform1f(u.rimMin, material.GetFloat(shader_names::kRimMin, 2.f));
          f.glUniform1f(u.rimMax, material.GetFloat(shader_names::kRimMax, 2.f));
        }
        // Needed even after TextureFor, which returns the white texture without binding it.
        f.glBindTexture(GL_TEXTURE_2D, texture);
        if (material.DoubleSided()) {
          f.glDisable(GL_CULL_FACE);
        } else {
          f.glEnable(GL_CULL_FACE);
        }
        switch (material.Blend()) {
          case BlendMode::Opaque:
            f.glDisable(GL_BLEND);
            break;
          case BlendMode::Transparent:
            f.glEnable(GL_BLEND);
            // Weights the new colour by its alpha and the picture by the rest, so the result
            // depends on draw order.
            f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
          case BlendMode::Additive:
            f.glEnable(GL_BLEND);
            // Adds the colour scaled by alpha and keeps the picture at full weight, so it can only
            // brighten.
            f.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        }
      }
      f.glUniformMatrix4fv(uniforms->model, 1, GL_FALSE, glm::value_ptr(item.model));
      // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
      // scales a normal's x by 0.5. The model matrix must be invertible.
      const glm::mat4 normalMatrix = glm::transpose(glm::inverse(item.model));
      f.glUniformMatrix4fv(uniforms->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      const GLsizei count = Bind(item);
      // The null pointer is an offset of 0 into the index buffer of the vertex array that Bind has
      // just bound.
      f.glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    }
  }
};

// Functions are loaded before any GL call is made, and a missing one is reported by name. The
// header has to be set before Link, and the surface variants reuse it later.
GlRenderer::GlRenderer(const ProcLookup& lookup, bool gles) : state_(std::make_unique<State>()), gles_(gles) {
  State& s = *state_;
  if (const char* missing = s.f.Load(lookup))
    throw RenderError(std::string("the GL context lacks ") + missing);
  s.header = gl::ShaderHeader(gles);
  s.sky = s.Link(s.header, gl::kSkyVertexShader, gl::kSkyFragmentShader);
  s.skyTop = s.f.glGetUniformLocation(s.sky, "u_top");
  s.skyHorizon = s.f.glGetUniformLocation(s.sky, "u_horizon");
  s.f.glGenVertexArrays(1, &s.emptyVao);
  s.CreateMeshObjects(s.stream);
  // One opaque white texel, which leaves a colour unchanged when multiplied with it.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  s.f.glGenTextures(1, &s.whiteTexture);
  s.f.glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
  s.f.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  s.f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  s.f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Deletes GL objects by hand, since the stored names are plain integers that free nothing
// themselves.
GlRenderer::~GlRenderer() {
  State& s = *state_;
  for (auto& [id, mesh] : s.meshes) s.DeleteMesh(mesh);
  for (auto& [id, texture] : s.textures) s.f.glDeleteTextures(1, &texture.name);
  s.DeleteMesh(s.stream);
  s.f.glDeleteVertexArrays(1, &s.emptyVao);
  s.f.glDeleteTextures(1, &s.whiteTexture);
  for (const SurfaceProgram& surface : s.surfaces) {
    if (surface.program != 0) s.f.glDeleteProgram(surface.program);
  }
  s.f.glDeleteProgram(s.sky);
}

void GlRenderer::Draw(const DrawList& list) {
  State& s = *state_;
  // Advanced before drawing, so everything used below is stamped with this frame.
  ++s.frame;
  s.width = list.targetWidth;
  s.height = list.targetHeight;
  // Meshes are wound so that front faces appear clockwise in this left-handed view.
  s.f.glFrontFace(GL_CW);
  s.f.glCullFace(GL_BACK);
  // glClear ignores the viewport but obeys the scissor box, so this keeps each pass's clear inside
  // its own rectangle.
  s.f.glEnable(GL_SCISSOR_TEST);
  // With no passes nothing else would clear the target, so it is filled with opaque black.
  if (list.passes.empty()) {
    s.f.glViewport(0, 0, s.width, s.height);
    s.f.glScissor(0, 0, s.width, s.height);
    s.f.glClearColor(0.f, 0.f, 0.f, 1.f);
    s.f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraPass& pass : list.passes) {
    s.f.glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    s.f.glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    // A new number makes each program take this pass's camera values on its next use.
    ++s.passNumber;
    s.pass = &pass;
    s.lighting = &list.lighting;
    for (const PassStep step : PassSteps(pass.clear)) {
      switch (step) {
        case PassStep::Clear:
          s.Clear(pass);
          break;
        case PassStep::Opaque:
          s.DrawDepthTested(pass.opaque, true);
          break;
        case PassStep::Sky:
          s.DrawSky(list.lighting);
          break;
        case PassStep::Transparent:
          s.DrawDepthTested(pass.transparent, false);
          break;
      }
    }
  }
  s.f.glDisable(GL_SCISSOR_TEST);
  s.f.glDisable(GL_BLEND);
  s.f.glBindVertexArray(0);
  // Runs after the passes, so anything drawn in this frame already has a current stamp.
  s.Evict();
}

// Uses the size given to the last Draw, so the result is empty before the first one.
Image GlRenderer::ReadPixels() {
  State& s = *state_;
  if (s.width <= 0 || s.height <= 0) return {};
  Image image(s.width, s.height);
  s.f.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  s.f.glFinish();
  s.f.glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
  // GL returns the bottom row first, so the rows are turned over.
  image.FlipVertically();
  // The picture is opaque whatever the blending left in the alpha channel.
  for (std::size_t i = 3; i < image.Pixels().size(); i += 4) image.Pixels()[i] = 255;
  return image;
}

// Counts only cached meshes; the shared stream buffers are not included.
std::size_t GlRenderer::CachedMeshCount() const {
  return state_->meshes.size();
}
std::size_t GlRenderer::CachedTextureCount() const {
  return state_->textures.size();
}

}  // namespace fl
