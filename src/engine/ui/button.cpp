/*
 * Runs a button's click listeners through World::Guarded, with the button as context.
 */
#include "engine/ui/button.h"

#include "engine/core/world.h"

namespace engine {

void Button::Press() {
  World::Guarded(this, "onClick", [this] { onClick.Invoke(); });
}

}  // namespace engine
