#include "engine/ui/raw_image.h"

#include "engine/ui/json_values.h"

namespace engine {

void RawImage::Report(nlohmann::ordered_json& fields) const {
  fields["texture"] = ui_detail::ToJson(texture);
  fields["color"] = ui_detail::ToJson(color);
  fields["uvRect"] = ui_detail::ToJson(uvRect);
}

}  // namespace engine
