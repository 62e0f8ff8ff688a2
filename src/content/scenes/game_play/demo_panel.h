#pragma once

#include "engine/core/game_object.h"

namespace hunt::content {

// The development build's test buttons ("QNT_Demo/TaskComplete", "GameLoose", ...), which drive the
// facade the way the hunting scripts will. Shown only in editor runs.
void BuildDemoPanel(engine::Transform& canvas);

}  // namespace hunt::content
