#pragma once

// The hunt's designer data, assets/Resources/Content/GamePlay/Hunt.json:
//   "Bird"           one flock bird: "HitPoints" (1..1000)
//   "Tasks"          [{"Tag": species, "Birds" (1..50), "Radius" (1..100 m), "Height" (1..200 m),
//                    "Speed" (0..50 m/s)}...] the bird-hunting task templates, in order; the tag is
//                    one of Crows, Pigeons, Seagulls, Sparrows, Vultures (others fly unannounced)
//   "TaskPosition"   [x, y, z] where every task flock is spawned
//   "Info"           the text of the HUD's how-to card (info_panel.h)
//   "DaySeconds"     the bird-hunting day (1..3600 s); when it runs out the task in progress is
//                    the day's last
//   "SurvivalFlocks" [{"Task": n (1-based, of "Tasks"), "Position": [x, y, z]}...] flocks that fly
//                    over the survival level from its start
//   "Targets"        the practice targets under Level1Targets: "HitPoints" (1..1000), "Size"
//                    ([x, y, z], each 0.05..10 m), "Moving" ({target name: {"Travel": [x, y, z]
//                    from where it stands, "Speed" (0..50), "WaitTime" (0..60)}})

#include <vector>

#include "content/scenes/game_play/gameplay_hud.h"
#include "content/scenes/game_play/level_content.h"
#include "engine/core/object.h"

namespace hunt {
class QNT_GameController;
class TheGameManager;
}  // namespace hunt

namespace hunt::content {

// Task templates are Resources paths "Content/GamePlay/Tasks/<n>", n from 1 in data order; one
// bird is "Content/GamePlay/Bird".
inline constexpr const char* kBirdTemplate = "Content/GamePlay/Bird";

// The scene's one director, "TheGameManager", and what it runs: every level's root and wander
// points, the task templates, the practice targets of level 1 (their damage, bodies and motion),
// the bird-hunting day's "DayTimer" under level 2 (its start starts the first task, its end ends
// the day) and its labels under the HUD ("HuntCounter", "DayTimerText", "Coins", "Message",
// "Achievement"; the objective line is the HUD's), and the survival level's flocks.
TheGameManager* BuildHuntDirector(const std::vector<LevelContent>& levels, const LevelContent& survival,
                                  const GamePlayHud& hud, engine::Ref<QNT_GameController> controller);

}  // namespace hunt::content
