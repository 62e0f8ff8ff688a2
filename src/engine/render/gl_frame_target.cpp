/*
 * Keeps one framebuffer with a colour and a depth renderbuffer, and rebuilds them only when the
 * requested size differs from the stored one. A frame goes through BindAtSize, then the caller's
 * draws, then BlitToWindow, which reads the size that BindAtSize stored. A size the driver refused
 * is remembered too, so the warning is not repeated each frame.
 */
#include "engine/render/gl_frame_target.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace engine::render {

GlFrameTarget::~GlFrameTarget() { Free(); }

// Zeroing the names and the size makes a second call harmless and forces the next BindAtSize to
// build anew.
void GlFrameTarget::Free() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  depth_ = colour_ = framebuffer_ = 0;
  width_ = height_ = 0;
  complete_ = false;
}

bool GlFrameTarget::BindAtSize(int width, int height) {
  // Clamped before the comparison, so that 0 x 0 and 1 x 1 count as the same size.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (framebuffer_ && width == width_ && height == height_) {
    if (!complete_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    return true;
  }
  Free();
  // Stored before the status is known, so the early return above also recognises a size that
  // failed.
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // Asked once per size, not per frame.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  complete_ = status == GL_FRAMEBUFFER_COMPLETE;
  if (!complete_) {
    Debug::LogWarning(fmt::format("The {}x{} world frame cannot be made (status {:#x}); the world is not drawn", width,
                                  height, status));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  glViewport(0, 0, width, height);
  return true;
}

void GlFrameTarget::BlitToWindow(int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A 960 x 540 frame on a 1920 x 1080 window spreads each pixel over 2 x 2. GL_LINEAR is allowed
  // because only colour is copied; a depth blit would need GL_NEAREST.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::render
