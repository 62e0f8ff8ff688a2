#include "engine/ui/pointer.h"

#include <algorithm>
#include <ranges>

#include "engine/core/instance_registry.h"
#include "engine/core/screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_state.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

// What the window's pointer is over and holds; forgotten with the run.
struct PointerState {
  Ref<Selectable> hovered;
  Ref<Selectable> pressed;
  bool down = false;
  std::optional<Vector2> position;
};

PointerState& State() {
  static PointerState state;
  return state;
}

const ResetHook kForgetPointer{"Pointer", [] { State() = {}; }};

// Hit tests run in viewport units (0..1, origin bottom-left), so canvases of different sizes
// compare.
Rect ToViewport(const Rect& r, const Canvas* canvas) {
  Vector2 size = CanvasSpaceOf(canvas).size;
  return {r.x / size.x, r.y / size.y, r.width / size.x, r.height / size.y};
}

Rect ViewportRectOf(const GameObject& object) { return ToViewport(ScreenRectOf(object), RootCanvasOf(object)); }

// Also remembers the point as the pointer's position.
Vector2 ViewportPointOf(Vector2 screen_pixel) {
  Vector2 point{screen_pixel.x / static_cast<float>(Screen::width()),
                1 - screen_pixel.y / static_cast<float>(Screen::height())};
  State().position = point;
  return point;
}

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool CatchesPointer(const Graphic& graphic) {
  return graphic.raycastTarget && EffectiveGroupState(graphic.gameObject()).blocksRaycasts;
}

// What a mask clips away is not there for the pointer either.
bool InsideMasks(const GameObject& object, Vector2 point) {
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    auto* mask = at->gameObject().GetComponent<RectMask2D>();
    if (mask && mask->enabled() && !ViewportRectOf(at->gameObject()).Contains(point)) return false;
  }
  return true;
}

// The graphic catches the pointer at `point` (viewport units).
bool CatchesPointerAt(const Graphic& graphic, Vector2 point) {
  const GameObject& object = graphic.gameObject();
  return CatchesPointer(graphic) && ViewportRectOf(object).Contains(point) && InsideMasks(object, point);
}

// The checks on the widget itself and the groups above it.
ClickResult CheckSelectable(const Selectable& selectable) {
  const GameObject& object = selectable.gameObject();
  if (!object.activeInHierarchy() || !selectable.enabled()) return ClickResult::Inactive;
  Canvas* canvas = RootCanvasOf(object);
  if (!canvas || !canvas->isActiveAndEnabled()) return ClickResult::Inactive;
  GroupState groups = EffectiveGroupState(object);
  if (!selectable.interactable || !groups.interactable) return ClickResult::NotInteractable;
  if (!groups.blocksRaycasts) return ClickResult::Blocked;
  return ClickResult::Ok;
}

bool IsCovered(const GameObject& target, Vector2 point) {
  auto target_key = DrawKeyOf(target);
  if (!target_key) return false;
  for (auto& drawn : GraphicsInDrawOrder()) {
    if (drawn.key <= *target_key) continue;
    const GameObject& object = drawn.graphic->gameObject();
    if (object.transform().IsChildOf(target.transform())) continue;  // its own label or icon
    if (CatchesPointerAt(*drawn.graphic, point)) return true;
  }
  return false;
}

Selectable* SelectableOn(const GameObject& object) {
  if (auto* button = object.GetComponent<Button>()) return button;
  return object.GetComponent<Selectable>();
}

void Accept(Selectable& selectable) {
  if (auto* button = dynamic_cast<Button*>(&selectable)) button->Press();
}

// The topmost graphic catching the pointer at `point` (viewport), then the nearest Selectable on
// it or above it.
Selectable* SelectableAt(Vector2 point) {
  auto drawn = GraphicsInDrawOrder();
  const Graphic* hit = nullptr;
  // Back to front by hand: clang 14 cannot compile views::reverse over libstdc++ 12's ranges.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    auto& candidate = *it;
    if (CatchesPointerAt(*candidate.graphic, point)) {
      hit = candidate.graphic;
      break;
    }
  }
  if (!hit) return nullptr;
  Selectable* selectable = nullptr;
  for (const Transform* at = &hit->transform(); at && !selectable; at = at->parent()) {
    selectable = SelectableOn(at->gameObject());
  }
  return selectable;
}

void FollowPointer(Slider& slider, Vector2 point) {
  if (!slider.IsInteractable()) return;
  Rect rect = ViewportRectOf(slider.gameObject());
  if (rect.width <= 0) return;
  slider.SetNormalizedValue(std::clamp((point.x - rect.x) / rect.width, 0.0f, 1.0f));
}

// A pointer tap: buttons press, a slider jumps to the point, a dropdown opens its list.
void AcceptAt(Selectable& selectable, Vector2 point) {
  if (auto* slider = dynamic_cast<Slider*>(&selectable)) return FollowPointer(*slider, point);
  if (auto* dropdown = dynamic_cast<Dropdown*>(&selectable)) return dropdown->Show();
  Accept(selectable);
}

// A tap while a dropdown's list is open: the option under it is chosen; the list closes anyway.
ClickResult TapOpenList(Vector2 point) {
  Dropdown* dropdown = ExpandedDropdown();
  DropdownListLayout layout = LayoutDropdownList(*dropdown);
  Canvas* canvas = RootCanvasOf(dropdown->gameObject());
  dropdown->Hide();
  for (size_t i = 0; i < layout.items.size(); ++i) {
    if (!ToViewport(layout.items[i], canvas).Contains(point)) continue;
    if (!dropdown->IsInteractable()) return ClickResult::NotInteractable;
    dropdown->SetValue(static_cast<int>(i));
    return ClickResult::Ok;
  }
  return ClickResult::NotFound;
}

}  // namespace

std::string_view ToString(ClickResult result) {
  switch (result) {
    case ClickResult::Ok:
      return "ok";
    case ClickResult::NotFound:
      return "not_found";
    case ClickResult::Inactive:
      return "inactive";
    case ClickResult::NotInteractable:
      return "not_interactable";
    case ClickResult::Blocked:
      return "blocked";
  }
  return "not_found";
}

ClickResult CheckClick(GameObject* target) {
  if (!target || !target->IsAlive()) return ClickResult::NotFound;
  if (!target->activeInHierarchy()) return ClickResult::Inactive;
  Selectable* selectable = SelectableOn(*target);
  if (!selectable) return ClickResult::NotFound;
  ClickResult result = CheckSelectable(*selectable);
  if (result != ClickResult::Ok) return result;
  if (IsCovered(*target, Centre(ViewportRectOf(*target)))) return ClickResult::Blocked;
  return ClickResult::Ok;
}

ClickResult Click(GameObject* target) {
  ClickResult result = CheckClick(target);
  if (result == ClickResult::Ok) Accept(*SelectableOn(*target));
  return result;
}

ClickResult ClickAt(Vector2 canvasPoint) {
  Vector2 point{canvasPoint.x / Canvas::kDefaultReferenceResolution.x,
                canvasPoint.y / Canvas::kDefaultReferenceResolution.y};
  Selectable* selectable = SelectableAt(point);
  if (!selectable) return ClickResult::NotFound;
  ClickResult result = CheckSelectable(*selectable);
  if (result != ClickResult::Ok) return result;
  Accept(*selectable);
  return ClickResult::Ok;
}

ClickResult ClickAtScreen(Vector2 screenPixel) {
  Vector2 point = ViewportPointOf(screenPixel);
  if (ExpandedDropdown()) return TapOpenList(point);
  Selectable* selectable = SelectableAt(point);
  if (!selectable) return ClickResult::NotFound;
  ClickResult result = CheckSelectable(*selectable);
  if (result != ClickResult::Ok) return result;
  AcceptAt(*selectable, point);
  return ClickResult::Ok;
}

void PointerMove(Vector2 screenPixel) {
  Vector2 point = ViewportPointOf(screenPixel);
  PointerState& state = State();
  Selectable* under = SelectableAt(point);
  state.hovered = under && CheckSelectable(*under) == ClickResult::Ok ? under : nullptr;
  if (auto* slider = dynamic_cast<Slider*>(state.pressed.Get())) FollowPointer(*slider, point);
}

void PointerDown(Vector2 screenPixel) {
  Vector2 point = ViewportPointOf(screenPixel);
  PointerState& state = State();
  state.down = true;
  state.pressed = nullptr;
  if (ExpandedDropdown()) return;  // the release picks from the open list
  Selectable* under = SelectableAt(point);
  if (!under || CheckSelectable(*under) != ClickResult::Ok) return;
  state.pressed = under;
  state.hovered = under;
  if (auto* slider = dynamic_cast<Slider*>(under)) FollowPointer(*slider, point);
}

ClickResult PointerUp(Vector2 screenPixel) {
  PointerState& state = State();
  // A release without a press seen (a device that reports taps only) is a whole tap.
  if (!state.down) return ClickAtScreen(screenPixel);
  state.down = false;
  Vector2 point = ViewportPointOf(screenPixel);
  Selectable* pressed = state.pressed.Get();
  state.pressed = nullptr;
  if (ExpandedDropdown()) return TapOpenList(point);
  if (!pressed) return ClickResult::NotFound;
  if (dynamic_cast<Slider*>(pressed)) return ClickResult::Ok;  // the drag already moved it
  Selectable* under = SelectableAt(point);
  if (under != pressed) return ClickResult::NotFound;  // slid off before letting go
  ClickResult result = CheckSelectable(*pressed);
  if (result != ClickResult::Ok) return result;
  AcceptAt(*pressed, point);
  return ClickResult::Ok;
}

const Selectable* PointerHoveredSelectable() { return State().hovered.Get(); }
const Selectable* PointerPressedSelectable() { return State().pressed.Get(); }
std::optional<Vector2> PointerViewportPosition() { return State().position; }

}  // namespace engine
