#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hunt::app {

// One action a scenario step may name: the member name, the check of its argument when the
// scenario is read, and what it does when its time comes.
struct ScenarioAction {
  std::string_view name;
  // Empty when the argument is fine, else what is wrong with it ("expects a non-empty string").
  std::string (*check)(const nlohmann::ordered_json& argument);
  // Called only with an argument that passed `check`, during the frame's input phase.
  void (*run)(const nlohmann::ordered_json& argument);
};

// Every action, in the order the scenario format lists them.
std::span<const ScenarioAction> ScenarioActions();

// The action of that name, or null.
const ScenarioAction* FindScenarioAction(std::string_view name);

}  // namespace hunt::app
