#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/screen_eyes.h"

namespace hunt::app::autoplay {

// What the bot means to play, and what it has played.
struct PlayPlan {
  int level = 1;  // the level to pick next: the practice until it is won, then the bird hunt
  int days = 0;   // bird-hunting days finished
  int practices = 0;
  bool backing_out = false;  // stuck: on the way back to the main menu

  // A level was won: the practice leads to the birds; every third day the practice again.
  void Won(int played);
};

// The button to tap on the screen shown, and why.
struct MenuChoice {
  SeenButton button;
  std::string why;
  // The result panels: what the level came to.
  enum class Outcome { None, Won, Lost } outcome = Outcome::None;
};

// Picks the tap that moves the plan on from what is on screen: dialogs and ads first, then the
// level's panels (briefing, tutorial cards, result), then the menus toward `plan.level`. Nullopt
// when no tap is wanted (a loading screen, a level being played).
std::optional<MenuChoice> ChooseMenuTap(const std::string& scene, const std::vector<SeenButton>& buttons,
                                        const PlayPlan& plan);

// The label to answer a modal dialog with, of those it offers.
std::string ChooseAlertAnswer(const std::vector<std::string>& labels);

}  // namespace hunt::app::autoplay
