/*
 * Looks up members of parsed JSON, checks their kind and carries a text path along so that each
 * log line can name the place. Member does the lookups here, and Child, OptionalChild and ForEach
 * build deeper readers with a longer path. An absent member is passed over silently, while one of
 * the wrong kind is logged; either way the caller's values stay as they were.
 */
#include "content/scenes/game_play/content_reader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/resources.h"

namespace hunt::content {
namespace {

// Writes to `out` only after every element has passed, so a bad third number does not leave two
// new values beside an old one. `count` must not exceed 3, the size of `values`.
bool ReadFiniteNumbers(const nlohmann::ordered_json& member, float* out, size_t count) {
  if (!member.is_array() || member.size() != count) return false;
  float values[3] = {};
  for (size_t i = 0; i < count; ++i) {
    if (!member[i].is_number()) return false;
    double value = member[i].get<double>();
    // The check is made on the double, before narrowing: 1e39 is finite as a double but beyond the
    // largest float, about 3.4e38, and casting it would be undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    values[i] = static_cast<float>(value);
  }
  for (size_t i = 0; i < count; ++i) out[i] = values[i];
  return true;
}

// "Content/GamePlay/Levels" + "Levels" -> "Content/GamePlay/Levels: Levels"; deeper members join with dots.
std::string Join(const std::string& context, std::string_view name) {
  // A ": " in the context means a member name has already been joined, so the starting context
  // must not contain one itself.
  bool at_root = context.find(": ") == std::string::npos;
  return fmt::format("{}{}{}", context, at_root ? ": " : ".", name);
}

}  // namespace

ContentReader::ContentReader(const nlohmann::ordered_json& data, std::string context)
    : data_(data), context_(std::move(context)) {}

std::string ContentReader::MemberContext(std::string_view name) const { return Join(context_, name); }

// Static because readers keep a reference to their data; a local object would be gone before they
// used it.
const nlohmann::ordered_json& ContentReader::Empty() {
  static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
  return empty;
}

// Null covers both an absent name and data that is not an object. A member whose value is JSON
// null still counts as present, so the callers log it as the wrong kind.
const nlohmann::ordered_json* ContentReader::Member(std::string_view name) const {
  if (!data_.is_object()) return nullptr;
  auto found = data_.find(name);
  return found == data_.end() ? nullptr : &*found;
}

bool ContentReader::ReadVector3(std::string_view name, engine::Vector3& out) const {
  const auto* member = Member(name);
  if (!member) return false;
  float values[3];
  if (!ReadFiniteNumbers(*member, values, 3)) {
    LogWrongKind(name, "an array of 3 numbers");
    return false;
  }
  out = {values[0], values[1], values[2]};
  return true;
}

// Both numbers are set or neither is.
bool ContentReader::ReadPair(std::string_view name, float& first, float& second) const {
  const auto* member = Member(name);
  if (!member) return false;
  float values[2];
  if (!ReadFiniteNumbers(*member, values, 2)) {
    LogWrongKind(name, "an array of 2 numbers");
    return false;
  }
  first = values[0];
  second = values[1];
  return true;
}

// Always returns a usable reader, so callers can go on reading without a check: lookups in the
// empty object find nothing and leave the defaults.
ContentReader ContentReader::Child(std::string_view name) const {
  std::string child_context = Join(context_, name);
  const auto* member = Member(name);
  if (!member) return ContentReader(Empty(), std::move(child_context));
  if (!member->is_object()) {
    LogWrongKind(name, "an object");
    return ContentReader(Empty(), std::move(child_context));
  }
  return ContentReader(*member, std::move(child_context));
}

// Lets a caller tell an absent member from an empty one: `{}` yields a reader, no member yields
// nullopt.
std::optional<ContentReader> ContentReader::OptionalChild(std::string_view name) const {
  const auto* member = Member(name);
  if (!member) return std::nullopt;
  if (!member->is_object()) {
    LogWrongKind(name, "an object");
    return std::nullopt;
  }
  return ContentReader(*member, Join(context_, name));
}

void ContentReader::ForEach(std::string_view name, const std::function<void(const ContentReader&, int)>& visit,
                            BadElements bad) const {
  const auto* member = Member(name);
  if (!member) return;
  if (!member->is_array()) {
    LogWrongKind(name, "an array");
    return;
  }
  int index = 0;
  for (const auto& element : *member) {
    std::string element_context = fmt::format("{}[{}]", Join(context_, name), index);
    if (element.is_object()) {
      visit(ContentReader(element, std::move(element_context)), index);
    } else if (bad == BadElements::KeepAsEmpty) {
      engine::Debug::LogError(fmt::format("{}: not an object; built from defaults", element_context));
      visit(ContentReader(Empty(), std::move(element_context)), index);
    } else {
      engine::Debug::LogError(fmt::format("{}: not an object; skipped", element_context));
    }
    // Counts skipped elements too, so an index matches the position in the data: [{}, 5, {}]
    // visits 0 and 2 with Skip, and 0, 1 and 2 with KeepAsEmpty.
    ++index;
  }
}

void ContentReader::LogWrongKind(std::string_view name, std::string_view expected) const {
  engine::Debug::LogWarning(fmt::format("{}: member \"{}\" is not {}; keeping its default", context_, name, expected));
}

void ContentReader::LogOutOfRange(std::string_view name, double min, double max) const {
  engine::Debug::LogWarning(
      fmt::format("{}: member \"{}\" is not from {} to {}; keeping its default", context_, name, min, max));
}

// The result is returned by value, and the caller must store it before building a ContentReader on
// it; a reader made from the temporary would refer to a destroyed object.
nlohmann::ordered_json LoadContentAsset(std::string_view path) {
  auto asset = engine::Resources::LoadJson(path);
  if (!asset) {
    engine::Debug::LogError(fmt::format("Content asset '{}' is missing; its content is left out", path));
    return nlohmann::ordered_json::object();
  }
  if (!asset->is_object()) {
    engine::Debug::LogError(fmt::format("Content asset '{}' is not a JSON object; its content is left out", path));
    return nlohmann::ordered_json::object();
  }
  return std::move(*asset);
}

}  // namespace hunt::content
