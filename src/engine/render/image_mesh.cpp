/*
 * Turns UI images into triangles for a MeshWriter. An entry point first builds a Paint, which says
 * what texture to draw from and which coordinates lie at the ends of the unit square, then picks a
 * shape: a plain quad, a nine-part sliced rect, a part cut off along one axis, or a radial fan.
 * Apart from the sliced parts, shapes are worked out in unit-square terms (s right, t up), and
 * Paint::At turns each point into window pixels and texture coordinates together, so a cut shape
 * shows a cut picture rather than a squeezed one.
 */
#include "engine/render/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// Shrinks one side of the rect to the sprite's proportions and centres the result. A square sprite
// in a 200 by 100 rect has aspect 1 against the rect's 2, so the width becomes 100 and x moves
// right by 50. Empty sizes return the rect unchanged, which also keeps the divisions from zero.
PixelRect FitAspect(const PixelRect& rect, const Texture2D& sprite) {
  if (sprite.width <= 0 || sprite.height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
  PixelRect fitted = rect;
  if (rect.width / rect.height > aspect) {
    fitted.width = rect.height * aspect;
    fitted.x += (rect.width - fitted.width) / 2;
  } else {
    fitted.height = rect.width / aspect;
    fitted.y += (rect.height - fitted.height) / 2;
  }
  return fitted;
}

// A part of the unit square [s0, s1] x [t0, t1].
void WriteUnitPart(MeshWriter& writer, const Paint& paint, const PixelRect& rect, float s0, float t0, float s1,
                   float t1, Color color) {
  // Top-left, top-right, bottom-right, bottom-left, the order Quad expects; t1 comes first because
  // t grows upward.
  MeshPoint corners[4] = {paint.At(rect, s0, t1), paint.At(rect, s1, t1), paint.At(rect, s1, t0),
                          paint.At(rect, s0, t0)};
  writer.Quad(paint.texture, corners, color);
}

// Where a ray from `centre` at `angle` leaves the unit square.
Vector2 RayExit(Vector2 centre, float angle) {
  // The ray leaves at the nearest of the sides it heads for. A direction component within 1e-6 of
  // zero counts as parallel to its sides: from centre (0, 0) at a quarter turn, the cosine can
  // come out a hair below zero, and the left side would then stop the ray at distance 0 instead of
  // letting it run up to (0, 1).
  float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - centre.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - centre.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
  if (t > 1e8f) t = 0;
  return {std::clamp(centre.x + dx * t, 0.0f, 1.0f), std::clamp(centre.y + dy * t, 0.0f, 1.0f)};
}

// The radial fill's pivot, start angle and sweep (radians, y up, negative clockwise).
struct Radial {
  Vector2 centre;
  float start = 0;
  float sweep = 0;
};

Radial RadialOf(Image::FillMethod method, int origin, bool clockwise, float amount) {
  // Wraps any origin into 0..3, negatives included (-1 becomes 3), so the table lookups below stay
  // in range.
  origin = ((origin % 4) + 4) % 4;
  float direction = clockwise ? -1.0f : 1.0f;
  Radial radial;
  if (method == Image::FillMethod::Radial90) {
    constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    radial.centre = kCorners[origin];
    // Corners run clockwise from the bottom left, so each start lies a quarter turn clockwise of
    // the one before. From the bottom left a clockwise fill starts pointing up and ends pointing
    // right; the other direction starts at that end and goes back.
    float clockwise_start = kPi / 2 - static_cast<float>(origin) * kPi / 2;
    radial.start = clockwise ? clockwise_start : clockwise_start - kPi / 2;
    radial.sweep = direction * amount * kPi / 2;
  } else if (method == Image::FillMethod::Radial180) {
    constexpr Vector2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    constexpr float kInward[] = {-kPi / 2, kPi, kPi / 2, 0};  // from the edge's midpoint, outward
    radial.centre = kEdges[origin];
    // The half turn starts along the edge and passes through the square. For the bottom edge,
    // clockwise, it runs from -pi (left) through up to the right.
    radial.start = clockwise ? kInward[origin] - kPi / 2 : kInward[origin] + kPi / 2;
    radial.sweep = direction * amount * kPi;
  } else {
    constexpr float kStarts[] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    radial.centre = {0.5f, 0.5f};
    radial.start = kStarts[origin];
    radial.sweep = direction * amount * 2 * kPi;
  }
  return radial;
}

// Builds a fan from the pivot to the points where the sweep's rays leave the square. The square's
// corners inside the sweep must be fan points too, or the shape would cut straight across them.
// With the pivot at (0, 0), a clockwise start at up and amount 0.75, the reach is 67.5 degrees:
// corner (1, 1) lies at 45 and is added, (1, 0) at 90 is not, and the fan has two triangles.
void WriteRadial(MeshWriter& writer, const Paint& paint, const PixelRect& rect, const Radial& radial, Color color) {
  float sign = radial.sweep < 0 ? -1.0f : 1.0f;
  float reach = std::abs(radial.sweep);
  std::vector<float> turns{0};  // angles past the start, in the sweep's direction
  for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    Vector2 d{corner.x - radial.centre.x, corner.y - radial.centre.y};
    // A corner that is the pivot itself has no direction.
    if (std::abs(d.x) < 1e-6f && std::abs(d.y) < 1e-6f) continue;
    float turn = std::fmod((std::atan2(d.y, d.x) - radial.start) * sign, 2 * kPi);
    if (turn < 0) turn += 2 * kPi;
    // Corners on the first or last ray are left out, since the 0 and `reach` entries already give
    // those points.
    if (turn > 1e-5f && turn < reach - 1e-5f) turns.push_back(turn);
  }
  turns.push_back(reach);
  // The fan joins neighbouring points, so the angles must be in sweep order; the corners were
  // visited in a fixed order instead.
  std::sort(turns.begin(), turns.end());
  std::vector<MeshPoint> fan;
  fan.reserve(turns.size() + 1);
  fan.push_back(paint.At(rect, radial.centre.x, radial.centre.y));
  for (float turn : turns) {
    Vector2 exit = RayExit(radial.centre, radial.start + sign * turn);
    fan.push_back(paint.At(rect, exit.x, exit.y));
  }
  writer.Fan(paint.texture, fan.data(), fan.size(), color);
}

// Guards WriteSlicedPart, which reads the source texture without a null check and divides by its
// width and height.
bool HasBorder(const Paint& paint) {
  const Texture2D* texture = paint.source;
  return !paint.solid && texture && texture->border.any() && texture->width > 0 && texture->height > 0;
}

// A bar filled along its length keeps its sprite's rounded ends: the sliced shape cut at the fill.
void WriteFilledSliced(MeshWriter& writer, const Image& image, const Paint& paint, const PixelRect& rect,
                       float border_scale, Color color) {
  float amount = image.fillAmount();
  bool far_origin = image.fillOrigin % 2 == 1;
  // `keep` is the filled window over the full rect. At amount 0.25 a 200 pixel wide bar keeps 50
  // pixels, from x + 150 when it fills from the far end. The slices are still laid out for the
  // full rect, so the border does not shrink as the bar empties.
  PixelRect keep = rect;
  if (image.fillMethod == Image::FillMethod::Horizontal) {
    keep.width = rect.width * amount;
    if (far_origin) keep.x = rect.x + rect.width - keep.width;
  } else {
    keep.height = rect.height * amount;
    if (!far_origin) keep.y = rect.y + rect.height - keep.height;  // from the bottom, y down
  }
  WriteSlicedPart(writer, paint, rect, border_scale, color, keep);
}

// Chooses the shape for a fill. Horizontal and vertical fills cut the unit square, or the sliced
// shape when the sprite has a border; the other methods sweep around a pivot. An odd origin means
// right or top, an even one left or bottom.
void WriteFilled(MeshWriter& writer, const Image& image, const Paint& paint, const PixelRect& rect, float border_scale,
                 Color color) {
  float amount = image.fillAmount();
  if (amount <= 0) return;
  bool far_origin = image.fillOrigin % 2 == 1;
  bool along = image.fillMethod == Image::FillMethod::Horizontal || image.fillMethod == Image::FillMethod::Vertical;
  if (along && HasBorder(paint)) return WriteFilledSliced(writer, image, paint, rect, border_scale, color);
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
      if (far_origin) return WriteUnitPart(writer, paint, rect, 1 - amount, 0, 1, 1, color);
      return WriteUnitPart(writer, paint, rect, 0, 0, amount, 1, color);
    case Image::FillMethod::Vertical:
      if (far_origin) return WriteUnitPart(writer, paint, rect, 0, 1 - amount, 1, 1, color);
      return WriteUnitPart(writer, paint, rect, 0, 0, 1, amount, color);
    default:
      // A complete turn is just the rect, so one quad replaces the fan.
      if (amount >= 1) return WriteRect(writer, paint, rect, color);
      return WriteRadial(writer, paint, rect, RadialOf(image.fillMethod, image.fillOrigin, image.fillClockwise, amount),
                         color);
  }
}

}  // namespace

// Flips t, since window y grows downward: in a rect at (10, 20) sized 100 by 50, s = 0.25 and t =
// 0 give the point (35, 70). Solid paint keeps the one white coordinate at every point.
MeshPoint Paint::At(const PixelRect& rect, float s, float t) const {
  MeshPoint point{rect.x + s * rect.width, rect.y + (1 - t) * rect.height, u0, vBottom};
  if (!solid) {
    point.u = u0 + s * (u1 - u0);
    point.v = vBottom + t * (vTop - vBottom);
  }
  return point;
}

Paint SolidPaint() {
  FontAtlas& atlas = FontAtlas::Shared();
  Paint paint;
  // Drawing from the atlas lets solid shapes share a batch with packed sprites, because MeshWriter
  // starts a new batch when the texture changes.
  paint.texture = atlas.texture();
  paint.solid = true;
  paint.u0 = paint.u1 = atlas.whiteU();
  paint.vBottom = paint.vTop = atlas.whiteV();
  return paint;
}

Paint TexturePaint(const std::shared_ptr<const Texture2D>& texture) {
  if (!texture) return SolidPaint();
  Paint paint;
  // `source` does not own the sprite. Once a packed sprite's `texture` is switched to the atlas
  // below, the paint no longer keeps the sprite alive, so the caller must hold it while the paint
  // is in use.
  paint.source = texture.get();
  paint.texture = texture;
  FontAtlas& atlas = FontAtlas::Shared();
  if (auto packed = atlas.Packed(*texture)) {
    paint.texture = atlas.texture();
    paint.u0 = packed->u0;
    paint.u1 = packed->u1;
    paint.vTop = packed->vTop;
    paint.vBottom = packed->vBottom;
  }
  return paint;
}

void WriteRect(MeshWriter& writer, const Paint& paint, const PixelRect& rect, Color color) {
  WriteUnitPart(writer, paint, rect, 0, 0, 1, 1, color);
}

void WriteSliced(MeshWriter& writer, const Paint& paint, const PixelRect& rect, float border_scale, Color color) {
  if (!HasBorder(paint)) return WriteRect(writer, paint, rect, color);
  WriteSlicedPart(writer, paint, rect, border_scale, color, rect);
}

// Lays out a three by three grid over `rect` and writes each cell's overlap with `keep`. Corner
// cells keep the border's scaled size while the middle row and column stretch.
void WriteSlicedPart(MeshWriter& writer, const Paint& paint, const PixelRect& rect, float border_scale, Color color,
                     const PixelRect& keep) {
  const Texture2D* texture = paint.source;
  const SpriteBorder& border = texture->border;
  // A scale that is NaN, infinite or not positive falls back to one window pixel per texture
  // pixel.
  float scale = std::isfinite(border_scale) && border_scale > 0 ? border_scale : 1;
  // Edges in window pixels, shrunk together when the rect is smaller than both edges.
  float left = border.left * scale, right = border.right * scale;
  float bottom = border.bottom * scale, top = border.top * scale;
  if (left + right > rect.width && left + right > 0) {
    // Borders of 30 and 30 in a 40 pixel wide rect are scaled by 40/60 to 20 each, which leaves
    // the middle column no width.
    float fit = rect.width / (left + right);
    left *= fit;
    right *= fit;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    float fit = rect.height / (bottom + top);
    bottom *= fit;
    top *= fit;
  }
  float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  float ys[4] = {rect.y + rect.height, rect.y + rect.height - bottom, rect.y + top, rect.y};  // bottom up
  // Fractions of the sprite (v from the top) mapped to where the paint reads it.
  auto u = [&](float f) { return paint.u0 + f * (paint.u1 - paint.u0); };
  auto v = [&](float f) { return paint.vTop + f * (paint.vBottom - paint.vTop); };
  // Uses the unscaled border: these are fractions of the sprite, whatever size the border takes on
  // screen.
  float us[4] = {u(0), u(border.left / w), u(1 - border.right / w), u(1)};
  float vs[4] = {v(1), v(1 - border.bottom / h), v(border.top / h), v(0)};
  // Where a part is cut by `keep`, its texture coordinates are cut in proportion.
  auto cut = [](float a, float b, float ta, float tb, float at) { return ta + (at - a) / (b - a) * (tb - ta); };
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      float x0 = xs[column], x1 = xs[column + 1], top = ys[row + 1], bottom = ys[row];
      // Empty cells are skipped, which also keeps `cut` from dividing by zero.
      if (x1 - x0 <= 0 || bottom - top <= 0) continue;
      float kx0 = std::max(x0, keep.x), kx1 = std::min(x1, keep.x + keep.width);
      float ky0 = std::max(top, keep.y), ky1 = std::min(bottom, keep.y + keep.height);
      if (kx1 <= kx0 || ky1 <= ky0) continue;
      float u0 = cut(x0, x1, us[column], us[column + 1], kx0), u1 = cut(x0, x1, us[column], us[column + 1], kx1);
      float v0 = cut(top, bottom, vs[row + 1], vs[row], ky0), v1 = cut(top, bottom, vs[row + 1], vs[row], ky1);
      MeshPoint corners[4] = {{kx0, ky0, u0, v0}, {kx1, ky0, u1, v0}, {kx1, ky1, u1, v1}, {kx0, ky1, u0, v1}};
      writer.Quad(paint.texture, corners, color);
    }
  }
}

// Aspect fitting leaves out sliced images, which are meant to stretch to their rect. The border's
// scale is the pixels per unit over the image's multiplier: 2 over 4 draws each border texel half
// a window pixel wide. A multiplier that is not positive counts as 1.
void WriteImage(MeshWriter& writer, const Image& image, PixelRect rect, float pixels_per_unit, Color color) {
  Paint paint = TexturePaint(image.sprite);
  if (image.preserveAspect && image.sprite && image.type != Image::Type::Sliced) rect = FitAspect(rect, *image.sprite);
  switch (image.type) {
    case Image::Type::Simple:
      return WriteRect(writer, paint, rect, color);
    case Image::Type::Sliced: {
      float multiplier = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
      return WriteSliced(writer, paint, rect, pixels_per_unit / multiplier, color);
    }
    case Image::Type::Filled: {
      float multiplier = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
      return WriteFilled(writer, image, paint, rect, pixels_per_unit / multiplier, color);
    }
  }
}

void WriteRawImage(MeshWriter& writer, const RawImage& image, const PixelRect& rect, Color color) {
  Paint paint = TexturePaint(image.texture);
  // Solid paint is left alone, as its coordinates must stay on the white texel.
  if (!paint.solid) {
    // uvRect is in the texture's own coordinates with v up; map it into where the paint reads.
    const Rect& uv = image.uvRect;
    float du = paint.u1 - paint.u0, dv = paint.vBottom - paint.vTop;
    // Saved first, because the lines below overwrite the fields they are computed from. With an
    // unpacked texture, a uvRect of y 0.5 and height 0.5 gives vTop 0 and vBottom 0.5, the upper
    // half.
    float u0 = paint.u0, v_top = paint.vTop;
    paint.u0 = u0 + uv.x * du;
    paint.u1 = u0 + (uv.x + uv.width) * du;
    paint.vTop = v_top + (1 - (uv.y + uv.height)) * dv;
    paint.vBottom = v_top + (1 - uv.y) * dv;
  }
  WriteRect(writer, paint, rect, color);
}

}  // namespace engine::render
