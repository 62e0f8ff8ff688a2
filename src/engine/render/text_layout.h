#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/ui/text.h"

namespace engine::render {

// One glyph's quad in window pixels (origin top-left, y down) and its part of the font atlas.
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// A rect in window pixels, origin top-left, y down.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// How a text is set: Text's fields (ui/text.h), sizes in canvas units.
struct TextStyle {
  FontFace face = FontFace::Regular;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
};
TextStyle StyleOf(const Text& text);

// Lays `text` out in `box` for a canvas drawn at `pixelsPerUnit` window pixels per canvas unit:
// lines broken at '\n' and, when wrapping, between words at the box's width (a word wider than
// the box is broken between letters), placed by the alignment, best fit applied. Appends one quad
// per visible glyph to `out` (texture coordinates of FontAtlas::Shared()'s texture) and returns
// the font size drawn, in canvas units.
int LayoutText(std::string_view text, const TextStyle& style, const PixelRect& box, float pixelsPerUnit,
               std::vector<GlyphQuad>& out);

// The UTF-8 `bytes` as codepoints; a malformed sequence reads as U+FFFD.
void DecodeUtf8(const char* bytes, size_t size, std::vector<uint32_t>& out);

}  // namespace engine::render
