/*
 * Runs the start-up chain of ads and analytics on one persistent component. Initialize starts the
 * consent step, which leads to StartMediation; that attaches the analytics bridges and fetches the
 * server's ids, and InitializeMediation then picks the app key, starts the SDK and subscribes to
 * its events. Those events set the loaded flags that the ad operations read, while canShowAd,
 * opened by a real-time timer, gates interstitials. House ads start last, and do so even when no
 * network key is found.
 */
#include "mediation/brokett.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/bounded_json.h"
#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/web/server_addresses.h"
#include "engine/web/web_request.h"
#include "foundation/json_helper.h"
#include "foundation/persistent_instance.h"
#include "foundation/shared_utils.h"
#include "mediation/bk_facebook.h"
#include "mediation/bk_game_analytics.h"
#include "mediation/bk_privacy_consent.h"
#include "mediation/bk_settings.h"
#include "packages/ad_network/ad_network.h"

namespace hunt {
namespace sdk = packages::ad_network;

namespace {

constexpr std::string_view kMediationScript = "/bk/fetchServerAdIds.php";
// A failure answer is logged as it came, up to this many bytes.
constexpr size_t kMaxLoggedAnswer = 300;

// Case-sensitive substring test, so the word counts wherever it stands in the text.
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// One line of the answer as JSON from outside: bounded before the reader copies anything.
template <class T>
std::vector<T> ReadLine(std::string_view line, std::string_view which) {
  // Both the bounds check and the JSON reader report by exception; ReadMediationAnswer catches
  // them and turns them into its error text.
  std::string error;
  if (!engine::json::ParseBounded(line, error)) throw std::runtime_error(fmt::format("{} line: {}", which, error));
  return JsonHelper::FromJson<T>(line);
}

}  // namespace

bool Brokett::CanShowAd() {
  auto* controller = Instance();
  return controller && controller->canShowAd;
}

void Brokett::Awake() {
  // A duplicate that fails to claim the instance stops here, so it never starts a timer of its
  // own.
  if (!ClaimPersistentInstance(instance_, this)) return;
  adTimer = BKSettings::GetAdTimer();
  if (BKSettings::IsAdTimerEnabled()) {
    // With the timer on, a run starts with the gate closed: at the default 20 seconds, no
    // interstitial shows during the first 20 seconds after Awake.
    canShowAd = false;
    StartAdTimer();
  } else {
    canShowAd = true;
  }
}

void Brokett::StartAdTimer() {
  // One gate timer at a time: a timer left from before would open the gate early.
  StopCoroutine(adTimerRoutine_);
  // The length is passed by value, so a later change of adTimer applies from the next start and
  // leaves a running wait alone. Stopping the old wait matters: with 20 seconds, a restart at
  // second 15 must open at 35, not at 20.
  adTimerRoutine_ = StartCoroutine(AdTimer(adTimer));
}

engine::Routine Brokett::AdTimer(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  canShowAd = true;
}

void Brokett::ResetAdTimer() {
  canShowAd = false;
  if (BKSettings::IsAdTimerEnabled()) {
    StartAdTimer();
  } else {
    canShowAd = true;
  }
}

void Brokett::Initialize() {
  // The consent component doubles as the "already started" mark: a second call returns without
  // starting consent again.
  if (gameObject().GetComponent<BK_PrivacyConsent>()) return;
  auto* privacy = gameObject().AddComponent<BK_PrivacyConsent>();
  _Privacy = privacy;
  privacy->InitializePrivacy();
}

void Brokett::StartMediation() {
  SharedUtils::ShowMessage_BK("Initializing Mediation!");
  // Analytics start before the fetch, so they do not wait for the server's answer or depend on its
  // success.
  StartAnalytics();
  StartCoroutine(FetchMediationData());
}

void Brokett::StartAnalytics() {
  SharedUtils::ShowMessage_BK("Initializing Analytics !");
  // StartMediation can run again after a later consent close, so each bridge is added only when
  // missing. _GameAnalytics is set here alone; until then the level and scene events go nowhere.
  if (!gameObject().GetComponent<BK_GameAnalytics>()) {
    auto* analytics = gameObject().AddComponent<BK_GameAnalytics>();
    _GameAnalytics = analytics;
    analytics->InitializeAnalytics();
  }
  if (!gameObject().GetComponent<BK_Facebook>()) gameObject().AddComponent<BK_Facebook>();
}

// Any stored value other than 1 counts as no consent.
void Brokett::SetGDPRConsent() { ConsentGiven = engine::PlayerPrefs::GetInt("ConsentGiven") == 1; }

// A missing address, a failed request, an error answer and "No Data" all still go on to
// LoadConsentView, so the SDK can start with the keys already in the settings. Only an unreadable
// answer ends the routine early.
engine::Routine Brokett::FetchMediationData() {
  SharedUtils::ShowMessage_BK("Fetching mediation data from server !");
  std::string url = engine::ServerAddresses::Url("Mediation", kMediationScript);
  if (url.empty()) {
    SharedUtils::ShowError_BK("Mediation server address is not set.");
    LoadConsentView();
    co_return;
  }
  auto request = engine::WebRequest::Post(url, {{"Signature", BKSettings::GetSignature()},
                                                {"ProjectId", std::to_string(SharedUtils::ProjectID)},
                                                {"Platform", std::string(EnumName(BKSettings::GetPlatform()))}});
  co_await request;
  if (request->result() != engine::WebRequest::Result::Success) {
    SharedUtils::ShowError_BK(request->error());
  } else if (const std::string& answer = request->text(); Contains(answer, "Failed") || Contains(answer, "Invalid")) {
    SharedUtils::ShowError_BK(std::string_view(answer).substr(0, kMaxLoggedAnswer));
  } else if (Contains(answer, "No Data")) {
    SharedUtils::ShowError_BK("Mediation data is not available on the server for this project!");
  } else {
    std::string error;
    if (!ApplyMediationAnswer(answer, error)) {
      // The SDK waits for the next close of the consent dialogue, as before; the log says why.
      SharedUtils::ShowError_BK(fmt::format("Mediation data from server could not be read: {}", error));
      co_return;
    }
    SharedUtils::ShowMessage_BK("Mediation data fetched from server !");
  }
  // The answer text is no longer used from here on, so the request can be released before the SDK
  // starts.
  request.reset();
  LoadConsentView();
}

bool Brokett::ReadMediationAnswer(std::string_view answer, std::vector<BannerData>& banners, std::vector<AdIdData>& ids,
                                  std::string& error) {
  const size_t lineEnd = answer.find('\n');
  if (lineEnd == std::string_view::npos) {
    error = "the answer is one line, not two";
    return false;
  }
  std::string_view second = answer.substr(lineEnd + 1);
  // Anything after a second line break is ignored. For "[]\n[]\nx" the first break is at 2, the
  // rest starts at 3, and the second line is again "[]". Without a second break, substr takes
  // everything that is left.
  second = second.substr(0, second.find('\n'));
  try {
    banners = ReadLine<BannerData>(answer.substr(0, lineEnd), "first");
    // If this line fails, banners is already filled, so a caller must not use either list after a
    // false return.
    ids = ReadLine<AdIdData>(second, "second");
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

bool Brokett::ApplyMediationAnswer(std::string_view answer, std::string& error) {
  // Reading into locals keeps the settings untouched until both lines have parsed.
  std::vector<BannerData> banners;
  std::vector<AdIdData> ids;
  if (!ReadMediationAnswer(answer, banners, ids, error)) return false;
  BKSettings::SetMediationDataFromServer(banners, ids);
  // The server may have changed the gate length; the copy made in Awake has to follow it for the
  // next timer start.
  adTimer = BKSettings::GetAdTimer();
  return true;
}

// Opens no dialogue: it goes straight on to InitializeMediation.
void Brokett::LoadConsentView() { InitializeMediation(); }

void Brokett::SetMediationKey() {
  // Every platform other than Apple, Amazon and UDP included, takes the Google key.
  MED_KEY = BKSettings::GetPlatform() == Platforms::Apple ? BKSettings::GetMediationKey_Apple()
                                                          : BKSettings::GetMediationKey_Google();
}

void Brokett::InitializeMediation() {
  SetMediationKey();
  if (MED_KEY.empty()) {
    IsInitialized = false;
    SharedUtils::ShowError_BK("Mediation key is empty. Aborting initialization !");
  } else {
    // Set and announced before sdk::Init below, so it tells that a key was found, not that the SDK
    // has finished starting.
    IsInitialized = true;
    OnMediationInitialized.Invoke();
    SetGDPRConsent();
    // Consent and the metadata flags go in before sdk::Init, so that the SDK starts with them
    // already set.
    sdk::SetConsent(ConsentGiven);
    // The flag is the inverse of consent: consent given sends "false", consent withheld sends
    // "true".
    sdk::SetMetaData("do_not_sell", ConsentGiven ? "false" : "true");
    sdk::SetMetaData("is_child_directed", "false");
    sdk::SetMetaData("AdColony_COPPA", "false");
    sdk::SetMetaData("AppLovin_AgeRestrictedUser", "false");
    if (BKSettings::GetValidation()) sdk::ValidateIntegration();
    sdk::Init(MED_KEY);
    SubscribeSdkEvents();
  }
  StartCrosspromo();
}

void Brokett::SubscribeSdkEvents() {
  // A second start (the consent dialogue closing again) must not double every answer.
  auto once = [this](auto& event, auto method) {
    event.Remove(this, method);
    event.Add(this, method);
  };
  once(sdk::BannerAdLoaded, &Brokett::BannerLoaded);
  once(sdk::BannerAdLoadFailed, &Brokett::BannerLoadFailed);
  once(sdk::InterstitialAdReady, &Brokett::InterstitialReady);
  once(sdk::InterstitialAdClosed, &Brokett::InterstitialClosed);
  once(sdk::RewardedVideoAvailabilityChanged, &Brokett::RewardedVideoAvailabilityChanged);
  once(sdk::RewardedVideoAdRewarded, &Brokett::RewardedVideoRewarded);
}

void Brokett::StartCrosspromo() {
  // InitializeMediation may run more than once; a living house-ad component is kept and not
  // attached a second time.
  if (_VarnelAds) return;
  SharedUtils::ShowMessage_BK("Initializing Crosspromo!");
  if (!AttachHouseAds) return;
  auto* component = AttachHouseAds(gameObject());
  // Covers both a null return and a component that does not implement the interface; in either
  // case houseAds() stays null.
  auto* controller = dynamic_cast<HouseAdController*>(component);
  if (!controller) return;
  _VarnelAds = component;
  houseAds_ = controller;
  // The host is set before Initialize because the controller asks it for the gate and the house-ad
  // switches.
  controller->SetHost(this);
  controller->Initialize();
}

// houseAds_ is a raw pointer, so it is handed out only while the tracked reference to the same
// component still holds.
HouseAdController* Brokett::houseAds() const { return _VarnelAds ? houseAds_ : nullptr; }

void Brokett::BannerLoaded() {
  SharedUtils::ShowMessage_BK("Banner Loaded.");
  isBannerLoaded = true;
  // Keeps a freshly loaded banner off the screen until ShowBanner displays it.
  sdk::HideBanner();
  OnBannerAdLoaded.Invoke();
}

void Brokett::BannerLoadFailed(std::string error) {
  // isBannerLoaded stays false from the request, so the next availability check asks for a banner
  // again.
  SharedUtils::ShowMessage_BK(fmt::format("Banner Failed to load: {}", error));
}

void Brokett::InterstitialReady() {
  SharedUtils::ShowMessage_BK("Interstitial Loaded.");
  isInterstitialLoaded = true;
}

void Brokett::InterstitialClosed() {
  // The wait counts from the moment the ad closes, not from when it was shown; the next
  // interstitial is loaded meanwhile.
  ResetAdTimer();
  RequestInterstitial();
}

void Brokett::RewardedVideoAvailabilityChanged(bool available) {
  // Kept for Report; IsRewardedVideoAvailable asks the SDK directly instead of reading this flag.
  isRewardedVideoAvailable = available;
  SharedUtils::ShowMessage_BK("RewardedVideo Loaded.");
}

void Brokett::RewardedVideoRewarded(std::string) {
  SharedUtils::ShowMessage_BK("RewardedVideo completed.");
  OnRewardedVideoCompleted.Invoke();
}

void Brokett::OnApplicationPause(bool paused) {
  // Pause changes reach the SDK only once a key was found and its start was begun.
  if (IsInitialized) sdk::OnApplicationPause(paused);
}

void Brokett::Report(nlohmann::ordered_json& fields) const {
  fields["IsInitialized"] = IsInitialized;
  fields["ConsentGiven"] = ConsentGiven;
  fields["isBannerLoaded"] = isBannerLoaded;
  fields["isInterstitialLoaded"] = isInterstitialLoaded;
  fields["isRewardedVideoAvailable"] = isRewardedVideoAvailable;
  fields["adTimer"] = adTimer;
  fields["canShowAd"] = canShowAd;
  fields["CrossPromo"] = _VarnelAds ? true : false;
}

}  // namespace hunt
