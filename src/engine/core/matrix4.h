#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

// A 4x4 transform, column-major as OpenGL takes it: m[column * 4 + row].
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4 identity() { return {}; }
  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  Matrix4 operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
        r.at(row, c) = sum;
      }
    }
    return r;
  }
  Vector3 MultiplyPoint(Vector3 p) const {
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    Vector3 r = MultiplyPoint3x4(p);
    return w != 0 && w != 1 ? r * (1 / w) : r;
  }
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  Vector3 MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }

  // Scale, then rotation, then translation: a transform's local-to-world matrix.
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Vector3 x = rotation * Vector3{scale.x, 0, 0};
    Vector3 y = rotation * Vector3{0, scale.y, 0};
    Vector3 z = rotation * Vector3{0, 0, scale.z};
    Matrix4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = position.x, r.m[13] = position.y, r.m[14] = position.z, r.m[15] = 1;
    return r;
  }

  // World to view space for an eye at `eye` turned by `rotation`. The engine looks along +z with
  // y up; view space looks along -z, as OpenGL's projection expects, so z is mirrored. A front
  // face (engine/render/mesh.h) stays counter-clockwise on screen, OpenGL's front face.
  static Matrix4 View(Vector3 eye, Quaternion rotation) {
    Quaternion inverse = rotation.Inverse();
    Vector3 x = inverse * Vector3{1, 0, 0};
    Vector3 y = inverse * Vector3{0, 1, 0};
    Vector3 z = inverse * Vector3{0, 0, 1};
    Vector3 t = inverse * -eye;
    Matrix4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = -x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = -y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = -z.z, r.m[11] = 0;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = -t.z, r.m[15] = 1;
    return r;
  }

  // OpenGL's perspective projection: vertical field of view in degrees, width / height, and the
  // near and far clip distances (both positive, near < far).
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    float f = 1 / std::tan(fovYDegrees * 3.14159265358979f / 360.0f);
    Matrix4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.m[11] = -1;
    r.m[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    r.m[15] = 0;
    return r;
  }

  // OpenGL's orthographic projection of the view-space box [left, right] x [bottom, top] x
  // [-near, -far].
  static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Matrix4 r;
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (farPlane - nearPlane);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
  }
};

}  // namespace engine
