#pragma once

#include "engine/core/component.h"
#include "flow/rewarded_video_receiver.h"
#include "foundation/singleton.h"

namespace hunt {

// The hunting scene's director: counts targets and bird tasks and pays coins. One per scene,
// found through Instance(); its hunt logic arrives with the hunting gameplay.
class HuntDirector : public engine::Component, public Singleton<HuntDirector>,
                     public RewardedVideoReceiver {
 public:
  // Pays the rewarded-video bonus.
  void Reward() override;
  int RewardsGranted = 0;

  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace hunt
