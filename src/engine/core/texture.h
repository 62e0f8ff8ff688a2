#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A process-unique number for a texture, so a renderer can cache its upload. A copied texture is
// another texture and takes a new number.
class TextureId {
 public:
  TextureId() : value_(Next()) {}
  TextureId(const TextureId&) : value_(Next()) {}
  TextureId& operator=(const TextureId&) { return *this; }
  uint64_t value() const { return value_; }

 private:
  static uint64_t Next() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  uint64_t value_;
};

// The sprite's edges kept unstretched when it is drawn sliced (nine parts), in texture pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// An RGBA8 image in memory, rows top to bottom. Whoever changes `rgba`, `width` or `height` after
// the texture was first drawn calls MarkChanged, so the renderer uploads it again.
struct Texture2D {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  SpriteBorder border{};
  TextureId id{};
  uint64_t revision = 0;

  void MarkChanged() { ++revision; }
};

}  // namespace engine
