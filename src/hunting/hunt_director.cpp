#include "hunting/hunt_director.h"

namespace hunt {

// The bonus amount and its coins come with the hunt rules; the grant itself is counted now.
void HuntDirector::Reward() { ++RewardsGranted; }

void HuntDirector::Report(nlohmann::ordered_json& fields) const { fields["RewardsGranted"] = RewardsGranted; }

}  // namespace hunt
