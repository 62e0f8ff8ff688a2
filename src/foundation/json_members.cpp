#include "foundation/json_members.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/shortest_float.h"

namespace hunt {
namespace {

// Doubles below this round to a finite float (the largest float is odd, so its half-way point to
// the next power of two rounds up, out of range). The writer's shortest text of the largest float,
// 3.4028235e+38, reads as a double just above it and must come back.
constexpr double kFloatRoundingLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;

}  // namespace

const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

bool ReadValue(const nlohmann::ordered_json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool ReadValue(const nlohmann::ordered_json& value, int32_t& out) {
  if (value.is_number_unsigned()) {
    auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(number);
    return true;
  }
  if (value.is_number_integer()) {
    auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(number);
    return true;
  }
  return false;
}

bool ReadValue(const nlohmann::ordered_json& value, float& out) {
  if (!value.is_number()) return false;
  auto number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) >= kFloatRoundingLimit) return false;
  constexpr float kLargest = std::numeric_limits<float>::max();
  if (std::fabs(number) > kLargest) {
    out = number > 0 ? kLargest : -kLargest;
  } else {
    out = static_cast<float>(number);
  }
  return true;
}

bool ReadValue(const nlohmann::ordered_json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

void LogBadAssetMember(std::string_view context, std::string_view name, std::string_view expected) {
  engine::Debug::LogWarning(fmt::format("{}: member \"{}\" is not {}; keeping its default", context, name, expected));
}

std::string_view ExpectedKind(const bool&) { return "a boolean"; }
std::string_view ExpectedKind(const int32_t&) { return "a 32-bit integer"; }
std::string_view ExpectedKind(const float&) { return "a number"; }
std::string_view ExpectedKind(const std::string&) { return "a string"; }
std::string_view ExpectedKind(const std::vector<std::string>&) { return "an array of strings"; }

nlohmann::ordered_json FloatToJson(float value) { return engine::ShortestDecimal(value); }

}  // namespace hunt
