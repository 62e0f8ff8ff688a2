#pragma once

#include <epoxy/gl.h>

namespace engine::render {

// The sun's depth texture, compared in the shader (hardware-filtered lookups). Needs the GL
// context current for its whole life.
class GlShadowMap {
 public:
  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  // Makes the map `size` texels square, reallocating when the size changed (the quality level
  // switched), binds it for drawing with its viewport and clears it. False when the driver cannot
  // make it: the frame is then drawn unshadowed.
  bool BindForDrawing(int size);
  GLuint texture() const { return texture_; }

 private:
  void Free();
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  int size_ = 0;
  bool complete_ = false;
};

}  // namespace engine::render
