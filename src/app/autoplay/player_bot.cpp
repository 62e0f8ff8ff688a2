#include "app/autoplay/player_bot.h"

#include <array>
#include <charconv>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "packages/native_services/alert_dialog.h"

namespace hunt::app::autoplay {
namespace {

// A person's pace: a moment to look at a new screen, and between two taps.
constexpr double kLookAtNewScreen = 1.0;
constexpr double kBetweenTaps = 0.6;
// No progress (a tap, a kill, a pick-up, a new scene) for this long is being stuck.
constexpr double kStuckSeconds = 60;
// A result panel is read before it is left: the summary line types itself in over a few seconds.
constexpr double kReadResult = 4.0;
constexpr double kGlance = 0.25;
constexpr std::array kResultTexts = {"Achievement", "HuntCounter", "Coins", "ObjectiveText"};

}  // namespace

void PlayerBot::Tick() {
  double now = engine::Time::realtimeAsDouble();
  hands_.BeginFrame();
  const std::string& scene = engine::SceneManager::activeSceneName();
  if (scene != scene_) SceneChanged(scene);
  WatchProgress(now);
  if (now - scene_since_ < kLookAtNewScreen) return;
  if (AnswerDialog(now)) return;

  // A glance around a few times a second; while playing, the buttons are looked at only then.
  bool glance = now - looked_at_ >= kGlance;
  if (glance) {
    sight_ = LookAround();
    looked_at_ = now;
  }
  auto hunter = SeeHunter(sight_);
  if (glance || !hunter) {
    if (auto choice = ChooseMenuTap(scene_, TappableButtons(), plan_)) {
      bool result = choice->outcome != MenuChoice::Outcome::None;
      if (!result) {
        result_since_.reset();
      } else if (!result_since_) {
        result_since_ = now;
      }
      if (now - tapped_at_ < kBetweenTaps || (result && now - *result_since_ < kReadResult)) return;
      Tap(*choice, now);
      return;
    }
    result_since_.reset();
  }
  if (plan_.backing_out) {
    if (scene_ == "MainMenu") plan_.backing_out = false;
    return;
  }
  if (hunter) {
    hunt_.Play(sight_, *hunter, hands_, trace_);
    return;
  }
  hands_.LetGo();
  trace_.Note({"menu", "", "waiting for the screen"});
}

void PlayerBot::Tap(const MenuChoice& choice, double now) {
  hands_.LetGo();
  hands_.Tap(choice.button.pixel);
  tapped_at_ = now;
  Progressed(now);
  const std::string& path = choice.button.path;
  if (path.find("LevelsPanel/") != std::string::npos) {
    std::string_view number = std::string_view(path).substr(path.rfind('/') + 1);
    std::from_chars(number.data(), number.data() + number.size(), level_playing_);
  }
  Decision decision{plan_.backing_out ? "recover" : "menu",
                    choice.button.object->name,
                    choice.why,
                    {{"tap", {choice.button.pixel.x, choice.button.pixel.y}}}};
  if (choice.outcome != MenuChoice::Outcome::None) {
    // What the result says, as read off the screen before moving on.
    auto& read = decision.input["read"];
    for (const char* label : kResultTexts) read[label] = ShownText(label);
  }
  if (choice.outcome == MenuChoice::Outcome::Won) plan_.Won(level_playing_);
  trace_.Act(decision);
  result_since_.reset();
}

void PlayerBot::SceneChanged(const std::string& scene) {
  scene_ = scene;
  scene_since_ = engine::Time::realtimeAsDouble();
  Progressed(scene_since_);
  hands_.LetGo();
  hunt_.Reset();
  looked_at_ = -1e9;
  trace_.Note({"menu", scene, "a new screen"});
}

bool PlayerBot::AnswerDialog(double now) {
  auto alert = native_services::CurrentAlert();
  if (!alert) return false;
  if (now - tapped_at_ < kBetweenTaps) return true;
  std::string answer = ChooseAlertAnswer(alert->buttons);
  tapped_at_ = now;
  Progressed(now);
  hands_.LetGo();
  hands_.AnswerAlert(answer);
  trace_.Act({"menu", alert->title, "a dialog asks: answering", {{"alert", answer}}});
  return true;
}

void PlayerBot::WatchProgress(double now) {
  int kills = hunt_.kills();
  if (hunt_.pickups() != seen_pickups_ || kills != seen_kills_) Progressed(now);
  seen_pickups_ = hunt_.pickups();
  seen_kills_ = kills;
  if (now - progressed_at_ < kStuckSeconds) return;
  // Already backing out and still stuck: try again from wherever it is.
  plan_.backing_out = true;
  Progressed(now);
  hands_.LetGo();
  trace_.Act({"recover", scene_, fmt::format("no progress for {:.0f} s: backing out to the menu", kStuckSeconds)});
}

}  // namespace hunt::app::autoplay
