#include "app/checked_values.h"

#include <cmath>
#include <limits>

namespace hunt::app {

std::optional<int32_t> Int32Of(const nlohmann::ordered_json& value) {
  if (value.is_number_unsigned()) {
    auto whole = value.get<uint64_t>();
    if (whole > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(whole);
  }
  if (!value.is_number_integer()) return std::nullopt;
  auto whole = value.get<int64_t>();
  if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(whole);
}

std::optional<double> DoubleOf(const nlohmann::ordered_json& value) {
  if (!value.is_number()) return std::nullopt;
  double number = value.get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<float> FloatOf(const nlohmann::ordered_json& value) {
  auto number = DoubleOf(value);
  if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*number);
}

}  // namespace hunt::app
