#pragma once

#include <memory>
#include <string>

#include "engine/render/gl_texture_cache.h"
#include "engine/render/world_draw_list.h"

namespace engine::render {

// Draws a frame's world: the sun's shadow map, then into the offscreen frame at the quality's
// resolution the sky, the opaque and the additive world batches and, over a cleared depth, the
// view-model batches; then scales the frame onto the window's back buffer. Meshes are uploaded
// once (by Mesh id and revision) and drawn one instanced call per batch. Normals turn with the
// instance's model matrix as it is, so renderers are expected to be scaled uniformly. Needs the
// window's GL context current for its whole life.
class GlWorldPass {
 public:
  // Null, with the reason in `error`, when a shader does not compile or link on this driver.
  static std::unique_ptr<GlWorldPass> Create(std::string& error);
  ~GlWorldPass();
  GlWorldPass(const GlWorldPass&) = delete;
  GlWorldPass& operator=(const GlWorldPass&) = delete;

  // Covers the whole window (world.width x world.height) and leaves it bound, depth test,
  // culling and blending off.
  void Draw(const WorldDrawList& world, GlTextureCache& textures);

 private:
  struct State;
  explicit GlWorldPass(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine::render
