/*
 * Counts frames and adds up their unscaled durations, and once half a second has gathered turns
 * the two into a rate, writes it to the label and starts again. SetMode clears the same counters,
 * so frames from before a mode change never enter the next figure.
 */
#include "packages/fps_counter/fps_counter.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace fps_counter {

std::string_view ToString(CounterMode mode) { return mode == CounterMode::Off ? "Off" : "Normal"; }

void FpsCounter::Awake() {
  if (!label) label = gameObject().GetComponent<engine::Text>();
  Show();
}

void FpsCounter::SetMode(CounterMode mode) {
  mode_ = mode;
  frames_ = 0;
  elapsed_ = 0;
  frames_per_second_ = 0;
  Show();
}

void FpsCounter::Update() {
  if (mode_ == CounterMode::Off) return;
  double step = engine::Time::unscaledDeltaTime();
  // An infinite step would turn the figure into 0, and a NaN one would turn it into NaN.
  if (!std::isfinite(step) || step < 0) return;
  ++frames_;
  elapsed_ += step;
  if (elapsed_ < kAverageSeconds) return;
  // Divides by the time really gathered, not by 0.5: 31 frames in 0.517 s give 59.96, shown as "60
  // FPS".
  frames_per_second_ = static_cast<float>(frames_ / elapsed_);
  frames_ = 0;
  elapsed_ = 0;
  Show();
}

void FpsCounter::Show() {
  auto* text = label.Get();
  if (!text) return;
  text->SetEnabled(mode_ != CounterMode::Off);
  text->text = frames_per_second_ > 0 ? fmt::format("{:.0f} FPS", frames_per_second_) : "-- FPS";
}

void FpsCounter::Report(nlohmann::ordered_json& fields) const {
  fields["mode"] = ToString(mode_);
  fields["framesPerSecond"] = frames_per_second_;
  fields["text"] = label ? nlohmann::ordered_json(label->text) : nlohmann::ordered_json(nullptr);
}

}  // namespace fps_counter
