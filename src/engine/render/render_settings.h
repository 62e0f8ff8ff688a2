#pragma once

#include "engine/core/instance_registry.h"
#include "engine/core/math.h"

namespace engine {

// The scene's light and air: set by the scene that builds a world, read by the world draw list.
// A new run starts from the defaults (a clear afternoon).
struct Environment {
  Vector3 sunDirection{-0.4f, -0.8f, 0.45f};  // where the sunlight travels (need not be unit length)
  Color sunColor{1.0f, 0.95f, 0.85f, 1};
  float sunIntensity = 1.0f;
  Color ambientColor{0.42f, 0.48f, 0.55f, 1};  // light from the sky on every face
  Color skyTop{0.33f, 0.52f, 0.78f, 1};        // straight up
  Color skyHorizon{0.73f, 0.81f, 0.86f, 1};    // at the horizon; also the fog's colour
  Color groundColor{0.36f, 0.38f, 0.30f, 1};   // below the horizon, past the terrain's edge
  bool fog = true;
  float fogStart = 60;  // metres from the eye where fog begins
  float fogEnd = 400;   // metres where it hides everything (the draw list pulls it in to the draw distance)
};

class RenderSettings {
 public:
  static Environment& environment() { return environment_; }

 private:
  static inline Environment environment_{};
  static inline const ResetHook kResetForRun{"RenderSettings", [] { environment_ = Environment{}; }};
};

}  // namespace engine
