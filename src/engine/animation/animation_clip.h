#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Frame deltas arrive as floats; without slack, ten frames of 0.1 s can fall short of 1 s, so a
// clip this close to its end counts as at its end.
inline constexpr double kEndTolerance = 1e-6;

// What a clip does after its end.
enum class WrapMode {
  Once,          // stops playing and holds its last pose
  Loop,          // starts over
  ClampForever,  // keeps playing its last pose
};

template <class T>
struct Keyframe {
  float time = 0;  // seconds from the clip's start
  T value{};
};

// Keyframes of one transform's local position, rotation and scale, linearly interpolated (rotation
// along the shorter arc). A channel without keys is left alone. Keys are in time order.
struct TransformCurves {
  // Below the Animation's object: "" for the object itself, "Bolt" or "Rifle/Bolt" for a child.
  std::string path;
  std::vector<Keyframe<Vector3>> position;
  std::vector<Keyframe<Quaternion>> rotation;
  std::vector<Keyframe<Vector3>> scale;
};

// A message sent to the Animation's object (SendMessage, a receiver required) when playback
// passes `time`; at the clip's length it is the clip's end event.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  MessageArg argument;
};

// A named clip of rigid-part poses. Shared between the players that use it, unchanged once added.
struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  std::vector<TransformCurves> curves;
  std::vector<AnimationEvent> events;

  // The curves of `path`, added if missing.
  TransformCurves& Curves(std::string_view path);
  void AddEvent(float time, std::string functionName, MessageArg argument = {});
};

// The value of a channel at `time` (the first or last key outside them). Needs a key.
Vector3 Sample(const std::vector<Keyframe<Vector3>>& keys, float time);
Quaternion Sample(const std::vector<Keyframe<Quaternion>>& keys, float time);

}  // namespace engine
