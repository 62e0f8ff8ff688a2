#include "content/scenes/game_play/gameplay_hud.h"

#include "content/scenes/game_play/demo_panel.h"
#include "content/scenes/game_play/result_panels.h"
#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/qnt_game_controller.h"

namespace hunt::content {
namespace {

constexpr engine::Color kHudBackground{0.067f, 0.094f, 0.078f, 0.78f};

// The heads-up elements sit directly under the full-screen "HUD" so a tutorial can lift any of
// them onto its full-screen panel without moving it on screen.
void BuildHeadsUp(engine::Transform& hud, engine::Ref<QNT_GameController> controller, GamePlayUI& ui) {
  auto* timer = MakeRect("GameTimer", &hud, {0.5f, 0.94f}, {260, 80});
  AddPanel(timer, kHudBackground);
  auto* timer_text = MakeStretched("TimerText", &timer->transform());
  auto* timer_label = AddText(timer_text, "00:00", 44, engine::palette::kGold);
  timer_label->alignment = engine::TextAnchor::MiddleCenter;
  ui.GameTimer = timer;
  ui.TimerText = timer_label;

  auto* objective = MakeRect("ObjectivePanel", &hud, {0.2f, 0.93f}, {640, 90});
  AddPanel(objective, kHudBackground);
  auto* objective_text = MakeStretched("ObjectiveText", &objective->transform());
  auto* objective_label = AddText(objective_text, "", 30);
  objective_label->alignment = engine::TextAnchor::MiddleCenter;
  ui.ObjectiveText = objective_label;

  MakeControllerButton("PauseGame", &QNT_GameController::PauseGame, &hud, "II", {0.955f, 0.92f}, {120, 120},
                       controller);

  // The controller switches the button it carries on and off by rewarded-video availability.
  auto* reward_video = MakeRect("RewardVideoButton", &hud, {0.955f, 0.76f}, {120, 120});
  MakeControllerButton("WatchRewardedVideo", &QNT_GameController::WatchRewardedVideo, &reward_video->transform(),
                       "Hint", {0.5f, 0.5f}, {120, 120}, controller);
  ui.RewardVideoButton = reward_video;
}

engine::GameObject* BuildTutorialPanel(engine::Transform& canvas) {
  auto* panel = MakeStretched("TutorialPanel", &canvas);
  AddImage(panel, {engine::palette::kScrim.r, engine::palette::kScrim.g, engine::palette::kScrim.b, 0.6f});
  // Only a tutorial level's tutorial shows it; everywhere else it would dim and block the hunt.
  panel->SetActive(false);
  return panel;
}

}  // namespace

GamePlayHud BuildGamePlayHud(engine::Ref<QNT_GameController> controller, int reward_labels) {
  GamePlayHud built;
  auto* canvas = MakeCanvas("Canvas");
  auto* hud = MakeStretched("HUD", &canvas->transform());
  BuildHeadsUp(hud->transform(), controller, built.ui);
  built.hud = hud;
  built.player_controls = MakeStretched("PlayerControls", &canvas->transform());
  BuildDemoPanel(canvas->transform());
  built.tutorial_panel = BuildTutorialPanel(canvas->transform());
  BuildGamePlayPanels(canvas->transform(), controller, reward_labels, built.ui);
  return built;
}

}  // namespace hunt::content
