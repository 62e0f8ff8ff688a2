#pragma once

namespace hunt::app {

// Escape, and the game controller's B and Start: pause or go back, by tapping the first clickable
// one of the screens' own back, close and pause buttons (closing an open dialog or panel before
// leaving its screen), through the traced click path. Nothing clickable, nothing happens.
// Returns the input-phase hook's handle; add it after the input dispatch hook.
int AddBackKeysHook();

}  // namespace hunt::app
