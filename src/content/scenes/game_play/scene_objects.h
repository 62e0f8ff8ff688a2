#pragma once

#include <string>

#include "content/scenes/game_play/content_reader.h"
#include "engine/core/game_object.h"

namespace hunt::content {

// Placement members of designer data: "Position" and "Rotation" (Euler degrees) and "Scale",
// each an array of 3 numbers, applied to the local transform. Absent members leave it alone.
void ApplyPlacement(const ContentReader& data, engine::Transform& transform);

// A plain scene object from designer data: "Name" (no "/"; `default_name` when absent or bad),
// "Tag", "Active", the placement members and "Children" (objects of the same form).
engine::GameObject* BuildSceneObject(const ContentReader& data, engine::Transform* parent,
                                     const std::string& default_name);

// The name member `member` of `data` when it is usable as an object name (not empty, no "/"),
// else `fallback`; a bad name is logged.
std::string ReadObjectName(const ContentReader& data, std::string_view member, const std::string& fallback);

// The on-screen frame-rate counter: its own canvas "FrameRateCounter" over the interface (under
// the fader), a small label in the top-left corner that catches no tap. The gameplay controller
// switches it by the project stage when the scene starts.
engine::GameObject* BuildFrameRateCounter();

}  // namespace hunt::content
