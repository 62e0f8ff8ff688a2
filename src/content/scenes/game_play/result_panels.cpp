/*
 * Builds the briefing, pause and result panels of the gameplay canvas and hands them to the
 * controller's interface through GamePlayUI. Each full-screen panel is a scrim with a title and a
 * row or column of buttons, and each button is bound to one controller operation. The rewards and
 * reason boxes are separate objects laid over those panels, so they can appear with whichever
 * result is up. Nothing here decides when a panel shows; the handles stored in `ui` are for that.
 */
#include "content/scenes/game_play/result_panels.h"

#include <string>

#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/qnt_game_controller.h"

namespace hunt::content {
namespace {

using Controller = engine::Ref<QNT_GameController>;
using Op = ControllerOperation;

// Sets how close the anchors below may be. On a 1920 by 1080 canvas, buttons 0.2 apart across are
// 384 units apart, leaving a gap of 44, and those 0.12 apart down are about 130 apart, leaving 40.
constexpr engine::Vector2 kResultButtonSize{340, 90};
constexpr engine::Color kBoxColour{0.118f, 0.161f, 0.133f, 0.96f};

// A full-screen panel whose dimmed backdrop catches the pointer, so nothing under it is pressed.
engine::GameObject* MakePanel(const std::string& name, engine::Transform& canvas, const std::string& title) {
  auto* panel = MakeStretched(name, &canvas);
  AddImage(panel, engine::palette::kScrim);
  MakeLabel("Title", &panel->transform(), title, 64, {0.5f, 0.8f}, {1400, 110});
  return panel;
}

// One button as data. The operation's name is written out beside its pointer because C++ can't get
// a name from a pointer; keep the two in step when changing either.
struct PanelButton {
  const char* operation_name;
  Op operation;
  const char* label;
  engine::Vector2 anchor;
};

void AddButtons(engine::GameObject* panel, Controller controller, std::initializer_list<PanelButton> buttons) {
  for (const auto& b : buttons) {
    MakeControllerButton(b.operation_name, b.operation, &panel->transform(), b.label, b.anchor, kResultButtonSize,
                         controller);
  }
}

// A box drawn over a result panel; it lets the pointer through to the panel's buttons.
engine::GameObject* MakeOverlayBox(const std::string& name, engine::Transform& canvas, engine::Vector2 size) {
  auto* box = MakeRect(name, &canvas, {0.5f, 0.52f}, size);
  AddPanel(box, kBoxColour)->raycastTarget = false;
  return box;
}

void BuildRewardsPanel(engine::Transform& canvas, int labels, GamePlayUI& ui) {
  constexpr float kRowHeight = 70;
  // One row for the title, one per label, and 20 of margin: 3 labels give 70 * 4 + 20 = 300, and
  // none still leaves room for the title.
  float height = kRowHeight * static_cast<float>(labels + 1) + 20;
  auto* panel = MakeOverlayBox("RewardsPanel", canvas, {760, height});
  auto* title = MakeRect("Title", &panel->transform(), {0.5f, 1}, {700, kRowHeight}, {0, -kRowHeight / 2 - 10});
  AddText(title, "Rewards", 44, engine::palette::kGold)->alignment = engine::TextAnchor::MiddleCenter;
  for (int i = 0; i < labels; ++i) {
    // Offsets run down from the box's top edge to each row's centre, below the title row. Rows 0,
    // 1 and 2 sit at -115, -185 and -255, so the last ends at -290, 10 above the bottom of a box
    // 300 high.
    float y = -kRowHeight * (static_cast<float>(i) + 1.5f) - 10;
    auto* row = MakeRect("RewardsText" + std::to_string(i), &panel->transform(), {0.5f, 1}, {700, kRowHeight}, {0, y});
    auto* text = AddText(row, "0", 40);
    text->alignment = engine::TextAnchor::MiddleCenter;
    // Appended in row order, so entry i is the row "RewardsText" + i as long as the list was empty
    // before.
    ui.RewardsText.push_back(text);
  }
  ui.RewardsPanel = panel;
}

void BuildReasonPanel(engine::Transform& canvas, GamePlayUI& ui) {
  auto* panel = MakeOverlayBox("ReasonPanel", canvas, {900, 240});
  auto* icon = MakeRect("ReasonIcon", &panel->transform(), {0.13f, 0.5f}, {160, 160});
  auto* icon_image = AddImage(icon, engine::Color::white());
  icon_image->raycastTarget = false;
  // Icons come in any shape; this fits them into the square without stretching.
  icon_image->preserveAspect = true;
  auto* text = MakeRect("ReasonText", &panel->transform(), {0.62f, 0.5f}, {640, 200});
  auto* label = AddText(text, "", 44);
  label->alignment = engine::TextAnchor::MiddleLeft;
  ui.ReasonPanel = panel;
  ui.ReasonIcon = icon_image;
  ui.ReasonText = label;
}

}  // namespace

void BuildGamePlayPanels(engine::Transform& canvas, Controller controller, int reward_labels, GamePlayUI& ui) {
  using C = QNT_GameController;

  auto* brief = MakePanel("LevelBrief", canvas, "Briefing");
  auto* briefing = MakeRect("BriefingText", &brief->transform(), {0.5f, 0.55f}, {1300, 300});
  auto* briefing_label = AddText(briefing, "", 38);
  briefing_label->alignment = engine::TextAnchor::MiddleCenter;
  AddButtons(brief, controller, {{"HideLevelBrief", &C::HideLevelBrief, "Start", {0.5f, 0.22f}}});
  ui.LevelBrief = brief;
  ui.BriefingText = briefing_label;

  auto* pause = MakePanel("PauseScreen", canvas, "Paused");
  // Anchors count up from the bottom, so the list reads from the top button to the lowest.
  AddButtons(pause, controller,
             {{"ResumeGame", &C::ResumeGame, "Resume", {0.5f, 0.62f}},
              {"OpenSettings", &C::OpenSettings, "Settings", {0.5f, 0.5f}},
              {"LoadCurrentLevel", &C::LoadCurrentLevel, "Restart", {0.5f, 0.38f}},
              {"LoadPreviousLevel", &C::LoadPreviousLevel, "Main Menu", {0.5f, 0.26f}}});
  ui.PauseScreen = pause;

  auto* failed = MakePanel("LevelFailed", canvas, "Level Failed");
  AddButtons(failed, controller,
             {{"LoadCurrentLevel", &C::LoadCurrentLevel, "Retry", {0.4f, 0.2f}},
              {"LoadPreviousLevel", &C::LoadPreviousLevel, "Main Menu", {0.6f, 0.2f}}});
  ui.LevelFailed = failed;

  auto* complete = MakePanel("LevelComplete", canvas, "Level Complete");
  AddButtons(complete, controller,
             {{"LoadPreviousLevel", &C::LoadPreviousLevel, "Main Menu", {0.3f, 0.2f}},
              {"LoadCurrentLevel", &C::LoadCurrentLevel, "Replay", {0.5f, 0.2f}},
              {"LoadNextLevel", &C::LoadNextLevel, "Next", {0.7f, 0.2f}}});
  ui.LevelComplete = complete;

  auto* game_complete = MakePanel("GameComplete", canvas, "Season Complete!");
  // The buttons of the level-complete panel less "Next", with the other two moved in around the
  // middle.
  AddButtons(game_complete, controller,
             {{"LoadPreviousLevel", &C::LoadPreviousLevel, "Main Menu", {0.4f, 0.2f}},
              {"LoadCurrentLevel", &C::LoadCurrentLevel, "Replay", {0.6f, 0.2f}}});
  ui.GameComplete = game_complete;

  // The boxes come last because later siblings draw over earlier ones; built before the panels,
  // they would lie under the scrim.
  BuildRewardsPanel(canvas, reward_labels, ui);
  BuildReasonPanel(canvas, ui);
}

}  // namespace hunt::content
