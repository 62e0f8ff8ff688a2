#pragma once

#include "engine/core/component.h"

namespace hunt {

// Sample operations for the buttons of a test scene: how game code drives the facade.
class QNT_Demo : public engine::Component {
 public:
  void TaskComplete();
  void GameLoose(int index);
  void PauseTimer();
  void ResumeTimer();
  void SwitchPlayer(int index);
  void OpenStore();
};

}  // namespace hunt
