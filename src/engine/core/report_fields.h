#pragma once

// How components write their values into probe and snapshot reports: numbers, booleans and texts as
// they are, colours [r, g, b, a], vectors and rectangles as arrays, a texture by its name, a
// reference by its target's path, and null for no texture, a dead reference or an empty optional.
// A record's own types (its enumerations, say) join in with a ReportValue overload in their
// namespace, found by argument-dependent lookup.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/member_table.h"
#include "engine/core/object.h"
#include "engine/core/texture.h"

namespace engine {

template <class T>
requires std::is_arithmetic_v<T> nlohmann::ordered_json ReportValue(T value) { return value; }
inline nlohmann::ordered_json ReportValue(const std::string& text) { return text; }
inline nlohmann::ordered_json ReportValue(Color c) { return {c.r, c.g, c.b, c.a}; }
inline nlohmann::ordered_json ReportValue(Vector2 v) { return {v.x, v.y}; }
inline nlohmann::ordered_json ReportValue(Vector3 v) { return {v.x, v.y, v.z}; }
inline nlohmann::ordered_json ReportValue(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
inline nlohmann::ordered_json ReportValue(const std::shared_ptr<Texture2D>& texture) {
  return texture ? nlohmann::ordered_json(texture->name) : nlohmann::ordered_json(nullptr);
}

// An object reports its own path, a component the path of the object it sits on.
template <class T>
nlohmann::ordered_json ReportValue(const Ref<T>& ref) {
  const T* target = ref.Get();
  if (!target) return nullptr;
  if constexpr (std::is_base_of_v<GameObject, T>) {
    return target->Path();
  } else {
    return target->gameObject().Path();
  }
}

template <class T>
nlohmann::ordered_json ReportValue(const std::optional<T>& value) {
  return value ? ReportValue(*value) : nlohmann::ordered_json(nullptr);
}

template <class T>
nlohmann::ordered_json ReportValue(const std::vector<T>& items) {
  auto array = nlohmann::ordered_json::array();
  for (const auto& item : items) array.push_back(ReportValue(item));
  return array;
}

// A reported value that is not a member: `get(record)` computes it when the report is written.
template <class Getter>
struct Computed {
  std::string_view name;
  Getter get;
};
template <class Getter>
Computed(std::string_view, Getter) -> Computed<Getter>;

// Writes every entry of `table` (Field or Computed) of `record` into `fields`, in table order.
template <class Record, class Table>
void ReportFields(nlohmann::ordered_json& fields, const Record& record, const Table& table) {
  ForEachField(table, [&](const auto& entry) {
    if constexpr (requires { entry.get(record); }) {
      fields[std::string(entry.name)] = ReportValue(entry.get(record));
    } else {
      fields[std::string(entry.name)] = ReportValue(record.*entry.member);
    }
  });
}

}  // namespace engine
