#pragma once

#include "engine/core/component.h"

namespace engine {

// Controls a whole widget subtree at once: its opacity, whether its widgets accept input, and
// whether it catches the pointer at all (a group that does not block raycasts lets the pointer
// through to whatever lies below). A disabled group has no effect.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Groups above this object no longer apply below it.
  bool ignoreParentGroups = false;

  void Report(nlohmann::ordered_json& fields) const override;
};

// What the enabled groups on an object and its parents add up to: alphas multiply (each clamped
// to [0, 1]); one group refusing interaction or raycasts refuses them for the object. The walk
// up stops after an object whose group ignores parent groups.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const GameObject& object);

}  // namespace engine
