/*
 * Opens the game: it shows the logo, has the facade initialise, and moves on after a timed wait.
 * Start subscribes InitializeController to the facade's event. That handler sets up the store,
 * sound and settings, starts the StartGame coroutine and extends the saved hunter list. Once the
 * wait ends, LoadNextScene hands over to the fader.
 */
#include "flow/qnt_splash_screen.h"

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/report_fields.h"
#include "engine/ui/raw_image.h"
#include "flow/fade_system.h"
#include "flow/game_manager.h"
#include "foundation/json_members.h"
#include "foundation/qnt_settings.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/settings/qnt_game_settings.h"
#include "services/sound/qnt_sfx_controller.h"
#include "services/store/qnt_store_manager.h"

namespace hunt {

void QNT_SplashScreen::Start() {
  if (BrandLogo) BrandLogo->texture = QNTSettings::GetBrandLogo();
  engine::Application::SetTargetFrameRate(60);
  auto& facade = GameManager::Instance();
  // Subscribes before InitializeGame runs, so an event raised during that call still finds the
  // handler.
  facade.OnGameInitialized.Add(this, &QNT_SplashScreen::InitializeController);
  facade.InitializeGame();
  if (GameManager::IsSFXControllerAvailable()) QNT_SFXController::Instance()->PlaySingleSFX(SoundType::GameSplash);
}

void QNT_SplashScreen::InitializeController() {
  if (auto* store = QNT_StoreManager::Instance()) store->Initialize();
  if (GameManager::IsSFXControllerAvailable()) QNT_SFXController::Instance()->LoadDefaultVolumes();
  if (auto* settings = QNT_GameSettings::Instance()) settings->LoadStoredValues();
  StartCoroutine(StartGame());
  // Unsubscribes after the first run, so a later raise of the event doesn't start a second wait
  // and scene change.
  GameManager::Instance().OnGameInitialized.Remove(this, &QNT_SplashScreen::InitializeController);

  // Every hunter the settings name gets an entry; only the first starts unlocked.
  auto& players = SaveData::Instance()->PlayersData;
  int total = QNTSettings::GetTotalPlayers();
  // The list only ever grows: with a total of 4, a record of 2 hunters gains two locked entries,
  // while one of 5 keeps all 5. Existing entries, and so their unlocks, stay untouched.
  if (players.empty()) {
    for (int i = 0; i < total; ++i) players.emplace_back(i == 0);
  } else {
    while (static_cast<int>(players.size()) < total) players.emplace_back(false);
  }
  QNT_SaveSystem::SaveProgress();
}

engine::Routine QNT_SplashScreen::StartGame() {
  co_await engine::WaitForSecondsRealtime{WaitTime};
  LoadNextScene();
}

void QNT_SplashScreen::LoadNextScene() {
  // Set before the fader is asked to load, so the next scene can already read where the session
  // began.
  GameManager::Instance().SessionStartScene = Scenes::SplashScreen;
  if (auto* fader = FadeSystem::Instance()) {
    // The enum member's name is passed as the scene name, so renaming a member of Scenes changes
    // which scene is requested.
    fader->LoadScene(std::string(EnumName(NextScene)));
  } else {
    engine::Debug::LogError("QNT_SplashScreen: no scene fader; the next scene cannot open.");
  }
}

void QNT_SplashScreen::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{engine::Field{"NextScene", &QNT_SplashScreen::NextScene},
                                        engine::Field{"WaitTime", &QNT_SplashScreen::WaitTime}};
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
