#pragma once

namespace hunt {

// What the gameplay controller pays a watched rewarded video into. The hunt director, in the
// layer above, implements it; the controller finds it in the loaded scene.
class RewardedVideoReceiver {
 public:
  // Pays the rewarded-video bonus.
  virtual void Reward() = 0;

 protected:
  ~RewardedVideoReceiver() = default;
};

// The loaded scene's receiver (active objects only), or null when the scene has none.
RewardedVideoReceiver* FindRewardedVideoReceiver();

}  // namespace hunt
