#pragma once

#include <epoxy/gl.h>

namespace engine::render {

// The offscreen frame the world is drawn into (RGBA8 colour, 24-bit depth) at the quality's
// resolution, then scaled up onto the window. Needs the GL context current for its whole life.
class GlFrameTarget {
 public:
  GlFrameTarget() = default;
  ~GlFrameTarget();
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;

  // Makes the target `width` x `height` (at least 1 x 1), reallocating only when the size changed,
  // and binds it with its viewport. False when the driver cannot make it (nothing bound then).
  bool BindAtSize(int width, int height);
  // Stretches the colour over the window's `width` x `height` back buffer, filtered, and leaves
  // the window bound.
  void BlitToWindow(int width, int height) const;

 private:
  void Free();
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool complete_ = false;
};

}  // namespace engine::render
