#include "mediation/brokett.h"

#include "foundation/persistent_instance.h"

namespace hunt {

void Brokett::Awake() { ClaimPersistentInstance(instance_, this); }

// Consent and the ad-network start arrive with the mediation library; until then the controller
// stays uninitialised and every ad request stops at the readiness check.
void Brokett::Initialize() {}

void Brokett::StartMediation() {}

void Brokett::Report(nlohmann::ordered_json& fields) const {
  fields["IsInitialized"] = IsInitialized;
  fields["ConsentGiven"] = ConsentGiven;
}

}  // namespace hunt
