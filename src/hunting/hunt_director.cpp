#include "hunting/hunt_director.h"

#include "engine/core/random.h"

namespace hunt {

void HuntDirector::Start() { TaskID = engine::Random::Range(0, 4); }

// The bonus amount and its coins come with the hunt rules; the grant itself is counted now.
void HuntDirector::Reward() { ++RewardsGranted; }

void HuntDirector::Report(nlohmann::ordered_json& fields) const {
  fields["RewardsGranted"] = RewardsGranted;
  fields["TaskID"] = TaskID;
}

}  // namespace hunt
