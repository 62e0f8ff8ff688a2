/*
 * Finds the loaded scene's reward payee through its interface alone.
 */
#include "flow/rewarded_video_receiver.h"

#include "engine/core/world.h"

namespace hunt {

RewardedVideoReceiver* FindRewardedVideoReceiver() { return engine::FindObjectOfType<RewardedVideoReceiver>(); }

}  // namespace hunt
