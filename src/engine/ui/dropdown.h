#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// A choice among text options (quality levels, languages).
class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  // Called with the new index whenever SetValue changes the selection.
  Event<int> onValueChanged;

  // The selected index, always valid for the current options (0 when there are none).
  int value() const;
  // Clamped to the options; notifies when the selection changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  void AddOptions(const std::vector<std::string>& more);
  // Removes every option and selects index 0, without notifying.
  void ClearOptions();
  // The selected option's text, or empty without options.
  std::string captionText() const;

  // interactable, value, options.
  void Report(nlohmann::ordered_json& fields) const override;

 private:
  int Clamp(int index) const;
  void Set(int index, bool notify);

  int value_ = 0;
};

}  // namespace engine
