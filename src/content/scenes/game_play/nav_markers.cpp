/*
 * Keeps one pooled image on the canvas for each indicator that is on. OnEnable hooks Place into
 * the UI pass; Place scales the indicator's screen position to canvas units, chooses the diamond
 * or an edge arrow, and records the pairing in shown_. MarkerOf and ArrowAngleOf answer from that
 * record, so they describe the last pass and not the present moment. OnDisable removes the hook
 * and empties the record but keeps the pool for the next time.
 */
#include "content/scenes/game_play/nav_markers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <fmt/format.h>

#include "content/procedural/shape_raster.h"
#include "content/ui_factory.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "packages/nav_indicator/nav_indicator.h"

namespace hunt::content {
namespace {

constexpr int kSpritePixels = 64;
// Edge arrows come in this many directions; the nearest one is shown.
constexpr int kArrowDirections = 24;
// Under the gameplay canvas (order 0) and everything above it.
constexpr int kNavMarkerSortingOrder = -10;
constexpr engine::Color kMarkerColor{1.0f, 0.55f, 0.12f, 0.95f};

// A diamond outline around a dot: the spot to look at.
float MarkerShape(float x, float y) {
  constexpr float kReach = 26, kRim = 3.5f;
  // |x| + |y| - 26 grows by √2 per unit moved straight away from a side, so 0.7071 (1/√2) makes it
  // a true distance. At (30, 0) it gives 2.83, and less the rim's 3.5 that is -0.67: inside the
  // outline.
  float diamond = (std::abs(x) + std::abs(y) - kReach) * 0.7071f;
  float outline = std::abs(diamond) - kRim;
  return Union(outline, CircleDistance(x, y, 6));
}

const std::shared_ptr<engine::Texture2D>& MarkerTexture() {
  static const auto texture = RasterizeMask("NavMarker", kSpritePixels, kSpritePixels, MarkerShape);
  return texture;
}

// An arrowhead pointing `angle` radians counter-clockwise from right.
std::shared_ptr<engine::Texture2D> ArrowTexture(int direction) {
  // Direction 6 of 24 is a quarter turn, so that arrow points straight up.
  float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(direction) / kArrowDirections;
  auto corner = [angle](float turn, float radius) {
    return engine::Vector2{std::cos(angle + turn) * radius, std::sin(angle + turn) * radius};
  };
  // Tip, barb, notch, barb, in order around the outline; the notch lies 8 behind the centre.
  // Swapping two neighbours would make the edges cross.
  const std::array<engine::Vector2, 4> corners{corner(0, 28), corner(2.4f, 22), corner(std::numbers::pi_v<float>, 8),
                                               corner(-2.4f, 22)};
  return RasterizeMask(
      fmt::format("NavArrow{}", direction), kSpritePixels, kSpritePixels,
      [&corners](float x, float y) { return PolygonDistance(x, y, corners.data(), static_cast<int>(corners.size())); });
}

int DirectionOf(float degrees) {
  float step = 360.0f / kArrowDirections;
  // Steps are 15 degrees: 97 rounds to direction 6, and 353 rounds to 24, which the remainder
  // wraps to 0. A negative angle leaves a negative remainder, so -30 gives -2 and then 22.
  int direction = static_cast<int>(std::lround(degrees / step)) % kArrowDirections;
  return direction < 0 ? direction + kArrowDirections : direction;
}

const std::shared_ptr<engine::Texture2D>& ArrowSprite(float degrees) {
  // Each arrow is drawn on first use and kept for the life of the program, shared by any
  // NavMarkers, so at most 24 are ever rasterized.
  static std::array<std::shared_ptr<engine::Texture2D>, kArrowDirections> arrows;
  auto& arrow = arrows[static_cast<size_t>(DirectionOf(degrees))];
  if (!arrow) arrow = ArrowTexture(DirectionOf(degrees));
  return arrow;
}

}  // namespace

void NavMarkers::OnEnable() {
  // hook_ is 0 while no hook is registered; the test keeps a second enable from adding another.
  if (hook_ != 0) return;
  // The hook holds a Ref, not a bare `this`, so that it can tell when the component is gone and do
  // nothing.
  engine::Ref<NavMarkers> self(this);
  hook_ = engine::World::Get().AddHook(engine::World::Phase::UIPass, [self] {
    if (self) engine::World::Guarded(self.Get(), "NavMarkers", [&] { self->Place(); });
  });
}

void NavMarkers::OnDisable() {
  if (hook_ != 0) engine::World::Get().RemoveHook(hook_);
  hook_ = 0;
  // The markers go with their canvas; the next pass after it returns places them again.
  shown_.clear();
}

engine::GameObject* NavMarkers::Marker(size_t index) {
  while (pool_.size() <= index) {
    auto* marker = MakeRect(fmt::format("Marker{}", pool_.size()), &transform(), {0, 0}, {kMarkerSize, kMarkerSize});
    auto* image = AddImage(marker, kMarkerColor);
    image->raycastTarget = false;
    pool_.emplace_back(marker);
  }
  return pool_[index].Get();
}

void NavMarkers::Place() {
  const auto* canvas = GetComponent<engine::Canvas>();
  engine::Rect area = canvas ? canvas->rootRect() : engine::Rect{0, 0, 1920, 1080};
  // On a canvas 1920 wide over a screen 960 pixels wide the factor is 2, so screen x 300 becomes
  // 600.
  float to_canvas_x = area.width / static_cast<float>(engine::Screen::width());
  float to_canvas_y = area.height / static_cast<float>(engine::Screen::height());
  shown_.clear();
  for (auto* indicator : nav_indicator::NavIndicator::Enabled()) {
    if (!indicator->indicatorOn()) continue;
    // Takes the next free slot, so markers in use fill the front of the pool and the loop at the
    // end can switch off the rest. An indicator may therefore get a different marker from one pass
    // to the next.
    engine::GameObject* marker = Marker(shown_.size());
    if (!marker) continue;
    engine::Vector2 screen = indicator->screenPosition();
    engine::Vector2 at{screen.x * to_canvas_x, screen.y * to_canvas_y};
    Shown entry{indicator, marker};
    auto* image = marker->GetComponent<engine::Image>();
    if (indicator->onScreen()) {
      image->sprite = MarkerTexture();
    } else {
      engine::Vector2 centre{area.width / 2, area.height / 2};
      // Taken before the clamp below, which would bend the direction. On a 1920 by 1080 canvas a
      // target at (3000, 540) gives 0 degrees, and its arrow then sits at x = 1920 - 42 = 1878.
      float degrees = std::atan2(at.y - centre.y, at.x - centre.x) * 180 / std::numbers::pi_v<float>;
      entry.arrow = true;
      // atan2 gives -180 to 180; negative angles are shifted by a full turn, so -90 is stored as
      // 270.
      entry.angle = degrees < 0 ? degrees + 360 : degrees;
      image->sprite = ArrowSprite(entry.angle);
      at = {std::clamp(at.x, kEdgeInset, area.width - kEdgeInset),
            std::clamp(at.y, kEdgeInset, area.height - kEdgeInset)};
    }
    marker->GetComponent<engine::RectTransform>()->anchoredPosition = at;
    marker->SetActive(true);
    shown_.push_back(entry);
  }
  for (size_t i = shown_.size(); i < pool_.size(); ++i) {
    if (pool_[i]) pool_[i]->SetActive(false);
  }
}

engine::GameObject* NavMarkers::MarkerOf(const nav_indicator::NavIndicator& indicator) const {
  for (const auto& entry : shown_) {
    if (entry.indicator.Get() == &indicator) return entry.marker.Get();
  }
  return nullptr;
}

// An indicator shown on screen has an entry too, but its angle is just the default 0, so the arrow
// flag decides.
std::optional<float> NavMarkers::ArrowAngleOf(const nav_indicator::NavIndicator& indicator) const {
  for (const auto& entry : shown_) {
    if (entry.indicator.Get() == &indicator && entry.arrow) return entry.angle;
  }
  return std::nullopt;
}

void NavMarkers::Report(nlohmann::ordered_json& fields) const {
  fields["shown"] = shown_.size();
  fields["pooled"] = pool_.size();
}

engine::GameObject* BuildNavMarkers() {
  auto* canvas = MakeCanvas("NavMarkers", kNavMarkerSortingOrder);
  canvas->AddComponent<NavMarkers>();
  return canvas;
}

}  // namespace hunt::content
