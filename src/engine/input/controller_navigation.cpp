#include "engine/input/controller_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/world.h"
#include "engine/input/traced_click.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/rect_transform.h"

namespace engine::input {
namespace {

struct Selection {
  Ref<GameObject> selected;
};

Selection& TheSelection() {
  static Selection selection;
  return selection;
}

const ResetHook kResetSelection{"ControllerSelection", &ResetSelection};

Vector2 CentreOf(const GameObject& object) {
  Rect r = ScreenRectOf(object);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The buttons a tap would reach now, on the topmost canvas that has any.
std::vector<GameObject*> Candidates() {
  std::vector<std::pair<DrawKey, GameObject*>> clickable;
  for (Button* button : FindObjectsOfType<Button>()) {
    GameObject* object = &button->gameObject();
    auto key = DrawKeyOf(*object);
    if (key && CheckClick(object) == ClickResult::Ok) clickable.push_back({*key, object});
  }
  if (clickable.empty()) return {};
  int top = std::numeric_limits<int>::min();
  for (auto& [key, object] : clickable) top = std::max(top, key.sortingOrder);
  std::vector<GameObject*> found;
  for (auto& [key, object] : clickable) {
    if (key.sortingOrder == top) found.push_back(object);
  }
  return found;
}

GameObject* TopLeft(const std::vector<GameObject*>& candidates) {
  GameObject* best = nullptr;
  for (GameObject* object : candidates) {
    if (!best) {
      best = object;
      continue;
    }
    Vector2 c = CentreOf(*object), b = CentreOf(*best);
    if (c.y > b.y || (c.y == b.y && c.x < b.x)) best = object;
  }
  return best;
}

bool Contains(const std::vector<GameObject*>& candidates, const GameObject* object) {
  return std::find(candidates.begin(), candidates.end(), object) != candidates.end();
}

}  // namespace

void MoveSelection(Vector2 direction) {
  auto candidates = Candidates();
  GameObject* current = TheSelection().selected.Get();
  if (!current || !Contains(candidates, current)) {
    TheSelection().selected = TopLeft(candidates);
    return;
  }
  Vector2 from = CentreOf(*current);
  GameObject* best = nullptr;
  float best_cost = std::numeric_limits<float>::max();
  for (GameObject* object : candidates) {
    if (object == current) continue;
    Vector2 offset = CentreOf(*object) - from;
    float along = offset.x * direction.x + offset.y * direction.y;
    if (along <= 0) continue;
    float across = std::abs(offset.x * direction.y - offset.y * direction.x);
    // Straight ahead beats nearer but far off to the side.
    float cost = along + 2 * across;
    if (cost < best_cost) {
      best_cost = cost;
      best = object;
    }
  }
  if (best) TheSelection().selected = best;
}

void SubmitSelection() {
  GameObject* current = TheSelection().selected.Get();
  if (!current || !Contains(Candidates(), current)) {
    TheSelection().selected = TopLeft(Candidates());
    return;
  }
  TracedClick(current, current->Path());
}

GameObject* SelectedButton() { return TheSelection().selected.Get(); }

void ResetSelection() { TheSelection().selected = nullptr; }

}  // namespace engine::input
