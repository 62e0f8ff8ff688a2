#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace hunt::app::autoplay {

// What the bot chose and why, as one "bot" trace line: goal ("menu", "practice", "hunt",
// "retrieve", "recover"), target (an object's or button's name, empty for none), why (a short
// reason) and the input it gave.
struct Decision {
  std::string goal;
  std::string target;
  std::string why;
  nlohmann::ordered_json input = nlohmann::ordered_json::object();
};

// Keeps the trace per decision: a line when the goal, target or reason changes; the same decision
// with a new input at most once a second of real time.
class DecisionTrace {
 public:
  void Note(const Decision& decision);
  // Always traced: a one-off act such as a shot or a tap.
  void Act(const Decision& decision);

 private:
  void Emit(const Decision& decision);

  std::string last_key_;
  double last_emit_ = -1e9;
};

}  // namespace hunt::app::autoplay
