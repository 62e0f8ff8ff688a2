#pragma once

namespace engine {

// What each graphics quality level (QualitySettings) changes in the drawn world.
struct QualityProfile {
  float resolutionScale = 1;    // the world is drawn at this share of the window's pixels, then scaled up
  int shadowMapSize = 2048;     // texels per side of the sun's shadow map; 0: no shadows
  float shadowDistance = 60;    // metres from the eye that shadows cover
  bool pixelFog = true;         // fog worked out per pixel (true) or per vertex (false)
  float drawDistance = 400;     // metres: nothing farther is drawn
  float vegetationDensity = 1;  // share of the vegetation renderers drawn, 0..1
};

// The profile of `level` (clamped to the levels QualitySettings has).
const QualityProfile& QualityProfileFor(int level);
// The profile of the level in use.
const QualityProfile& CurrentQualityProfile();

}  // namespace engine
