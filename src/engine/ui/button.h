#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// A pressable widget. Clicks reach it through the pointer (ui/pointer.h), which checks that it is
// active, interactable and not covered before pressing it.
class Button : public Selectable {
 public:
  // Called once per accepted click, in the order listeners were added.
  Event<> onClick;

  // Runs the click listeners, without the pointer's checks. A listener that throws is logged as
  // an error and ends this press (later listeners of this press do not run); the game goes on.
  void Press();
};

}  // namespace engine
