#pragma once

#include <string_view>

#include "engine/ui/pointer.h"

namespace engine {

// A tap on `target` through the pointer's checks (engine::Click), traced as a `click` line with
// `path` and the result before the listeners run, so the events the click causes follow it. The
// one click path of scenario steps, the controller and the back key.
ClickResult TracedClick(GameObject* target, std::string_view path);

}  // namespace engine
