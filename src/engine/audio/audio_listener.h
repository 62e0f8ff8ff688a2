#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/math.h"

namespace engine {

// Where positional sound is heard from: put on the camera of whoever plays. The listener in use is
// the earliest enabled one still enabled; with none, positional sources play as plain 2D sound.
// `pause` is the global audio switch: while it is set, no source is heard. A new run starts
// unpaused and with no listener.
class AudioListener : public Component {
 public:
  static inline bool pause = false;

  // The listener sources hear through, or null.
  static AudioListener* Current();

  // The listener's world position and its unit right vector, for panning.
  Vector3 position() const;
  Vector3 right() const;

  void Report(nlohmann::ordered_json& fields) const override;

  ~AudioListener() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline const ResetHook kResetForRun{"AudioListener pause", [] { pause = false; }};
};

}  // namespace engine
