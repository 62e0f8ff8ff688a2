#include "mediation/ads_manager.h"

#include "foundation/shared_utils.h"
#include "mediation/brokett.h"

namespace hunt {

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
bool AdsManager::ShowAds(PlacementNames) {
  Ready();
  return false;
}

bool AdsManager::ShowCrosspromoNativeAd() {
  Ready();
  return false;
}

void AdsManager::HideCrosspromoNativeAd() { Ready(); }

void AdsManager::ShowBanner(PlacementNames) { Ready(); }

void AdsManager::HideBanner() { Ready(); }

bool AdsManager::IsRewardVideoAvailable() {
  Ready();
  return false;
}

void AdsManager::ShowRewardedVideo() { Ready(); }

void AdsManager::LevelStartEvent(int) { Ready(); }
void AdsManager::LevelCompletedEvent(int) { Ready(); }
void AdsManager::LevelFailedEvent(int) { Ready(); }
void AdsManager::SceneLoadEvent(std::string_view) { Ready(); }

}  // namespace hunt
