#include "mediation/bk_privacy_consent.h"

namespace hunt {

// Placeholders until the consent flow lands.
void BK_PrivacyConsent::InitializePrivacy() {}
void BK_PrivacyConsent::ShowConsent() {}
void BK_PrivacyConsent::HideConsent() {}

}  // namespace hunt
