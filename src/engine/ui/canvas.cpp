#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"

namespace engine {

std::string_view ToString(RenderMode mode) {
  switch (mode) {
    case RenderMode::ScreenSpaceOverlay:
      return "ScreenSpaceOverlay";
  }
  return "ScreenSpaceOverlay";
}

void Canvas::Report(nlohmann::ordered_json& fields) const {
  fields["renderMode"] = ToString(renderMode);
  fields["sortingOrder"] = sortingOrder;
}

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    if (auto* canvas = at->gameObject().GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

}  // namespace engine
