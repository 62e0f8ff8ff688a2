#pragma once

#include "engine/core/math.h"
#include "engine/core/matrix4.h"

namespace engine::render {

// The sun's view of the shadowed box around the eye.
struct ShadowProjection {
  Matrix4 viewProjection;  // world to the shadow map's clip space
  Matrix4 textureMatrix;   // world to shadow map coordinates and depth, each 0..1 inside the box
  float texelMetres = 0;   // one texel's side across the sunlight
  float depthMetres = 0;   // the box's length along the sunlight
};

// An orthographic box looking along `sunDirection` (any length; a zero or non-finite one is taken
// as straight down), `distance` metres around the eye on each side across the sunlight, reaching
// farther toward the sun so tall casters outside the box still cast into it. Its centre snaps to
// whole texels of a `mapSize` map, so the shadows' edges stand still while the eye moves.
ShadowProjection SunShadowProjection(Vector3 eye, Vector3 sunDirection, float distance, int mapSize);

// The inverse of a 4x4 matrix; identity for a singular one.
Matrix4 Inverse(const Matrix4& matrix);

}  // namespace engine::render
