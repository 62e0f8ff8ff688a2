#include "engine/render/text_layout.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/font_atlas.h"

namespace engine::render {
namespace {

TEST(RenderTextLayout, Utf8DecodesWholeSequencesAndReplacesBrokenOnes) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      {"Hunt", {'H', 'u', 'n', 't'}},
      {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},  // été
      {"\xE2\x82\xAC", {0x20AC}},                // €
      {"\xF0\x9F\xA6\x8C", {0x1F98C}},           // a deer, four bytes
      {"a\xC3", {'a', 0xFFFD}},                  // cut short at the end
      {"\xE2\x82z", {0xFFFD, 0xFFFD, 'z'}},      // a continuation missing
      {"\xFF\x80x", {0xFFFD, 0xFFFD, 'x'}},      // not a lead byte
  };
  std::vector<uint32_t> decoded;
  for (const Case& c : cases) {
    DecodeUtf8(c.bytes.data(), c.bytes.size(), decoded);
    EXPECT_EQ(decoded, c.expected) << c.bytes;
  }
}

TEST(RenderTextLayout, LinesBreakAtNewlinesAndGrowDownward) {
  ASSERT_TRUE(FontAtlas::Shared().HasFace(FontFace::Regular));
  TextStyle style;
  style.fontSize = 20;
  std::vector<GlyphQuad> one_line, two_lines;
  LayoutText("ab", style, {0, 0, 400, 200}, 1, one_line);
  LayoutText("a\nb", style, {0, 0, 400, 200}, 1, two_lines);
  ASSERT_EQ(one_line.size(), 2u);
  ASSERT_EQ(two_lines.size(), 2u);
  EXPECT_GT(one_line[1].x0, one_line[0].x1 - 1);     // side by side
  EXPECT_NEAR(two_lines[1].x0, two_lines[0].x0, 3);  // the second line starts at the left again...
  EXPECT_GT(two_lines[1].y0, two_lines[0].y1);       // ...below the first
  // Doubling the pixels per unit doubles the glyphs.
  std::vector<GlyphQuad> doubled;
  LayoutText("a", style, {0, 0, 800, 400}, 2, doubled);
  ASSERT_EQ(doubled.size(), 1u);
  EXPECT_NEAR(doubled[0].y1 - doubled[0].y0, 2 * (one_line[0].y1 - one_line[0].y0), 2);
}

TEST(RenderTextLayout, BadSizesDrawNothingWildAndNeverHang) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kHuge = std::numeric_limits<float>::max();
  TextStyle style;
  style.bestFit = true;
  style.minSize = -5;
  style.maxSize = 1 << 30;
  for (PixelRect box : {PixelRect{0, 0, kNaN, 100}, PixelRect{0, 0, 0, 0}, PixelRect{0, 0, kHuge, kHuge}}) {
    for (float scale : {1.0f, kNaN, 1e9f, 0.0f}) {
      std::vector<GlyphQuad> quads;
      int size = LayoutText("A few words to set", style, box, scale, quads);
      EXPECT_GE(size, 1);
      for (const GlyphQuad& q : quads) {
        EXPECT_LE(q.x1 - q.x0, FontAtlas::kMaxPixelSize * 2.0f);  // never past the largest glyph size
      }
    }
  }
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

// A long session at many window sizes fills the atlas; it starts over and glyphs keep drawing.
TEST(RenderFontAtlas, AFullAtlasStartsOverAndKeepsDrawing) {
  FontAtlas& atlas = FontAtlas::Shared();
  ASSERT_TRUE(atlas.HasFace(FontFace::Bold));
  const auto& texture = *atlas.texture();
  bool started_over = false;
  for (int size = 120; size <= FontAtlas::kMaxPixelSize && !started_over; ++size) {
    for (uint32_t c = 'A'; c <= 'Z' && !started_over; ++c) {
      int height_before = texture.height;
      uint64_t growth_before = atlas.growth();
      const AtlasGlyph& glyph = atlas.Glyph(FontFace::Bold, size, c);
      ASSERT_TRUE(glyph.drawn) << "size " << size << " letter " << static_cast<char>(c);
      started_over = atlas.growth() != growth_before && texture.height == height_before;
    }
  }
  ASSERT_TRUE(started_over);
  EXPECT_EQ(texture.rgba[3], 255);  // the white block is back
  const AtlasGlyph& again = atlas.Glyph(FontFace::Bold, 120, 'A');
  EXPECT_TRUE(again.drawn);
  EXPECT_EQ(texture.rgba.size(), static_cast<size_t>(texture.width) * texture.height * 4);
}

}  // namespace
}  // namespace engine::render
