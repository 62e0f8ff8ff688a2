/*
 * Draws the rifle sights from distance functions and puts them on the HUD. Two shape functions are
 * rasterised into mask textures, which the HUD images use and every rifle found also receives. All
 * rifles share one scope object, built once and left inactive, so whichever rifle switches it acts
 * on the same overlay.
 */
#include "content/scenes/game_play/scope_overlay.h"

#include <cmath>
#include <memory>

#include "content/procedural/shape_raster.h"
#include "content/ui_factory.h"
#include "engine/ui/image.h"
#include "hunting/gun/gun.h"

namespace hunt::content {
namespace {

constexpr int kCrosshairPixels = 64;
constexpr int kLensPixels = 512;
constexpr float kLensCanvas = 1080;  // the lens fills the screen's height

// Four strokes around an open centre, so the bird under it stays visible.
float CrosshairShape(float x, float y) {
  // In pixels from the centre: each stroke runs from 6 to 26 and is 3.2 thick. The 64-pixel
  // texture reaches 32 from its centre, so the strokes end clear of its border.
  constexpr float kGap = 6, kEnd = 26, kHalf = 1.6f;
  float across = std::min(SegmentDistance(x, y, {kGap, 0}, {kEnd, 0}, kHalf),
                          SegmentDistance(x, y, {-kGap, 0}, {-kEnd, 0}, kHalf));
  float upright = std::min(SegmentDistance(x, y, {0, kGap}, {0, kEnd}, kHalf),
                           SegmentDistance(x, y, {0, -kGap}, {0, -kEnd}, kHalf));
  return Union(across, upright);
}

// Dark outside the lens, with thin reticle lines across it.
float LensShape(float x, float y) {
  // 512 / 2 - 4 = 252, which leaves a dark rim of 4 pixels even where the circle comes closest to
  // the texture's edge.
  constexpr float kRadius = kLensPixels / 2.0f - 4;
  // The minus sign turns the disc inside out, so the mask covers what lies beyond the circle: the
  // centre goes from -252 to 252 and stays clear, while a point 300 from the centre goes from 48
  // to -48 and is covered.
  float outside = -CircleDistance(x, y, kRadius);
  float lines = Union(SegmentDistance(x, y, {-kRadius, 0}, {kRadius, 0}, 0.8f),
                      SegmentDistance(x, y, {0, -kRadius}, {0, kRadius}, 0.8f));
  return Union(outside, lines);
}

const std::shared_ptr<engine::Texture2D>& CrosshairTexture() {
  // Rasterised on the first call only; later calls return the same texture, so rebuilding the
  // scene does not draw it again.
  static const auto texture = RasterizeMask("Crosshair", kCrosshairPixels, kCrosshairPixels, CrosshairShape);
  return texture;
}

const std::shared_ptr<engine::Texture2D>& LensTexture() {
  static const auto texture = RasterizeMask("ScopeLens", kLensPixels, kLensPixels, LensShape);
  return texture;
}

engine::Image* Shade(const char* name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 size) {
  auto* image = AddImage(MakeRect(name, &parent, anchor, size), engine::Color::black());
  // These images lie over the HUD and must not take the taps meant for it.
  image->raycastTarget = false;
  return image;
}

}  // namespace

void BuildScopeOverlay(const GamePlayHud& hud, const std::vector<PlayerAttributesGameplay>& hunters) {
  engine::GameObject* root = hud.hud.Get();
  // Without a HUD nothing is built, and the rifles' sight fields stay as they were.
  if (!root) return;
  auto& at = root->transform();
  auto* crosshair = AddImage(MakeRect("Crosshair", &at, {0.5f, 0.5f}, {64, 64}), engine::Color::white());
  crosshair->sprite = CrosshairTexture();
  crosshair->raycastTarget = false;

  auto* scope = MakeStretched("ScopeImage", &at);
  auto* lens = Shade("Lens", scope->transform(), {0.5f, 0.5f}, {kLensCanvas, kLensCanvas});
  lens->sprite = LensTexture();
  lens->preserveAspect = true;
  // The screen beside the lens, however wide it is.
  constexpr float kSide = 1920 - kLensCanvas;
  Shade("LeftShade", scope->transform(), {0, 0.5f}, {kSide, kLensCanvas * 1.2f});
  Shade("RightShade", scope->transform(), {1, 0.5f}, {kSide, kLensCanvas * 1.2f});
  scope->SetActive(false);

  // A hunter without a rig, or whose rig holds no Gun, is skipped and the rest still get their
  // sights.
  for (const auto& hunter : hunters) {
    engine::GameObject* rig = hunter.PlayerObject.Get();
    Gun* rifle = rig ? rig->GetComponentInChildren<Gun>(true) : nullptr;
    if (!rifle) continue;
    rifle->ScopeImage = scope;
    rifle->CrosshairImg = CrosshairTexture();
    rifle->CrosshairZoom = LensTexture();
  }
}

}  // namespace hunt::content
