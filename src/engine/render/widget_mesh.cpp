/*
 * Writes the meshes of text and of the parts that sliders and dropdowns draw beyond their own
 * graphic. Sizes given in canvas units are multiplied by pixels per unit, while rects arrive in
 * window pixels, except the dropdown list's layout, which is converted through the CanvasFrame.
 * Text goes through LayoutText and then quad by quad to the MeshWriter. Calls write back to front,
 * so backgrounds and highlights come before labels.
 */
#include "engine/render/widget_mesh.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/image_mesh.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_state.h"
#include "engine/ui/slider.h"

namespace engine::render {
namespace {

constexpr float kCaptionInset = 24;  // canvas units
// Width kept free at the caption's right end; the arrow is centred in it, 32 units from the edge.
constexpr float kArrowRoom = 64;
constexpr float kArrowHalfWidth = 12;
constexpr float kArrowHalfHeight = 7;
// Handle side per track height: a 20 pixel track gets a 26 pixel handle.
constexpr float kHandleToTrack = 1.3f;
constexpr float kRowInset = 6;

Color Tinted(Color color, Color tint, float alpha) {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

// The width stops at 0: 80 wide with insets of 24 and 64 gives 0, not -8.
PixelRect Inset(const PixelRect& r, float left, float right) {
  return {r.x + left, r.y, std::max(0.0f, r.width - left - right), r.height};
}

// One size, no wrapping and no best fit, so a long label runs past the box instead of shrinking.
void WriteLabel(MeshWriter& writer, std::string_view text, int font_size, const PixelRect& box, float ppu,
                Color color) {
  TextStyle style;
  style.fontSize = font_size;
  style.alignment = TextAnchor::MiddleLeft;
  style.wrap = false;
  WriteText(writer, text, style, box, ppu, color);
}

// With y pointing down, an upward tip has the smaller y. In a 200 x 40 rect at the origin and
// scale 1, the centre is (168, 20) and a downward arrow has its tip at y 27 and its base at 13.
void WriteArrow(MeshWriter& writer, const PixelRect& rect, float ppu, bool up, Color color) {
  float cx = rect.x + rect.width - kArrowRoom / 2 * ppu;
  float cy = rect.y + rect.height / 2;
  float w = kArrowHalfWidth * ppu, h = kArrowHalfHeight * ppu;
  float tip = up ? cy - h : cy + h, base = up ? cy + h : cy - h;
  Paint solid = SolidPaint();
  MeshPoint points[3] = {
      {cx, tip, solid.u0, solid.vTop}, {cx - w, base, solid.u0, solid.vTop}, {cx + w, base, solid.u0, solid.vTop}};
  writer.Fan(solid.texture, points, 3, color);
}

}  // namespace

void WriteText(MeshWriter& writer, std::string_view text, const TextStyle& style, const PixelRect& box,
               float pixels_per_unit, Color color) {
  thread_local std::vector<GlyphQuad> quads;
  // LayoutText appends, so quads from the previous call must go; their storage is kept for reuse.
  quads.clear();
  LayoutText(text, style, box, pixels_per_unit, quads);
  // Fetched after the layout, which may have grown the atlas.
  const auto& atlas = FontAtlas::Shared().texture();
  for (const GlyphQuad& q : quads) {
    MeshPoint corners[4] = {
        {q.x0, q.y0, q.u0, q.v0}, {q.x1, q.y0, q.u1, q.v0}, {q.x1, q.y1, q.u1, q.v1}, {q.x0, q.y1, q.u0, q.v1}};
    writer.Quad(atlas, corners, color);
  }
}

void WriteSliderParts(MeshWriter& writer, const Slider& slider, const PixelRect& rect, float ppu, Color tint,
                      float alpha) {
  float fraction = slider.normalizedValue();
  PixelRect fill{rect.x, rect.y, rect.width * fraction, rect.height};
  if (fill.width > 0) {
    WriteSliced(writer, TexturePaint(slider.fillSprite), fill, ppu, Tinted(slider.fillColor, tint, alpha));
  }
  float size = rect.height * kHandleToTrack;
  // Centred on the fill's end, so it hangs half over the track at either extreme. A 200 x 20 track
  // at 0.25 fills 50 pixels and puts the handle at x 37 to 63.
  PixelRect handle{rect.x + fill.width - size / 2, rect.y + rect.height / 2 - size / 2, size, size};
  WriteRect(writer, TexturePaint(slider.handleSprite), handle, Tinted(slider.handleColor, tint, alpha));
}

void WriteDropdownCaption(MeshWriter& writer, const Dropdown& dropdown, const PixelRect& rect, float ppu, Color tint,
                          float alpha) {
  Color color = Tinted(dropdown.captionColor, tint, alpha);
  WriteLabel(writer, dropdown.captionText(), dropdown.captionFontSize,
             Inset(rect, kCaptionInset * ppu, kArrowRoom * ppu), ppu, color);
  WriteArrow(writer, rect, ppu, dropdown.IsExpanded(), color);
}

void WriteDropdownList(MeshWriter& writer, const Dropdown& dropdown, const CanvasFrame& frame, float alpha) {
  DropdownListLayout layout = LayoutDropdownList(dropdown);
  float ppu = frame.unitScale();
  auto* image = dropdown.GetComponent<Image>();
  Paint background = TexturePaint(image ? image->sprite : nullptr);
  Color list_color = dropdown.listColor;
  list_color.a *= alpha;
  WriteSliced(writer, background, frame.ToPixels(layout.list), ppu, list_color);

  std::optional<Vector2> pointer = PointerViewportPosition();
  Vector2 canvas_size = frame.space.size;
  for (size_t i = 0; i < layout.items.size(); ++i) {
    const Rect& item = layout.items[i];
    // The item as fractions of the canvas, to match the pointer's viewport position: on a canvas
    // 1920 wide, x 480 and width 960 become 0.25 and 0.5.
    Rect viewport{item.x / canvas_size.x, item.y / canvas_size.y, item.width / canvas_size.x,
                  item.height / canvas_size.y};
    bool hovered = pointer && viewport.Contains(*pointer);
    bool chosen = static_cast<int>(i) == dropdown.value();
    PixelRect row = frame.ToPixels(item);
    if (hovered || chosen) {
      Color mark = dropdown.itemHighlightColor;
      // Hovering wins over being chosen: the row under the pointer gets the full highlight, the
      // chosen one half.
      mark.a *= alpha * (hovered ? 1.0f : 0.5f);
      float inset = kRowInset * ppu;
      // Full inset at the sides, half above and below: a 300 x 40 row at scale 1 gives a 288 x 34
      // mark.
      PixelRect inner{row.x + inset, row.y + inset / 2, row.width - 2 * inset, row.height - inset};
      WriteSliced(writer, background, inner, ppu * 0.5f, mark);
    }
    Color text = dropdown.captionColor;
    text.a *= alpha;
    // Indexing by the item's position needs the layout to have no more items than there are
    // options.
    WriteLabel(writer, dropdown.options[i], dropdown.itemFontSize, Inset(row, kCaptionInset * ppu, 0), ppu, text);
  }
}

}  // namespace engine::render
