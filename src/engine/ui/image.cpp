#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/json_values.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  auto* rect = GetComponent<RectTransform>();
  if (!sprite || !rect) return;
  rect->anchorMax = rect->anchorMin;
  rect->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Image::Report(nlohmann::ordered_json& fields) const {
  fields["fillAmount"] = fill_amount_;
  fields["color"] = ui_detail::ToJson(color);
  fields["sprite"] = ui_detail::ToJson(sprite);
}

}  // namespace engine
