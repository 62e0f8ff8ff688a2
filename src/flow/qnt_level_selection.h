#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "foundation/enums.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace hunt {

// Runs the level selection screen: numbers the level buttons under LevelsPanel, lets only the
// unlocked ones be pressed, frames the selected level and shows its description. The selected
// level lives in the facade's CurrentLevel; next moves on to the hunter selection, back returns to
// the main menu.
class QNT_LevelSelection : public engine::Component {
 public:
  // --- set in the scene ---
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::PlayerSelection;
  bool EnableLoadingScreen = true;
  float HighlightOffset = 0;  // margin of the highlight frame beyond the selected button
  bool EnableDynamicLabels = true;
  bool EnableLevelInfo = false;
  std::vector<std::string> LevelInfo;  // entry n-1 describes level n
  engine::Ref<engine::GameObject> LevelsPanel;
  engine::Ref<engine::GameObject> HighlightState;
  engine::Ref<engine::GameObject> InfoPanel;
  engine::Ref<engine::Text> InfoText;

  // Runs inside the facade's start-up handshake.
  void InitializeController();
  // The first next or back press starts the scene change; later ones are ignored.
  void NextButton();
  void BackButton();
  // Records `Level` (1-based) in the facade, shows its description and refreshes the buttons.
  // It does not test the lock: a locked button cannot be pressed.
  void SelectLevel(int Level);

  const std::vector<engine::Ref<engine::Button>>& levelButtons() const { return LevelButtons; }
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitializeLevels();
  void SwitchLevelState(int Level);
  void SetSelectedLevel(int index);

  bool StartLoadNextScene = false;
  Scenes CurrentScene = Scenes::LevelSelection;
  std::vector<engine::Ref<engine::Button>> LevelButtons;
};

}  // namespace hunt
