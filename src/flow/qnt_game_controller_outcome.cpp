// The countdown, objective progress, the win or loss with its result sequence, and rewards.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"
#include "flow/qnt_game_controller.h"
#include "foundation/cs_format.h"
#include "foundation/qnt_settings.h"
#include "mediation/ads_manager.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {
namespace {

// Objectives may have no marker.
void SetMarker(const std::vector<ObjectivesInfo>& objectives, int index, bool shown) {
  // ActivateObjective computes its indexes from a running count, so one outside the list is simply
  // ignored here.
  if (index < 0 || index >= static_cast<int>(objectives.size())) return;
  if (auto* marker = objectives[static_cast<size_t>(index)].ObjectiveMarker.Get()) marker->SetActive(shown);
}

// Whole percent, truncated toward zero; held inside the int range so the conversion is defined.
int WholePercent(float percent) {
  // Truncation drops the fraction on both sides of zero: 66.7 becomes 66 and -0.5 becomes 0. The
  // clamp is done in double, which holds both int limits exactly.
  double whole = std::trunc(static_cast<double>(percent));
  whole = std::clamp(whole, static_cast<double>(std::numeric_limits<int>::min()),
                     static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(whole);
}

}  // namespace

// One tick lowers LevelTime, rewrites the clock text and then decides whether time has run out. A
// LevelTime of 125 is shown as 2 minutes and 5 seconds.
void QNT_GameController::GameTimer() {
  auto& facade = GameManager::Instance();
  // While paused or after a loss the tick changes nothing, so the clock resumes from the same
  // second and a lost level cannot be lost again by the timer.
  if (facade.CurrentGameState == GameState::GamePaused || facade.CurrentGameState == GameState::GameLoose) return;
  // Once no objective is left the clock stands still, which keeps the remaining time for
  // CalculateRewardAmount.
  if (LevelTime >= 0 && facade.Objectives > 0) --LevelTime;
  minutes = LevelTime / 60;
  seconds = LevelTime % 60;
  currentTime = FormatMinutesSeconds(minutes, seconds);
  if (Interface.TimerText) Interface.TimerText->text = currentTime;
  // The objective count is tested again so that a level whose last objective was finished with the
  // clock at 0 is not turned into a loss.
  if (LevelTime == 0 && facade.Objectives > 0) {
    // Surviving the time is the survival objective; in a level it is the loss with reason 0.
    if (IsSurvivalMode()) {
      facade.ObjectiveComplete();
    } else {
      facade.GameLoose(0);
    }
  } else if (LevelTime >= 1 && LevelTime <= 15) {
    // The last 15 seconds, from 15 down to 1, are shown in red with a countdown sound on each
    // tick. At 0 the outcome above takes over instead.
    if (Interface.TimerText) Interface.TimerText->color = engine::Color{1, 0, 0, 1};
    if (GameManager::IsSFXControllerAvailable()) QNT_SFXController::Instance()->PlaySingleSFX(SoundType::CountDown);
  }
}

// Changes only the count; the clock text follows on the next running tick. From 40 it goes to 70,
// and that tick then shows 1 minute and 9 seconds.
void QNT_GameController::IncreaseTime() { LevelTime += 30; }

// ObjectiveMarkerCount is the number of objectives shown so far and therefore also the index of
// the next one. With three objectives, the first call shows marker 0 and raises the count to 1,
// the second hides 0 and shows 1, and a call at count 3 hides marker 2 and stops.
void QNT_GameController::ActivateObjective() {
  auto* level = LevelInPlay();
  if (!level) return;
  auto& objectives = level->Objectives;
  int shown = ObjectiveMarkerCount;
  int count = static_cast<int>(objectives.size());
  if (shown > 0) SetMarker(objectives, shown - 1, false);
  if (shown >= count) return;  // the last objective is done
  SetMarker(objectives, shown, true);
  // Has to come after the markers are switched, because it advances the count they are chosen by.
  ObjectiveInstruction();
}

void QNT_GameController::ObjectiveInstruction() {
  auto* level = LevelInPlay();
  if (!level) return;
  int shown = ObjectiveMarkerCount;
  if (shown < 0 || shown >= static_cast<int>(level->Objectives.size())) return;
  if (Interface.ObjectiveText)
    Interface.ObjectiveText->text = level->Objectives[static_cast<size_t>(shown)].Instruction;
  ObjectiveMarkerCount = shown + 1;
  // The brief belongs to the first objective only: CheckLevelStatus raises CompletedObjectives
  // before it asks for the next one. Game time and the timer then stay stopped until
  // HideLevelBrief.
  if (EnableBriefing && CompletedObjectives == 0) {
    if (Interface.BriefingText) Interface.BriefingText->text = level->LevelBrief;
    SetShown(Interface.LevelBrief, true);
    engine::Time::SetTimeScale(QNTSettings::GetPauseTimeScale());
    GameManager::Instance().PauseTimer();
  }
}

// Handles progress, win and loss alike and tells them apart by the GameManager state and its count
// of objectives left. Progress returns early; a win or a loss goes on to the result sound and
// LevelStatusVerified. ReasonIndex matters only for a loss with EnableReason set.
void QNT_GameController::CheckLevelStatus(int ReasonIndex) {
  auto& facade = GameManager::Instance();
  auto* level = LevelInPlay();
  // A loss is let through even without a level record, so that the failed panel still appears.
  if (!level && facade.CurrentGameState != GameState::GameLoose) {
    engine::Debug::LogError(
        fmt::format("Level->{} has not been set up; the objective report is ignored.", currentLevel));
    return;
  }
  if (CompletedObjectives != TotalObjectives) {
    // The count before the increase is the index used: with two completed, entry 2, the third
    // objective, has its callbacks invoked. The bounds check is needed because TotalObjectives is
    // kept apart from the list and may differ from its size.
    if (level && CompletedObjectives >= 0 && CompletedObjectives < static_cast<int>(level->Objectives.size())) {
      auto& callbacks = level->Objectives[static_cast<size_t>(CompletedObjectives)].OnObjectiveComplete;
      if (callbacks) callbacks->Invoke();
    }
    ++CompletedObjectives;
  }
  bool hasObjectives = level && !level->Objectives.empty();
  SoundType resultSound = SoundType::LevelComplete;
  if (facade.CurrentGameState == GameState::GameLoose) {
    if (EnableReason) SetGameOverReason(ReasonIndex);
    resultSound = SoundType::LevelFailed;
  } else {
    if (facade.Objectives > 0) {
      RemainingObjectives = facade.Objectives;
      if (hasObjectives) {
        ActivateObjective();
      } else {
        engine::Debug::LogWarning("No Objectives have been defined in the inspector !");
      }
      return;
    }
    // A count below zero is neither progress nor a win, so such a report ends here.
    if (facade.Objectives != 0) return;
    RemainingObjectives = 0;
    if (hasObjectives) {
      // On a win all objectives have normally been shown, so this call just hides the last marker.
      ActivateObjective();
    } else {
      engine::Debug::LogWarning("No Objectives have been defined in the inspector !");
    }
    // The flag is tested before it is set in the next statement; swapping the two would mean no
    // win is ever paid. The coins only reach SaveData here, and the result sequence saves them.
    if (level && level->EnableRewards && !levelWon) GiveRewards();
    levelWon = true;
  }
  if (GameManager::IsSFXControllerAvailable()) {
    auto* sound = QNT_SFXController::Instance();
    sound->StopMusicLoop();
    sound->PlaySingleSFX(resultSound);
  }
  StartCoroutine(LevelStatusVerified());
}

// The countdown's loss arrives as index 0, so the first entry should describe running out of time.
// For an index without an entry the error is logged and the panel is left as it was.
void QNT_GameController::SetGameOverReason(int reasonIndex) {
  if (reasonIndex < 0 || reasonIndex >= static_cast<int>(Reasons.size())) {
    engine::Debug::LogError(fmt::format("Game over reason for index {} does not exist !", reasonIndex));
    return;
  }
  auto& reason = Reasons[static_cast<size_t>(reasonIndex)];
  if (Interface.ReasonIcon) Interface.ReasonIcon->sprite = reason.Icon;
  if (Interface.ReasonText) Interface.ReasonText->text = reason.Reason;
  SetShown(Interface.ReasonPanel, true);
}

engine::Routine QNT_GameController::LevelStatusVerified() {
  // Stops the repeating tick by its name, so this string must match the one the countdown was
  // started with.
  CancelInvoke("GameTimer");
  if (GameManager::Instance().CurrentGameState == GameState::GameLoose) {
    co_await engine::WaitForSeconds{GameLooseDelay};
    SetShown(Interface.LevelFailed, true);
    AdsManager::LevelFailedEvent(currentLevel);
    co_await engine::WaitForSeconds{1};
    AdsManager::ShowAds(PlacementNames::LevelFailed);
  } else {
    // Saved before the first wait: leaving the scene stops this routine, and progress saved later
    // could be lost.
    UpdateLevel();
    co_await engine::WaitForSeconds{GameWinDelay};
    // With PlayableLevels at 10, level 10 shows the game complete panel and the levels before it
    // the level complete panel.
    SetShown(currentLevel == PlayableLevels ? Interface.GameComplete : Interface.LevelComplete, true);
    AdsManager::LevelCompletedEvent(currentLevel);
    co_await engine::WaitForSeconds{1};
    AdsManager::ShowAds(PlacementNames::LevelComplete);
  }
  if (!IsSurvivalMode()) {
    auto* level = LevelInPlay();
    bool lost = GameManager::Instance().CurrentGameState == GameState::GameLoose;
    SetShown(Interface.RewardsPanel, level && level->EnableRewards && !lost);
    co_await engine::WaitForSeconds{0.5f};
  } else {
    // A survival run always ends on the level complete panel, after a loss as well.
    SetShown(Interface.GameComplete, false);
    SetShown(Interface.LevelComplete, true);
    co_await engine::WaitForSeconds{1};
    AdsManager::ShowAds(PlacementNames::LevelComplete);
    SetShown(Interface.RewardsPanel, SurvivalLevel.EnableRewards);
    co_await engine::WaitForSeconds{0.5f};
  }
  // Comes last so that the waits above run at the normal time scale. BeginLeave restores the
  // default when the player moves on.
  engine::Time::SetTimeScale(QNTSettings::GetPauseTimeScale());
}

void QNT_GameController::GiveRewards() {
  auto* level = LevelInPlay();
  if (!level) return;
  if (level->LevelRewards.empty()) {
    engine::Debug::LogError(
        IsSurvivalMode() ? std::string("No rewards have been defined in the inspector for Survival Level !")
                         : fmt::format("No rewards have been defined in the inspector for Level: {} !", currentLevel));
    return;
  }
  for (size_t i = 0; i < level->LevelRewards.size(); ++i) {
    auto type = level->LevelRewards[i].RewardType;
    Rewardamount = CalculateRewardAmount(static_cast<int>(i));
    // A missing text field costs only the display; the reward is still saved below.
    if (i < Interface.RewardsText.size()) {
      if (Interface.RewardsText[i]) Interface.RewardsText[i]->text = std::to_string(Rewardamount);
    } else {
      engine::Debug::LogError(fmt::format("Rewards text for index {} does not exist !", i));
    }
    SaveRewards(type, Rewardamount);
    engine::Debug::Log(fmt::format("Reward # {}-> {} {}", i, Rewardamount, EnumName(type)));
  }
}

int QNT_GameController::CalculateRewardAmount(int index) {
  auto* level = LevelInPlay();
  if (!level || index < 0 || index >= static_cast<int>(level->LevelRewards.size())) return reward;
  TimePerct = level->TimeLeftPercent(LevelTime);
  int percent = WholePercent(TimePerct);
  // The loop does not stop at a match, so where brackets overlap the last matching one decides.
  // The percent is already truncated, so 49.9 is tested as 49.
  for (auto& bracket : level->LevelRewards[static_cast<size_t>(index)].RewardConditions) {
    if (bracket.Matches(percent)) reward = bracket.RewardAmount;
  }
  return reward;
}

void QNT_GameController::SaveRewards(CurrencyTypes RewardType, int rewardAmount) {
  // Coins are the only currency stored here; amounts of other types are shown and logged by
  // GiveRewards but not added to the save data.
  if (RewardType != CurrencyTypes::Coins) return;
  auto* save = SaveData::Instance();
  if (!save) return;
  // Added in 64 bits so the sum cannot overflow before it is clamped: 2147483600 plus 100 is
  // stored as 2147483647.
  int64_t sum = static_cast<int64_t>(save->Coins) + rewardAmount;
  save->Coins = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void QNT_GameController::UpdateLevel() { QNT_SaveSystem::SaveProgress(); }

}  // namespace hunt
