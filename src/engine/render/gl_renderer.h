#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine::render {

// Draws frames with OpenGL 3.3 core: the world (engine/render/gl_world_pass.h) when the frame has
// a camera, then the UI over it with one shader, one vertex and one index buffer refilled each
// frame, straight-alpha blending, a scissor for clipped batches and one GL texture per Texture2D,
// made when first drawn and dropped once the texture is gone. Needs the window's GL context to be
// current for its whole life, on the thread that made it.
class GlRenderer final : public Renderer {
 public:
  // Null, with the reason in `error`, when the context lacks what the renderer needs (a shader
  // that does not compile, say).
  static std::unique_ptr<GlRenderer> Create(std::string& error);
  ~GlRenderer() override;

  // The driver's renderer and OpenGL version, for the log ("llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Core Profile)
  // Mesa").
  std::string Description() const;

  // Clears to the list's clear colour and draws its batches over the whole drawable
  // (list.width x list.height pixels).
  void Draw(const DrawList& list) override;
  // Without a camera exactly Draw(ui); with one the world over the whole window, then the UI over
  // it without clearing.
  void DrawFrame(const WorldDrawList& world, const DrawList& ui) override;
  // The back buffer as the last Draw or DrawFrame left it; call it before the window swaps.
  bool ReadPixels(Pixels& out) override;

  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

 private:
  struct State;
  explicit GlRenderer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine::render
