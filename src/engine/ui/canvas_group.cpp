/*
 * Folds the enabled CanvasGroups on an object and its ancestors into one GroupState, starting from
 * full alpha with everything allowed, and reports a group's own fields.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"

namespace engine {

void CanvasGroup::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{Field{"alpha", &CanvasGroup::alpha},
                                        Field{"interactable", &CanvasGroup::interactable},
                                        Field{"blocksRaycasts", &CanvasGroup::blocksRaycasts}};
  ReportFields(fields, *this, kReported);
}

GroupState EffectiveGroupState(const GameObject& object) {
  GroupState state;
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    bool stop_here = false;
    for (auto* group : at->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      // Clamped before multiplying, so a parent alpha of 3 counts as 1 and cannot brighten a child
      // at 0.5.
      state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      stop_here = stop_here || group->ignoreParentGroups;
    }
    // Tested after the inner loop, so the other groups on this object still count whatever their
    // order.
    if (stop_here) break;
  }
  return state;
}

}  // namespace engine
