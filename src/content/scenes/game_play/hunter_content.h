#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "flow/level_data.h"

namespace hunt::content {

// The hunters of "Content/GamePlay/Hunters": {"Hunters": [{"Name", "Position", "Rotation",
// "CameraHeight", "Rifle": scene object}]}, hunter n from entry n-1 (the same order as the hunter
// selection screen). Each rig is a child of the root object "Players", tagged "Player", holding
// "Camera" with the rifle under it; each hunter's on-screen controls are a panel named like the hunter
// under `controls_parent`, hidden until the controller shows the active hunter's. A bad entry is
// logged and built from defaults so later hunters keep their numbers.
std::vector<PlayerAttributesGameplay> BuildHunters(engine::Transform& controls_parent);

}  // namespace hunt::content
