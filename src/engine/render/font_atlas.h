#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/texture.h"

namespace engine::render {

enum class FontFace { Regular, Bold };

// A face's vertical measures at one pixel size (em size in pixels); descent is negative.
struct FaceMetrics {
  float ascent = 0;
  float descent = 0;
  float lineGap = 0;
  float lineHeight() const { return ascent - descent + lineGap; }
};

// One glyph rasterized into the atlas: its bitmap box relative to the pen on the baseline (window
// pixels, y down) and where it lies in the atlas texture.
struct AtlasGlyph {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int atlasX = 0, atlasY = 0;
  bool drawn = false;  // false for empty glyphs (spaces) and when the atlas is full
};

// The game's font family (DejaVu Sans and Sans Bold from the Debian font package) and one texture
// holding every glyph drawn so far, white with the coverage in alpha. Glyphs are rasterized on first
// use at each pixel size; the texture grows (taller) when a glyph no longer fits, which changes
// every glyph's texture coordinates: compare growth() before and after to know. At its largest a
// full atlas starts over (forgetting every glyph), which growth() counts too. A top-left block of
// the texture is plain white, so solid rects can share a batch with text.
//
// The fonts never change while the game runs, so the atlas is a process-wide cache rather than
// run state: World::Reset keeps it.
class FontAtlas {
 public:
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 256;

  static FontAtlas& Shared();

  // False when the face's file could not be read (logged once); its text then draws nothing.
  bool HasFace(FontFace face);
  FaceMetrics Metrics(FontFace face, int pixelSize);
  // The pen advance of `codepoint` at `pixelSize`, in pixels (0 without the face).
  float Advance(FontFace face, int pixelSize, uint32_t codepoint);
  const AtlasGlyph& Glyph(FontFace face, int pixelSize, uint32_t codepoint);

  // Small sprites are copied into the atlas too, so a screen's panels, icons and text share one
  // texture and draw in few batches. Where `image` lies in it, in the atlas's texture coordinates
  // (v down); nullopt for an image larger than kMaxPackedSize a side, without pixels, or when the
  // part of the atlas sprites may take is full: draw it from its own texture then. An image is
  // copied again when its revision changes.
  struct PackedImage {
    float u0 = 0, vTop = 0, u1 = 0, vBottom = 0;
  };
  static constexpr int kMaxPackedSize = 128;
  std::optional<PackedImage> Packed(const Texture2D& image);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  // Texture coordinates of the plain white block's centre.
  float whiteU() const;
  float whiteV() const;
  // Counts the times the texture grew or started over.
  uint64_t growth() const { return growth_; }

 private:
  struct Face;
  FontAtlas();
  ~FontAtlas();
  Face* Load(FontFace face);
  bool Place(int width, int height, int& x, int& y);
  void Grow();
  void StartOver();

  std::unique_ptr<Face> faces_[2];
  bool tried_[2] = {false, false};
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  struct PackedEntry {
    uint64_t revision = 0;
    int x = 0, y = 0, width = 0, height = 0;
  };
  std::unordered_map<uint64_t, PackedEntry> images_;  // by texture id
  int NextShelfY(int width) const;
  std::shared_ptr<Texture2D> texture_;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
  uint64_t growth_ = 0;
};

}  // namespace engine::render
