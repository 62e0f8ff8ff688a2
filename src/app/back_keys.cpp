#include "app/back_keys.h"

#include <array>
#include <string_view>

#include "app/object_report.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/traced_click.h"

namespace hunt::app {
namespace {

// Dialogs and panels over a screen first, then the gameplay's pause and resume, then the screens'
// own way back; on the main menu the exit question.
constexpr std::array<std::string_view, 7> kBackButtons{
    "CloseExitScreen", "CloseStore", "DiscardSettings", "ResumeGame", "PauseGame", "BackButton", "OpenExitScreen",
};

bool BackPressed() {
  return engine::Input::GetKeyDown("escape") || engine::Input::GetKeyDown("controller b") ||
         engine::Input::GetKeyDown("controller start");
}

void GoBack() {
  if (!BackPressed()) return;
  for (std::string_view name : kBackButtons) {
    engine::GameObject* button = FindObject(name, Lookup::ActiveFirst);
    if (engine::CheckClick(button) != engine::ClickResult::Ok) continue;
    engine::TracedClick(button, name);
    return;
  }
}

}  // namespace

int AddBackKeysHook() { return engine::World::Get().AddHook(engine::World::Phase::Input, GoBack); }

}  // namespace hunt::app
