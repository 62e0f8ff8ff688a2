#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace fps_counter {

// What the counter shows: nothing, or frames per second.
enum class CounterMode { Off, Normal };

std::string_view ToString(CounterMode mode);

// An on-screen frame-rate counter: writes the frames a second, averaged over about half a second
// of real time (a time scale of 0 does not stop it), into `label` ("60 FPS"). Off hides the label
// and stops counting. The label is the Text on the same object unless set.
class FpsCounter : public engine::Component {
 public:
  // Real seconds each shown figure is averaged over.
  static constexpr double kAverageSeconds = 0.5;

  engine::Ref<engine::Text> label;

  CounterMode mode() const { return mode_; }
  // Normal starts a fresh average; the label shows "-- FPS" until the first is ready.
  void SetMode(CounterMode mode);

  // The last averaged figure, 0 before the first.
  float framesPerSecond() const { return frames_per_second_; }

  // mode, framesPerSecond, text.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show();
  CounterMode mode_ = CounterMode::Normal;
  float frames_per_second_ = 0;
  int frames_ = 0;
  double elapsed_ = 0;
};

}  // namespace fps_counter
