/*
 * Builds the level buttons at start-up and keeps their locks, the highlight frame and the
 * description in step with the chosen level. Awake subscribes InitializeController and then starts
 * the facade, whose handshake calls it; that numbers the buttons, wires their clicks and makes the
 * first selection. From then on a click runs SelectLevel, which writes the facade's CurrentLevel
 * and passes the level on to SwitchLevelState and SetSelectedLevel. Levels are 1-based, positions
 * in LevelButtons 0-based. StartLoadNextScene lets one scene change through.
 */
#include "flow/qnt_level_selection.h"

#include <algorithm>
#include <string>

#include "engine/core/report_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"
#include "flow/screen_navigation.h"
#include "foundation/json_members.h"
#include "foundation/qnt_settings.h"
#include "foundation/shared_utils.h"
#include "mediation/ads_manager.h"
#include "services/save/save_data.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {
namespace {

engine::Text* LabelOf(const engine::Button& button) {
  return button.gameObject().GetComponentInChildren<engine::Text>(true);
}

}  // namespace

void QNT_LevelSelection::Awake() {
  auto& facade = GameManager::Instance();
  facade.OnGameInitialized.Add(this, &QNT_LevelSelection::InitializeController);
  facade.InitializeGame();
  AdsManager::ShowAds(PlacementNames::LevelSelection);
}

void QNT_LevelSelection::Start() { StartMenuScreen(CurrentScene); }

// Unsubscribes first, so that a later raise of the event does not come back here: a second run
// would add another click handler to each button.
void QNT_LevelSelection::InitializeController() {
  GameManager::Instance().OnGameInitialized.Remove(this, &QNT_LevelSelection::InitializeController);
  SetShown(HighlightState, false);
  SetShown(InfoPanel, EnableLevelInfo);
  InitializeLevels();
}

// The list is filled completely before the second loop, because SelectLevel walks all of
// LevelButtons. A button's number comes from its place among the buttons found under the panel, so
// reordering them in the scene renumbers the levels.
void QNT_LevelSelection::InitializeLevels() {
  LevelButtons.clear();
  if (auto* panel = LevelsPanel.Get()) {
    int position = 0;
    for (auto* button : panel->GetComponentsInChildren<engine::Button>()) {
      button->gameObject().name = std::to_string(++position);
      LevelButtons.emplace_back(button);
    }
  }

  bool withSound = MenuSound() != nullptr;
  for (size_t i = 0; i < LevelButtons.size(); ++i) {
    auto* button = LevelButtons[i].Get();
    int level = static_cast<int>(i) + 1;
    if (auto* label = LabelOf(*button)) {
      if (EnableDynamicLabels) label->text = std::to_string(level);
      label->SetEnabled(EnableDynamicLabels);
    }
    engine::Ref<QNT_LevelSelection> self(this);
    button->onClick.Add([self, level] {
      if (auto* screen = self.Get()) screen->SelectLevel(level);
    });
    if (withSound) button->onClick.Add([] { PlayButtonSound(); });
    // These passes overwrite CurrentLevel, which the last call below puts right. They also matter
    // for the button that ends up selected: SwitchLevelState leaves its interactable flag alone,
    // and it is the pass for another level that switches it on.
    SelectLevel(level);
  }

  int selected = 1;
  if (QNTSettings::GetLockLevels()) {
    int unlocked = SaveData::Instance() ? SaveData::Instance()->Level : 1;
    // With 7 levels reached and 5 playable, level 5 starts selected. Without level locks, or
    // without a save record, it is level 1.
    selected = std::min(QNTSettings::GetPlayableLevels(), unlocked);
  }
  SelectLevel(selected);
}

void QNT_LevelSelection::SelectLevel(int Level) {
  GameManager::Instance().CurrentLevel = Level;
  if (EnableLevelInfo) {
    // A list shorter than the playable levels turns off every description: with 10 levels and 8
    // texts even level 3 gets the warning, and InfoText keeps its old text.
    if (static_cast<int>(LevelInfo.size()) < QNTSettings::GetPlayableLevels()) {
      SharedUtils::ShowWarning_QNT("LevelInfo text string must be equal to the number of levels defined.");
    } else if (Level >= 1 && Level <= static_cast<int>(LevelInfo.size())) {
      if (auto* info = InfoText.Get()) info->text = LevelInfo[static_cast<size_t>(Level - 1)];
    }
  }
  SwitchLevelState(Level);
}

void QNT_LevelSelection::SwitchLevelState(int Level) {
  auto* save = SaveData::Instance();
  bool unlockAll = save && save->UnlockLevels;
  int unlocked = save ? save->Level : 1;
  bool lockLevels = QNTSettings::GetLockLevels();
  int playable = QNTSettings::GetPlayableLevels();
  for (size_t i = 0; i < LevelButtons.size(); ++i) {
    auto* button = LevelButtons[i].Get();
    if (!button) continue;
    int index = static_cast<int>(i);
    // With a saved Level of 3, indices 0 to 2 are open and index 3 is locked. UnlockLevels lifts
    // that limit but not the playable one: with 5 playable levels index 5 stays locked.
    bool locked = (!unlockAll && lockLevels && index >= unlocked) || index >= playable;
    if (locked) {
      button->interactable = false;
      if (auto* label = LabelOf(*button)) label->SetEnabled(false);
    } else if (index + 1 == Level) {
      SetSelectedLevel(Level - 1);
    } else {
      button->interactable = true;
    }
  }
}

void QNT_LevelSelection::SetSelectedLevel(int index) {
  auto* frame = HighlightState.Get();
  if (!frame || index < 0 || index >= static_cast<int>(LevelButtons.size())) return;
  auto* button = LevelButtons[static_cast<size_t>(index)].Get();
  if (!button) return;
  frame->SetActive(true);
  frame->transform().SetParent(&button->gameObject().transform(), false);
  if (auto* rect = frame->GetComponent<engine::RectTransform>()) {
    // Stretched over the button so the offsets are margins around it.
    rect->SetAnchors({0, 0}, {1, 1});
    // An offset of 10 makes the frame reach 10 units past each edge, 20 wider and 20 higher than
    // the button.
    rect->SetOffsetMin({-HighlightOffset, -HighlightOffset});
    rect->SetOffsetMax({HighlightOffset, HighlightOffset});
  }
}

void QNT_LevelSelection::NextButton() {
  if (StartLoadNextScene) return;
  StartLoadNextScene = true;
  GameManager::Instance().SessionStartScene = CurrentScene;
  PlayButtonSound();
  LoadScreenTarget(NextScene, EnableLoadingScreen, "QNT_LevelSelection");
}

void QNT_LevelSelection::BackButton() {
  if (StartLoadNextScene) return;
  PlayButtonSound();
  StartLoadNextScene = true;
  // Going back passes false whatever EnableLoadingScreen says, and leaves SessionStartScene as it
  // was.
  LoadScreenTarget(PreviousScene, false, "QNT_LevelSelection");
}

void QNT_LevelSelection::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{engine::Field{"PreviousScene", &QNT_LevelSelection::PreviousScene},
                                        engine::Field{"NextScene", &QNT_LevelSelection::NextScene},
                                        engine::Field{"EnableLoadingScreen", &QNT_LevelSelection::EnableLoadingScreen},
                                        engine::Field{"HighlightOffset", &QNT_LevelSelection::HighlightOffset},
                                        engine::Field{"EnableDynamicLabels", &QNT_LevelSelection::EnableDynamicLabels},
                                        engine::Field{"EnableLevelInfo", &QNT_LevelSelection::EnableLevelInfo},
                                        engine::Field{"LevelInfo", &QNT_LevelSelection::LevelInfo},
                                        engine::Field{"StartLoadNextScene", &QNT_LevelSelection::StartLoadNextScene},
                                        engine::Field{"CurrentScene", &QNT_LevelSelection::CurrentScene},
                                        engine::Field{"LevelButtons", &QNT_LevelSelection::LevelButtons}};
  engine::ReportFields(fields, *this, kReported);
  fields["Facade"] = FacadeReport();
}

}  // namespace hunt
