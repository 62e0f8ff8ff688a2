#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "flow/level_data.h"

namespace hunt::content {

// The hunters of "Content/GamePlay/Hunters": {"Hunters": [{"Name", "Position", "Rotation",
// "CameraHeight", "ScopeSteps": [fields of view], "Rifle": scene object}]}, hunter n from entry n-1
// (the same order as the hunter selection screen). Each rig is a child of the root object "Players",
// tagged "Player": the character motor, first-person controller and input on the body, "Camera" at
// eye height (with the weapon holder) and "Rifle" (the Gun) under it. Each hunter's on-screen touch controls
// ("Move Joystick", "Look Touchpad", "ShootLeft", "ShootRight", "Scope", "Sprint", "Pick", "Hint") are
// a panel named like the hunter under `controls_parent`, hidden until the controller shows the
// active hunter's. A bad entry is
// logged and built from defaults so later hunters keep their numbers.
std::vector<PlayerAttributesGameplay> BuildHunters(engine::Transform& controls_parent);

}  // namespace hunt::content
