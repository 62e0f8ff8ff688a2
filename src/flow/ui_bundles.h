/*
 * Groups the scene-wired widget references of the gameplay, main menu and selection screens into
 * one plain struct per screen. The structs hold no logic; controllers keep one as a member and
 * drive the widgets through it.
 */
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
// Declared only by name, which keeps the widget headers out of every controller header; code that
// uses a widget includes its header itself.
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace hunt {

// The widgets a screen controller drives, as the scene wires them.

struct GamePlayUI {
  // The GameObject references here can go to SetShown, which skips those the scene left unset.
  engine::Ref<engine::GameObject> PauseScreen;
  engine::Ref<engine::GameObject> LevelBrief;
  engine::Ref<engine::GameObject> LevelComplete;
  engine::Ref<engine::GameObject> LevelFailed;
  engine::Ref<engine::GameObject> GameComplete;  // instead of LevelComplete after the last level
  engine::Ref<engine::GameObject> RewardsPanel;
  std::vector<engine::Ref<engine::Text>> RewardsText;  // one label per reward entry
  engine::Ref<engine::GameObject> ReasonPanel;
  engine::Ref<engine::Image> ReasonIcon;
  engine::Ref<engine::Text> ReasonText;
  engine::Ref<engine::GameObject> RewardVideoButton;
  engine::Ref<engine::GameObject> GameTimer;
  // FormatMinutesSeconds gives text of this form: 1 and 5 make "01:05".
  engine::Ref<engine::Text> TimerText;  // "mm:ss", red in the last 15 seconds
  engine::Ref<engine::Text> BriefingText;
  engine::Ref<engine::Text> ObjectiveText;  // its parent is hidden in survival mode
};

struct MainMenu_UI {
  // The panels are held as RectTransform, so their layout rectangle is reached directly; the
  // entries below are whole objects.
  engine::Ref<engine::RectTransform> BottomPanel;
  engine::Ref<engine::RectTransform> UpperLeftPanel;
  engine::Ref<engine::RectTransform> UpperRightPanel;
  engine::Ref<engine::GameObject> SurvivalButton;
  engine::Ref<engine::GameObject> ExitScreen;
  engine::Ref<engine::GameObject> RateUs;
  engine::Ref<engine::GameObject> MoreGames;
  engine::Ref<engine::GameObject> Reset;
  engine::Ref<engine::GameObject> FadePanel;
  engine::Ref<engine::GameObject> GameStore;
  engine::Ref<engine::GameObject> Facebook;
  engine::Ref<engine::GameObject> Youtube;
  engine::Ref<engine::GameObject> Instagram;
};

struct Selection_UI {
  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::Text> PlayerInfoText;
  engine::Ref<engine::GameObject> PlayerInfoObject;
  engine::Ref<engine::Text> CoinsAmount;
  // Belongs to the coin purchase, which PurchasePlayer handles as VirtualItem; the label below
  // shows its price.
  engine::Ref<engine::Button> PurchaseButton_Virtual;
  engine::Ref<engine::Text> PurchaseAmount_Virtual;
  std::vector<engine::Ref<engine::Image>> AtrributeFillBars;
  engine::Ref<engine::Button> PlayLevel;
  engine::Ref<engine::Button> NextPlayer;
  engine::Ref<engine::Button> PreviousPlayer;
};

}  // namespace hunt
