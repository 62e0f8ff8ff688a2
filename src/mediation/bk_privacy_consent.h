#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/enums.h"

namespace hunt {

class ConsentDialogue;

// The region service's answer.
struct GoogleServiceResponse {
  bool is_request_in_eea_or_unknown = false;
  bool IsFromEEA() const { return is_request_in_eea_or_unknown; }
};

// The privacy consent of the mediation library: detects the player's region, stores the consent
// preference "ConsentGiven" and shows the consent dialogue when it is needed. Added by the
// mediation controller to its own persistent object.
class BK_PrivacyConsent : public engine::Component {
 public:
  // The preference: 2 not yet answered, 1 consent given.
  static constexpr std::string_view kConsentKey = "ConsentGiven";
  static constexpr int kNotAnswered = 2;
  static constexpr int kGranted = 1;
  // The dialogue resources, by the shared orientation.
  static constexpr std::string_view kLandscapeDialogue = "Varnel/Brokett/Privacy/Prefabs/Consent-Dialogue (Landscape)";
  static constexpr std::string_view kPortraitDialogue = "Varnel/Brokett/Privacy/Prefabs/Consent-Dialogue (Portrait)";

  engine::Ref<engine::GameObject> ConsentDialogue;
  engine::Ref<hunt::ConsentDialogue> _consent;
  EEARegionStatus Region = EEARegionStatus::Unknown;

  // Called once by the mediation controller's Initialize: marks the preference unanswered on the
  // first run and starts the region detection. Later calls change nothing.
  void InitializePrivacy();
  // Asks the region service, then sets up the dialogue (InitializeConsent).
  engine::Routine DetectRegionViaGoogleService();
  // Shows the dialogue over a game slowed to a time scale of 0.001; nothing (logged) before the
  // dialogue exists.
  void ShowConsent();
  // Closes the dialogue and, when it was shown, sets the time scale back to 1; starts the
  // mediation when it is not initialised yet and tells the mediation controller whether consent
  // is stored.
  void HideConsent();

  void Report(nlohmann::ordered_json& fields) const override;

 private:
  void InitializeConsent();
  bool isConsentRequired();

  bool started_ = false;
  bool showing_ = false;
};

}  // namespace hunt
