/*
 * Builds the matrices that render and sample the sun's shadow map, and provides a general 4 x 4
 * inverse. SunShadowProjection sets up axes along the light, snaps the box around the eye to whole
 * texels, and derives both the drawing matrix and the texture lookup matrix from the same view and
 * projection, so the two agree.
 */
#include "engine/render/gl_shadow_projection.h"

#include <algorithm>
#include <cmath>

#include "engine/render/quality_profile.h"

namespace engine::render {
namespace {

// How far beyond the box, toward the sun, casters are still drawn into the map (a hill's trees).
constexpr float kCasterReach = 120;

}  // namespace

ShadowProjection SunShadowProjection(Vector3 eye, Vector3 sunDirection, float distance, int mapSize) {
  float length = sunDirection.Magnitude();
  // A zero, tiny or non-finite direction falls back to light from straight above.
  Vector3 forward = std::isfinite(length) && length > 1e-6f ? sunDirection * (1 / length) : Vector3{0, -1, 0};
  // A light close to vertical is nearly parallel to the y axis, and their cross product would be
  // close to zero; z takes its place.
  Vector3 up = std::abs(forward.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  Vector3 right = Vector3::Normalized(Vector3::Cross(up, forward));
  up = Vector3::Cross(forward, right);

  distance = std::isfinite(distance) ? std::max(distance, 1.0f) : QualityProfile{}.shadowDistance;
  // The box is 2 * distance wide: 50 over 1000 texels gives 0.1 per texel, and an eye at 7.38
  // along `right` snaps to 7.3. Moving in whole texels keeps shadow edges from shimmering as the
  // eye moves.
  float texel = 2 * distance / static_cast<float>(std::max(mapSize, 1));
  float centreX = std::floor(Vector3::Dot(eye, right) / texel) * texel;
  float centreY = std::floor(Vector3::Dot(eye, up) / texel) * texel;
  float centreZ = Vector3::Dot(eye, forward);

  // Rows: right, up, and back toward the sun, so the view looks along -z as GL's projection wants.
  Matrix4 view;
  view.at(0, 0) = right.x, view.at(0, 1) = right.y, view.at(0, 2) = right.z, view.at(0, 3) = -centreX;
  view.at(1, 0) = up.x, view.at(1, 1) = up.y, view.at(1, 2) = up.z, view.at(1, 3) = -centreY;
  view.at(2, 0) = -forward.x, view.at(2, 1) = -forward.y, view.at(2, 2) = -forward.z, view.at(2, 3) = centreZ;
  // The near plane lies behind the eye, toward the sun. A distance of 50 spans -170 to 50, 220 in
  // all, which is the value depthMetres reports.
  Matrix4 projection =
      Matrix4::Orthographic(-distance, distance, -distance, distance, -(distance + kCasterReach), distance);

  Matrix4 toTexture;  // clip space -1..1 to 0..1
  // Scales by 0.5 and then adds 0.5, so -1 becomes 0 and 1 stays 1.
  toTexture.m[0] = toTexture.m[5] = toTexture.m[10] = 0.5f;
  toTexture.m[12] = toTexture.m[13] = toTexture.m[14] = 0.5f;
  ShadowProjection out;
  out.viewProjection = projection * view;
  out.textureMatrix = toTexture * out.viewProjection;
  out.texelMetres = texel;
  out.depthMetres = 2 * distance + kCasterReach;
  return out;
}

// Works in double to limit rounding error. Row operations that turn the left half into the
// identity turn the right half into the inverse. A matrix that cannot be inverted gives the
// identity.
Matrix4 Inverse(const Matrix4& matrix) {
  // Gauss-Jordan with partial pivoting on [matrix | identity].
  double a[4][8];
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      a[row][column] = matrix.at(row, column);
      a[row][column + 4] = row == column ? 1 : 0;
    }
  }
  for (int column = 0; column < 4; ++column) {
    int pivot = column;
    for (int row = column + 1; row < 4; ++row) {
      if (std::abs(a[row][column]) > std::abs(a[pivot][column])) pivot = row;
    }
    // Written as a negated comparison so that a NaN pivot is caught as well.
    if (!(std::abs(a[pivot][column]) > 1e-12)) return Matrix4::identity();
    if (pivot != column) std::swap(a[pivot], a[column]);
    // Taken before the loop, which overwrites the pivot itself.
    double scale = 1 / a[column][column];
    for (double& value : a[column]) value *= scale;
    // Clears the column above and below the pivot, so no back substitution is needed.
    for (int row = 0; row < 4; ++row) {
      if (row == column) continue;
      double factor = a[row][column];
      for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[column][k];
    }
  }
  Matrix4 out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) out.at(row, column) = static_cast<float>(a[row][column + 4]);
  }
  return out;
}

}  // namespace engine::render
