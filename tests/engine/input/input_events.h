#pragma once

#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine::test {

using Kind = InputEventKind;

// One input event as a device would queue it.
inline InputEvent E(Kind kind, std::string name = "", int id = 0, Vector2 position = {}, Vector2 value = {}) {
  return {kind, std::move(name), id, position, value};
}

}  // namespace engine::test
