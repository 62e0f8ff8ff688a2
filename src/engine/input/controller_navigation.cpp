/*
 * Keeps one selected button for the game controller, moves it by direction and taps it. Moving and
 * submitting both build the list of reachable buttons anew on each call, because canvases and
 * buttons may have changed since the last one. If the shared selection is empty or not in that
 * list, the call only picks a starting button and stops; otherwise it scores the other buttons or
 * sends the tap.
 */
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

struct Candidate {
  DrawKey key;
  GameObject* object;
};

// The buttons a tap would reach now, on the topmost canvas that has any, in drawing order.
std::vector<Candidate> Candidates() {
  std::vector<Candidate> clickable;
  for (Button* button : FindObjectsOfType<Button>()) {
    GameObject* object = &button->gameObject();
    auto key = DrawKeyOf(*object);
    if (key && CheckClick(object) == ClickResult::Ok) clickable.push_back({*key, object});
  }
  // max_element on an empty list returns end(), which must not be dereferenced below.
  if (clickable.empty()) return {};
  int top = std::max_element(clickable.begin(), clickable.end(), [](auto& a, auto& b) {
              return a.key < b.key;
            })->key.sortingOrder;
  // With sorting orders 0, 0 and 10 only the button at 10 stays, so a move can't land on a canvas
  // underneath.
  std::erase_if(clickable, [&](const Candidate& c) { return c.key.sortingOrder != top; });
  std::sort(clickable.begin(), clickable.end(), [](auto& a, auto& b) { return a.key < b.key; });
  return clickable;
}

// Where a selection starts: the button drawn last, so an open dialog's own button comes first.
GameObject* FirstSelection(const std::vector<Candidate>& candidates) {
  return candidates.empty() ? nullptr : candidates.back().object;
}

bool Contains(const std::vector<Candidate>& candidates, const GameObject* object) {
  return std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.object == object; });
}

}  // namespace

void MoveSelection(Vector2 direction) {
  auto candidates = Candidates();
  GameObject* current = TheSelection().selected.Get();
  if (!current || !Contains(candidates, current)) {
    TheSelection().selected = FirstSelection(candidates);
    return;
  }
  Vector2 from = CentreOf(*current);
  GameObject* best = nullptr;
  float best_cost = std::numeric_limits<float>::max();
  // Moving right with {1, 0}, a button at offset (100, 0) costs 100 and one at (60, 40) costs 60 +
  // 2 * 40 = 140, so the farther one in line wins. On equal cost the one drawn earlier is kept.
  for (auto& [key, object] : candidates) {
    if (object == current) continue;
    Vector2 offset = CentreOf(*object) - from;
    float along = offset.x * direction.x + offset.y * direction.y;
    // Buttons behind or exactly level are no targets; with none ahead the selection stays where it
    // is and does not wrap round.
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
  auto candidates = Candidates();
  // A press that has to pick a starting button does not tap it; that takes another press.
  if (!current || !Contains(candidates, current)) {
    TheSelection().selected = FirstSelection(candidates);
    return;
  }
  TracedClick(current, current->Path());
}

GameObject* SelectedButton() { return TheSelection().selected.Get(); }

void ResetSelection() { TheSelection().selected = nullptr; }

}  // namespace engine::input
