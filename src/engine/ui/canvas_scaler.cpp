/*
 * Works out how many canvas units span the screen and how many pixels one unit covers.
 * CanvasSpaceOf takes a single scale from an enabled CanvasScaler, or else stretches the canvas's
 * reference resolution separately on each axis.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

bool Positive(float value) { return std::isfinite(value) && value > 0; }

}  // namespace

float CanvasScaler::ScaleFactor(Vector2 screen) const {
  if (!Positive(referenceResolution.x) || !Positive(referenceResolution.y)) return 1;
  float match = std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.5f;
  float log_width = std::log2(screen.x / referenceResolution.x);
  float log_height = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms lets opposite ratios cancel: 3840x540 against 1920x1080 at match 0.5
  // blends 1 and -1 to 0, which is scale 1.
  return std::exp2(Lerp(log_width, log_height, match));
}

void CanvasScaler::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{Field{"referenceResolution", &CanvasScaler::referenceResolution},
                                        Field{"matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight}};
  ReportFields(fields, *this, kReported);
}

CanvasSpace CanvasSpaceOf(const Canvas* root) {
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  auto* scaler = root ? root->GetComponent<CanvasScaler>() : nullptr;
  if (scaler && scaler->enabled()) {
    float scale = scaler->ScaleFactor(screen);
    // A 3840x2160 screen at scale 2 gives 1920x1080 units.
    return {{screen.x / scale, screen.y / scale}, {scale, scale}};
  }
  Vector2 size = root ? root->referenceResolution : Canvas::kDefaultReferenceResolution;
  // One bad axis replaces both, since each divides the screen size below.
  if (!Positive(size.x) || !Positive(size.y)) size = Canvas::kDefaultReferenceResolution;
  return {size, {screen.x / size.x, screen.y / size.y}};
}

}  // namespace engine
