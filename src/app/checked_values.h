#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace hunt::app {

// Numbers from a scenario, range-checked: nullopt for a value of another kind, a whole number
// outside 32 bits, or a number that is not finite or does not fit the type.
std::optional<int32_t> Int32Of(const nlohmann::ordered_json& value);
std::optional<float> FloatOf(const nlohmann::ordered_json& value);
std::optional<double> DoubleOf(const nlohmann::ordered_json& value);

}  // namespace hunt::app
