#pragma once

// Reading typed members out of JSON objects that come from outside (settings assets, the save
// file) without ever throwing: each read says whether the member was absent, read, or of the
// wrong kind, and leaves the target untouched unless it was read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/enums.h"

namespace hunt {

enum class MemberRead { Absent, Read, WrongType };

// Booleans must be JSON booleans; integers JSON integers within 32 bits; floats any finite JSON
// number within float range; strings JSON strings; string lists arrays of strings; enumerations
// exact member names.
MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, bool& out);
MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, int32_t& out);
MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, float& out);
MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, std::string& out);
MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name,
                      std::vector<std::string>& out);

template <NamedEnum E>
MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, E& out) {
  std::string text;
  MemberRead result = ReadMember(object, name, text);
  if (result != MemberRead::Read) return result;
  auto member = EnumFromName<E>(text);
  if (!member) return MemberRead::WrongType;
  out = *member;
  return MemberRead::Read;
}

// Settings assets: an absent member keeps the default, a wrong one is logged as a warning
// ("<context>: member "<name>" is not <kind>; keeping its default") and also keeps the default.
// Values are never logged: some members are credentials.
template <class T>
void ReadAssetMember(const nlohmann::ordered_json& object, std::string_view context, std::string_view name,
                     T& out);

void LogBadAssetMember(std::string_view context, std::string_view name, std::string_view expected);

std::string_view ExpectedKind(const bool&);
std::string_view ExpectedKind(const int32_t&);
std::string_view ExpectedKind(const float&);
std::string_view ExpectedKind(const std::string&);
std::string_view ExpectedKind(const std::vector<std::string>&);
template <NamedEnum E>
std::string_view ExpectedKind(const E&) {
  return "a member name of the enumeration";
}

template <class T>
void ReadAssetMember(const nlohmann::ordered_json& object, std::string_view context, std::string_view name,
                     T& out) {
  if (ReadMember(object, name, out) == MemberRead::WrongType) LogBadAssetMember(context, name, ExpectedKind(out));
}

// A 32-bit float as the JSON number with its shortest decimal text (0.7f is written 0.7, not
// 0.699999988079071), so files stay readable and the same value always gives the same text.
nlohmann::ordered_json FloatToJson(float value);

}  // namespace hunt
