#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/texture.h"

// How widgets write their values into probe and snapshot reports.
namespace engine::ui_detail {

inline nlohmann::ordered_json ToJson(Color c) { return {c.r, c.g, c.b, c.a}; }
inline nlohmann::ordered_json ToJson(Vector2 v) { return {v.x, v.y}; }
inline nlohmann::ordered_json ToJson(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
// A texture reports by its name; none reports null.
inline nlohmann::ordered_json ToJson(const std::shared_ptr<Texture2D>& texture) {
  return texture ? nlohmann::ordered_json(texture->name) : nlohmann::ordered_json(nullptr);
}

}  // namespace engine::ui_detail
