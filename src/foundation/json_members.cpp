#include "foundation/json_members.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace hunt {
namespace {

const nlohmann::ordered_json* Find(const nlohmann::ordered_json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

}  // namespace

MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, bool& out) {
  const auto* member = Find(object, name);
  if (!member) return MemberRead::Absent;
  if (!member->is_boolean()) return MemberRead::WrongType;
  out = member->get<bool>();
  return MemberRead::Read;
}

MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, int32_t& out) {
  const auto* member = Find(object, name);
  if (!member) return MemberRead::Absent;
  if (member->is_number_unsigned()) {
    auto value = member->get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return MemberRead::WrongType;
    out = static_cast<int32_t>(value);
    return MemberRead::Read;
  }
  if (member->is_number_integer()) {
    auto value = member->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
      return MemberRead::WrongType;
    }
    out = static_cast<int32_t>(value);
    return MemberRead::Read;
  }
  return MemberRead::WrongType;
}

MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, float& out) {
  const auto* member = Find(object, name);
  if (!member) return MemberRead::Absent;
  if (!member->is_number()) return MemberRead::WrongType;
  auto value = member->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return MemberRead::WrongType;
  out = static_cast<float>(value);
  return MemberRead::Read;
}

MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, std::string& out) {
  const auto* member = Find(object, name);
  if (!member) return MemberRead::Absent;
  if (!member->is_string()) return MemberRead::WrongType;
  out = member->get<std::string>();
  return MemberRead::Read;
}

MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name,
                      std::vector<std::string>& out) {
  const auto* member = Find(object, name);
  if (!member) return MemberRead::Absent;
  if (!member->is_array()) return MemberRead::WrongType;
  std::vector<std::string> items;
  for (const auto& item : *member) {
    if (!item.is_string()) return MemberRead::WrongType;
    items.push_back(item.get<std::string>());
  }
  out = std::move(items);
  return MemberRead::Read;
}

void LogBadAssetMember(std::string_view context, std::string_view name, std::string_view expected) {
  engine::Debug::LogWarning(fmt::format("{}: member \"{}\" is not {}; keeping its default", context, name, expected));
}

std::string_view ExpectedKind(const bool&) { return "a boolean"; }
std::string_view ExpectedKind(const int32_t&) { return "a 32-bit integer"; }
std::string_view ExpectedKind(const float&) { return "a number"; }
std::string_view ExpectedKind(const std::string&) { return "a string"; }
std::string_view ExpectedKind(const std::vector<std::string>&) { return "an array of strings"; }

nlohmann::ordered_json FloatToJson(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0.0;
  std::from_chars(buffer, written.ptr, shortest);
  return shortest;
}

}  // namespace hunt
