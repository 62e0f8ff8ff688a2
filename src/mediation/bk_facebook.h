#pragma once

#include "engine/core/component.h"

namespace hunt {

// Starts the social SDK, reports app activation, and slows the game while the SDK covers it.
class BK_Facebook : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace hunt
