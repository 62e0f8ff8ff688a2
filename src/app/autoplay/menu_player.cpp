/*
 * Decides the next tap from the buttons now tappable, and keeps the plan of which level comes
 * next. ChooseMenuTap asks its helpers in a fixed order and returns the first match, so an earlier
 * table outranks a later one whatever the screen holds. It keeps no state between calls: a step
 * that needs several taps, such as picking a level and then confirming it, is worked out afresh
 * from the screen each time. The plan changes in PlayPlan::Won, which sets the level PickLevel
 * looks for on a later visit.
 */
#include "app/autoplay/menu_player.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"

namespace hunt::app::autoplay {
namespace {

using Outcome = MenuChoice::Outcome;

// The suffix is matched from a "/" on, so "Next" fits "Card/Next" but neither "NextButton" nor
// "LoadNextLevel".
struct KnownTap {
  const char* suffix;
  const char* why;
  Outcome outcome = Outcome::None;
};

// Whatever the scene: a dialog of the game's own, an ad, a level's panels. In this order.
constexpr std::array kAnyScene = {
    KnownTap{"AcceptConsentStatus", "the privacy question: accepting"},
    KnownTap{"AdClose", "an ad is showing: closing it"},
    KnownTap{"LevelComplete/LoadNextLevel", "level won: next", Outcome::Won},
    KnownTap{"GameComplete/LoadPreviousLevel", "season complete: back to the menu", Outcome::Won},
    KnownTap{"LevelFailed/LoadPreviousLevel", "level failed: back to the menu", Outcome::Lost},
    KnownTap{"LevelBrief/HideLevelBrief", "briefing shown: starting"},
    KnownTap{"Next", "tutorial card: next"},
};

// Listed from the last step to the first: once the pause screen offers its way out, that wins over
// pausing again.
constexpr std::array kBackingOut = {
    KnownTap{"PauseScreen/LoadPreviousLevel", "backing out: to the main menu"},
    KnownTap{"PauseGame", "backing out: pausing"},
    KnownTap{"BackButton", "backing out: back"},
    KnownTap{"CloseExitScreen", "backing out: staying in the game"},
};

constexpr std::array kMenus = {
    KnownTap{"PauseScreen/ResumeGame", "paused: resuming"},
    KnownTap{"PlayLevelsMode", "main menu: play the levels"},
    KnownTap{"PlayLevel", "hunter chosen: hunt"},
};

template <size_t N>
std::optional<MenuChoice> FirstKnown(const std::array<KnownTap, N>& known, const std::vector<SeenButton>& buttons) {
  // The table is the outer loop, so its order decides between two matches, not the order of the
  // buttons.
  for (const KnownTap& tap : known) {
    if (auto button = FindTappable(buttons, tap.suffix)) return MenuChoice{*button, tap.why, tap.outcome};
  }
  return std::nullopt;
}

// A panel's own close button ("CloseStore", "CloseBtn"...).
std::optional<MenuChoice> CloseButton(const std::vector<SeenButton>& buttons) {
  for (const SeenButton& button : buttons) {
    // Searching backwards from position 0 tests only the start of the name, so "AdClose" doesn't
    // match here and needs its own entry in kAnyScene.
    if (button.object->name.rfind("Close", 0) == 0) return MenuChoice{button, "a panel is open: closing it"};
  }
  return std::nullopt;
}

// The level's button, then Next once the highlight sits on it. A level not yet open falls back to
// the highest open one below it.
std::optional<MenuChoice> PickLevel(const std::vector<SeenButton>& buttons, int level) {
  // With level 2 wanted but not tappable, the second round tries level 1; below 1 there is nothing
  // to pick.
  for (int wanted = level; wanted >= 1; --wanted) {
    auto button = FindTappable(buttons, "LevelsPanel/" + std::to_string(wanted));
    if (!button) continue;
    engine::GameObject* highlight = engine::GameObject::Find("HighlightState");
    engine::Transform* on = highlight ? highlight->transform().parent() : nullptr;
    // The highlight's parent tells which level is selected. Until it is this button the level
    // itself gets tapped, and a later call finds the highlight moved and goes on to Next.
    if (on && &on->gameObject() == button->object) {
      if (auto next = FindTappable(buttons, "NextButton")) {
        return MenuChoice{*next, "level " + std::to_string(wanted) + " picked: next"};
      }
      // The level is selected but Next can't be tapped yet: wait, rather than fall through to a
      // lower level.
      return std::nullopt;
    }
    return MenuChoice{*button, wanted == level ? "the level to play" : "the level to play is locked: the one below"};
  }
  return std::nullopt;
}

}  // namespace

void PlayPlan::Won(int played) {
  // A level of 0, when no pick was recorded, counts as the practice too.
  if (played <= 1) {
    ++practices;
    level = 2;
    return;
  }
  ++days;
  // Days 1 and 2 lead to level 2 and day 3 to level 1; winning that practice sets level 2 again
  // without adding a day.
  level = days % 3 == 0 ? 1 : 2;
}

std::optional<MenuChoice> ChooseMenuTap(const std::string& scene, const std::vector<SeenButton>& buttons,
                                        const PlayPlan& plan) {
  if (auto choice = FirstKnown(kAnyScene, buttons)) return choice;
  if (auto choice = CloseButton(buttons)) return choice;
  // Returns before kMenus is tried, since ResumeGame there would undo the pause that backing out
  // has just made. No tap on the main menu lets PlayerBot::Tick reach the line that clears
  // backing_out.
  if (plan.backing_out) return scene == "MainMenu" ? std::nullopt : FirstKnown(kBackingOut, buttons);
  if (auto choice = FirstKnown(kMenus, buttons)) return choice;
  if (scene == "LevelSelection") return PickLevel(buttons, plan.level);
  return std::nullopt;
}

// The order of kPreferred decides, not that of the labels: "Rate" and "Later" give "Later". Labels
// must match exactly; with no match the first one offered is taken, and an empty list gives an
// empty string.
std::string ChooseAlertAnswer(const std::vector<std::string>& labels) {
  static constexpr std::array kPreferred = {"Not Now", "Later", "No Thanks", "No", "Cancel", "OK", "Close"};
  for (const char* preferred : kPreferred) {
    if (std::find(labels.begin(), labels.end(), preferred) != labels.end()) return preferred;
  }
  return labels.empty() ? std::string() : labels.front();
}

}  // namespace hunt::app::autoplay
