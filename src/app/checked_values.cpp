/*
 * Turns JSON values into plain numbers, giving nullopt instead of a wrapped, infinite or cut-off
 * result.
 */
#include "app/checked_values.h"

#include <cmath>
#include <limits>

#include "foundation/json_members.h"

namespace hunt::app {

std::optional<int32_t> Int32Of(const nlohmann::ordered_json& value) {
  int32_t whole = 0;
  if (!ReadValue(value, whole)) return std::nullopt;
  return whole;
}

std::optional<double> DoubleOf(const nlohmann::ordered_json& value) {
  if (!value.is_number()) return std::nullopt;
  double number = value.get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<float> FloatOf(const nlohmann::ordered_json& value) {
  auto number = DoubleOf(value);
  // The range is checked while still a double: 1e39 is finite there but too large for a float, and
  // converting it would be undefined.
  if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*number);
}

}  // namespace hunt::app
