// Set-up of the hunting scene: which level and hunter are played, which level objects stay, where
// hunters and items stand, and the first objective.

#include "flow/qnt_game_controller.h"

#include <string>

#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"
#include "foundation/cs_format.h"
#include "foundation/json_members.h"
#include "foundation/qnt_settings.h"
#include "mediation/ads_manager.h"
#include "packages/fps_counter/fps_counter.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {
namespace {

// The object holding a level's primary spawn point. A spawn point placed at the root holds
// itself: it is only a marker, so it goes the same way its container would.
engine::GameObject* SpawnContainer(const PlayerSpawn& spawn) {
  auto* point = spawn.SpawnPoint.Get();
  if (!point) return nullptr;
  auto* parent = point->transform().parent();
  // Handing back the parent means that destroying the container also removes whatever else is
  // placed under it.
  return parent ? &parent->gameObject() : point;
}

void PlaceItems(const LevelData& level) {
  // An entry lacking its item or its spawn point is passed over inside SetObjectPosition, so
  // half-filled entries need no check here.
  for (auto& item : level.Items) QNT_GameController::SetObjectPosition(item.Item.Get(), item.SpawnPoint.Get());
}

}  // namespace

void QNT_GameController::Awake() {
  auto& facade = GameManager::Instance();
  // The subscription has to be in place before InitializeGame, which raises the event itself.
  // InitializeController therefore runs as part of Awake, and Start can rely on what it set, such
  // as CurrentScene.
  facade.OnGameInitialized.Add(this, &QNT_GameController::InitializeController);
  facade.InitializeGame();
}

void QNT_GameController::Start() {
  // The check guards the dereference: Instance() is null when there is no sound controller.
  if (GameManager::IsSFXControllerAvailable()) QNT_SFXController::Instance()->PlayMusicLoop(SoundType::MenusMusic);
  // Players of a shipped build never see the frame-rate counter; testers always do.
  if (auto* counter = engine::FindObjectOfType<fps_counter::FpsCounter>(true)) {
    bool shipped = QNTSettings::GetProjectStage() == Stage::PRODUCTION;
    counter->SetMode(shipped ? fps_counter::CounterMode::Off : fps_counter::CounterMode::Normal);
  }
  AdsManager::SceneLoadEvent(EnumName(CurrentScene));
}

void QNT_GameController::InitializeController() {
  auto& facade = GameManager::Instance();
  // The facade outlives this scene, so a subscription left in place would be called again by the
  // next screen's InitializeGame.
  facade.OnGameInitialized.Remove(this, &QNT_GameController::InitializeController);
  facade.InitializeGC();
  InitializeScene();
  // The order of these steps matters. InitializeLevel settles currentLevel and currentPlayer,
  // InitializePlayers hides the controls, and SpawnPlayers then uses both numbers to place and
  // show a hunter. Spawning also has to precede the activation below, which destroys the spawn
  // points it reads.
  InitializeLevel();
  InitializePlayers();
  SpawnPlayers();
  // A session started in this scene takes its mode from ModeType; one started elsewhere keeps the
  // mode already on the facade.
  if (facade.SessionStartScene == Scenes::GamePlay) facade.CurrentGameMode = ModeType;
  if (facade.CurrentGameMode == GameMode::SurvivalMode) {
    ActivateSurvivalMode();
  } else {
    SetupCurrentLevel();
    ActivateCurrentLevel();
  }
  AdsManager::LevelStartEvent(currentLevel);
}

void QNT_GameController::InitializeScene() {
  // The time scale, the audio pause flag and the facade's state outlast a scene, so they are put
  // back here before anything of the new level is set up.
  engine::Time::SetTimeScale(QNTSettings::GetDefaultTimeScale());
  AdsManager::HideBanner();
  // Clearing GameLoose is what lets GameManager::GameLoose accept a loss in the new level;
  // otherwise it would take it for a repeated call.
  GameManager::Instance().CurrentGameState = GameState::None;
  CurrentScene = Scenes::GamePlay;
  PlayableLevels = QNTSettings::GetPlayableLevels();
  engine::AudioListener::pause = false;
  for (auto* panel : {&Interface.PauseScreen, &Interface.LevelBrief, &Interface.LevelFailed, &Interface.LevelComplete,
                      &Interface.GameComplete, &Interface.RewardsPanel, &Interface.GameTimer, &Interface.ReasonPanel}) {
    // An unassigned panel is fine, because SetShown ignores an empty reference.
    SetShown(*panel, false);
  }
}

void QNT_GameController::InitializeLevel() {
  DebugStartPlayer = false;
  if (Levels.empty()) {
    engine::Debug::LogError("You have not defined any levels in the editor!");
    return;
  }
  // Everything starts hidden, so that the activation step has just the chosen level to show.
  for (auto& level : Levels) SetShown(level.LevelObject, false);
  SetShown(SurvivalLevel.LevelObject, false);

  auto& facade = GameManager::Instance();
  bool chosenHunter = facade.SessionStartScene == Scenes::PlayerSelection;
  // A session started in this scene plays the StartLevel set on the component; any other plays the
  // level number carried by the facade.
  currentLevel = facade.SessionStartScene == Scenes::GamePlay ? StartLevel : facade.CurrentLevel;
  if (auto* level = LevelEntry(currentLevel)) {
    // PlayerIndex is 0-based and hunter numbers are 1-based: index 0 becomes hunter 1, and an
    // unassigned index of -1 becomes 0, which stands for no hunter.
    currentPlayer = chosenHunter ? facade.CurrentPlayer : level->PrimaryPlayer.PlayerIndex + 1;
  } else {
    // Nothing of this level can be set up; the steps that need it skip it.
    engine::Debug::LogError(fmt::format("Level->{} has not been defined in the editor !", currentLevel));
    currentPlayer = chosenHunter ? facade.CurrentPlayer : 0;
  }
  // Written back so that the facade, StartLevel and StartPlayer agree with the level and hunter
  // really used, wherever they came from.
  facade.CurrentLevel = currentLevel;
  StartLevel = currentLevel;
  StartPlayer = currentPlayer;
}

void QNT_GameController::InitializePlayers() {
  if (Players.empty()) {
    engine::Debug::LogError("No Players have been assigned in the inspector !");
    return;
  }
  for (size_t i = 0; i < Players.size(); ++i) {
    // With DeactivateOnStart off, hunters stay as the scene has them, but their controls are
    // hidden either way.
    if (DeactivateOnStart) SetShown(Players[i].PlayerObject, false);
    ShowControls(static_cast<int>(i) + 1, false);
  }
}

void QNT_GameController::SpawnPlayers() {
  int count = static_cast<int>(Players.size());
  int player = currentPlayer;
  if (count == 0) return;
  // With 3 hunters, number 4 stops here, and the secondary hunters are not placed either.
  if (player > count) {
    engine::Debug::LogError(fmt::format("Player->{} has not been assigned in the inspector !", player));
    return;
  }
  auto* level = LevelInPlay();
  // The hunter number was derived from this index, in either mode.
  auto* numbered = LevelEntry(currentLevel);
  // Two records are involved: the index is checked on the numbered level, while the spawn point
  // comes from the level in play, which may be the survival level. Both must exist before the
  // primary hunter is placed.
  if (numbered && numbered->PrimaryPlayer.PlayerIndex >= 0 && numbered->PrimaryPlayer.PlayerIndex < count && level) {
    // A chosen hunter number below 1 has no rig to move; SwitchPlayer reports it.
    if (player >= 1) {
      SetObjectPosition(Players[static_cast<size_t>(player - 1)].PlayerObject.Get(),
                        level->PrimaryPlayer.SpawnPoint.Get());
    }
    SwitchPlayer(player, true);
  }
  if (!level || !level->EnableSecondaryPlayers) return;
  if (level->SecondaryPlayers.empty()) {
    engine::Debug::LogWarning(fmt::format("You have not specified any secondary players for Level->{}", currentLevel));
    return;
  }
  for (auto& spawn : level->SecondaryPlayers) {
    // This is a 0-based index into Players, unlike the 1-based number SwitchPlayer takes.
    // Secondary hunters are moved to their spawn points here without being activated, and a bad
    // entry is logged while the rest still go ahead.
    int index = spawn.PlayerIndex;
    if (index == level->PrimaryPlayer.PlayerIndex) {
      engine::Debug::LogError(fmt::format("Secondary player at Index->{} already specified as primary !", index));
    } else if (index >= 0 && index < count) {
      SetObjectPosition(Players[static_cast<size_t>(index)].PlayerObject.Get(), spawn.SpawnPoint.Get());
    } else {
      engine::Debug::LogError(fmt::format("Player at Index->{} has not been assigned in the inspector !", index));
    }
  }
}

void QNT_GameController::SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) {
  if (PlayerIndex < 1 || PlayerIndex > static_cast<int>(Players.size())) {
    engine::Debug::LogError(fmt::format("Player at index-> {} does not exist !", PlayerIndex));
    return;
  }
  // Has to come before ActivatePlayer, which overwrites MainPlayer with the new hunter and so
  // loses the reference to the old one.
  if (MainPlayer && DisableCurrentPlayer) MainPlayer->SetActive(false);
  SwitchControls();
  ActivatePlayer(PlayerIndex);
}

void QNT_GameController::ActivatePlayer(int PlayerIndex) {
  if (PlayerIndex < 1 || PlayerIndex > static_cast<int>(Players.size())) {
    engine::Debug::LogError(fmt::format("Player at index-> {} does not exist !", PlayerIndex));
    return;
  }
  // Hunter 1 is Players[0]. An entry without an object leaves MainPlayer empty, and nothing is
  // activated.
  MainPlayer = Players[static_cast<size_t>(PlayerIndex - 1)].PlayerObject;
  if (MainPlayer) MainPlayer->SetActive(true);
}

void QNT_GameController::DeactivatePlayer(int, bool isActive) {
  if (isActive && MainPlayer) MainPlayer->SetActive(false);
}

void QNT_GameController::SwitchControls() {
  // Hiding the whole list first leaves at most one set of controls on screen, whichever was shown
  // before.
  for (size_t i = 0; i < Players.size(); ++i) ShowControls(static_cast<int>(i) + 1, false);
  if (currentPlayer < 1 || currentPlayer > static_cast<int>(Players.size())) {
    engine::Debug::LogError(fmt::format("Player->{} has not been assigned in the inspector !", currentPlayer));
    return;
  }
  SetShown(Players[static_cast<size_t>(currentPlayer - 1)].PlayerObject, true);
  ShowControls(currentPlayer, true);
}

void QNT_GameController::ShowControls(int PlayerIndex, bool shown) {
  // The number is not checked here: callers must pass 1 to Players.size(). A hunter without a
  // control group is skipped.
  auto* controls = Players[static_cast<size_t>(PlayerIndex - 1)].PlayerControls.Get();
  if (!controls) return;
  // The three values change together, because a group that is merely transparent would still catch
  // touches meant for what lies beneath it.
  controls->alpha = shown ? 1.0f : 0.0f;
  controls->interactable = shown;
  controls->blocksRaycasts = shown;
}

void QNT_GameController::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void QNT_GameController::SetObjectPosition(engine::GameObject* object, engine::GameObject* placement) {
  if (!object || !placement) return;
  // Copies position and rotation; the object keeps its own parent and scale.
  object->transform().SetPosition(placement->transform().position());
  object->transform().SetRotation(placement->transform().rotation());
}

void QNT_GameController::SetupCurrentLevel() {
  auto* level = LevelEntry(currentLevel);
  if (!level) return;
  // Missing objectives, instructions or rewards are logged and set-up carries on, so an unfinished
  // level can still be started.
  if (level->Objectives.empty()) {
    engine::Debug::LogError("No Objectives have been defined in the inspector !");
  } else {
    int number = 1;
    for (auto& objective : level->Objectives) {
      SetShown(objective.ObjectiveMarker, false);
      if (objective.Instruction.empty()) {
        engine::Debug::LogWarning(fmt::format(
            "Please write insctruction for Level->{} Objective->{} in the inspector !", currentLevel, number));
      }
      ++number;
    }
  }
  // Has to happen before ActivateCurrentLevel, which destroys the spawn containers and the other
  // levels' objects; an item's spawn point may sit in one of them.
  PlaceItems(*level);
  if (level->EnableRewards && level->LevelRewards.empty()) {
    engine::Debug::LogError("No Rewards have been defined in the inspector !");
  }
}

void QNT_GameController::ActivateCurrentLevel() {
  auto* level = LevelEntry(currentLevel);
  if (!level) {
    // Nothing to complete: a count left over from the level before must not win this one.
    TotalObjectives = CompletedObjectives = RemainingObjectives = 0;
    GameManager::Instance().Objectives = 0;
    return;
  }
  for (size_t i = 0; i < Levels.size(); ++i) {
    // Compared by address, which picks out the entry itself even if two levels hold the same data.
    if (&Levels[i] == level) {
      SetShown(Levels[i].LevelObject, true);
    } else {
      engine::Destroy(Levels[i].LevelObject.Get());
    }
    // The hunters have been placed by now, so the primary spawn containers of the whole list can
    // go, including that of the level in play. A spawn point therefore needs a holder of its own:
    // placed directly under LevelObject, it would take the level with it.
    engine::Destroy(SpawnContainer(Levels[i].PrimaryPlayer));
  }
  TotalObjectives = static_cast<int>(level->Objectives.size());
  CompletedObjectives = 0;
  RemainingObjectives = TotalObjectives;
  // The facade keeps its own copy of the count, which GameManager::ObjectiveComplete lowers.
  GameManager::Instance().Objectives = TotalObjectives;
  LevelTime = level->LevelTimeSeconds();
  StartCountdown(*level);
  // An empty list has no first objective to activate.
  if (!level->Objectives.empty()) ActivateObjective();
}

void QNT_GameController::ActivateSurvivalMode() {
  EnableReason = false;
  if (auto* text = Interface.ObjectiveText.Get()) {
    // A label without a parent panel is hidden itself.
    auto* panel = text->transform().parent();
    (panel ? panel->gameObject() : text->gameObject()).SetActive(false);
  }
  TotalObjectives = static_cast<int>(SurvivalLevel.Objectives.size());
  CompletedObjectives = 0;
  RemainingObjectives = TotalObjectives;
  GameManager::Instance().Objectives = TotalObjectives;
  LevelTime = SurvivalLevel.LevelTimeSeconds();
  StartCountdown(SurvivalLevel);
  // Only the scene objects are destroyed. The entries stay in Levels, so LevelEntry still answers
  // for currentLevel in survival mode.
  for (auto& level : Levels) engine::Destroy(level.LevelObject.Get());
  SetShown(SurvivalLevel.LevelObject, true);
  PlaceItems(SurvivalLevel);
  if (EnableSurvivalBriefing) {
    if (Interface.BriefingText) Interface.BriefingText->text = SurvivalLevel.LevelBrief;
    SetShown(Interface.LevelBrief, true);
    // While the brief is up, the time scale takes its pause value and the facade's state becomes
    // GamePaused. The countdown has already been scheduled above by then.
    engine::Time::SetTimeScale(QNTSettings::GetPauseTimeScale());
    GameManager::Instance().PauseTimer();
  }
}

void QNT_GameController::StartCountdown(const LevelData& level) {
  if (!level.EnableTimer) {
    SetShown(Interface.GameTimer, false);
    return;
  }
  SetShown(Interface.GameTimer, true);
  minutes = level.Minutes;
  seconds = level.Seconds;
  currentTime = FormatMinutesSeconds(minutes, seconds);
  // Written straight away, so the label shows the level's starting time and not the text left in
  // the scene.
  if (Interface.TimerText) Interface.TimerText->text = currentTime;
  // Report asks IsInvoking for this same name, so the two strings have to match.
  InvokeRepeating(
      "GameTimer", [this] { GameTimer(); }, 0, 1);
}

LevelData* QNT_GameController::LevelEntry(int level) {
  // Turns a 1-based number into an entry: with 3 levels, 3 gives Levels[2], while 0 and 4 give
  // null. The pointer leads into the vector, so it must not be kept across a change to the size of
  // Levels.
  if (level < 1 || level > static_cast<int>(Levels.size())) return nullptr;
  return &Levels[static_cast<size_t>(level - 1)];
}

// Null is possible just in level mode, when currentLevel is out of range; the survival record is a
// member and so exists at any time.
LevelData* QNT_GameController::LevelInPlay() { return IsSurvivalMode() ? &SurvivalLevel : LevelEntry(currentLevel); }

bool QNT_GameController::IsSurvivalMode() const {
  return GameManager::Instance().CurrentGameMode != GameMode::LevelMode;
}

void QNT_GameController::Report(nlohmann::ordered_json& fields) const {
  using engine::Computed;
  using engine::Field;
  using Self = QNT_GameController;
  // Member pointers and lambdas without captures let the table be one compile-time constant shared
  // between instances. The lambdas cover values that are not stored in a field, such as whether
  // the countdown is running.
  static constexpr std::tuple kReported{
      Field{"CurrentScene", &Self::CurrentScene},
      Field{"ModeType", &Self::ModeType},
      Field{"StartLevel", &Self::StartLevel},
      Field{"StartPlayer", &Self::StartPlayer},
      Field{"PlayableLevels", &Self::PlayableLevels},
      Computed{"LevelCount", [](const Self& self) { return self.Levels.size(); }},
      Field{"EnableReason", &Self::EnableReason},
      Field{"currentLevel", &Self::currentLevel},
      Field{"currentPlayer", &Self::currentPlayer},
      Field{"MainPlayer", &Self::MainPlayer},
      Field{"LevelTime", &Self::LevelTime},
      Field{"minutes", &Self::minutes},
      Field{"seconds", &Self::seconds},
      Field{"currentTime", &Self::currentTime},
      Computed{"timerRunning", [](const Self& self) { return self.IsInvoking("GameTimer"); }},
      Field{"TotalObjectives", &Self::TotalObjectives},
      Field{"CompletedObjectives", &Self::CompletedObjectives},
      Field{"RemainingObjectives", &Self::RemainingObjectives},
      Field{"ObjectiveMarkerCount", &Self::ObjectiveMarkerCount},
      Field{"StartLoadNextScene", &Self::StartLoadNextScene},
      Field{"Rewardamount", &Self::Rewardamount},
      Field{"reward", &Self::reward},
      Field{"TimePerct", &Self::TimePerct},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
