/*
 * Draws the stretchable interface shapes and a landscape backdrop. SpriteOf keeps a static slot
 * per sprite and calls Make only while that slot is empty; Make chooses the builder and its sizes.
 * Lit shapes take two passes over one distance field: RasterizeMask writes white and alpha, then
 * Shade replaces the white with grey levels. The frame and the pill stop after the first pass, and
 * MakeBackdrop writes its opaque pixels directly.
 */
#include "content/procedural/ui_sprites.h"

#include <algorithm>
#include <cmath>

#include "content/procedural/shape_raster.h"
#include "engine/render/palette.h"

namespace hunt::content {
namespace {

// Multiplies each pixel's white by `light(t, edge)`: t runs 0 at the top to 1 at the bottom, edge
// is the distance inside the shape's rim in pixels.
template <class LightOf>
void Shade(engine::Texture2D& texture, const DistanceField& shape, LightOf light) {
  float cx = texture.width / 2.0f, cy = texture.height / 2.0f;
  for (int row = 0; row < texture.height; ++row) {
    for (int column = 0; column < texture.width; ++column) {
      uint8_t* px = &texture.rgba[(static_cast<size_t>(row) * texture.width + column) * 4];
      // This must match RasterizeMask's mapping from pixel to point, or the lighting would shift
      // against the mask.
      float inside = -shape(column + 0.5f - cx, cy - row - 0.5f);
      float value =
          std::clamp(light(static_cast<float>(row) / static_cast<float>(texture.height - 1), inside), 0.0f, 1.0f);
      // Alpha is left alone, so the smooth edge from RasterizeMask survives.
      px[0] = px[1] = px[2] = static_cast<uint8_t>(std::lround(value * 255));
    }
  }
}

std::shared_ptr<engine::Texture2D> MakeRounded(const char* name, int size, float radius, float (*light)(float, float)) {
  // The one-pixel inset leaves room for the edge to fade inside the texture: size 96 gives a half
  // size of 47.
  float half = size / 2.0f - 1;
  DistanceField shape = [half, radius](float x, float y) { return RoundedBoxDistance(x, y, half, half, radius); };
  auto texture = RasterizeMask(name, size, size, shape);
  if (light) Shade(*texture, shape, light);
  // Covers the one-pixel inset, the corner radius and one pixel more, so no part of a curve falls
  // in the middle section. The pill's 25 on each side leaves 2 of its 52 pixels between.
  float border = radius + 2;
  texture->border = {border, border, border, border};
  return texture;
}

float PanelLight(float, float inside) { return inside < 3 ? 1.0f : 0.82f; }
float ButtonLight(float t, float inside) { return (inside < 3 && t < 0.5f ? 1.0f : 0.94f) - 0.14f * t; }

std::shared_ptr<engine::Texture2D> MakeFrame() {
  constexpr int kSize = 64;
  constexpr float kRadius = 20, kLine = 6;
  DistanceField ring = [](float x, float y) {
    // The box is the line's centre, 28 pixels out, so the line covers 25 to 31. Its radius is
    // reduced by half the line so that the outer corner comes out at kRadius.
    return std::abs(RoundedBoxDistance(x, y, kSize / 2.0f - 1 - kLine / 2, kSize / 2.0f - 1 - kLine / 2,
                                       kRadius - kLine / 2)) -
           kLine / 2;
  };
  auto texture = RasterizeMask("Ui/Frame", kSize, kSize, ring);
  texture->border = {kRadius + 2, kRadius + 2, kRadius + 2, kRadius + 2};
  return texture;
}

std::shared_ptr<engine::Texture2D> MakeDisc() {
  constexpr int kSize = 64;
  auto texture = RasterizeMask("Ui/Disc", kSize, kSize, [](float x, float y) { return CircleDistance(x, y, 30); });
  // Shade needs the same circle as the mask above for its darker rim to be 4 pixels wide all
  // round.
  Shade(
      *texture, [](float x, float y) { return CircleDistance(x, y, 30); },
      [](float, float inside) { return inside < 4 ? 0.8f : 1.0f; });
  return texture;
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  // Callers rely on this clamp: the sky's weight in MakeBackdrop passes 1 from row 211 down.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Pines along two ridges under a dusk sky; small so it is cheap to make and soft when stretched.
std::shared_ptr<engine::Texture2D> MakeBackdrop() {
  constexpr int kWidth = 480, kHeight = 270;
  constexpr engine::Color kSkyTop{0.043f, 0.063f, 0.071f, 1};
  constexpr engine::Color kHorizon{0.251f, 0.184f, 0.129f, 1};
  constexpr engine::Color kFarRidge{0.075f, 0.106f, 0.090f, 1};
  constexpr engine::Color kNearRidge = engine::palette::kBackground;
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = "Ui/Backdrop";
  texture->width = kWidth;
  texture->height = kHeight;
  texture->rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
  // The height of a ridge of pines at column x: a rolling line with a tree every `spacing` pixels.
  auto ridge = [](float x, float base, float roll, float spacing, float tree, float seed) {
    float line = base + roll * std::sin(x * 0.011f + seed) + roll * 0.5f * std::sin(x * 0.031f + seed * 2);
    // x and seed are not negative here, so fmod gives no negative offset.
    float offset = std::fmod(x + seed * 37, spacing) / spacing;  // 0..1 across one tree
    // The floor is the tree's number, so the scale holds across one tree and differs between
    // neighbours. It lies in 0.4..1, which makes a tree of 46 between 18.4 and 46 pixels high.
    float scale = 0.7f + 0.3f * std::sin(std::floor((x + seed * 37) / spacing) * 12.9898f + seed);
    // A triangle with its tip at offset 0.5. It reaches zero about 0.45 from the middle, so a
    // little bare ridge shows between trees.
    return line + tree * scale * std::max(0.0f, 1 - std::abs(offset - 0.5f) * 2.2f);
  };
  constexpr engine::Color kMoon{0.93f, 0.89f, 0.78f, 1};
  constexpr engine::Vector2 kMoonAt{84, 172};  // pixels from the bottom-left, clear of the corner buttons
  for (int row = 0; row < kHeight; ++row) {
    // Row 0 is the top. The power holds the dark colour longer: at row 105, about half way, the
    // mix is only about 0.22.
    engine::Color sky = Mix(kSkyTop, kHorizon, std::pow(static_cast<float>(row) / (kHeight * 0.78f), 2.2f));
    for (int column = 0; column < kWidth; ++column) {
      engine::Color colour{0, 0, 0, 1};
      // Four samples a pixel keep the tree line smooth when the backdrop is stretched.
      for (float sample : {0.125f, 0.375f, 0.625f, 0.875f}) {
        float x = static_cast<float>(column) + sample;
        // Flips rows so that up grows from the bottom edge. The same fraction shifts x and up, so
        // the four samples lie on a diagonal of the pixel.
        float up = static_cast<float>(kHeight - row) - 1 + sample;
        float moon = Coverage(CircleDistance(x - kMoonAt.x, up - kMoonAt.y, 13));
        float glow = 0.25f * std::max(0.0f, 1 - std::hypot(x - kMoonAt.x, up - kMoonAt.y) / 60);
        // The glow adds at most a quarter of the moon's colour and fades out 60 pixels from its
        // centre; the disc then goes over it.
        engine::Color at = Mix(Mix(sky, kMoon, glow), kMoon, moon);
        // The order is back to front: the far ridge hides the sky and moon, and the near ridge
        // then hides the far one.
        if (up < ridge(x, 92, 10, 26, 46, 1.7f)) at = kFarRidge;
        if (up < ridge(x, 48, 8, 38, 70, 4.1f)) at = kNearRidge;
        // Four quarters add up to the mean of the samples.
        colour = {colour.r + at.r / 4, colour.g + at.g / 4, colour.b + at.b / 4, 1};
      }
      uint8_t* px = &texture->rgba[(static_cast<size_t>(row) * kWidth + column) * 4];
      px[0] = static_cast<uint8_t>(std::lround(colour.r * 255));
      px[1] = static_cast<uint8_t>(std::lround(colour.g * 255));
      px[2] = static_cast<uint8_t>(std::lround(colour.b * 255));
      px[3] = 255;
    }
  }
  return texture;
}

std::shared_ptr<engine::Texture2D> Make(UiSprite sprite) {
  switch (sprite) {
    case UiSprite::Panel:
      return MakeRounded("Ui/Panel", 96, 28, PanelLight);
    case UiSprite::Button:
      return MakeRounded("Ui/Button", 64, 20, ButtonLight);
    case UiSprite::Pill:
      return MakeRounded("Ui/Pill", 52, 23, nullptr);
    case UiSprite::Disc:
      return MakeDisc();
    case UiSprite::Frame:
      return MakeFrame();
    case UiSprite::Backdrop:
      return MakeBackdrop();
  }
  // A value that matches no case gets the panel's look.
  return MakeRounded("Ui/Panel", 96, 28, PanelLight);
}

}  // namespace

const std::shared_ptr<engine::Texture2D>& SpriteOf(UiSprite sprite) {
  // Generated once: the shapes never change, so they outlive a world reset like the font atlas.
  static std::shared_ptr<engine::Texture2D> made[kUiSpriteCount];
  auto& slot = made[static_cast<int>(sprite)];
  if (!slot) slot = Make(sprite);
  return slot;
}

}  // namespace hunt::content
