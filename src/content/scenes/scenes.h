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

}  // namespace hunt::content
