#include "engine/render/gl/shaders.hpp"

namespace fl::gl {

std::string ShaderHeader(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n" : "#version 330 core\n";
}

const char* const kSurfaceVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_viewProjection;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPosition = world.xyz;
  v_normal = mat3(u_normalMatrix) * a_normal;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * world;
}
)";

// The toon look: the main light falls off in two bands with a soft edge, extra lights add on top, the rim
// light brightens silhouettes between two thresholds of (1 - N.V), and linear fog fades to the fog colour.
// TEXTURED, LIT, POINT_LIGHTS, RIM and FOG choose the parts a draw uses: a software rasteriser runs both
// sides of a branch, so a surface pays only for the parts compiled in.
const char* const kSurfaceFragmentShader = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_baseMap;
uniform vec4 u_baseColor;
uniform float u_alpha;
uniform vec3 u_cameraPosition;
uniform vec3 u_ambient;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform int u_pointCount;
uniform vec4 u_pointPositionRange[4];
uniform vec3 u_pointColor[4];
uniform vec4 u_rimColor;
uniform float u_rimMin;
uniform float u_rimMax;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec4 o_color;
void main() {
#ifdef TEXTURED
  vec4 albedo = texture(u_baseMap, v_uv) * u_baseColor * v_color;
#else
  vec4 albedo = u_baseColor * v_color;
#endif
  vec3 color = albedo.rgb;
#ifdef LIT
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  float facing = dot(n, -u_lightDirection);
  float band = mix(0.45, 1.0, smoothstep(0.0, 0.06, facing));
  vec3 light = u_ambient + u_lightColor * band;
#ifdef POINT_LIGHTS
  for (int i = 0; i < 4; ++i) {
    if (i >= u_pointCount) break;
    vec3 toLight = u_pointPositionRange[i].xyz - v_worldPosition;
    float reach = clamp(1.0 - length(toLight) / u_pointPositionRange[i].w, 0.0, 1.0);
    light += u_pointColor[i] * reach * reach * step(0.0, dot(n, toLight));
  }
#endif
  color *= light;
#ifdef RIM
  vec3 toCamera = normalize(u_cameraPosition - v_worldPosition);
  float edge = 1.0 - max(dot(n, toCamera), 0.0);
  float rim = clamp((edge - u_rimMin) / max(u_rimMax - u_rimMin, 1e-4), 0.0, 1.0);
  color += u_rimColor.rgb * u_rimColor.a * rim;
#endif
#endif
#ifdef FOG
  float distance = length(u_cameraPosition - v_worldPosition);
  float fog = clamp((distance - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0);
  color = mix(color, u_fogColor, fog);
#endif
  o_color = vec4(color, albedo.a * u_alpha);
}
)";

std::string SurfaceDefines(const SurfaceVariant& variant) {
  std::string defines;
  if (variant.textured) defines += "#define TEXTURED\n";
  if (variant.lit) defines += "#define LIT\n";
  if (variant.lit && variant.pointLights) defines += "#define POINT_LIGHTS\n";
  if (variant.lit && variant.rim) defines += "#define RIM\n";
  if (variant.fog) defines += "#define FOG\n";
  return defines;
}

// A full-viewport triangle shaded from the horizon colour at the bottom to the top colour.
const char* const kSkyVertexShader = R"(
out float v_height;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_height = corner.y;
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(
in float v_height;
uniform vec3 u_top;
uniform vec3 u_horizon;
out vec4 o_color;
void main() {
  o_color = vec4(mix(u_horizon, u_top, smoothstep(0.0, 1.0, clamp(v_height, 0.0, 1.0))), 1.0);
}
)";

}  // namespace fl::gl
