#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/texture.h"

namespace engine::render {

// One GL texture per Texture2D, made when first drawn, made again when its revision changes, and
// dropped once the Texture2D is gone. Needs the GL context current for its whole life.
class GlTextureCache {
 public:
  enum class Mipmaps { No, Yes };

  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture for `texture`; plain white for null or for pixels that do not match the size.
  // Mipmaps::Yes builds its mipmap chain (once per upload), for textures seen at a distance.
  GLuint TextureFor(const std::shared_ptr<const Texture2D>& texture, Mipmaps mipmaps = Mipmaps::No);
  // Frees the GL textures whose Texture2D is gone.
  void DropDead();

 private:
  struct Cached {
    std::weak_ptr<const Texture2D> source;
    GLuint id = 0;
    uint64_t revision = 0;
    bool mipmapped = false;
  };
  GLuint white_ = 0;
  std::unordered_map<uint64_t, Cached> textures_;  // by TextureId
};

}  // namespace engine::render
