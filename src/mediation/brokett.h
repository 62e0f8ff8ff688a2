#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"

namespace hunt {

// The persistent mediation controller. One per run; the facade creates an object named "Brokett"
// carrying it when none exists. Ads, consent and the house-ad library hang off it.
class Brokett : public engine::Component {
 public:
  static Brokett* Instance() { return instance_.Get(); }

  bool IsInitialized = false;
  bool ConsentGiven = false;

  // Starts consent and mediation when they have not been started.
  void Initialize();
  // Fetches the mediation data, then starts the ad-network SDK. Called by the consent component
  // when its dialogue closes while the controller is not initialised.
  void StartMediation();
  // Shows the privacy consent dialog; nothing while there is no privacy component.
  void ShowConsentDialogue() {}

  static inline engine::Event<> OnRewardedVideoCompleted;
  // Its subscribers are scene components, gone with the run.
  static inline const engine::ResetHook kClearRewarded{"Brokett::OnRewardedVideoCompleted",
                                                       [] { OnRewardedVideoCompleted.Clear(); }};

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;

 private:
  static inline engine::RunLongRef<Brokett> instance_{"Brokett"};
};

}  // namespace hunt
