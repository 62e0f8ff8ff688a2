/*
 * Walks the visible UI graphics in draw order and writes their meshes into a DrawList. For each
 * graphic, Builder works out the mask clip, group alpha, tint and pixel rect, writes the mesh by
 * the graphic's kind, then adds slider or dropdown parts on top. The open dropdown list goes last.
 * BuildUiDrawList holds the Screen at the target size throughout and may run the whole pass twice,
 * which works because BuildOnce starts by clearing the list.
 */
#include "engine/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/font_atlas.h"
#include "engine/render/image_mesh.h"
#include "engine/render/mesh_writer.h"
#include "engine/render/palette.h"
#include "engine/render/text_layout.h"
#include "engine/render/widget_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine::render {
namespace {

// Lays out for `width` x `height` while it lives, when the Screen says otherwise.
class ScreenSizeFor {
 public:
  // The members are initialised before the body runs, so they hold the size from before SetSize,
  // which the destructor puts back.
  ScreenSizeFor(int width, int height) : width_(Screen::width()), height_(Screen::height()) {
    if (width != width_ || height != height_) Screen::SetSize(width, height);
  }
  ~ScreenSizeFor() {
    if (Screen::width() != width_ || Screen::height() != height_) Screen::SetSize(width_, height_);
  }
  // A copy would restore the old size a second time, possibly while the original is still laying
  // out.
  ScreenSizeFor(const ScreenSizeFor&) = delete;
  ScreenSizeFor& operator=(const ScreenSizeFor&) = delete;

 private:
  int width_;
  int height_;
};

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The clip of the RectMask2Ds above `object` up to its root canvas, in window pixels; nullopt when
// unmasked, an empty rect when fully clipped.
std::optional<ClipRect> MaskClip(const GameObject& object, const Canvas& canvas, const CanvasFrame& frame) {
  std::optional<PixelRect> clip;
  // Starts at the object itself, so a mask on the same object also clips its own graphic.
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    const GameObject& holder = at->gameObject();
    auto* mask = holder.GetComponent<RectMask2D>();
    if (mask && mask->enabled()) {
      PixelRect own = frame.ToPixels(ScreenRectOf(holder));
      if (!clip) {
        clip = own;
      } else {
        // Intersects the two rects: spans 0 to 100 and 60 to 160 leave 60 to 100. Rects that don't
        // meet would give a negative size, which is held at 0.
        float x0 = std::max(clip->x, own.x), y0 = std::max(clip->y, own.y);
        float x1 = std::min(clip->x + clip->width, own.x + own.width);
        float y1 = std::min(clip->y + clip->height, own.y + own.height);
        clip = PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      }
    }
    // Tested after the mask, so one on the root canvas itself still counts.
    if (&at->gameObject() == &canvas.gameObject()) break;
  }
  if (!clip) return std::nullopt;
  if (!std::isfinite(clip->x) || !std::isfinite(clip->y) || !std::isfinite(clip->width) ||
      !std::isfinite(clip->height)) {
    return ClipRect{};  // a mask laid out from bad numbers shows nothing
  }
  // Far past any window either way; keeps the conversion to whole pixels defined.
  auto whole = [](float value) { return static_cast<int>(std::clamp(value, -1e7f, 1e7f)); };
  // Rounds outward so partly covered edge pixels stay visible: x 10.4 with width 20.2 becomes 10
  // to 31.
  int x0 = whole(std::floor(clip->x)), y0 = whole(std::floor(clip->y));
  int x1 = whole(std::ceil(clip->x + clip->width)), y1 = whole(std::ceil(clip->y + clip->height));
  return ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Writes one pass's graphics into the list. The writer's clip carries over from call to call, so
// whatever draws must set it first.
class Builder {
 public:
  Builder(DrawList& list, int height) : writer_(list), height_(height) {}

  void Graphic(const DrawnGraphic& drawn) {
    const engine::Graphic& graphic = *drawn.graphic;
    const GameObject& object = graphic.gameObject();
    CanvasFrame frame = FrameFor(*drawn.canvas);
    std::optional<ClipRect> clip = MaskClip(object, *drawn.canvas, frame);
    if (clip && (clip->width == 0 || clip->height == 0)) return;
    writer_.SetClip(clip);

    // Alpha from the groups is kept apart from the tint because the widget parts below have
    // colours of their own and need both.
    float alpha = EffectiveGroupState(object).alpha;
    if (alpha <= 0) return;
    auto* selectable = object.GetComponent<Selectable>();
    // White leaves the graphic's colour unchanged when there is no Selectable.
    Color tint = selectable ? selectable->CurrentTint() : Color::white();
    Color color = Times(graphic.color, tint);
    color.a *= alpha;
    PixelRect rect = frame.ToPixels(ScreenRectOf(object));

    if (auto* image = dynamic_cast<const Image*>(&graphic)) {
      WriteImage(writer_, *image, rect, frame.unitScale(), color);
    } else if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
      WriteRawImage(writer_, *raw, rect, color);
    } else if (auto* text = dynamic_cast<const Text*>(&graphic)) {
      WriteText(writer_, text->text, StyleOf(*text), rect, frame.unitScale(), color);
    }
    // An object may hold several graphics; the widget's parts are written only with the one
    // GetComponent finds, so they appear once and over that graphic.
    if (!selectable || selectable->GetComponent<engine::Graphic>() != &graphic) return;
    if (auto* slider = dynamic_cast<const Slider*>(selectable)) {
      WriteSliderParts(writer_, *slider, rect, frame.unitScale(), tint, alpha);
    } else if (auto* dropdown = dynamic_cast<const Dropdown*>(selectable)) {
      WriteDropdownCaption(writer_, *dropdown, rect, frame.unitScale(), tint, alpha);
    }
  }

  // The open list draws over every canvas.
  void OpenList() {
    Dropdown* dropdown = ExpandedDropdown();
    if (!dropdown) return;
    Canvas* canvas = RootCanvasOf(dropdown->gameObject());
    if (!canvas) return;
    CanvasFrame frame = FrameFor(*canvas);
    // Drops the clip left by the last graphic, which would otherwise cut the list.
    writer_.SetClip(std::nullopt);
    WriteDropdownList(writer_, *dropdown, frame, EffectiveGroupState(dropdown->gameObject()).alpha);
  }

 private:
  // Remembers just the latest canvas, which suffices while graphics of one canvas come in a row.
  // The frame is not refreshed within a pass, so the layout must not change during it.
  CanvasFrame FrameFor(const Canvas& canvas) {
    if (&canvas != last_canvas_) {
      last_canvas_ = &canvas;
      last_frame_ = CanvasFrame{CanvasSpaceOf(&canvas), static_cast<float>(height_)};
    }
    return last_frame_;
  }

  MeshWriter writer_;
  int height_;
  const Canvas* last_canvas_ = nullptr;
  CanvasFrame last_frame_;
};

void BuildOnce(int width, int height, DrawList& out) {
  out.Clear();
  out.width = width;
  out.height = height;
  Camera* camera = FirstActiveCamera();
  out.clearColor = camera ? camera->backgroundColor : palette::kBackground;
  Builder builder(out, height);
  for (const DrawnGraphic& drawn : GraphicsInDrawOrder()) builder.Graphic(drawn);
  builder.OpenList();
}

}  // namespace

void BuildUiDrawList(int width, int height, DrawList& out) {
  // A window of 0 x 0 is laid out as 1 x 1, so later code gets a positive size.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Must outlive both passes, so that they are laid out at the same size.
  ScreenSizeFor screen(width, height);
  // Read before the first pass, so growth caused by any glyph in it shows up as a difference
  // afterwards.
  uint64_t growth = FontAtlas::Shared().growth();
  BuildOnce(width, height, out);
  // A grown atlas moved the texture coordinates of the glyphs written before it grew; every glyph
  // is in it now, so a second pass is final.
  if (FontAtlas::Shared().growth() != growth) BuildOnce(width, height, out);
}

}  // namespace engine::render
