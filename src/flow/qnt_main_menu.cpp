/*
 * Brings the main menu up in stages and hands its buttons on to the facade, the web pages and the
 * services. Awake registers with the facade and asks for ads; InitializeController hides what this
 * project or platform does not offer. Start parks the panels out of view and schedules
 * FadeInScreen, which leads on to SlidePanelsIn. Both play buttons go through StartPlay, which
 * stores the mode in the facade for LoadNextScene to read. The singletons for settings, store and
 * mediation may be absent, and their buttons then give only a message.
 */
#include "flow/qnt_main_menu.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/report_fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "flow/screen_navigation.h"
#include "foundation/json_members.h"
#include "foundation/qnt_settings.h"
#include "foundation/shared_utils.h"
#include "mediation/ads_manager.h"
#include "mediation/brokett.h"
#include "packages/native_services/alert_dialog.h"
#include "packages/native_services/review_prompt.h"
#include "packages/native_services/share_sheet.h"
#include "packages/tween/ui_tweens.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/settings/qnt_game_settings.h"
#include "services/sound/qnt_sfx_controller.h"
#include "services/store/qnt_store_manager.h"

namespace hunt {
namespace {

constexpr float kFadeInDelay = 0.5f;
constexpr float kCoverFadeSeconds = 3;
constexpr float kSlideSeconds = 0.8f;

// The page addresses hold "Not Fetched" until the project server supplies one.
bool IsUnsetAddress(const std::string& address) { return address.find("Not") != std::string::npos; }

// Hides but never shows, so a button whose address is set keeps the state it has in the scene.
void HideUnsetPage(const engine::Ref<engine::GameObject>& button, const std::string& address) {
  if (IsUnsetAddress(address)) SetShown(button, false);
}

}  // namespace

void QNT_MainMenu::Awake() {
  auto& facade = GameManager::Instance();
  facade.OnGameInitialized.Add(this, &QNT_MainMenu::InitializeController);
  facade.InitializeGame();
  InitializeAds();
}

void QNT_MainMenu::InitializeAds() {
  AdsManager::ShowAds(PlacementNames::MainMenu);
  AdsManager::ShowBanner(PlacementNames::MainMenu);
  AdsManager::ShowCrosspromoIcon();
  AdsManager::ShowCrosspromoVideo();
}

void QNT_MainMenu::InitializeController() {
  GameManager::Instance().OnGameInitialized.Remove(this, &QNT_MainMenu::InitializeController);
  auto& ui = MainMenuUI;
  SetShown(ui.ExitScreen, false);
  SetShown(ui.SurvivalButton, EnableSurvivalMode);
  HideUnsetPage(ui.Facebook, QNTSettings::GetFacebookURL());
  HideUnsetPage(ui.Youtube, QNTSettings::GetYoutubeURL());
  HideUnsetPage(ui.Instagram, QNTSettings::GetInstagramURL());
  if (QNTSettings::GetPlatform() == Platforms::UDP) {
    // RateGame has an empty case for this platform, so its button would do nothing if it stayed
    // visible.
    for (auto* button : {&ui.GameStore, &ui.RateUs, &ui.MoreGames}) SetShown(*button, false);
  }
  // ResetGame wipes the progress without asking, so its button is withheld in production.
  if (QNTSettings::GetProjectStage() == Stage::PRODUCTION) SetShown(ui.Reset, false);
}

void QNT_MainMenu::Start() {
  // Out of view until the cover has faded; SlidePanelsIn mirrors them back.
  if (auto* bottom = MainMenuUI.BottomPanel.Get()) bottom->anchoredPosition.y = -bottom->anchoredPosition.y;
  // Changing the sign moves a panel from x = 150 to x = -150, the same distance on the other side
  // of its anchor. The scene holds the resting positions, so this must run just once per menu.
  for (auto* panel : {MainMenuUI.UpperLeftPanel.Get(), MainMenuUI.UpperRightPanel.Get()}) {
    if (panel) panel->anchoredPosition.x = -panel->anchoredPosition.x;
  }
  Invoke(
      "FadeInScreen", [this] { FadeInScreen(); }, kFadeInDelay);
  if (auto* sound = MenuSound()) {
    sound->ResumeMusicSource();
    sound->PlayMusicLoop(SoundType::MenusMusic);
  }
  AdsManager::SceneLoadEvent(EnumName(CurrentScene));
  // Sets the facade back to the saved level, so a level picked earlier on the selection screen
  // does not survive a return to the menu. Without a save record CurrentLevel is left alone.
  if (auto* save = SaveData::Instance()) GameManager::Instance().CurrentLevel = save->Level;
}

void QNT_MainMenu::OnDestroy() {
  AdsManager::HideCrosspromoIcon();
  AdsManager::HideCrosspromoVideo();
}

// Each path leads to one SlidePanelsIn: at once without a usable cover, otherwise when the fade
// completes. Leaving it out would keep the panels out of view, and a second call after the slide
// would send them back out.
void QNT_MainMenu::FadeInScreen() {
  auto* cover = MainMenuUI.FadePanel.Get();
  if (!cover) {
    SlidePanelsIn();
    return;
  }
  auto slide = [this] { SlidePanelsIn(); };
  if (auto* group = cover->GetComponent<engine::CanvasGroup>()) {
    // The completion handler holds a bare this and must not run once the menu is gone, hence the
    // link to this component.
    tween::Fade(*group, 0, kCoverFadeSeconds).SetLink(*this).OnComplete(slide);
  } else if (auto* graphic = cover->GetComponent<engine::Graphic>()) {
    tween::Fade(*graphic, 0, kCoverFadeSeconds).SetLink(*this).OnComplete(slide);
  } else {
    engine::Debug::LogWarning("QNT_MainMenu: FadePanel has no opacity to fade; the panels slide in at once.");
    SlidePanelsIn();
  }
}

// The targets are worked out from the parked positions: a bottom panel waiting at y = -120 slides
// to 120 within 0.8 s. Calling this while a slide runs would aim at the mirror of a halfway
// position.
void QNT_MainMenu::SlidePanelsIn() {
  if (auto* bottom = MainMenuUI.BottomPanel.Get()) {
    tween::MoveAnchoredY(*bottom, -bottom->anchoredPosition.y, kSlideSeconds).SetLink(*this);
  }
  if (auto* left = MainMenuUI.UpperLeftPanel.Get()) {
    tween::MoveAnchoredX(*left, -left->anchoredPosition.x, kSlideSeconds).SetLink(*this);
  }
  if (auto* right = MainMenuUI.UpperRightPanel.Get()) {
    engine::Vector2 back{-right->anchoredPosition.x, right->anchoredPosition.y};
    tween::MoveAnchored(*right, back, kSlideSeconds).SetLink(*this);
  }
}

void QNT_MainMenu::PlayLevelsMode() { StartPlay(GameMode::LevelMode); }
void QNT_MainMenu::PlaySurvivalMode() { StartPlay(GameMode::SurvivalMode); }

// The mode must be in the facade before LoadNextScene, which picks the scene from it. The flag is
// set before loading, so a second tap neither plays the sound nor changes the mode.
void QNT_MainMenu::StartPlay(GameMode mode) {
  if (StartLoadNextScene) return;
  PlayButtonSound();
  StartLoadNextScene = true;
  auto& facade = GameManager::Instance();
  facade.SessionStartScene = CurrentScene;
  facade.CurrentGameMode = mode;
  LoadNextScene();
}

void QNT_MainMenu::LoadNextScene() {
  bool survival = GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode;
  LoadScreenTarget(survival ? SurvivalModeScene : NextScene, EnableLoadingScreen, "QNT_MainMenu");
}

void QNT_MainMenu::OpenSettingsScreen() {
  PlayButtonSound();
  if (auto* settings = QNT_GameSettings::Instance()) {
    settings->OpenSettings(false);
  } else {
    SharedUtils::ShowMessage_QNT(
        "QNT_GameSettings is not present in the scene or it is disabled: OpenSettingsScreen()");
  }
}

void QNT_MainMenu::OpenExitScreen() {
  PlayButtonSound();
  SetShown(MainMenuUI.ExitScreen, true);
}

void QNT_MainMenu::CloseExitScreen() {
  PlayButtonSound();
  SetShown(MainMenuUI.ExitScreen, false);
}

void QNT_MainMenu::ExitGame() { engine::Application::Quit(); }

void QNT_MainMenu::OpenGameStore() {
  PlayButtonSound();
  if (auto* store = QNT_StoreManager::Instance()) {
    store->OpenStore(false);
  } else {
    SharedUtils::ShowMessage_QNT("QNT_StoreManager is not present in the scene or it is disabled: OpenGameStore()");
  }
}

void QNT_MainMenu::PrivacyDialogue() {
  if (auto* mediation = Brokett::Instance()) {
    mediation->ShowConsentDialogue();
  } else {
    SharedUtils::ShowWarning_QNT("Brokett Instance Not Available !");
  }
}

void QNT_MainMenu::OpenMoreGames() {
  PlayButtonSound();
  // The address is optional: a platform without such a page yields no value and gets the message
  // instead.
  if (auto address = QNTSettings::GetMoreGamesURL()) {
    engine::Application::OpenURL(*address);
  } else {
    SharedUtils::ShowMessage_QNT("This platform has no more-games page: OpenMoreGames()");
  }
}

void QNT_MainMenu::RateGame() {
  switch (QNTSettings::GetPlatform()) {
    case Platforms::Google:
    case Platforms::Apple:
      native_services::RequestStoreReview();
      break;
    case Platforms::Amazon:
      engine::Application::OpenURL(QNTSettings::GetRateUsURL());
      break;
    case Platforms::UDP:
      break;
  }
}

void QNT_MainMenu::Facebook() { engine::Application::OpenURL(QNTSettings::GetFacebookURL()); }
void QNT_MainMenu::Instagram() { engine::Application::OpenURL(QNTSettings::GetInstagramURL()); }
void QNT_MainMenu::Youtube() { engine::Application::OpenURL(QNTSettings::GetYoutubeURL()); }

void QNT_MainMenu::ShareGame() {
  std::string product = engine::Application::productName();
  std::string text = fmt::format("{}\n Get this game now , It is awesome !\n{}", product, QNTSettings::GetRateUsURL());
  // The callback captures nothing from the menu, so it does not depend on this screen still
  // existing when the share sheet answers. Any result but Done ends silently.
  native_services::ShareText(product, std::move(text), [](native_services::ShareResult result) {
    if (result != native_services::ShareResult::Done) return;
    native_services::ShowAlert("Share Successfull", "Thank you for sharing our game.", {}, "Ok");
  });
}

// The order counts: the old record goes before the file does, and a default SaveData is in place
// before LoadProgress runs. The facade's CurrentLevel keeps its value until Start next copies it
// from the record.
void QNT_MainMenu::ResetGame() {
  SaveData::ResetInstance();
  QNT_SaveSystem::DeleteProgress();
  SaveData::SetInstance(std::make_unique<SaveData>());
  QNT_SaveSystem::LoadProgress();
}

void QNT_MainMenu::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{engine::Field{"NextScene", &QNT_MainMenu::NextScene},
                                        engine::Field{"EnableLoadingScreen", &QNT_MainMenu::EnableLoadingScreen},
                                        engine::Field{"EnableSurvivalMode", &QNT_MainMenu::EnableSurvivalMode},
                                        engine::Field{"SurvivalModeScene", &QNT_MainMenu::SurvivalModeScene},
                                        engine::Field{"StartLoadNextScene", &QNT_MainMenu::StartLoadNextScene},
                                        engine::Field{"CurrentScene", &QNT_MainMenu::CurrentScene}};
  engine::ReportFields(fields, *this, kReported);
  fields["Facade"] = FacadeReport();
}

}  // namespace hunt
