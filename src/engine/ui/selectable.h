#pragma once

#include "engine/core/component.h"

namespace engine {

// Base of every widget the pointer can operate.
class Selectable : public Component {
 public:
  // Whether the widget itself accepts input; the groups above it may still refuse it.
  bool interactable = true;

  // `interactable`, and every CanvasGroup that governs the widget lets it interact.
  bool IsInteractable() const;

  // interactable.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  Selectable() = default;
};

}  // namespace engine
