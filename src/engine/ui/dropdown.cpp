#include "engine/ui/dropdown.h"

#include <algorithm>

namespace engine {

int Dropdown::Clamp(int index) const {
  int last = std::max(0, static_cast<int>(options.size()) - 1);
  return std::clamp(index, 0, last);
}

// Stored indices can outlive options removed later; reading clamps them.
int Dropdown::value() const { return Clamp(value_); }

void Dropdown::SetValue(int index) { Set(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
  int clamped = Clamp(index);
  bool changed = clamped != value();
  value_ = clamped;
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
}

std::string Dropdown::captionText() const { return options.empty() ? std::string() : options[value()]; }

void Dropdown::Report(nlohmann::ordered_json& fields) const {
  Selectable::Report(fields);
  fields["value"] = value();
  fields["options"] = options;
}

}  // namespace engine
