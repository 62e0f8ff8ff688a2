#pragma once

#include "engine/core/component.h"
#include "flow/rewarded_video_receiver.h"
#include "foundation/singleton.h"

namespace hunt {

// The hunting scene's director: counts targets and bird tasks and pays coins. One per scene,
// found through Instance(); its hunt logic arrives with the hunting gameplay.
class HuntDirector : public engine::Component, public Singleton<HuntDirector>, public RewardedVideoReceiver {
 public:
  // Pays the rewarded-video bonus.
  void Reward() override;
  int RewardsGranted = 0;
  // The bird task of this visit, drawn at start from the game's generator: 0 to 3.
  int TaskID = 0;

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
};

}  // namespace hunt
