#include "mediation/ads_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "foundation/shared_utils.h"
#include "mediation/brokett.h"

namespace hunt {
namespace {

nlohmann::ordered_json Placement(PlacementNames placement) { return {{"placement", EnumName(placement)}}; }
nlohmann::ordered_json Level(int level) { return {{"level", level}}; }

}  // namespace

bool AdsManager::IsBKAvailable() {
  if (Brokett::Instance()) return true;
  SharedUtils::ShowWarning_QNT("Brokett Instance Not Available !");
  return false;
}

bool AdsManager::IsBKInitialized() {
  auto* controller = Brokett::Instance();
  if (controller->IsInitialized) return true;
  SharedUtils::ShowWarning_QNT("Brokett Instance Not Initialized !");
  controller->Initialize();
  return false;
}

bool AdsManager::Request(std::string_view call, nlohmann::ordered_json fields) {
  if (engine::Trace::Enabled()) {
    nlohmann::ordered_json event = {{"call", call}};
    for (auto& [key, value] : fields.items()) event[key] = std::move(value);
    engine::Trace::Emit("ad", std::move(event));
  }
  return IsBKAvailable() && IsBKInitialized();
}

// Placement routing, banners and house ads arrive with the mediation library; until the
// controller can initialise, every request ends at the readiness check and shows nothing.
bool AdsManager::ShowAds(PlacementNames placementName) {
  Request("ShowAds", Placement(placementName));
  return false;
}

bool AdsManager::ShowCrosspromoNativeAd() {
  Request("ShowCrosspromoNativeAd");
  return false;
}

void AdsManager::HideCrosspromoNativeAd() { Request("HideCrosspromoNativeAd"); }
void AdsManager::ShowCrosspromoIcon() { Request("ShowCrosspromoIcon"); }
void AdsManager::HideCrosspromoIcon() { Request("HideCrosspromoIcon"); }
void AdsManager::ShowCrosspromoVideo() { Request("ShowCrosspromoVideo"); }
void AdsManager::HideCrosspromoVideo() { Request("HideCrosspromoVideo"); }

void AdsManager::ShowBanner(PlacementNames placementName) { Request("ShowBanner", Placement(placementName)); }

void AdsManager::HideBanner() { Request("HideBanner"); }

bool AdsManager::IsRewardVideoAvailable() {
  bool available = false;
  Request("IsRewardVideoAvailable", {{"result", available}});
  return available;
}

void AdsManager::ShowRewardedVideo() { Request("ShowRewardedVideo"); }

void AdsManager::LevelStartEvent(int level) { Request("LevelStartEvent", Level(level)); }
void AdsManager::LevelCompletedEvent(int level) { Request("LevelCompletedEvent", Level(level)); }
void AdsManager::LevelFailedEvent(int level) { Request("LevelFailedEvent", Level(level)); }
void AdsManager::SceneLoadEvent(std::string_view sceneName) { Request("SceneLoadEvent", {{"scene", sceneName}}); }

}  // namespace hunt
