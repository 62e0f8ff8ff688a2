#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Base of every widget that draws something. The renderer tints it with `color` times its
// groups' alpha.
class Graphic : public Component {
 public:
  Color color = Color::white();
  // Whether the pointer hits this graphic; a hit stops the pointer reaching anything below it,
  // even when the graphic is fully transparent.
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace engine
