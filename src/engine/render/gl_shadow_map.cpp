/*
 * Owns a depth texture and the framebuffer that draws into it, both made on the first
 * BindForDrawing and remade when the size changes. Each successful call leaves the map bound and
 * cleared, ready for the casters; the world's shader then samples texture(). A size that failed
 * stays recorded, so later calls at that size return false without trying or logging again.
 */
#include "engine/render/gl_shadow_map.h"

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace engine::render {

GlShadowMap::~GlShadowMap() { Free(); }

void GlShadowMap::Free() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  texture_ = framebuffer_ = 0;
  size_ = 0;
  complete_ = false;
}

bool GlShadowMap::BindForDrawing(int size) {
  if (size <= 0) return false;
  if (!framebuffer_ || size != size_) {
    Free();
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of reference <= stored depth, 1 or 0, instead of the depth itself;
    // linear filtering blends neighbouring results into soft edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading must be switched off for the
    // framebuffer to count as complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // Asked once per size, not per frame.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    complete_ = status == GL_FRAMEBUFFER_COMPLETE;
    if (!complete_) {
      Debug::LogWarning(
          fmt::format("The {0}x{0} shadow map cannot be made (status {1:#x}); the world is drawn "
                      "without shadows",
                      size, status));
    }
  }
  if (!complete_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size, size);
  // glClear obeys the depth mask; with writes off, the old depths would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

}  // namespace engine::render
