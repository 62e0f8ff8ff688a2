/*
 * Simulates an ad network inside the process, with no network traffic of its own. The calls change
 * one shared Sdk record, and the driver component answers them later from its Update, where a load
 * sets its flag and raises its event, or reports a problem. Showing an ad uses up its ready flag,
 * opens the overlay and schedules the close button; closing the overlay raises the final event.
 * Init has to succeed before loads bring ads, and the reset hook puts state, options and listeners
 * back for a new run.
 */
#include "packages/ad_network/ad_network.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "packages/ad_network/ad_overlay.h"

namespace packages::ad_network {
namespace {

constexpr std::string_view kRewardPlacement = "DefaultRewardedVideo";

// Runs the SDK's delayed answers on the frames' real clock; its object lives for the run.
class AdNetworkDriver : public engine::Component {
 public:
  // The due time is absolute. Even a delay of zero waits for an Update, so a task does not run
  // inside the call that scheduled it.
  void After(float seconds, std::function<void()> task) {
    tasks_.push_back({engine::Time::realtimeAsDouble() + seconds, std::move(task)});
  }
  void Cover(engine::GameObject* overlay) { overlay_ = overlay; }
  engine::GameObject* overlay() const { return overlay_.Get(); }

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Update() override {
    const double now = engine::Time::realtimeAsDouble();
    // Due tasks are moved out of the list before they run, because a task that calls After appends
    // to tasks_ and could invalidate the iterator. Tasks due in the same frame run in the order
    // they were added, not by due time.
    std::vector<std::function<void()>> due;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
      if (it->due <= now) {
        due.push_back(std::move(it->task));
        it = tasks_.erase(it);
      } else {
        ++it;
      }
    }
    // A task may schedule another; it joins the list for a later frame.
    for (auto& task : due) task();
  }

 private:
  struct Task {
    double due;
    std::function<void()> task;
  };
  std::vector<Task> tasks_;
  engine::Ref<engine::GameObject> overlay_;
};

struct Sdk {
  AdNetworkState state;
  // The transparent comparator lets MetaData search with a string_view without building a string.
  std::map<std::string, std::string, std::less<>> metadata;
  // Each load or destroy bumps its count, so an answer for an older request is dropped.
  uint64_t bannerRequest = 0;
  uint64_t interstitialRequest = 0;
};

Sdk& TheSdk() {
  static Sdk sdk;
  return sdk;
}

AdNetworkOptions FromEnvironment() {
  AdNetworkOptions options;
  const char* text = std::getenv("HUNTGAME_AD_NETWORK_FAILURE");
  // An empty variable counts as unset and gives the defaults without a warning.
  if (text == nullptr || *text == '\0') return options;
  const std::string_view failure = text;
  if (failure == "nofill") {
    options.failure = Failure::NoFill;
  } else if (failure == "loadfailure") {
    options.failure = Failure::LoadFailure;
  } else if (failure == "initfailure") {
    options.failure = Failure::InitFailure;
  } else {
    // Quotes at most 40 characters of the value, which keeps the log line short.
    engine::Debug::LogWarning(
        fmt::format("Ad network: HUNTGAME_AD_NETWORK_FAILURE \"{}\" is not nofill, loadfailure or initfailure; "
                    "ads answer normally.",
                    failure.substr(0, 40)));
  }
  return options;
}

engine::RunLongRef<AdNetworkDriver>& DriverSlot() {
  static engine::RunLongRef<AdNetworkDriver> slot("ad_network driver");
  return slot;
}

// Listeners are cleared along with the state, so handlers added in one run are not called in the
// next. The environment is read again here, which also discards changes made through Options().
const engine::ResetHook kResetForRun{"ad_network", [] {
                                       TheSdk() = Sdk{};
                                       Options() = FromEnvironment();
                                       BannerAdLoaded.Clear();
                                       BannerAdLoadFailed.Clear();
                                       InterstitialAdReady.Clear();
                                       InterstitialAdClosed.Clear();
                                       RewardedVideoAvailabilityChanged.Clear();
                                       RewardedVideoAdRewarded.Clear();
                                     }};

// Created on first use and kept across scene loads, so answers still waiting in its list survive a
// scene change.
AdNetworkDriver& Driver() {
  auto& slot = DriverSlot();
  if (!slot) {
    auto* object = engine::GameObject::Create("AdNetwork");
    engine::DontDestroyOnLoad(object);
    slot.Set(object->AddComponent<AdNetworkDriver>());
  }
  return *slot.Get();
}

void Record(std::string_view call, nlohmann::ordered_json fields = nlohmann::ordered_json::object()) {
  // Leaves before building the event when tracing is off.
  if (!engine::Trace::Enabled()) return;
  nlohmann::ordered_json event = {{"sdk", call}};
  for (auto& [key, value] : fields.items()) event[key] = std::move(value);
  engine::Trace::Emit("ad", std::move(event));
}

// Why a load brings no ad, or empty when it brings one.
std::string_view LoadProblem() {
  // Evaluated when an answer is due, not when the load was requested. With the default delay of 1
  // second, a banner requested at 0 s and an Init at 0.5 s still give a loaded banner at 1 s. The
  // start check comes first, so a load before Init reports "Init failed" whatever failure is
  // configured.
  if (!TheSdk().state.initialized) return "Init failed";
  switch (Options().failure) {
    case Failure::NoFill:
      return "No fill";
    case Failure::LoadFailure:
      return "Load failed";
    case Failure::InitFailure:
      return "Init failed";
    case Failure::None:
      break;
  }
  return {};
}

// Raises the event on a change of value; setting the same value again is silent.
void SetRewardedAvailable(bool available) {
  auto& state = TheSdk().state;
  if (state.rewardedVideoAvailable == available) return;
  state.rewardedVideoAvailable = available;
  RewardedVideoAvailabilityChanged.Invoke(available);
}

// A problem leaves availability as it is, raises no event and schedules no retry.
void LoadRewardedVideo() {
  Driver().After(Options().loadDelaySeconds, [] {
    if (LoadProblem().empty()) SetRewardedAvailable(true);
  });
}

// Covers the screen; `onClose` runs when the player closes it after the countdown.
void ShowFullScreen(std::string_view title, std::function<void()> onClose) {
  // Blocks a second full-screen ad, since both show calls test this flag.
  TheSdk().state.showing = true;
  auto& driver = Driver();
  auto* overlay = detail::OpenOverlay(title, [onClose = std::move(onClose)] {
    // Cleared before onClose runs, so a listener of the closing event is not refused because of
    // the ad that just ended.
    TheSdk().state.showing = false;
    onClose();
  });
  driver.Cover(overlay);
  // Captures no overlay pointer; the task asks the driver for the current one when the countdown
  // ends and does nothing if there is none.
  driver.After(Options().closeAfterSeconds, [] {
    if (auto* open = Driver().overlay()) detail::OfferClose(open);
  });
}

// Returns true when the caller must stop.
bool RefuseWhileNotStarted(std::string_view call) {
  if (TheSdk().state.initialized) return false;
  engine::Debug::LogWarning(fmt::format("Ad network: {} before the SDK started; ignored.", call));
  return true;
}

// Reports the shared SDK state; the waiting tasks and the overlay are left out.
void AdNetworkDriver::Report(nlohmann::ordered_json& fields) const {
  const auto& state = TheSdk().state;
  fields["initialized"] = state.initialized;
  fields["consent"] = state.consent;
  fields["paused"] = state.paused;
  fields["bannerLoaded"] = state.bannerLoaded;
  fields["bannerVisible"] = state.bannerVisible;
  fields["interstitialReady"] = state.interstitialReady;
  fields["rewardedVideoAvailable"] = state.rewardedVideoAvailable;
  fields["showing"] = state.showing;
}

}  // namespace

std::string_view ToString(BannerSize size) {
  switch (size) {
    case BannerSize::BANNER:
      return "BANNER";
    case BannerSize::LARGE:
      return "LARGE";
    case BannerSize::RECTANGLE:
      return "RECTANGLE";
    case BannerSize::SMART:
      return "SMART";
  }
  // Reached for a value outside the enumerators, which a cast can produce.
  return "SMART";
}

// Returns the live object, so callers can change it in place. A delay is read when its task is
// scheduled, but the failure is read when the answer falls due, so changing it also affects loads
// already waiting.
AdNetworkOptions& Options() {
  static AdNetworkOptions options = FromEnvironment();
  return options;
}

const AdNetworkState& State() { return TheSdk().state; }

std::string MetaData(std::string_view key) {
  auto& metadata = TheSdk().metadata;
  auto found = metadata.find(key);
  return found == metadata.end() ? std::string() : found->second;
}

void SetConsent(bool consent) {
  Record("SetConsent", {{"consent", consent}});
  TheSdk().state.consent = consent;
}

void SetMetaData(std::string key, std::string value) {
  // Recorded first, because the next line moves both strings away.
  Record("SetMetaData", {{"key", key}, {"value", value}});
  TheSdk().metadata[std::move(key)] = std::move(value);
}

void ValidateIntegration() {
  Record("ValidateIntegration");
  engine::Debug::Log("Ad network: integration is valid.");
}

void Init(std::string_view appKey) {
  Record("Init", {{"key", "***"}});
  auto& state = TheSdk().state;
  if (appKey.empty()) {
    engine::Debug::LogWarning("Ad network: no app key; the SDK does not start.");
    return;
  }
  // Leaves initialized as it was, so a later Init can still succeed once the option changes.
  if (Options().failure == Failure::InitFailure) {
    engine::Debug::LogWarning("Ad network: the SDK failed to start.");
    return;
  }
  // A repeated Init is recorded but does not start a second rewarded load.
  if (state.initialized) return;
  state.initialized = true;
  LoadRewardedVideo();
}

// Size and position go to the trace and have no effect on the simulated banner. Unlike
// LoadInterstitial, this call is accepted before Init, and the problem arrives later through
// BannerAdLoadFailed.
void LoadBanner(BannerSize size, int position) {
  Record("LoadBanner", {{"size", ToString(size)}, {"position", position}});
  auto& sdk = TheSdk();
  sdk.state.bannerLoaded = false;
  sdk.state.bannerVisible = false;
  const uint64_t request = ++sdk.bannerRequest;
  Driver().After(Options().loadDelaySeconds, [request] {
    auto& sdk = TheSdk();
    // Two quick loads take, say, counts 1 and 2. When the first answer runs, 1 no longer matches 2
    // and it is dropped, so one event is raised for the pair.
    if (request != sdk.bannerRequest) return;
    if (auto problem = LoadProblem(); !problem.empty()) {
      BannerAdLoadFailed.Invoke(std::string(problem));
      return;
    }
    // A loaded banner shows at once; the game hides it until it wants it.
    sdk.state.bannerLoaded = true;
    sdk.state.bannerVisible = true;
    BannerAdLoaded.Invoke();
  });
}

void DisplayBanner() {
  Record("DisplayBanner");
  auto& state = TheSdk().state;
  // Without a loaded banner this leaves it hidden, and the request is not remembered for when one
  // loads.
  state.bannerVisible = state.bannerLoaded;
}

void HideBanner() {
  Record("HideBanner");
  TheSdk().state.bannerVisible = false;
}

void DestroyBanner() {
  Record("DestroyBanner");
  auto& sdk = TheSdk();
  // Cancels a load still waiting: its captured count no longer matches, so no banner appears after
  // the destroy.
  ++sdk.bannerRequest;
  sdk.state.bannerLoaded = false;
  sdk.state.bannerVisible = false;
}

void LoadInterstitial() {
  Record("LoadInterstitial");
  if (RefuseWhileNotStarted("LoadInterstitial")) return;
  auto& sdk = TheSdk();
  // An ad that was ready is given up at once, so nothing can be shown until the new answer
  // arrives.
  sdk.state.interstitialReady = false;
  const uint64_t request = ++sdk.interstitialRequest;
  Driver().After(Options().loadDelaySeconds, [request] {
    auto& sdk = TheSdk();
    // Outdated and failed loads both end silently; the flag stays false and no event tells the
    // game.
    if (request != sdk.interstitialRequest || !LoadProblem().empty()) return;
    sdk.state.interstitialReady = true;
    InterstitialAdReady.Invoke();
  });
}

bool IsInterstitialReady() { return TheSdk().state.interstitialReady; }

void ShowInterstitial() {
  Record("ShowInterstitial");
  auto& sdk = TheSdk();
  if (!sdk.state.interstitialReady || sdk.state.showing) {
    engine::Debug::LogWarning("Ad network: no interstitial is ready to show.");
    return;
  }
  // Each load pays for one showing; the game has to call LoadInterstitial again for the next.
  sdk.state.interstitialReady = false;
  ShowFullScreen("Interstitial", [] { InterstitialAdClosed.Invoke(); });
}

bool IsRewardedVideoAvailable() { return TheSdk().state.rewardedVideoAvailable; }

void ShowRewardedVideo() {
  Record("ShowRewardedVideo");
  auto& sdk = TheSdk();
  if (!sdk.state.rewardedVideoAvailable || sdk.state.showing) {
    engine::Debug::LogWarning("Ad network: no rewarded video is available to show.");
    return;
  }
  // Listeners hear that the video is gone inside this call, before the overlay opens.
  SetRewardedAvailable(false);
  ShowFullScreen("Rewarded Video", [] {
    // The reward is raised on closing, ahead of the next load, so listeners run while no video is
    // available.
    RewardedVideoAdRewarded.Invoke(std::string(kRewardPlacement));
    LoadRewardedVideo();
  });
}

void OnApplicationPause(bool paused) {
  Record("OnApplicationPause", {{"paused", paused}});
  TheSdk().state.paused = paused;
}

}  // namespace packages::ad_network
