/*
 * Keeps the fill fraction in range, sizes the rect to its sprite and reports the image's fields.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  auto* rect = GetComponent<RectTransform>();
  if (!sprite || !rect) return;
  // With the anchors at one point the parent's size adds nothing, so a 64x32 sprite needs a
  // sizeDelta of just 64 by 32.
  rect->anchorMax = rect->anchorMin;
  rect->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Image::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{Field{"fillAmount", &Image::fill_amount_}, Field{"color", &Image::color},
                                        Field{"sprite", &Image::sprite}};
  ReportFields(fields, *this, kReported);
}

}  // namespace engine
