// The level selection screen: a grid of level buttons under "LevelsPanel", the highlight frame,
// the description panel and the next and back buttons, wired to QNT_LevelSelection, with the
// designer's values from "Content/LevelSelection/LevelSelection": "PreviousScene", "NextScene",
// "EnableLoadingScreen", "HighlightOffset", "EnableDynamicLabels", "EnableLevelInfo", "LevelInfo"
// (one text per level) and "LevelButtons" (how many buttons the grid holds, 1 to 30).

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/menus/menu_widgets.h"
#include "content/scenes/scenes.h"
#include "content/ui_factory.h"
#include "engine/core/debug.h"
#include "engine/ui/image.h"
#include "flow/qnt_level_selection.h"

namespace hunt::content {
namespace {

constexpr int kDefaultButtons = 6;
constexpr int kMaxButtons = 30;
constexpr int kColumns = 6;

int ReadButtonCount(const ContentReader& data) {
  int count = kDefaultButtons;
  if (data.Read("LevelButtons", count) && (count < 1 || count > kMaxButtons)) {
    engine::Debug::LogError(fmt::format("{}: LevelButtons {} is outside 1 to {}; using {}", data.context(), count,
                                        kMaxButtons, kDefaultButtons));
    count = kDefaultButtons;
  }
  return count;
}

// The screen names and numbers the buttons itself when it initialises.
engine::GameObject* BuildLevelsPanel(engine::Transform& canvas, int buttons) {
  auto* panel = MakeRect("LevelsPanel", &canvas, {0.5f, 0.56f}, {1500, 520});
  int rows = (buttons + kColumns - 1) / kColumns;
  for (int i = 0; i < buttons; ++i) {
    float x = (static_cast<float>(i % kColumns) + 0.5f) / kColumns;
    float y = 1 - (static_cast<float>(i / kColumns) + 0.5f) / static_cast<float>(rows);
    MakeButton(fmt::format("Level{}", i + 1), &panel->transform(), "", {x, y}, {180, 180}, [] {});
  }
  return panel;
}

engine::GameObject* BuildHighlight(engine::Transform& canvas) {
  auto* frame = MakeRect("HighlightState", &canvas, {0.5f, 0.5f}, {200, 200});
  // A frame drawn over the selected button must not take its taps.
  AddSprite(frame, UiSprite::Frame, engine::palette::kAccent)->raycastTarget = false;
  return frame;
}

void ApplySelectionSettings(QNT_LevelSelection& screen, const ContentReader& data) {
  screen.EnableLoadingScreen = false;
  screen.HighlightOffset = 10;
  screen.EnableLevelInfo = true;
  data.Read("PreviousScene", screen.PreviousScene);
  data.Read("NextScene", screen.NextScene);
  data.Read("EnableLoadingScreen", screen.EnableLoadingScreen);
  data.Read("HighlightOffset", screen.HighlightOffset);
  data.Read("EnableDynamicLabels", screen.EnableDynamicLabels);
  data.Read("EnableLevelInfo", screen.EnableLevelInfo);
  data.Read("LevelInfo", screen.LevelInfo);
}

}  // namespace

void BuildLevelSelection() {
  constexpr const char* kAsset = "Content/LevelSelection/LevelSelection";
  auto asset = LoadContentAsset(kAsset);
  ContentReader data(asset, kAsset);

  auto* screen_object = engine::GameObject::Create("LevelSelection");
  auto* screen = screen_object->AddComponent<QNT_LevelSelection>();
  engine::Ref<QNT_LevelSelection> screen_ref(screen);

  auto* canvas = MakeMenuCanvas("Select a Level");
  auto& root = canvas->transform();
  screen->LevelsPanel = BuildLevelsPanel(root, ReadButtonCount(data));
  screen->HighlightState = BuildHighlight(root);
  auto* info = MakeRect("InfoPanel", &root, {0.5f, 0.2f}, {1400, 130});
  AddPanel(info);
  screen->InfoPanel = info;
  screen->InfoText = MakeMenuLabel("InfoText", &info->transform(), "", 32, {0.5f, 0.5f}, {1360, 120});
  MakeScreenButton("BackButton", &QNT_LevelSelection::BackButton, &root, "Back", {0.1f, 0.08f}, {240, 110}, screen_ref);
  MakeScreenButton("NextButton", &QNT_LevelSelection::NextButton, &root, "Next", {0.9f, 0.08f}, {240, 110}, screen_ref);
  ApplySelectionSettings(*screen, data);
}

}  // namespace hunt::content
