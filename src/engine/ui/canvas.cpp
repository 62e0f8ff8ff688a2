/*
 * Names render modes, sizes a canvas's area through CanvasSpaceOf and finds an object's outermost
 * canvas by walking up its parents.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {

std::string_view ToString(RenderMode mode) {
  switch (mode) {
    case RenderMode::ScreenSpaceOverlay:
      return "ScreenSpaceOverlay";
  }
  return "ScreenSpaceOverlay";
}

Rect Canvas::rootRect() const {
  Vector2 size = CanvasSpaceOf(this).size;
  return {0, 0, size.x, size.y};
}

void Canvas::Report(nlohmann::ordered_json& fields) const {
  fields["renderMode"] = ToString(renderMode);
  fields["sortingOrder"] = sortingOrder;
}

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    // The walk goes on to the top: a canvas found higher up replaces the one before, and enabled
    // state is not looked at here.
    if (auto* canvas = at->gameObject().GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

}  // namespace engine
