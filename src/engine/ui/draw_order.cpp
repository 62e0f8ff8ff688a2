/*
 * Derives the drawing order from a fresh walk over the active objects, numbering them as it goes.
 * GraphicsInDrawOrder and DrawKeyOf share that walk, so their keys can be compared as long as the
 * hierarchy stays the same between the two calls.
 */
#include "engine/ui/draw_order.h"

#include <algorithm>
#include <functional>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// Visits every active object in hierarchy order with its sequence number.
void WalkActive(const std::function<void(GameObject&, size_t)>& visit) {
  size_t sequence = 0;
  // Objects without graphics take a number too, which lets DrawKeyOf place them among the drawn
  // ones.
  ForEachObject([&](GameObject& object) { visit(object, sequence++); }, false);
}

Canvas* DrawingCanvas(const GameObject& object) {
  Canvas* canvas = RootCanvasOf(object);
  return canvas && canvas->isActiveAndEnabled() ? canvas : nullptr;
}

}  // namespace

std::vector<DrawnGraphic> GraphicsInDrawOrder() {
  std::vector<DrawnGraphic> drawn;
  WalkActive([&](GameObject& object, size_t sequence) {
    auto graphics = object.GetComponents<Graphic>();
    if (graphics.empty()) return;
    Canvas* canvas = DrawingCanvas(object);
    if (!canvas) return;
    for (auto* graphic : graphics) {
      if (graphic->enabled()) drawn.push_back({graphic, canvas, {canvas->sortingOrder, sequence}});
    }
  });
  // Graphics on one object have equal keys; a stable sort keeps them in the order they were
  // collected.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const DrawnGraphic& a, const DrawnGraphic& b) { return a.key < b.key; });
  return drawn;
}

std::optional<DrawKey> DrawKeyOf(const GameObject& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  Canvas* canvas = DrawingCanvas(object);
  if (!canvas) return std::nullopt;
  std::optional<DrawKey> key;
  WalkActive([&](GameObject& visited, size_t sequence) {
    // The walk does not end at the match, so each call costs a full pass.
    if (&visited == &object) key = DrawKey{canvas->sortingOrder, sequence};
  });
  return key;
}

}  // namespace engine
