#include "mediation/ads_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "foundation/shared_utils.h"
#include "mediation/brokett.h"

namespace hunt {
namespace {

void Record(std::string_view call, nlohmann::ordered_json fields = nlohmann::ordered_json::object()) {
  if (!engine::Trace::Enabled()) return;
  nlohmann::ordered_json event = {{"call", call}};
  for (auto& [key, value] : fields.items()) event[key] = std::move(value);
  engine::Trace::Emit("ad", std::move(event));
}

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

bool AdsManager::Ready() { return IsBKAvailable() && IsBKInitialized(); }

// Placement routing, banners and house ads arrive with the mediation library; until the
// controller can initialise, every request ends at the readiness check and shows nothing.
bool AdsManager::ShowAds(PlacementNames placementName) {
  Record("ShowAds", Placement(placementName));
  Ready();
  return false;
}

bool AdsManager::ShowCrosspromoNativeAd() {
  Record("ShowCrosspromoNativeAd");
  Ready();
  return false;
}

void AdsManager::HideCrosspromoNativeAd() {
  Record("HideCrosspromoNativeAd");
  Ready();
}

void AdsManager::ShowBanner(PlacementNames placementName) {
  Record("ShowBanner", Placement(placementName));
  Ready();
}

void AdsManager::HideBanner() {
  Record("HideBanner");
  Ready();
}

bool AdsManager::IsRewardVideoAvailable() {
  Ready();
  bool available = false;
  Record("IsRewardVideoAvailable", {{"result", available}});
  return available;
}

void AdsManager::ShowRewardedVideo() {
  Record("ShowRewardedVideo");
  Ready();
}

void AdsManager::LevelStartEvent(int level) {
  Record("LevelStartEvent", Level(level));
  Ready();
}

void AdsManager::LevelCompletedEvent(int level) {
  Record("LevelCompletedEvent", Level(level));
  Ready();
}

void AdsManager::LevelFailedEvent(int level) {
  Record("LevelFailedEvent", Level(level));
  Ready();
}

void AdsManager::SceneLoadEvent(std::string_view sceneName) {
  Record("SceneLoadEvent", {{"scene", sceneName}});
  Ready();
}

}  // namespace hunt
