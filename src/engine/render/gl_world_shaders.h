/*
 * Holds the shader text that turns meshes and view rays into colour or depth. The mesh vertex
 * stage finds each vertex's world position once and derives clip position, shadow coordinates and
 * per-vertex fog from it; the fragment stage then textures, lights and fogs the result. Stages are
 * joined by the names of their frag_ variables, and the world pass looks uniforms up by name, so a
 * rename has to be made on both sides.
 */
#pragma once

// GLSL 330 core sources of the world pass: the sky, the meshes (lit or unlit, fogged, shadowed)
// and the sun's depth-only view for the shadow map.
namespace engine::render::world_shaders {

// One triangle over the whole frame; the fragment shader works out each pixel's view ray.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 frag_ndc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  frag_ndc = corner * 2.0 - 1.0;
  gl_Position = vec4(frag_ndc, 0.0, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes and takes the difference as its view ray. The
// square root makes the horizon colour give way quickly: at ray.y 0.25 the blend is already half
// sky_top. Below the horizon the ground colour is complete at ray.y -1/12. The disc's limits are
// cosines, full within about 1.8 degrees of the sun and gone by about 2.6.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 frag_ndc;
uniform mat4 inverse_view_projection;
uniform vec3 sky_top;
uniform vec3 sky_horizon;
uniform vec3 ground;
uniform vec3 to_sun;
uniform vec3 sun_color;
out vec4 out_color;
void main() {
  vec4 near_point = inverse_view_projection * vec4(frag_ndc, -1.0, 1.0);
  vec4 far_point = inverse_view_projection * vec4(frag_ndc, 1.0, 1.0);
  vec3 ray = normalize(far_point.xyz / far_point.w - near_point.xyz / near_point.w);
  vec3 colour = ray.y >= 0.0 ? mix(sky_horizon, sky_top, sqrt(ray.y))
                             : mix(sky_horizon, ground, clamp(-ray.y * 12.0, 0.0, 1.0));
  // A sharp disc and a wide soft glow around it.
  float toward = max(dot(ray, to_sun), 0.0);
  colour += sun_color * (smoothstep(0.9990, 0.9995, toward) + 0.3 * pow(toward, 64.0));
  out_color = vec4(colour, 1.0);
}
)";

// The attribute locations are a contract with the code that sets up the vertex arrays; model0 to
// model3 are the model matrix's columns. With fog from 20 to 120, a vertex 70 away gets 0.5. Other
// fog modes write 0 here, and mode 2 repeats the sum per pixel.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in vec4 model0;
layout(location = 5) in vec4 model1;
layout(location = 6) in vec4 model2;
layout(location = 7) in vec4 model3;
layout(location = 8) in vec4 tint;
uniform mat4 view_projection;
uniform mat4 shadow_matrix;
uniform vec3 eye;
uniform vec2 fog_range;  // start, end
uniform int fog_mode;    // 0 none, 1 per vertex, 2 per pixel
out vec3 frag_world;
out vec3 frag_normal;
out vec2 frag_uv;
out vec4 frag_color;
out vec4 frag_shadow;
out float frag_fog;
void main() {
  mat4 model = mat4(model0, model1, model2, model3);
  vec4 world = model * vec4(position, 1.0);
  gl_Position = view_projection * world;
  frag_world = world.xyz;
  // Renderers are scaled uniformly, so the model's own 3x3 turns normals as it turns faces.
  frag_normal = mat3(model) * normal;
  frag_uv = uv;
  frag_color = color * tint;
  frag_shadow = shadow_matrix * world;
  frag_fog = fog_mode == 1 ? clamp((distance(world.xyz, eye) - fog_range.x) / (fog_range.y - fog_range.x), 0.0, 1.0)
                           : 0.0;
}
)";

// Sunlit returns 1 outside the shadow box, so distant surfaces stay lit. The slope is the tangent
// of the angle to the sun: facing 0.6 gives 0.8 / 0.6, about 1.33, while grazing faces are capped
// at 8 so the bias stays bounded. Faces turned from the sun skip the lookup. The normal is
// normalised again because interpolation and the model's scale change its length.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 frag_world;
in vec3 frag_normal;
in vec2 frag_uv;
in vec4 frag_color;
in vec4 frag_shadow;
in float frag_fog;
uniform sampler2D image;
uniform sampler2DShadow shadow_map;
uniform bool lit;
uniform bool shadowed;
uniform bool additive;
uniform vec3 to_sun;
uniform vec3 sun_light;
uniform vec3 ambient;
uniform vec3 fog_color;
uniform vec3 eye;
uniform vec2 fog_range;
uniform int fog_mode;
uniform float shadow_texel;  // one texel, in shadow map coordinates
uniform vec2 shadow_bias;    // depth bias: constant, and per unit of the face's slope to the sun
out vec4 out_color;

float Sunlit(float facing) {
  vec3 p = frag_shadow.xyz / frag_shadow.w;
  if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
  float slope = min(sqrt(max(1.0 - facing * facing, 0.0)) / max(facing, 0.05), 8.0);
  float depth = p.z - shadow_bias.x - shadow_bias.y * slope;
  // Four filtered comparisons half a texel apart: a soft 3x3 texel footprint.
  float h = 0.5 * shadow_texel;
  float sum = texture(shadow_map, vec3(p.xy + vec2(-h, -h), depth)) + texture(shadow_map, vec3(p.xy + vec2(h, -h), depth)) +
              texture(shadow_map, vec3(p.xy + vec2(-h, h), depth)) + texture(shadow_map, vec3(p.xy + vec2(h, h), depth));
  return sum * 0.25;
}

void main() {
  vec4 base = frag_color * texture(image, frag_uv);
  vec3 colour = base.rgb;
  if (lit) {
    float facing = max(dot(normalize(frag_normal), to_sun), 0.0);
    float sun = facing > 0.0 && shadowed ? facing * Sunlit(facing) : facing;
    colour *= ambient + sun_light * sun;
  }
  float fog = fog_mode == 2 ? clamp((distance(frag_world, eye) - fog_range.x) / (fog_range.y - fog_range.x), 0.0, 1.0)
                            : frag_fog;
  // An added glow fades out into the haze; a surface turns into it.
  colour = additive ? colour * (1.0 - fog) : mix(colour, fog_color, fog);
  out_color = vec4(colour, base.a);
}
)";

// The sun's view draws the meshes' vertex shader (given the sun's view_projection) into depth alone.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace engine::render::world_shaders
