/*
 * Backs the buttons of the consent dialogue. Accepting writes the granted value and then takes the
 * same path as closing, which asks the component in _Privacy to hide the dialogue;
 * SetConsentComponent has to supply it first, or closing just logs a warning. The two link buttons
 * look up the current brand's pages on each press.
 */
#include "mediation/consent_dialogue.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/player_prefs.h"
#include "engine/core/report_fields.h"
#include "engine/core/resources.h"
#include "mediation/bk_privacy_consent.h"
#include "mediation/bk_settings.h"

namespace hunt {
namespace {

// The type is checked before get_ref, which throws on a JSON value that is not a string.
std::optional<std::string> OpenableMember(const nlohmann::ordered_json& pair, const char* name) {
  auto member = pair.find(name);
  if (member == pair.end() || !member->is_string()) return std::nullopt;
  const auto& url = member->get_ref<const std::string&>();
  if (!engine::Application::IsOpenableUrl(url)) return std::nullopt;
  return url;
}

}  // namespace

void ConsentDialogue::AcceptConsentStatus() {
  // Written before closing, so the answer is already stored when HideConsent runs.
  engine::PlayerPrefs::SetInt(BK_PrivacyConsent::kConsentKey, BK_PrivacyConsent::kGranted);
  Close();
}

void ConsentDialogue::CloseConsentDialogue() { Close(); }

void ConsentDialogue::Close() {
  if (_Privacy) {
    _Privacy->HideConsent();
  } else {
    engine::Debug::LogWarning("ConsentDialogue: no privacy component to report to");
  }
}

void ConsentDialogue::OpenPrivacyURL() {
  if (auto links = LinksFor(BKSettings::GetBrand())) engine::Application::OpenURL(links->PrivacyPolicy);
}

void ConsentDialogue::OpenTermsofServiceURL() {
  if (auto links = LinksFor(BKSettings::GetBrand())) engine::Application::OpenURL(links->TermsOfService);
}

void ConsentDialogue::SetConsentComponent(BK_PrivacyConsent* privacy) { _Privacy = privacy; }

std::optional<BrandLinks> ConsentDialogue::LinksFor(Brands brand) {
  auto name = EnumName(brand);
  // Without a name there is no entry to look up, so this returns before loading the asset and logs
  // nothing.
  if (name.empty()) return std::nullopt;
  auto asset = engine::Resources::LoadJson(kBrandLinksPath);
  const nlohmann::ordered_json* pair = nullptr;
  if (asset && asset->is_object()) {
    auto member = asset->find(std::string(name));
    // Points into the loaded JSON; stays null for a missing or malformed entry, which then fails
    // like a bad address.
    if (member != asset->end() && member->is_object()) pair = &*member;
  }
  auto privacy = pair ? OpenableMember(*pair, "PrivacyPolicy") : std::nullopt;
  auto terms = pair ? OpenableMember(*pair, "TermsOfService") : std::nullopt;
  // One bad address rejects the pair, so neither button opens a page.
  if (!privacy || !terms) {
    engine::Debug::LogWarning(
        fmt::format("{}: no http(s) \"PrivacyPolicy\" and \"TermsOfService\" for the brand {}", kBrandLinksPath, name));
    return std::nullopt;
  }
  return BrandLinks{*privacy, *terms};
}

void ConsentDialogue::Report(nlohmann::ordered_json& fields) const {
  fields["_Privacy"] = engine::ReportValue(_Privacy);
}

}  // namespace hunt
