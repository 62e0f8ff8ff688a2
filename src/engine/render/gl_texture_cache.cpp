/*
 * Turns pixel data into GL textures on demand and keeps them in a map by texture id. A lookup
 * uploads on first use or when the revision differs, and falls back to one shared white texel when
 * there is nothing it can upload. Entries hold their source weakly, so a separate sweep has to
 * free those whose source has expired.
 */
#include "engine/render/gl_texture_cache.h"

#include <cstddef>

namespace engine::render {
namespace {

GLuint MakeTexture(int width, int height, const uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // GL's default minifying filter expects mipmaps, and a texture with only level 0 would then be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

// A texture whose pixels do not match its size would make GL read past them.
bool Uploadable(const Texture2D& texture) {
  // A 2x3 image must hold exactly 24 bytes; widening before multiplying keeps large sides from
  // overflowing int.
  return texture.width > 0 && texture.height > 0 &&
         texture.rgba.size() == static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
}

}  // namespace

GlTextureCache::GlTextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, white);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, cached] : textures_) glDeleteTextures(1, &cached.id);
  glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::TextureFor(const std::shared_ptr<const Texture2D>& texture, Mipmaps mipmaps) {
  if (!texture || !Uploadable(*texture)) return white_;
  // A new id gets an empty entry here, whose zero GL name forces the upload below.
  auto& cached = textures_[texture->id.value()];
  if (!cached.id || cached.revision != texture->revision) {
    if (cached.id) glDeleteTextures(1, &cached.id);
    cached = {texture, MakeTexture(texture->width, texture->height, texture->rgba.data()), texture->revision, false};
  }
  if (mipmaps == Mipmaps::Yes && !cached.mipmapped) {
    // The world's sampler filters between levels; the UI's texture parameters keep reading level 0.
    glBindTexture(GL_TEXTURE_2D, cached.id);
    glGenerateMipmap(GL_TEXTURE_2D);
    cached.mipmapped = true;
  }
  return cached.id;
}

void GlTextureCache::DropDead() {
  std::erase_if(textures_, [](auto& entry) {
    if (!entry.second.source.expired()) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
}

}  // namespace engine::render
