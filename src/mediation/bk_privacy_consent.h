#pragma once

#include "engine/core/component.h"

namespace hunt {

// The privacy consent of the mediation library: detects the player's region, stores the consent
// preference "ConsentGiven" and shows the consent dialogue when it is needed. Added by the
// mediation controller to its own persistent object.
class BK_PrivacyConsent : public engine::Component {
 public:
  // Called once by the mediation controller's Initialize.
  void InitializePrivacy();
  void ShowConsent();
  // Closes the dialogue; starts the mediation when it is not initialised yet.
  void HideConsent();
};

}  // namespace hunt
