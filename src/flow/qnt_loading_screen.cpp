/*
 * Drives one scene change: Start sets up the bar or icon, starts StartLevelLoad and asks for the
 * ads. After DelayTime that routine begins a load that is held back from activating, and Update
 * moves the bar's fill towards the load's progress. When both are far enough, Update starts
 * ActivateLevel once, which hides the banner and native ad, starts the fade and releases the
 * target scene.
 */
#include "flow/qnt_loading_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/report_fields.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "flow/fade_system.h"
#include "flow/game_manager.h"
#include "foundation/enums.h"
#include "mediation/ads_manager.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {

void QNT_LoadingScreen::Start() {
  InitializeController();
  StartCoroutine(StartLevelLoad());
  InitializeAds();
}

void QNT_LoadingScreen::InitializeController() {
  if (LoadingBar) LoadingBar->SetActive(false);
  if (LoadingIcon) LoadingIcon->SetActive(false);
  if (LoadingBarFill) LoadingBarFill->SetFillAmount(0);
  if (LoadingType == LoadingTypes::Icon) {
    if (LoadingIcon) LoadingIcon->SetActive(true);
  } else if (LoadingType == LoadingTypes::Bar) {
    if (LoadingBar) LoadingBar->SetActive(true);
  }
}

void QNT_LoadingScreen::InitializeAds() {
  AdsManager::ShowAds(PlacementNames::LoadingScreen);
  AdsManager::ShowCrosspromoNativeAd();
}

// Until Async is set, Update returns at once, so the bar rests at 0 during the delay. If no load
// comes back, Async stays empty and no switch follows.
engine::Routine QNT_LoadingScreen::StartLevelLoad() {
  co_await engine::WaitForSeconds{DelayTime};
  Async = engine::SceneManager::LoadSceneAsync(EnumName(GameManager::Instance().NextSceneToLoad));
  if (!Async) co_return;
  // Held back until ActivateLevel, so the scene does not change before the fade has begun.
  Async->allowSceneActivation = false;
  co_await Async;
}

void QNT_LoadingScreen::Update() {
  if (!Async || Async->isDone() || !LoadingBarFill) return;
  float fill = LoadingBarFill->fillAmount();
  float dt = engine::Time::deltaTime();
  // Two speeds: below 0.8 the fill closes dt of its gap to the real progress, from there on 5 * dt
  // of its gap to 1. At 0.5 with progress 0.9 and a 0.02 s frame it becomes 0.508; at 0.8 the same
  // frame gives 0.82.
  if (fill < 0.8f) {
    LoadingBarFill->SetFillAmount(engine::Lerp(fill, Async->progress(), dt));
    return;
  }
  if (fill != 1.0f) LoadingBarFill->SetFillAmount(engine::Lerp(fill, 1.0f, 5 * dt));
  // Tested also once the fill sits at exactly 1: a long frame can carry it there before the load
  // reports 0.9, and the target must still activate.
  if (LoadingBarFill->fillAmount() >= 0.98f && Async->progress() >= 0.9f && !LevelLoadComplete) {
    // Set before the routine starts, since the test above stays true during its one-second wait
    // and would start it again each frame.
    LevelLoadComplete = true;
    StartCoroutine(ActivateLevel());
  }
}

engine::Routine QNT_LoadingScreen::ActivateLevel() {
  if (GameManager::Instance().NextSceneToLoad == Scenes::GamePlay && GameManager::IsSFXControllerAvailable()) {
    QNT_SFXController::Instance()->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  }
  AdsManager::HideCrosspromoNativeAd();
  AdsManager::HideBanner();
  if (auto* fader = FadeSystem::Instance()) fader->LoadScene(std::nullopt);
  co_await engine::WaitForSeconds{1};
  if (Async) Async->allowSceneActivation = true;
}

void QNT_LoadingScreen::Report(nlohmann::ordered_json& fields) const {
  using engine::Computed;
  using Self = QNT_LoadingScreen;
  static constexpr std::tuple kReported{
      engine::Field{"DelayTime", &Self::DelayTime},
      Computed{"LoadingType",
               [](const Self& self) { return std::string(self.LoadingType == LoadingTypes::Bar ? "Bar" : "Icon"); }},
      engine::Field{"LevelLoadComplete", &Self::LevelLoadComplete},
      Computed{"progress", [](const Self& self) { return self.Async ? self.Async->progress() : 0.0f; }},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
