#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/enums.h"

namespace hunt {

class BK_PrivacyConsent;

// The privacy and terms pages of one brand.
struct BrandLinks {
  std::string PrivacyPolicy;
  std::string TermsOfService;
};

// The consent dialogue's own component; the dialogue template's buttons call its operations.
class ConsentDialogue : public engine::Component {
 public:
  // The settings asset of the brands' pages: an object of brand member name to
  // {"PrivacyPolicy": url, "TermsOfService": url}.
  static constexpr const char* kBrandLinksPath = "Varnel/Brokett/Privacy/BrandLinks";

  engine::Ref<BK_PrivacyConsent> _Privacy;

  // Stores consent as given ("ConsentGiven" = 1), then closes the dialogue.
  void AcceptConsentStatus();
  // Closes the dialogue; the stored answer stays as it was.
  void CloseConsentDialogue();
  // Open the pages of the brand in the mediation settings; nothing for a brand without pages.
  void OpenPrivacyURL();
  void OpenTermsofServiceURL();
  void SetConsentComponent(BK_PrivacyConsent* privacy);

  // The pages of `brand` from the settings asset, or nullopt (logged) when the asset has no
  // valid pair for it: both must be addresses the system browser may open.
  static std::optional<BrandLinks> LinksFor(Brands brand);

  void Report(nlohmann::ordered_json& fields) const override;

 private:
  void Close();
};

}  // namespace hunt
