#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "foundation/enums.h"

namespace hunt {

class QNT_SFXController;

// What the menu screens share: the sound controller when there is one, the button sound, showing
// widgets the scene may have left unset, and leaving the screen through the fader.

// The run-long sound controller, or null when the facade reports none.
QNT_SFXController* MenuSound();
// The button sound, when there is a sound controller.
void PlayButtonSound();
// What a selection screen does when its scene starts: asks for the menu music (which goes on when
// it already runs) and reports the scene to the ads facade.
void StartMenuScreen(Scenes scene);
// Switches `object` on or off; an unset or destroyed object is left alone.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

// Lets the fader load `sceneName`; without a fader, logs that `screen` cannot leave.
void LoadThroughFader(std::string sceneName, std::string_view screen);
// Loads `target`: through the loading screen (the facade's NextSceneToLoad) when
// `throughLoadingScreen`, else directly through the fader.
void LoadScreenTarget(Scenes target, bool throughLoadingScreen, std::string_view screen);

// The facade fields the menu screens set, for their probe reports: what a screen hands on to the
// next one lives only there.
nlohmann::ordered_json FacadeReport();

}  // namespace hunt
