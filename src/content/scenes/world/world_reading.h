#pragma once

// Range-checked reads of world data; every refusal is logged with where it was found.

#include <string_view>
#include <vector>

#include "content/scenes/game_play/content_reader.h"
#include "engine/core/math.h"

namespace engine {
class TerrainCollider;
}

namespace hunt::content {

// A count, capped to `min`..`max` (logged); absent or not a whole number (logged) reads as `min`.
int ReadCount(const ContentReader& data, std::string_view name, int min, int max);

// An array of three numbers, each from `min` to `max`; a bad one is logged and leaves `out` alone.
bool ReadSize(const ContentReader& data, std::string_view name, engine::Vector3& out, float min, float max);

// The point [x, z] of member `name` on the ground of `terrain`, raised by `lift`; false when it
// is absent, or (logged) not two numbers or off the terrain.
bool ReadGroundPoint(const engine::TerrainCollider& terrain, const ContentReader& data, std::string_view name,
                     engine::Vector3& out, float lift = 0);

// The points [[x, z]...] of the array member `name` on the ground, at most `most` of them. A bad
// entry is logged and skipped; entries past `most` are logged and dropped.
std::vector<engine::Vector3> ReadGroundPoints(const engine::TerrainCollider& terrain, const ContentReader& data,
                                              std::string_view name, size_t most);

}  // namespace hunt::content
