/*
 * Turns UTF-8 text into positioned glyph quads. LayoutText decodes the bytes to codepoints,
 * settles a font size (by binary search when best fit is on), breaks the lines at that size, then
 * walks them placing one quad per drawn glyph. Lines are index ranges into the codepoints, so both
 * must come from the same decode. Measuring and glyph lookup go through the shared FontAtlas,
 * whose texture size is read last because looking glyphs up can change it.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font_atlas.h"

namespace engine::render {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
// Sizes past this (canvas units) are taken as it: far beyond any screen, and a bound on best fit.
constexpr int kMaxFontSize = 2000;

// A half-open range of codepoint indices with its width in window pixels; begin == end is an empty
// line, which still takes up height.
struct Line {
  size_t begin = 0;
  size_t end = 0;  // one past the last codepoint drawn
  float width = 0;
};

struct Lines {
  std::vector<Line> lines;
  float widest = 0;
  // Set when a word had to be split between letters; Fits refuses such a layout, so best fit goes
  // on to a smaller size.
  bool brokeWord = false;
};

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

// Canvas units to whole atlas pixels: 14 at 1.5 pixels per unit gives 21. The finite check comes
// before the cast, since converting NaN or infinity to int is undefined.
int PixelSizeFor(int font_size, float pixels_per_unit) {
  float pixels = std::round(static_cast<float>(font_size) * pixels_per_unit);
  if (!std::isfinite(pixels)) return FontAtlas::kMinPixelSize;
  return std::clamp(static_cast<int>(pixels), FontAtlas::kMinPixelSize, FontAtlas::kMaxPixelSize);
}

void EndLine(Lines& out, size_t begin, size_t end, float width) {
  out.lines.push_back({begin, end, width});
  out.widest = std::max(out.widest, width);
}

// Breaks `text` into lines no wider than `max_width` (when wrapping) at `pixel_size`.
Lines BreakLines(const std::vector<uint32_t>& text, FontFace face, int pixel_size, float max_width, bool wrap) {
  FontAtlas& atlas = FontAtlas::Shared();
  Lines out;
  size_t begin = 0;
  float width = 0;
  size_t last_space = SIZE_MAX;  // in the current line
  float width_at_space = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c == '\n') {
      EndLine(out, begin, i, width);
      begin = i + 1;
      width = 0;
      last_space = SIZE_MAX;
      continue;
    }
    float advance = atlas.Advance(face, pixel_size, c);
    // Spaces may overhang the edge and are trimmed later. The `i > begin` test keeps at least one
    // character on a line, so a glyph wider than the box cannot produce empty lines. With advances
    // of 10 and a width of 50, "ab cdef" overflows at 'e': the line "ab" ends with width 20, and
    // "cd" is carried over.
    if (wrap && !IsSpace(c) && width + advance > max_width && i > begin) {
      if (last_space != SIZE_MAX) {
        EndLine(out, begin, last_space, width_at_space);
        begin = last_space + 1;
        width = 0;
        // The letters after the space were measured as part of the old line, so the new line's
        // width is summed again from them; character i is added below.
        for (size_t k = begin; k < i; ++k) width += atlas.Advance(face, pixel_size, text[k]);
      } else {
        out.brokeWord = true;
        EndLine(out, begin, i, width);
        begin = i;
        width = 0;
      }
      last_space = SIZE_MAX;
    }
    if (IsSpace(c)) {
      last_space = i;
      width_at_space = width;
    }
    width += advance;
  }
  // Closes the last line whatever it holds, so the result has at least one line and "a\n" gives
  // two.
  EndLine(out, begin, text.size(), width);
  // Trailing spaces take no room at a line's end.
  for (Line& line : out.lines) {
    // Stopping at begin leaves a line of only spaces empty. The width shrinks too, because
    // centring and right alignment measure from it.
    while (line.end > line.begin && IsSpace(text[line.end - 1])) {
      line.width -= atlas.Advance(face, pixel_size, text[line.end - 1]);
      --line.end;
    }
  }
  return out;
}

// The half pixel of slack keeps rounding in the sums from rejecting a size that just fits.
bool Fits(const Lines& lines, float line_height, const PixelRect& box) {
  return !lines.brokeWord && lines.widest <= box.width + 0.5f &&
         static_cast<float>(lines.lines.size()) * line_height <= box.height + 0.5f;
}

float LineHeight(FontFace face, int pixel_size, float spacing) {
  float factor = std::isfinite(spacing) ? std::clamp(spacing, 0.0f, 10.0f) : 1.0f;
  return FontAtlas::Shared().Metrics(face, pixel_size).lineHeight() * factor;
}

// Column and Row rely on TextAnchor being numbered row by row, three to a row: value 5 is column
// 2, row 1, so right-aligned at middle height.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

void DecodeUtf8(const char* bytes, size_t size, std::vector<uint32_t>& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  while (i < size) {
    unsigned char lead = s[i];
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Strips the length bits from the lead byte: C3 A9 keeps 0x03, then (0x03 << 6) | 0x29 gives
    // 0xE9.
    uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= size || (s[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (s[i + k] & 0x3F);
    }
    // Only the lead byte is skipped, so decoding resumes at the very next byte and a valid
    // character after a cut-off sequence survives.
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
}

TextStyle StyleOf(const Text& text) {
  TextStyle style;
  style.face = text.fontStyle == FontStyle::Bold ? FontFace::Bold : FontFace::Regular;
  style.fontSize = text.fontSize;
  style.alignment = text.alignment;
  style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
  style.lineSpacing = text.lineSpacing;
  style.bestFit = text.bestFit;
  style.minSize = text.resizeTextMinSize;
  style.maxSize = text.resizeTextMaxSize;
  return style;
}

int LayoutText(std::string_view text, const TextStyle& style, const PixelRect& box, float pixels_per_unit,
               std::vector<GlyphQuad>& out) {
  FontFace face = style.face;
  FontAtlas& atlas = FontAtlas::Shared();
  // Nothing to draw: `out` is left as it was and the requested size comes back unclamped.
  if (text.empty() || !atlas.HasFace(face)) return style.fontSize;
  thread_local std::vector<uint32_t> codepoints;
  DecodeUtf8(text.data(), text.size(), codepoints);
  bool wrap = style.wrap;

  int font_size = std::clamp(style.fontSize, 1, kMaxFontSize);
  Lines lines;
  if (style.bestFit) {
    int low = std::clamp(std::min(style.minSize, style.maxSize), 1, kMaxFontSize);
    int high = std::clamp(style.maxSize, low, kMaxFontSize);
    // The fallback when no size fits: the smallest is drawn even though it overflows. For 10 to 40
    // the search tries 25 first, then 33 if that fits.
    font_size = low;
    // The largest size that fits; fitting only gets easier as the size shrinks.
    while (low <= high) {
      int middle = low + (high - low) / 2;
      int pixels = PixelSizeFor(middle, pixels_per_unit);
      Lines tried = BreakLines(codepoints, face, pixels, box.width, wrap);
      if (Fits(tried, LineHeight(face, pixels, style.lineSpacing), box)) {
        font_size = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
  }
  int pixel_size = PixelSizeFor(font_size, pixels_per_unit);
  lines = BreakLines(codepoints, face, pixel_size, box.width, wrap);
  FaceMetrics metrics = atlas.Metrics(face, pixel_size);
  float line_height = LineHeight(face, pixel_size, style.lineSpacing);
  // From the first line's ascent to the last line's descent, which is negative below the baseline:
  // 3 lines at height 20, ascent 15 and descent -5 give 40 + 15 + 5 = 60.
  float block_height = static_cast<float>(lines.lines.size() - 1) * line_height + metrics.ascent - metrics.descent;

  float top = box.y;
  if (Row(style.alignment) == 1) top += (box.height - block_height) / 2;
  if (Row(style.alignment) == 2) top += box.height - block_height;

  // Quads already in `out` have normalised coordinates; only those from here on are scaled at the
  // end.
  size_t first_quad = out.size();
  for (size_t l = 0; l < lines.lines.size(); ++l) {
    const Line& line = lines.lines[l];
    float pen_x = box.x;
    if (Column(style.alignment) == 1) pen_x += (box.width - line.width) / 2;
    if (Column(style.alignment) == 2) pen_x += box.width - line.width;
    // Lines start on whole pixels, as does each baseline, so glyph bitmaps are not shifted by a
    // fraction at the line's start.
    pen_x = std::round(pen_x);
    float baseline = std::round(top + metrics.ascent + static_cast<float>(l) * line_height);
    for (size_t i = line.begin; i < line.end; ++i) {
      const AtlasGlyph& glyph = atlas.Glyph(face, pixel_size, codepoints[i]);
      if (glyph.drawn) {
        GlyphQuad quad;
        quad.x0 = pen_x + static_cast<float>(glyph.x0);
        quad.y0 = baseline + static_cast<float>(glyph.y0);
        quad.x1 = pen_x + static_cast<float>(glyph.x1);
        quad.y1 = baseline + static_cast<float>(glyph.y1);
        // Atlas pixels for now; turned into texture coordinates once the atlas size is final.
        quad.u0 = static_cast<float>(glyph.atlasX);
        quad.v0 = static_cast<float>(glyph.atlasY);
        quad.u1 = static_cast<float>(glyph.atlasX + glyph.x1 - glyph.x0);
        quad.v1 = static_cast<float>(glyph.atlasY + glyph.y1 - glyph.y0);
        out.push_back(quad);
      }
      pen_x += atlas.Advance(face, pixel_size, codepoints[i]);
    }
  }
  float inv_width = 1.0f / static_cast<float>(atlas.texture()->width);
  float inv_height = 1.0f / static_cast<float>(atlas.texture()->height);
  for (size_t q = first_quad; q < out.size(); ++q) {
    out[q].u0 *= inv_width;
    out[q].u1 *= inv_width;
    out[q].v0 *= inv_height;
    out[q].v1 *= inv_height;
  }
  return font_size;
}

}  // namespace engine::render
