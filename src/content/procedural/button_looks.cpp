/*
 * Chooses a button's colour and icon from its object name. ButtonLookFor looks for an exact match
 * in the table and turns the row's tone into a palette colour. A name that is not listed gets the
 * secondary colour without an icon, and a large label if it is a level grid cell. Renaming a
 * listed button therefore changes its look without any error.
 */
#include "content/procedural/button_looks.h"

#include <cctype>

#include "engine/render/palette.h"

namespace hunt::content {
namespace {

enum class Tone { Primary, Secondary, Danger };

struct NamedLook {
  std::string_view name;
  Tone tone;
  std::optional<UiIcon> icon;
  // The default lets a row leave this out; the rows that set it show their icon in place of the
  // label.
  bool icon_only = false;
};

constexpr NamedLook kLooks[] = {
    {"PlayLevelsMode", Tone::Primary, UiIcon::Play},
    {"PlaySurvivalMode", Tone::Primary, UiIcon::Play},
    {"PlayLevel", Tone::Primary, UiIcon::Play},
    {"NextButton", Tone::Primary, UiIcon::Next},
    {"HideLevelBrief", Tone::Primary, UiIcon::Play},
    {"ResumeGame", Tone::Primary, UiIcon::Play},
    {"LoadNextLevel", Tone::Primary, UiIcon::Next},
    {"SaveSettings", Tone::Primary, std::nullopt},
    {"PurchaseButton_Virtual", Tone::Primary, UiIcon::Coins},
    {"OpenGameStore", Tone::Secondary, UiIcon::Store},
    {"OpenSettingsScreen", Tone::Secondary, UiIcon::Settings},
    {"OpenSettings", Tone::Secondary, UiIcon::Settings},
    {"ShareGame", Tone::Secondary, UiIcon::Share},
    {"RateGame", Tone::Secondary, UiIcon::Rate},
    {"OpenExitScreen", Tone::Secondary, UiIcon::Exit},
    {"BackButton", Tone::Secondary, UiIcon::Back},
    {"CloseStore", Tone::Secondary, UiIcon::Back},
    {"ClosePage", Tone::Secondary, UiIcon::Back},
    {"LoadCurrentLevel", Tone::Secondary, UiIcon::Restart},
    {"LoadPreviousLevel", Tone::Secondary, UiIcon::Home},
    {"PauseGame", Tone::Secondary, UiIcon::Pause, true},
    {"PreviousPlayer", Tone::Secondary, UiIcon::Back, true},
    {"NextPlayer", Tone::Secondary, UiIcon::Next, true},
    {"ExitGame", Tone::Danger, UiIcon::Exit},
    {"ResetGame", Tone::Danger, std::nullopt},
};

engine::Color FillOf(Tone tone) {
  switch (tone) {
    case Tone::Primary:
      return engine::palette::kAccent;
    case Tone::Danger:
      return engine::palette::kDanger;
    case Tone::Secondary:
      // Leaves the switch for the return below, which also covers a value outside the enum.
      break;
  }
  return engine::palette::kMoss;
}

// "Level12" and the like: the level grid's cells.
bool IsGridCell(std::string_view name) {
  constexpr std::string_view kPrefix = "Level";
  // The length is tested first, so the character after the prefix exists when it is read.
  // "Level12" passes on its '1', while "Level" is too short and "LevelBrief" fails on 'B'. The
  // cast is needed because isdigit is undefined for negative values.
  return name.size() > kPrefix.size() && name.substr(0, kPrefix.size()) == kPrefix &&
         std::isdigit(static_cast<unsigned char>(name[kPrefix.size()]));
}

}  // namespace

ButtonLook ButtonLookFor(std::string_view button_name) {
  for (const NamedLook& look : kLooks) {
    // Leaves largeLabel at false, so a listed button cannot be a grid cell.
    if (look.name == button_name) return {FillOf(look.tone), look.icon, look.icon_only};
  }
  ButtonLook look{FillOf(Tone::Secondary), std::nullopt};
  look.largeLabel = IsGridCell(button_name);
  return look;
}

}  // namespace hunt::content
