#include "engine/input/pointer_taps.h"

#include <ranges>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/trace.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::input {
namespace {

Ref<GameObject>& PressedOn() {
  static Ref<GameObject> pressed;
  return pressed;
}

// The pixel in the canvases' viewport units (0..1, origin bottom left), as ClickAtScreen maps it.
Vector2 ViewportPoint(Vector2 pixel) {
  return {pixel.x / static_cast<float>(Screen::width()), 1 - pixel.y / static_cast<float>(Screen::height())};
}

bool CatchesPointerAt(const DrawnGraphic& drawn, Vector2 point) {
  const Graphic& graphic = *drawn.graphic;
  if (!graphic.raycastTarget || !EffectiveGroupState(graphic.gameObject()).blocksRaycasts) return false;
  Rect r = ScreenRectOf(graphic.gameObject());
  Vector2 size = drawn.canvas ? drawn.canvas->referenceResolution : Canvas::kDefaultReferenceResolution;
  return Rect{r.x / size.x, r.y / size.y, r.width / size.x, r.height / size.y}.Contains(point);
}

}  // namespace

GameObject* SelectableAtScreen(Vector2 screenPixel) {
  Vector2 point = ViewportPoint(screenPixel);
  auto drawn = GraphicsInDrawOrder();
  for (auto& candidate : drawn | std::views::reverse) {
    if (!CatchesPointerAt(candidate, point)) continue;
    for (Transform* at = &candidate.graphic->transform(); at; at = at->parent()) {
      if (at->gameObject().GetComponent<Selectable>()) return &at->gameObject();
    }
    return nullptr;
  }
  return nullptr;
}

void PointerPressed(Vector2 screenPixel) {
  PressedOn() = Ref<GameObject>(SelectableAtScreen(screenPixel));
  PointerDown(screenPixel);
}

void PointerReleased(Vector2 screenPixel) {
  GameObject* pressed = PressedOn().Get();
  PressedOn() = Ref<GameObject>();
  GameObject* released = SelectableAtScreen(screenPixel);
  if (released && released == pressed) {
    Trace::Emit("click", {{"path", released->Path()}, {"result", ToString(CheckClick(released))}});
  }
  PointerUp(screenPixel);
}

void ResetPointerTaps() { PressedOn() = Ref<GameObject>(); }

}  // namespace engine::input
