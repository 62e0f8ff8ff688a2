/*
 * Renders one frame of the world from a draw list. Instance data is uploaded once, then read by
 * the shadow map draw and by both colour passes, so the upload has to come first. The shadow
 * projection feeds the depth draw and the mesh uniforms alike, which keeps what is stored and what
 * is compared in the same space. Colour goes to an offscreen frame: sky, world batches, then
 * view-model batches over fresh depth, and finally a blit to the window. The steps share GL's
 * global state, so each sets what it needs and the end of the frame resets it.
 */
#include "engine/render/gl_world_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gl_frame_target.h"
#include "engine/render/gl_instance_buffer.h"
#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_shadow_map.h"
#include "engine/render/gl_shadow_projection.h"
#include "engine/render/gl_world_shaders.h"

namespace engine::render {
namespace {

using Blend = MeshRenderer::Blend;
using Pass = MeshRenderer::Pass;
using Shading = MeshRenderer::Shading;

constexpr GLint kImageUnit = 0;
constexpr GLint kShadowUnit = 1;
// A frame scaled past twice the window buys nothing and may pass the driver's framebuffer limit.
constexpr float kLargestResolutionScale = 2;

// Locations are filled by position in Link, so the field order here must match the order of the
// names there; all are GLint, so a swap would still compile.
struct SkyUniforms {
  GLint inverseViewProjection, skyTop, skyHorizon, ground, toSun, sunColor;
};

struct MeshUniforms {
  GLint viewProjection, shadowMatrix, eye, fogRange, fogMode, lit, shadowed, additive, toSun, sunLight, ambient,
      fogColor, shadowTexel, shadowBias;
};

// Unit vector against the light's travel: (0, -2, 0) has length 2, is scaled by -0.5 and gives (0,
// 1, 0). A zero or non-finite direction gives straight up, which agrees with the straight-down
// fallback of SunShadowProjection.
Vector3 TowardSun(Vector3 sunDirection) {
  float length = sunDirection.Magnitude();
  if (!std::isfinite(length) || length < 1e-6f) return {0, 1, 0};
  return sunDirection * (-1 / length);
}

void Uniform(GLint at, Color c) { glUniform3f(at, c.r, c.g, c.b); }
void Uniform(GLint at, Vector3 v) { glUniform3f(at, v.x, v.y, v.z); }
// No transpose, as Matrix4 is stored column by column with its translation in m[12] to m[14].
void Uniform(GLint at, const Matrix4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, m.m); }

// The world frame's side for a window side: at least one pixel, the scale taken as 1 when unusable.
int ScaledSide(int side, float scale) {
  if (!std::isfinite(scale) || scale <= 0) scale = 1;
  // 1280 at 0.75 gives 960, a scale of 3 is cut to 2 and gives 2560, and a side of 1 at 0.25
  // rounds to 0 and is raised to 1.
  scale = std::min(scale, kLargestResolutionScale);
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(side, 1)) * scale)));
}

}  // namespace

struct GlWorldPass::State {
  GLuint skyProgram = 0;
  GLuint meshProgram = 0;
  GLuint depthProgram = 0;
  SkyUniforms sky{};
  MeshUniforms mesh{};
  GLint depthViewProjection = -1;
  GLuint emptyVertexArray = 0;  // the sky's triangle has no attributes, but core GL draws with one bound
  GLuint worldSampler = 0;      // repeats and filters the meshes' textures across mipmaps
  GlMeshCache meshes;
  GlInstanceBuffer instances;
  GlFrameTarget frame;
  GlShadowMap shadowMap;

  // Also runs after a Link that failed partway, when the names not yet made are still 0.
  ~State() {
    if (worldSampler) glDeleteSamplers(1, &worldSampler);
    if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
    for (GLuint program : {skyProgram, meshProgram, depthProgram}) {
      if (program) glDeleteProgram(program);
    }
  }

  // Stops at the first program that fails and leaves the earlier ones in their fields for the
  // destructor to delete.
  bool Link(std::string& error) {
    namespace shaders = world_shaders;
    skyProgram = LinkProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!skyProgram) return false;
    meshProgram = LinkProgram("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error);
    if (!meshProgram) return false;
    depthProgram = LinkProgram("shadow depth", shaders::kMeshVertex, shaders::kDepthFragment, error);
    if (!depthProgram) return false;

    auto in = [](GLuint program) {
      return [program](const char* name) { return glGetUniformLocation(program, name); };
    };
    auto s = in(skyProgram);
    sky = {s("inverse_view_projection"), s("sky_top"), s("sky_horizon"), s("ground"), s("to_sun"), s("sun_color")};
    auto m = in(meshProgram);
    mesh = {m("view_projection"), m("shadow_matrix"), m("eye"),    m("fog_range"), m("fog_mode"), m("lit"),
            m("shadowed"),        m("additive"),      m("to_sun"), m("sun_light"), m("ambient"),  m("fog_color"),
            m("shadow_texel"),    m("shadow_bias")};
    // glUniform1i writes to the program in use, so this must precede it. The texture units are
    // kept in the program and need setting only once.
    glUseProgram(meshProgram);
    glUniform1i(m("image"), kImageUnit);
    glUniform1i(m("shadow_map"), kShadowUnit);
    depthViewProjection = glGetUniformLocation(depthProgram, "view_projection");
    return true;
  }

  void MakeObjects() {
    glGenVertexArrays(1, &emptyVertexArray);
    // A sampler object overrides the parameters of the texture bound to its unit, so cached
    // textures set to clamp can repeat here. Its minifying filter needs a full mipmap chain, which
    // DrawBatches asks the cache for.
    glGenSamplers(1, &worldSampler);
    glSamplerParameteri(worldSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(worldSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(worldSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(worldSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }

  bool Drawable(const MeshBatch& batch, Pass pass, Blend blend) const {
    return batch.mesh && !batch.instances.empty() && batch.pass == pass && batch.blend == blend;
  }

  // One instanced call per batch of `pass` and `blend`; with `textures` null only the depth.
  void DrawBatches(const WorldDrawList& world, Pass pass, Blend blend, GlTextureCache* textures) {
    for (size_t i = 0; i < world.batches.size(); ++i) {
      const MeshBatch& batch = world.batches[i];
      if (!Drawable(batch, pass, blend) || (!textures && !batch.castShadows)) continue;
      const GlMesh& gl = meshes.MeshFor(batch.mesh);
      if (gl.indexCount == 0) continue;
      // The index counts the whole list as given to Upload, skipped batches included.
      instances.BindBatch(i);
      if (textures) {
        glUniform1i(mesh.lit, batch.shading == Shading::Lit);
        glBindTexture(GL_TEXTURE_2D, textures->TextureFor(batch.texture, GlTextureCache::Mipmaps::Yes));
      }
      glDrawElementsInstanced(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(batch.instances.size()));
    }
  }

  // The sun's depth of every shadow caster in the box; false when the frame has no shadows.
  bool DrawShadowMap(const WorldDrawList& world, const ShadowProjection& projection) {
    // A size of zero or less turns shadows off, and a map that cannot be bound has the same
    // effect: the frame goes on fully sunlit.
    if (world.quality.shadowMapSize <= 0 || !shadowMap.BindForDrawing(world.quality.shadowMapSize)) return false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides: a single-sided caster (a leaf card) still casts, and the bias keeps faces clean.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Positive values push the stored depth away from the sun, in proportion to the polygon's
    // depth slope plus a small constant. The mesh shader adds its own bias on top.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depthProgram);
    Uniform(depthViewProjection, projection.viewProjection);
    // Only opaque world batches cast; glows and view-model batches never reach the shadow map.
    DrawBatches(world, Pass::World, Blend::Opaque, nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
  }

  void DrawSky(const WorldDrawList& world, const Environment& environment, Vector3 toSun) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram);
    // The ray's direction only: the eye's position would cost precision far from the origin.
    Matrix4 rotationOnly = world.view;
    rotationOnly.m[12] = rotationOnly.m[13] = rotationOnly.m[14] = 0;
    Uniform(sky.inverseViewProjection, Inverse(world.projection * rotationOnly));
    Uniform(sky.skyTop, environment.skyTop);
    Uniform(sky.skyHorizon, environment.skyHorizon);
    Uniform(sky.ground, environment.groundColor);
    Uniform(sky.toSun, toSun);
    Uniform(sky.sunColor, environment.sunColor);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  void SetFrameUniforms(const WorldDrawList& world, Vector3 toSun, const ShadowProjection& shadow, bool shadowed) {
    const Environment& environment = world.environment;
    glUseProgram(meshProgram);
    Uniform(mesh.eye, world.eye);
    Uniform(mesh.toSun, toSun);
    // Negative, infinite or NaN intensity becomes 0, so the sun can neither darken surfaces nor
    // spread NaN through the frame.
    float intensity = std::isfinite(environment.sunIntensity) ? std::max(environment.sunIntensity, 0.0f) : 0;
    Uniform(mesh.sunLight, Vector3{environment.sunColor.r, environment.sunColor.g, environment.sunColor.b} * intensity);
    Uniform(mesh.ambient, environment.ambientColor);
    Uniform(mesh.fogColor, environment.skyHorizon);
    float fogStart = environment.fogStart;
    // The shaders divide by end minus start, so a range of 50 to 50 becomes 50 to 50.01.
    float fogEnd = std::max(environment.fogEnd, fogStart + 0.01f);
    bool fogged = environment.fog && std::isfinite(fogStart) && std::isfinite(fogEnd);
    glUniform1i(mesh.fogMode, !fogged ? 0 : world.quality.pixelFog ? 2 : 1);
    glUniform2f(mesh.fogRange, fogStart, fogEnd);
    glUniform1i(mesh.shadowed, shadowed);
    Uniform(mesh.shadowMatrix, shadow.textureMatrix);
    // Without shadows these two keep their old values, which the shader does not read then, and a
    // map size of 0 is never divided by. With 0.05 m texels in a 100 m deep box, texelDepth is
    // 0.0005.
    if (shadowed) {
      // A texel's width of depth per unit of slope, so a face tilted from the sun does not shadow itself.
      float texelDepth = shadow.texelMetres / shadow.depthMetres;
      glUniform1f(mesh.shadowTexel, 1 / static_cast<float>(world.quality.shadowMapSize));
      glUniform2f(mesh.shadowBias, 0.5f * texelDepth, texelDepth);
    }
  }
};

std::unique_ptr<GlWorldPass> GlWorldPass::Create(std::string& error) {
  auto state = std::make_unique<State>();
  if (!state->Link(error)) return nullptr;
  state->MakeObjects();
  return std::unique_ptr<GlWorldPass>(new GlWorldPass(std::move(state)));
}

GlWorldPass::GlWorldPass(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because unique_ptr needs the complete State to delete it.
GlWorldPass::~GlWorldPass() = default;

void GlWorldPass::Draw(const WorldDrawList& world, GlTextureCache& textures) {
  State& s = *state_;
  s.meshes.DropDead();
  s.instances.Upload(world.batches);
  const Environment& environment = world.environment;
  Vector3 toSun = TowardSun(environment.sunDirection);

  // The size is raised to 1 because the projection is worked out even with shadows off, and its
  // matrix is still set as a uniform.
  ShadowProjection shadow = SunShadowProjection(world.eye, environment.sunDirection, world.quality.shadowDistance,
                                                std::max(world.quality.shadowMapSize, 1));
  bool shadowed = s.DrawShadowMap(world, shadow);

  int windowWidth = std::max(world.width, 1);
  int windowHeight = std::max(world.height, 1);
  if (!s.frame.BindAtSize(ScaledSide(windowWidth, world.quality.resolutionScale),
                          ScaledSide(windowHeight, world.quality.resolutionScale))) {
    // With no offscreen frame to draw into, the window still gets a plain horizon-coloured picture
    // instead of stale contents.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(environment.skyHorizon.r, environment.skyHorizon.g, environment.skyHorizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  // glClear leaves depth alone while the depth mask is off, so the mask comes first. Colour needs
  // no clear, since the sky covers every pixel.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  s.DrawSky(world, environment, toSun);

  s.SetFrameUniforms(world, toSun, shadow, shadowed);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowed ? s.shadowMap.texture() : 0);
  // The image unit must be the active one from here on: DrawBatches and the cache's uploads bind
  // to whichever unit is active, and would otherwise replace the shadow map.
  glActiveTexture(GL_TEXTURE0 + kImageUnit);
  glBindSampler(kImageUnit, s.worldSampler);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);

  auto drawPass = [&](Pass pass, const Matrix4& projection) {
    Uniform(s.mesh.viewProjection, projection * world.view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUniform1i(s.mesh.additive, 0);
    s.DrawBatches(world, pass, Blend::Opaque, &textures);
    // Glows add their colour scaled by its alpha and leave the depth to the surfaces.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour becomes source times alpha plus what is there; the zero and one factors keep the
    // frame's own alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    glUniform1i(s.mesh.additive, 1);
    s.DrawBatches(world, pass, Blend::Additive, &textures);
  };
  drawPass(Pass::World, world.projection);
  // drawPass left the depth mask off, which would make this clear do nothing and let nearby walls
  // cut into the view model.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  drawPass(Pass::ViewModel, world.viewModelProjection);

  // Left bound, the sampler would override the parameters of textures drawn later on this unit.
  glBindSampler(kImageUnit, 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  s.frame.BlitToWindow(windowWidth, windowHeight);
}

}  // namespace engine::render
