#include "engine/ui/pointer.h"

#include "engine/core/screen.h"

#include <ranges>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// Hit tests run in viewport units (0..1), so canvases of different resolutions compare.
Rect ViewportRectOf(const GameObject& object) {
  Rect r = ScreenRectOf(object);
  Canvas* canvas = RootCanvasOf(object);
  Vector2 size = canvas ? canvas->referenceResolution : Canvas::kDefaultReferenceResolution;
  return {r.x / size.x, r.y / size.y, r.width / size.x, r.height / size.y};
}

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool CatchesPointer(const Graphic& graphic) {
  return graphic.raycastTarget && EffectiveGroupState(graphic.gameObject()).blocksRaycasts;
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
    if (CatchesPointer(*drawn.graphic) && ViewportRectOf(object).Contains(point)) return true;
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
  auto drawn = GraphicsInDrawOrder();
  const Graphic* hit = nullptr;
  for (auto& candidate : drawn | std::views::reverse) {
    if (CatchesPointer(*candidate.graphic) && ViewportRectOf(candidate.graphic->gameObject()).Contains(point)) {
      hit = candidate.graphic;
      break;
    }
  }
  if (!hit) return ClickResult::NotFound;
  Selectable* selectable = nullptr;
  for (const Transform* at = &hit->transform(); at && !selectable; at = at->parent()) {
    selectable = SelectableOn(at->gameObject());
  }
  if (!selectable) return ClickResult::NotFound;
  ClickResult result = CheckSelectable(*selectable);
  if (result != ClickResult::Ok) return result;
  Accept(*selectable);
  return ClickResult::Ok;
}

// Placeholder until the window's pointer lands: every canvas stretched over the screen.
ClickResult ClickAtScreen(Vector2 screenPixel) {
  Vector2 size = Canvas::kDefaultReferenceResolution;
  return ClickAt({screenPixel.x / static_cast<float>(Screen::width()) * size.x,
                  (1 - screenPixel.y / static_cast<float>(Screen::height())) * size.y});
}

void PointerMove(Vector2) {}
void PointerDown(Vector2) {}
ClickResult PointerUp(Vector2 screenPixel) { return ClickAtScreen(screenPixel); }

}  // namespace engine
