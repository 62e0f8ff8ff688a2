/*
 * Turns members of the world data into counts, sizes and points on the ground, answering a bad
 * value with a fallback or a refusal. Both point readers look a member up in the raw JSON and pass
 * its entries through one check of shape, then bounds, then ground height, so the terrain must
 * exist first.
 */
#include "content/scenes/world/world_reading.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/scenes/world/world_builder.h"
#include "engine/core/debug.h"

namespace hunt::content {
namespace {

// One [x, z] entry; `where` names it in the log line.
bool ToGroundPoint(const engine::TerrainCollider& terrain, const nlohmann::ordered_json& entry,
                   const std::string& where, engine::Vector3& out, float lift) {
  auto number = [](const nlohmann::ordered_json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
  };
  // The order matters: the array and size tests come before indexing, and the lambda tests for a
  // number before converting, since the JSON library throws on a wrong type.
  if (!entry.is_array() || entry.size() != 2 || !number(entry[0]) || !number(entry[1])) {
    engine::Debug::LogWarning(fmt::format("{}: not a point [x, z] of two numbers; left out", where));
    return false;
  }
  float x = entry[0].get<float>(), z = entry[1].get<float>();
  if (!OnTerrain(terrain, x, z)) {
    engine::Debug::LogWarning(fmt::format("{}: [{}, {}] is off the terrain; left out", where, x, z));
    return false;
  }
  out = OnGround(terrain, x, z, lift);
  return true;
}

}  // namespace

int ReadCount(const ContentReader& data, std::string_view name, int min, int max) {
  int32_t count = min;
  if (!data.Read(name, count)) return min;
  // With limits 0 and 500, 620 becomes 500 and -3 becomes 0, and either is logged.
  int kept = std::clamp(count, min, max);
  if (kept != count) {
    engine::Debug::LogWarning(fmt::format("{}: member \"{}\" ({}) is not from {} to {}; using {}", data.context(), name,
                                          count, min, max, kept));
  }
  return kept;
}

bool ReadSize(const ContentReader& data, std::string_view name, engine::Vector3& out, float min, float max) {
  // Read into a local first, so a bad third part cannot leave `out` half changed.
  engine::Vector3 value;
  if (!data.ReadVector3(name, value)) return false;
  for (float part : {value.x, value.y, value.z}) {
    if (part < min || part > max) {
      data.LogOutOfRange(name, min, max);
      return false;
    }
  }
  out = value;
  return true;
}

bool ReadGroundPoint(const engine::TerrainCollider& terrain, const ContentReader& data, std::string_view name,
                     engine::Vector3& out, float lift) {
  const auto& raw = data.raw();
  if (!raw.is_object()) return false;
  auto found = raw.find(std::string(name));
  if (found == raw.end()) return false;
  return ToGroundPoint(terrain, *found, data.MemberContext(name), out, lift);
}

std::vector<engine::Vector3> ReadGroundPoints(const engine::TerrainCollider& terrain, const ContentReader& data,
                                              std::string_view name, size_t most) {
  std::vector<engine::Vector3> points;
  const auto& raw = data.raw();
  if (!raw.is_object()) return points;
  auto list = raw.find(std::string(name));
  if (list == raw.end()) return points;
  if (!list->is_array()) {
    data.LogWrongKind(name, "an array of [x, z] points");
    return points;
  }
  if (list->size() > most) {
    engine::Debug::LogWarning(fmt::format("{}: member \"{}\" has {} points; only the first {} are used", data.context(),
                                          name, list->size(), most));
  }
  // `most` limits the entries looked at, not the points kept: with 120 entries, a limit of 100 and
  // 3 bad ones among the first 100, 97 points come back.
  for (size_t i = 0; i < list->size() && i < most; ++i) {
    engine::Vector3 point;
    // The logged index is the entry's place in the data; after a skipped entry it no longer
    // matches the place in the result.
    if (ToGroundPoint(terrain, (*list)[i], fmt::format("{}[{}]", data.MemberContext(name), i), point, 0)) {
      points.push_back(point);
    }
  }
  return points;
}

}  // namespace hunt::content
