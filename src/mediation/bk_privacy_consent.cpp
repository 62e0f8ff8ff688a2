#include "mediation/bk_privacy_consent.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/player_prefs.h"
#include "engine/core/report_fields.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/web/web_request.h"
#include "foundation/shared_utils.h"
#include "mediation/brokett.h"
#include "mediation/consent_dialogue.h"
#include "packages/region_service/region_client.h"

namespace hunt {
namespace {

// Nearly still, so the game behind the dialogue does not run on.
constexpr float kDialogueTimeScale = 0.001f;

}  // namespace

void BK_PrivacyConsent::InitializePrivacy() {
  if (started_) return;
  started_ = true;
  if (!engine::PlayerPrefs::HasKey(kConsentKey)) engine::PlayerPrefs::SetInt(kConsentKey, kNotAnswered);
  StartCoroutine(DetectRegionViaGoogleService());
}

engine::Routine BK_PrivacyConsent::DetectRegionViaGoogleService() {
  std::string error;
  auto request = packages::region::RequestRegion(error);
  if (request) co_await request;
  bool failed = !request || request->result() != engine::WebRequest::Result::Success;
  if (request && failed) error = request->error();
  if (failed) {
    Region = EEARegionStatus::Unknown;
    SharedUtils::ShowMessage_BK("Region Status : Validate EEA region status via Google service error: " + error);
  } else {
    auto answer = packages::region::ReadRegionAnswer(*request);
    if (!answer) {
      Region = EEARegionStatus::Unknown;
    } else {
      GoogleServiceResponse response{*answer};
      Region = response.IsFromEEA() ? EEARegionStatus::InEEA : EEARegionStatus::NotInEEA;
    }
    SharedUtils::ShowMessage_BK("Region Status : " + std::string(EnumName(Region)));
  }
  InitializeConsent();
}

void BK_PrivacyConsent::InitializeConsent() {
  auto path = SharedUtils::GameOrientation == Orientation::Portrait ? kPortraitDialogue : kLandscapeDialogue;
  if (auto* dialogue = engine::Resources::Instantiate(path, &transform())) {
    ConsentDialogue = dialogue;
    _consent = dialogue->GetComponent<hunt::ConsentDialogue>();
    if (_consent) _consent->SetConsentComponent(this);
  }
  isConsentRequired();
  // Without a dialogue there is nobody to answer: the mediation starts as if it were closed.
  if (engine::PlayerPrefs::GetInt(kConsentKey) == kNotAnswered && ConsentDialogue) {
    ShowConsent();
  } else {
    HideConsent();
  }
}

bool BK_PrivacyConsent::isConsentRequired() {
  if (Region == EEARegionStatus::InEEA) return true;
  // Outside the area, or where it cannot be told, consent counts as given.
  engine::PlayerPrefs::SetInt(kConsentKey, kGranted);
  return false;
}

void BK_PrivacyConsent::ShowConsent() {
  if (!ConsentDialogue) {
    engine::Debug::LogWarning("BK_PrivacyConsent: there is no consent dialogue to show yet");
    return;
  }
  ConsentDialogue->SetActive(true);
  engine::Time::SetTimeScale(kDialogueTimeScale);
  showing_ = true;
}

void BK_PrivacyConsent::HideConsent() {
  if (ConsentDialogue) ConsentDialogue->SetActive(false);
  // Only the dialogue's own slow-down is undone: a region answer arriving while the game is
  // paused or briefing must not set it running.
  if (showing_) engine::Time::SetTimeScale(1);
  showing_ = false;
  auto* mediation = Brokett::Instance();
  if (!mediation) return;
  if (!mediation->IsInitialized) mediation->StartMediation();
  mediation->ConsentGiven = engine::PlayerPrefs::GetInt(kConsentKey) == kGranted;
}

void BK_PrivacyConsent::Report(nlohmann::ordered_json& fields) const {
  fields["ConsentDialogue"] = engine::ReportValue(ConsentDialogue);
  fields["_consent"] = engine::ReportValue(_consent);
  fields["Region"] = std::string(EnumName(Region));
}

}  // namespace hunt
