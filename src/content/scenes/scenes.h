#pragma once

namespace hunt::content {

// Registers every scene builder under its scene name.
void RegisterScenes();

void BuildSplashScreen();
void BuildLoadingScreen();
void BuildMainMenu();
void BuildLevelSelection();
void BuildPlayerSelection();
void BuildGamePlay();
// A hunting world to watch in headless runs; not one of the game's scenes.
void BuildWorldTest();

}  // namespace hunt::content
