#pragma once

// A small hunting scene built in code around a real gameplay controller: three levels (level n's
// primary hunter is hunter n), a survival level, three hunters with their controls, the gameplay
// widgets and two loss reasons. Tests adjust the facade before Build and the controller's fields
// in Build's callback, which runs before the controller wakes.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene_event.h"
#include "engine/core/texture.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"
#include "flow/qnt_game_controller.h"
#include "mediation/brokett.h"
#include "services/settings/qnt_game_settings.h"
#include "support/game_fixture.h"

namespace hunt::test_scene {

using engine::GameObject;
using engine::Ref;

constexpr int kLevels = 3;
constexpr int kHunters = 3;
constexpr int kObjectives = 2;
constexpr int kSurvival = 0;  // index of the survival level in `levels` and `fired`

struct LevelParts {
  Ref<GameObject> object;
  Ref<GameObject> container;  // holds the primary spawn point and the item spot
  Ref<GameObject> spawn;
  Ref<GameObject> item;
  Ref<GameObject> itemSpot;
  std::vector<Ref<GameObject>> markers;
};

struct HunterParts {
  Ref<GameObject> rig;
  Ref<engine::CanvasGroup> controls;
};

struct Widgets {
  Ref<GameObject> pauseScreen, levelBrief, levelFailed, levelComplete, gameComplete, rewardsPanel, reasonPanel,
      rewardVideoButton, gameTimer, objectivePanel;
  Ref<engine::Text> briefingText, timerText, objectiveText, reasonText;
  std::vector<Ref<engine::Text>> rewardsText;
  Ref<engine::Image> reasonIcon;
  Ref<engine::Button> rewardVideo;
};

class GameControllerTest : public test_support::GameFixture {
 protected:
  // A fresh run inside one test (a table case): the clock starts again with the world, so
  // RunFor measures from the run's first frame.
  void NewRun() {
    ResetRun();
    clock = engine::VirtualClock();
  }

  GameManager& Facade() { return GameManager::Instance(); }

  // Builds the scene; `tweak` adjusts the controller (and may add objects) before it wakes.
  QNT_GameController* Build(const std::function<void(QNT_GameController&)>& tweak = {}) {
    Facade();  // the facade and its fader exist before the scene, as after the splash
    auto& world = engine::World::Get();
    world.BeginBuild();
    auto* holder = GameObject::Create("GameController");
    holder->tag = "GameController";
    auto* controller = holder->AddComponent<QNT_GameController>();
    controller->PreviousScene = Scenes::MainMenu;
    controller->NextScene = Scenes::PlayerSelection;
    controller->StartLevel = 1;
    controller->GameWinDelay = 2;
    controller->GameLooseDelay = 1;
    controller->EnableReason = true;
    controller->DeactivateOnStart = true;
    BuildHunters(*controller);
    BuildWidgets(*controller);
    levels.clear();
    levels.resize(kLevels + 1);
    for (int n = 1; n <= kLevels; ++n) controller->Levels.push_back(MakeLevel(n, n - 1));
    controller->SurvivalLevel = MakeLevel(kSurvival, 0);
    controller->SurvivalLevel.Seconds = 30;
    controller->SurvivalLevel.Minutes = 0;
    controller->SurvivalLevel.LevelBrief = "Survive";
    controller->SurvivalLevel.EnableRewards = false;
    controller->Reasons = {
        {std::make_shared<engine::Texture2D>(engine::Texture2D{"clock", 1, 1, {}}), "Time is up"},
        {std::make_shared<engine::Texture2D>(engine::Texture2D{"deer", 1, 1, {}}), "You shot a protected animal"}};
    if (tweak) tweak(*controller);
    world.EndBuild();
    built = controller;
    return controller;
  }

  // A placement under `parent` (a root when null).
  GameObject* MakeSpot(const std::string& name, engine::Vector3 position, GameObject* parent = nullptr) {
    auto* spot = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    spot->transform().localPosition = position;
    spot->transform().localRotation = engine::Quaternion::Euler(0, position.x, 0);
    return spot;
  }

  // Level `n` (0 = survival): root object with one marker per objective, a spawn container with
  // the primary spawn point and an item spot, an item, a 2-minute timer and one coin reward.
  LevelData MakeLevel(int n, int primaryIndex) {
    std::string name = n == kSurvival ? "Survival" : "Level" + std::to_string(n);
    LevelParts& parts = levels[static_cast<size_t>(n)];
    LevelData level;
    level.LevelName = name;
    auto* object = GameObject::Create(name);
    parts.object = object;
    auto* container = GameObject::Create(name + "Spawns");
    parts.container = container;
    parts.spawn = MakeSpot("Primary", {10.0f * (n + 1), 0, 3}, container);
    parts.itemSpot = MakeSpot("ItemSpot", {2, 0, 5.0f * (n + 1)}, container);
    parts.item = GameObject::Create(name + "Crate");
    level.LevelObject = parts.object;
    level.LevelBrief = "Brief of " + name;
    level.PrimaryPlayer = {primaryIndex, parts.spawn};
    level.Items = {{parts.item, parts.itemSpot}};
    for (int k = 0; k < kObjectives; ++k) {
      auto* marker = GameObject::Create("Marker" + std::to_string(k), &object->transform());
      parts.markers.push_back(marker);
      auto callbacks = std::make_shared<engine::SceneEvent>();
      callbacks->AddListener([this, n, k] { ++fired[static_cast<size_t>(n)][static_cast<size_t>(k)]; });
      level.Objectives.push_back({name + " task " + std::to_string(k + 1), marker, callbacks});
    }
    level.EnableTimer = true;
    level.Minutes = 2;
    level.Seconds = 0;
    level.EnableRewards = true;
    level.LevelRewards = {{CurrencyTypes::Coins, {{0, 100, 100}}}};
    return level;
  }

  // Adds an objective with a marker and a counted callback to level `n` of the controller.
  void AddObjective(QNT_GameController& controller, int n) {
    LevelData& level = n == kSurvival ? controller.SurvivalLevel : controller.Levels[static_cast<size_t>(n - 1)];
    LevelParts& parts = levels[static_cast<size_t>(n)];
    int k = static_cast<int>(level.Objectives.size());
    auto* marker = GameObject::Create("Marker" + std::to_string(k), &parts.object->transform());
    parts.markers.push_back(marker);
    auto callbacks = std::make_shared<engine::SceneEvent>();
    callbacks->AddListener([this, n, k] { ++fired[static_cast<size_t>(n)][static_cast<size_t>(k)]; });
    level.Objectives.push_back({level.LevelName + " task " + std::to_string(k + 1), marker, callbacks});
  }

  void BuildHunters(QNT_GameController& controller) {
    hunters.clear();
    auto* canvas = GameObject::Create("ControlsCanvas");
    for (int n = 1; n <= kHunters; ++n) {
      HunterParts parts;
      parts.rig = GameObject::Create("Hunter" + std::to_string(n));
      auto* controls = GameObject::Create("Controls" + std::to_string(n), &canvas->transform());
      parts.controls = controls->AddComponent<engine::CanvasGroup>();
      controller.Players.push_back({parts.rig, parts.controls});
      hunters.push_back(parts);
    }
  }

  void BuildWidgets(QNT_GameController& controller) {
    auto* canvas = GameObject::Create("Canvas");
    auto panel = [&](const char* name, GameObject* parent = nullptr) {
      return GameObject::Create(name, &(parent ? parent : canvas)->transform());
    };
    auto label = [&](const char* name, GameObject* parent) {
      return panel(name, parent)->AddComponent<engine::Text>();
    };
    Widgets w;
    w.pauseScreen = panel("PauseScreen");
    w.levelBrief = panel("LevelBrief");
    w.briefingText = label("BriefingText", w.levelBrief.Get());
    w.levelFailed = panel("LevelFailed");
    w.levelComplete = panel("LevelComplete");
    w.gameComplete = panel("GameComplete");
    w.rewardsPanel = panel("RewardsPanel");
    for (int i = 0; i < 3; ++i) {
      w.rewardsText.push_back(label(("RewardText" + std::to_string(i)).c_str(), w.rewardsPanel.Get()));
    }
    w.reasonPanel = panel("ReasonPanel");
    w.reasonIcon = panel("ReasonIcon", w.reasonPanel.Get())->AddComponent<engine::Image>();
    w.reasonText = label("ReasonText", w.reasonPanel.Get());
    w.rewardVideoButton = panel("RewardVideoButton");
    w.rewardVideo = w.rewardVideoButton->AddComponent<engine::Button>();
    w.gameTimer = panel("GameTimer");
    w.timerText = label("TimerText", w.gameTimer.Get());
    w.objectivePanel = panel("ObjectivePanel");
    w.objectiveText = label("ObjectiveText", w.objectivePanel.Get());

    auto& ui = controller.Interface;
    ui.PauseScreen = w.pauseScreen;
    ui.LevelBrief = w.levelBrief;
    ui.LevelComplete = w.levelComplete;
    ui.LevelFailed = w.levelFailed;
    ui.GameComplete = w.gameComplete;
    ui.RewardsPanel = w.rewardsPanel;
    ui.RewardsText = w.rewardsText;
    ui.ReasonPanel = w.reasonPanel;
    ui.ReasonIcon = w.reasonIcon;
    ui.ReasonText = w.reasonText;
    ui.RewardVideoButton = w.rewardVideoButton;
    ui.GameTimer = w.gameTimer;
    ui.TimerText = w.timerText;
    ui.BriefingText = w.briefingText;
    ui.ObjectiveText = w.objectiveText;
    widgets = w;
  }

  static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
  static bool Near(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance(a, b) < 1e-4f; }
  bool ControlsShown(int hunter) const {
    auto& group = *hunters[static_cast<size_t>(hunter - 1)].controls;
    return group.alpha == 1 && group.interactable && group.blocksRaycasts;
  }
  bool ControlsHidden(int hunter) const {
    auto& group = *hunters[static_cast<size_t>(hunter - 1)].controls;
    return group.alpha == 0 && !group.interactable && !group.blocksRaycasts;
  }

  std::vector<LevelParts> levels;  // [0] survival, [n] level n
  std::vector<HunterParts> hunters;
  Widgets widgets;
  std::array<std::array<int, 8>, kLevels + 1> fired{};  // completion callbacks run, by level and objective
  QNT_GameController* built = nullptr;
};

}  // namespace hunt::test_scene
