#pragma once

// Reading typed members out of JSON objects that come from outside (settings assets, the save
// file) without ever throwing: each read says whether the member was absent, read, or of the
// wrong kind, and leaves the target untouched unless it was read. Records with a member table
// (engine/core/member_table.h) are read, written and reported through their table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/member_table.h"
#include "foundation/enums.h"

namespace hunt {

enum class MemberRead { Absent, Read, WrongType };

// Whether `value` is of the kind of `out`, which is then set. Booleans must be JSON booleans;
// integers JSON integers within 32 bits; floats finite JSON numbers that round to a finite float;
// strings JSON strings; enumerations exact member names; lists arrays whose every element reads;
// tabled records objects whose every present member reads (absent ones keep their values). A list
// or record that fails anywhere leaves `out` untouched.
bool ReadValue(const nlohmann::ordered_json& value, bool& out);
bool ReadValue(const nlohmann::ordered_json& value, int32_t& out);
bool ReadValue(const nlohmann::ordered_json& value, float& out);
bool ReadValue(const nlohmann::ordered_json& value, std::string& out);
template <NamedEnum E>
bool ReadValue(const nlohmann::ordered_json& value, E& out);
template <class T>
bool ReadValue(const nlohmann::ordered_json& value, std::vector<T>& out);
template <engine::TabledRecord Record>
bool ReadValue(const nlohmann::ordered_json& value, Record& out);

// The member `name` of `object` (null when `object` is not an object or has no such member).
const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object, std::string_view name);

template <class T>
MemberRead ReadMember(const nlohmann::ordered_json& object, std::string_view name, T& out) {
  const auto* member = FindMember(object, name);
  if (!member) return MemberRead::Absent;
  return ReadValue(*member, out) ? MemberRead::Read : MemberRead::WrongType;
}

// Records the maker's servers send: absent members keep their values; a member of the wrong kind
// (or a record that is not an object) throws nlohmann's type_error naming it, so the caller drops
// the whole answer.
template <engine::TabledRecord Record>
void ReadServerRecord(const nlohmann::ordered_json& json, Record& record);

// What a member of this kind must be, for log lines.
std::string_view ExpectedKind(const bool&);
std::string_view ExpectedKind(const int32_t&);
std::string_view ExpectedKind(const float&);
std::string_view ExpectedKind(const std::string&);
std::string_view ExpectedKind(const std::vector<std::string>&);
template <NamedEnum E>
std::string_view ExpectedKind(const E&) {
  return "a member name of the enumeration";
}

// Settings assets: an absent member keeps the default, a wrong one is logged as a warning
// ("<context>: member "<name>" is not <kind>; keeping its default") and also keeps the default.
// A tabled record member is read member by member under the context "<context>.<name>"; an
// optional one is emptied by null. Values are never logged: some members are credentials.
template <class T>
void ReadAssetMember(const nlohmann::ordered_json& object, std::string_view context, std::string_view name, T& out);

// Every member of `table` present in `object`, read into `record` as ReadAssetMember does.
template <class Record, class Table>
void ReadAssetFields(const nlohmann::ordered_json& object, std::string_view context, Record& record,
                     const Table& table);

void LogBadAssetMember(std::string_view context, std::string_view name, std::string_view expected);

// A 32-bit float as the JSON number with its shortest decimal text (0.7f is written 0.7, not
// 0.699999988079071), so files stay readable and the same value always gives the same text.
nlohmann::ordered_json FloatToJson(float value);

// Writing files: values as ReadValue reads them back (floats in shortest form, enumerations by
// member name, lists as arrays, tabled records as objects in table order).
inline nlohmann::ordered_json ToJsonValue(bool value) { return value; }
inline nlohmann::ordered_json ToJsonValue(int32_t value) { return value; }
inline nlohmann::ordered_json ToJsonValue(float value) { return FloatToJson(value); }
inline nlohmann::ordered_json ToJsonValue(const std::string& value) { return value; }
template <NamedEnum E>
nlohmann::ordered_json ToJsonValue(E value) {
  return EnumName(value);
}
template <class T>
nlohmann::ordered_json ToJsonValue(const std::vector<T>& items);
template <engine::TabledRecord Record>
nlohmann::ordered_json ToJsonValue(const Record& record);

// The members of `table` of `record` as one JSON object, in table order.
template <class Record, class Table>
nlohmann::ordered_json FieldsToJson(const Record& record, const Table& table) {
  auto object = nlohmann::ordered_json::object();
  engine::ForEachField(table,
                       [&](const auto& field) { object[std::string(field.name)] = ToJsonValue(record.*field.member); });
  return object;
}

// Reports (engine/core/report_fields.h) name enumeration values by member name.
template <NamedEnum E>
nlohmann::ordered_json ReportValue(E value) {
  return EnumName(value);
}

// ---------------------------------------------------------------------------------------------
// Template definitions.

template <NamedEnum E>
bool ReadValue(const nlohmann::ordered_json& value, E& out) {
  std::string text;
  if (!ReadValue(value, text)) return false;
  auto member = EnumFromName<E>(text);
  if (!member) return false;
  out = *member;
  return true;
}

template <class T>
bool ReadValue(const nlohmann::ordered_json& value, std::vector<T>& out) {
  if (!value.is_array()) return false;
  std::vector<T> items;
  items.reserve(value.size());
  for (const auto& element : value) {
    T item{};
    if (!ReadValue(element, item)) return false;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

template <engine::TabledRecord Record>
bool ReadValue(const nlohmann::ordered_json& value, Record& out) {
  if (!value.is_object()) return false;
  Record read = out;
  bool readable = true;
  engine::ForEachField(engine::TableOf<Record>(), [&](const auto& field) {
    if (readable && ReadMember(value, field.name, read.*field.member) == MemberRead::WrongType) readable = false;
  });
  if (readable) out = std::move(read);
  return readable;
}

template <class T>
nlohmann::ordered_json ToJsonValue(const std::vector<T>& items) {
  auto array = nlohmann::ordered_json::array();
  for (const auto& item : items) array.push_back(ToJsonValue(item));
  return array;
}

template <engine::TabledRecord Record>
nlohmann::ordered_json ToJsonValue(const Record& record) {
  return FieldsToJson(record, engine::TableOf<Record>());
}

template <engine::TabledRecord Record>
void ReadServerRecord(const nlohmann::ordered_json& json, Record& record) {
  if (!json.is_object()) throw nlohmann::ordered_json::type_error::create(302, "a record is not an object", &json);
  engine::ForEachField(engine::TableOf<Record>(), [&](const auto& field) {
    if (ReadMember(json, field.name, record.*field.member) == MemberRead::WrongType) {
      throw nlohmann::ordered_json::type_error::create(
          302, fmt::format("member \"{}\" is not {}", field.name, ExpectedKind(record.*field.member)), &json);
    }
  });
}

namespace json_members_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// True when `member` was an object and was read into `record`.
template <engine::TabledRecord Record>
bool ReadAssetRecord(const nlohmann::ordered_json& member, std::string_view context, std::string_view name,
                     Record& record) {
  if (!member.is_object()) {
    LogBadAssetMember(context, name, "an object");
    return false;
  }
  ReadAssetFields(member, fmt::format("{}.{}", context, name), record, engine::TableOf<Record>());
  return true;
}

}  // namespace json_members_detail

template <class T>
void ReadAssetMember(const nlohmann::ordered_json& object, std::string_view context, std::string_view name, T& out) {
  if constexpr (json_members_detail::IsOptional<T>::value) {
    const auto* member = FindMember(object, name);
    if (!member) return;
    if (member->is_null()) {
      out.reset();
      return;
    }
    auto value = out.value_or(typename T::value_type());
    if (json_members_detail::ReadAssetRecord(*member, context, name, value)) out = std::move(value);
  } else if constexpr (engine::TabledRecord<T>) {
    if (const auto* member = FindMember(object, name))
      json_members_detail::ReadAssetRecord(*member, context, name, out);
  } else {
    if (ReadMember(object, name, out) == MemberRead::WrongType) LogBadAssetMember(context, name, ExpectedKind(out));
  }
}

template <class Record, class Table>
void ReadAssetFields(const nlohmann::ordered_json& object, std::string_view context, Record& record,
                     const Table& table) {
  engine::ForEachField(table,
                       [&](const auto& field) { ReadAssetMember(object, context, field.name, record.*field.member); });
}

}  // namespace hunt
