/*
 * Turns presses and releases of the window's pointer into traced taps on the UI. A press remembers
 * the Selectable under it; the release compares that with what now lies under the pointer, writes
 * a click line to the trace if the two match, and then passes the event to the UI's pointer. While
 * a drop-down is expanded its list decides the result instead. Hit tests are done in viewport
 * units, so that window pixels and canvases of different sizes can be compared.
 */
#include "engine/input/pointer_taps.h"

#include <ranges>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/trace.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::input {
namespace {

// Carries the pressed object from PointerPressed to PointerReleased; empty when the press hit no
// Selectable.
Ref<GameObject>& PressedOn() {
  static Ref<GameObject> pressed;
  return pressed;
}

// The pixel in viewport units (0..1, origin bottom left), as the UI's pointer maps it.
Vector2 ViewportPoint(Vector2 pixel) {
  // Pixels count downward from the top, so y is flipped: on a screen 200 pixels high, y = 50
  // becomes 0.75.
  return {pixel.x / static_cast<float>(Screen::width()), 1 - pixel.y / static_cast<float>(Screen::height())};
}

Rect ToViewport(const Rect& r, const Canvas* canvas) {
  Vector2 size = CanvasSpaceOf(canvas).size;
  return {r.x / size.x, r.y / size.y, r.width / size.x, r.height / size.y};
}

bool CatchesPointerAt(const DrawnGraphic& drawn, Vector2 point) {
  const Graphic& graphic = *drawn.graphic;
  // A graphic refused here is passed over, so the one drawn behind it can still catch the pointer.
  if (!graphic.raycastTarget || !EffectiveGroupState(graphic.gameObject()).blocksRaycasts) return false;
  return ToViewport(ScreenRectOf(graphic.gameObject()), drawn.canvas).Contains(point);
}

// While a drop-down's list is open the release picks from it (or, outside it, only closes it).
ClickResult ListTapResult(const Dropdown& open, Vector2 pixel) {
  Vector2 point = ViewportPoint(pixel);
  const Canvas* canvas = RootCanvasOf(open.gameObject());
  for (const Rect& item : LayoutDropdownList(open).items) {
    if (ToViewport(item, canvas).Contains(point)) {
      return open.IsInteractable() ? ClickResult::Ok : ClickResult::NotInteractable;
    }
  }
  return ClickResult::NotFound;
}

void TraceTap(const GameObject& target, ClickResult result) {
  Trace::Emit("click", {{"path", target.Path()}, {"result", ToString(result)}});
}

}  // namespace

GameObject* SelectableAtScreen(Vector2 screenPixel) {
  Vector2 point = ViewportPoint(screenPixel);
  auto drawn = GraphicsInDrawOrder();
  // Back to front by hand: clang 14 cannot compile views::reverse over libstdc++ 12's ranges.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    auto& candidate = *it;
    if (!CatchesPointerAt(candidate, point)) continue;
    // The frontmost catching graphic settles the search. Without a Selectable on it or its
    // ancestors the result is null, so a plain panel shields the buttons behind it.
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
  if (const Dropdown* open = ExpandedDropdown()) {
    // Traced before PointerUp below, so the line precedes whatever the release sets off.
    TraceTap(open->gameObject(), ListTapResult(*open, screenPixel));
  } else if (GameObject* released = SelectableAtScreen(screenPixel); released && released == pressed) {
    TraceTap(*released, CheckClick(released));
  }
  PointerUp(screenPixel);
}

void ResetPointerTaps() { PressedOn() = Ref<GameObject>(); }

}  // namespace engine::input
