#pragma once

#include "engine/core/component.h"

namespace weapon_kit {

// The scene's scoreboard: kills handed to it by the damage components.
class ScoreManager : public engine::Component {
 public:
  int Score = 0;
  int Kills = 0;
  int HeadShots = 0;       // kills with the head's code
  float LastDistance = 0;  // of the last kill
  int LastSuffix = -1;

  void AddScore(int score, float distance, int suffix);

  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace weapon_kit
