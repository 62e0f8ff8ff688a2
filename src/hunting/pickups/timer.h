#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace hunt {

// A countdown display: shows the seconds left as mm:ss, yellow in the last 15 s and red in the
// last 10, and raises OnTimerEnd once when the time runs out (OnTimerStart when the scene starts).
// Counts game time, so it stops while the time scale is 0.
class Timer : public engine::Component {
 public:
  float timeValue = 0;                  // seconds remaining
  engine::Ref<engine::Text> timerText;  // the display
  engine::Event<> OnTimerEnd;
  engine::Event<> OnTimerStart;

  // timeValue, text.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void DisplayTime(float timeToDisplay);
};

}  // namespace hunt
