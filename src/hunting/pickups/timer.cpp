/*
 * Counts game time down and renders it: Update lowers timeValue, then passes it to DisplayTime,
 * which colours and formats the label. The expiry event fires on seeing a negative value, so
 * Update must not clamp in the frame that crosses zero.
 */
#include "hunting/pickups/timer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "hunting/the_game_manager.h"

namespace hunt {
namespace {

constexpr float kYellowBelow = 15;
constexpr float kRedBelow = 10;
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};

}  // namespace

void Timer::Start() { OnTimerStart.Invoke(); }

void Timer::Update() {
  // NaN counts as run out: it would otherwise never end.
  if (timeValue > 0) {
    timeValue -= engine::Time::deltaTime();
  } else {
    timeValue = 0;
  }
  DisplayTime(timeValue);
}

void Timer::DisplayTime(float timeToDisplay) {
  engine::Text* text = timerText.Get();
  if (timeToDisplay < 0) {
    // The frame the time ran out; the next frame resets timeValue to 0, so this happens once.
    OnTimerEnd.Invoke();
    if (TheGameManager* director = TheGameManager::Instance(); director && text) director->AnimateUI(*text);
    if (text) text->color = kYellow;
    timeToDisplay = 0;
  } else if (timeToDisplay < kYellowBelow && text) {
    text->color = kYellow;
  }
  // The negated test also catches NaN, which fails every comparison and must not reach the integer
  // casts below.
  if (!(timeToDisplay >= 0)) timeToDisplay = 0;
  // Tested after yellow so that red wins: 12 shows yellow, 9.5 red.
  if (timeToDisplay < kRedBelow && text) text->color = engine::Color::red();
  if (!text) return;
  // Both parts round down: 125.7 gives 2 and 5, shown as 02:05.
  float minutes = std::floor(timeToDisplay / 60);
  float seconds = std::floor(std::fmod(timeToDisplay, 60.0f));
  text->text = fmt::format("{:02}:{:02}", static_cast<long long>(minutes), static_cast<long long>(seconds));
}

void Timer::Report(nlohmann::ordered_json& fields) const {
  fields["timeValue"] = timeValue;
  const engine::Text* text = timerText.Get();
  fields["text"] = text ? text->text : "";
  fields["color"] = text ? engine::ReportValue(text->color) : nullptr;
}

}  // namespace hunt
