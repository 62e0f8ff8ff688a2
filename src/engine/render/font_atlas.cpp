/*
 * Rasterizes glyphs on demand and copies small sprites into one shared RGBA texture. Glyph and
 * Packed look in their caches first; on a miss, Place reserves a rectangle on the current shelf, a
 * row filled left to right, and the pixels are written there. When the rows run out, Place doubles
 * the texture's height up to a limit, then wipes it and both caches through StartOver. Either
 * event alters texture coordinates and raises growth_, so coordinates computed earlier must be
 * recomputed when that count changes.
 */
#include "engine/render/font_atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/debug.h"
#include "engine/core/files.h"

namespace engine::render {
namespace {

constexpr const char* kFacePaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr size_t kMaxFontBytes = 8u << 20;
constexpr int kAtlasWidth = 1024;
// Three doublings take the first height exactly to the maximum: 512, 1024, 2048, 4096.
constexpr int kFirstAtlasHeight = 512;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kWhiteBlock = 4;
// Sprites stop being packed once they would reach this far down, leaving the rest to glyphs.
constexpr int kMaxImageRows = 2048;
// Empty pixels right of and below each entry, so filtering at one entry's edge does not pick up
// its neighbour.
constexpr int kPadding = 1;

int ClampSize(int pixel_size) { return std::clamp(pixel_size, FontAtlas::kMinPixelSize, FontAtlas::kMaxPixelSize); }

uint64_t GlyphKey(FontFace face, int pixel_size, uint32_t codepoint) {
  return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(pixel_size) << 32) | codepoint;
}

}  // namespace

struct FontAtlas::Face {
  std::string bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, line_gap = 0;
  // Advances in font units by codepoint, with the glyph index, looked up once.
  std::unordered_map<uint32_t, std::pair<int, int>> advances;

  // Scales so that the em square, not ascent to descent, spans pixel_size: a 2048-unit em at 16
  // pixels gives 16 / 2048.
  float Scale(int pixel_size) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixel_size)); }

  const std::pair<int, int>& Lookup(uint32_t codepoint) {
    auto found = advances.find(codepoint);
    if (found != advances.end()) return found->second;
    // A codepoint the font lacks yields index 0, the font's missing-glyph shape, and is cached
    // like the others.
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    return advances.emplace(codepoint, std::pair{index, advance}).first->second;
  }
};

FontAtlas& FontAtlas::Shared() {
  static FontAtlas atlas;
  return atlas;
}

FontAtlas::FontAtlas() : texture_(std::make_shared<Texture2D>()) {
  texture_->name = "FontAtlas";
  texture_->width = kAtlasWidth;
  texture_->height = kFirstAtlasHeight;
  texture_->rgba.resize(static_cast<size_t>(kAtlasWidth) * kFirstAtlasHeight * 4);
  StartOver();
  // StartOver has just counted itself; the first fill is not a change anyone has to react to.
  growth_ = 0;
}

FontAtlas::~FontAtlas() = default;

float FontAtlas::whiteU() const { return kWhiteBlock * 0.5f / static_cast<float>(texture_->width); }
// The divisor is the current height, so this moves when the atlas grows: 2 / 512 at first, 2 /
// 1024 after one doubling.
float FontAtlas::whiteV() const { return kWhiteBlock * 0.5f / static_cast<float>(texture_->height); }

FontAtlas::Face* FontAtlas::Load(FontFace face) {
  int slot = static_cast<int>(face);
  // A failed load leaves the slot null but tried, so later calls return null without reading the
  // file or logging again.
  if (faces_[slot] || tried_[slot]) return faces_[slot].get();
  tried_[slot] = true;
  auto read = files::ReadBounded(kFacePaths[slot], kMaxFontBytes);
  if (!read) {
    Debug::LogWarning(fmt::format("Font {} not read ({}); its text is not drawn", kFacePaths[slot], read.error));
    return nullptr;
  }
  auto loaded = std::make_unique<Face>();
  loaded->bytes = std::move(read.bytes);
  // stbtt_InitFont keeps this pointer rather than copying the data, so it is taken only after the
  // bytes have reached their final place in the heap-allocated Face, which must keep them
  // unchanged.
  const auto* data = reinterpret_cast<const unsigned char*>(loaded->bytes.data());
  int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&loaded->info, data, offset)) {
    Debug::LogWarning(fmt::format("Font {} is not a TrueType font; its text is not drawn", kFacePaths[slot]));
    return nullptr;
  }
  stbtt_GetFontVMetrics(&loaded->info, &loaded->ascent, &loaded->descent, &loaded->line_gap);
  faces_[slot] = std::move(loaded);
  return faces_[slot].get();
}

bool FontAtlas::HasFace(FontFace face) { return Load(face) != nullptr; }

FaceMetrics FontAtlas::Metrics(FontFace face, int pixel_size) {
  Face* loaded = Load(face);
  if (!loaded) return {};
  float scale = loaded->Scale(ClampSize(pixel_size));
  return {loaded->ascent * scale, loaded->descent * scale, loaded->line_gap * scale};
}

float FontAtlas::Advance(FontFace face, int pixel_size, uint32_t codepoint) {
  Face* loaded = Load(face);
  if (!loaded) return 0;
  return static_cast<float>(loaded->Lookup(codepoint).second) * loaded->Scale(ClampSize(pixel_size));
}

// The returned reference points into glyphs_: it survives later insertions, but not a StartOver
// triggered by a later Glyph call.
const AtlasGlyph& FontAtlas::Glyph(FontFace face, int pixel_size, uint32_t codepoint) {
  pixel_size = ClampSize(pixel_size);
  uint64_t key = GlyphKey(face, pixel_size, codepoint);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  AtlasGlyph glyph;
  Face* loaded = Load(face);
  if (!loaded) return glyphs_[key] = glyph;
  int index = loaded->Lookup(codepoint).first;
  float scale = loaded->Scale(pixel_size);
  stbtt_GetGlyphBitmapBox(&loaded->info, index, scale, scale, &glyph.x0, &glyph.y0, &glyph.x1, &glyph.y1);
  // An empty box (a space) or a failed Place is cached with drawn still false, so it is not tried
  // again until the atlas starts over.
  int width = glyph.x1 - glyph.x0, height = glyph.y1 - glyph.y0;
  // Placing may start the atlas over, forgetting every glyph: the entry is made after it.
  if (width <= 0 || height <= 0 || !Place(width, height, glyph.atlasX, glyph.atlasY)) return glyphs_[key] = glyph;
  std::vector<unsigned char> coverage(static_cast<size_t>(width) * height);
  stbtt_MakeGlyphBitmap(&loaded->info, coverage.data(), width, height, width, scale, scale, index);
  for (int y = 0; y < height; ++y) {
    // Taken after Place, because growing resizes rgba and may move its storage.
    uint8_t* row = &texture_->rgba[(static_cast<size_t>(glyph.atlasY + y) * texture_->width + glyph.atlasX) * 4];
    for (int x = 0; x < width; ++x) {
      row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      row[x * 4 + 3] = coverage[static_cast<size_t>(y) * width + x];
    }
  }
  texture_->MarkChanged();
  glyph.drawn = true;
  return glyphs_[key] = glyph;
}

bool FontAtlas::Place(int width, int height, int& x, int& y) {
  if (width + kPadding > texture_->width) return false;
  // No room left on this row: open a new shelf below its tallest entry. A shelf at y 0 that is 20
  // high puts the next at 21.
  if (shelf_x_ + width + kPadding > texture_->width) {
    shelf_y_ += shelf_height_ + kPadding;
    shelf_x_ = 0;
    shelf_height_ = 0;
  }
  // Checked again after each Grow or StartOver, as one doubling may not be enough. The position is
  // read only after the loop, since StartOver moves the shelf back to the top.
  while (shelf_y_ + height + kPadding > texture_->height) {
    if (texture_->height < kMaxAtlasHeight) {
      Grow();
      continue;
    }
    // Full of sizes no longer drawn (a window resized many times): start over with what is drawn
    // now. A glyph that does not fit an empty atlas is not drawn.
    if (shelf_y_ == 0) return false;
    StartOver();
  }
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += width + kPadding;
  shelf_height_ = std::max(shelf_height_, height);
  return true;
}

// Predicts the row Place would choose, without changing anything; its wrap test must stay the same
// as the one there.
int FontAtlas::NextShelfY(int width) const {
  return shelf_x_ + width + kPadding > texture_->width ? shelf_y_ + shelf_height_ + kPadding : shelf_y_;
}

std::optional<FontAtlas::PackedImage> FontAtlas::Packed(const Texture2D& image) {
  int width = image.width, height = image.height;
  if (width <= 0 || height <= 0 || width > kMaxPackedSize || height > kMaxPackedSize ||
      image.rgba.size() != static_cast<size_t>(width) * height * 4) {
    return std::nullopt;
  }
  // A copy with an outdated revision counts as missing. The new pixels take a fresh spot, and the
  // old ones stay unused until the atlas starts over.
  auto found = images_.find(image.id.value());
  if (found == images_.end() || found->second.revision != image.revision) {
    // One pixel of each edge repeated around it, so filtering at the sprite's edge stays inside it.
    int padded_width = width + 2, padded_height = height + 2;
    if (NextShelfY(padded_width) + padded_height + kPadding > kMaxImageRows) return std::nullopt;
    PackedEntry entry{image.revision, 0, 0, width, height};
    if (!Place(padded_width, padded_height, entry.x, entry.y)) return std::nullopt;
    for (int y = 0; y < padded_height; ++y) {
      // Clamping repeats the border: for a height of 16, rows 0 and 1 both read source row 0, and
      // rows 16 and 17 both read row 15.
      int from_y = std::clamp(y - 1, 0, height - 1);
      for (int x = 0; x < padded_width; ++x) {
        int from_x = std::clamp(x - 1, 0, width - 1);
        const uint8_t* from = &image.rgba[(static_cast<size_t>(from_y) * width + from_x) * 4];
        std::copy_n(from, 4, &texture_->rgba[(static_cast<size_t>(entry.y + y) * texture_->width + entry.x + x) * 4]);
      }
    }
    texture_->MarkChanged();
    found = images_.insert_or_assign(image.id.value(), entry).first;
  }
  const PackedEntry& entry = found->second;
  // Computed on each call from the stored pixel position, so a cached sprite gets correct
  // coordinates after the atlas has grown. The +1 below skips the repeated border.
  float inv_width = 1.0f / static_cast<float>(texture_->width);
  float inv_height = 1.0f / static_cast<float>(texture_->height);
  return PackedImage{(entry.x + 1) * inv_width, (entry.y + 1) * inv_height, (entry.x + 1 + entry.width) * inv_width,
                     (entry.y + 1 + entry.height) * inv_height};
}

// Keeps the height already reached; only the contents and the shelf position are reset.
void FontAtlas::StartOver() {
  glyphs_.clear();
  images_.clear();
  std::fill(texture_->rgba.begin(), texture_->rgba.end(), uint8_t{0});
  for (int y = 0; y < kWhiteBlock; ++y) {
    std::fill_n(&texture_->rgba[static_cast<size_t>(y) * texture_->width * 4], kWhiteBlock * 4, uint8_t{255});
  }
  // The first shelf begins right of the white block and is at least as tall, so neither it nor the
  // next shelf, at y 5 or lower down, can overwrite the block.
  shelf_x_ = kWhiteBlock + kPadding;
  shelf_y_ = 0;
  shelf_height_ = kWhiteBlock;
  texture_->MarkChanged();
  ++growth_;
}

// With the width fixed, existing rows keep their byte offsets and entries their pixel positions;
// only v changes. Row 256 goes from 0.5 to 0.25 when 512 becomes 1024.
void FontAtlas::Grow() {
  texture_->height *= 2;
  texture_->rgba.resize(static_cast<size_t>(texture_->width) * texture_->height * 4, 0);
  texture_->MarkChanged();
  ++growth_;
}

}  // namespace engine::render
