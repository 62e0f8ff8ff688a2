#pragma once

#include "engine/core/component.h"

namespace engine {

// Keeps a rect at one aspect ratio, centred in its parent's rect: FitInParent the largest that
// fits inside, EnvelopeParent the smallest that covers it (a backdrop on any screen shape).
// Replaces the rect's own size while enabled; a ratio that is not a positive number does nothing.
class AspectRatioFitter : public Component {
 public:
  enum class AspectMode { None, FitInParent, EnvelopeParent };

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;  // width over height
};

}  // namespace engine
