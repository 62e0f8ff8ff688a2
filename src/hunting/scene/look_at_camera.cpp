#include "hunting/scene/look_at_camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace hunt {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

}  // namespace

void LookAtCamera::LookCam() {
  if (!lookAtCamera) return;
  engine::Vector3 to = lookAtCamera->transform().position() - transform().position();
  float flat = std::sqrt(to.x * to.x + to.z * to.z);
  if (flat == 0 && to.y == 0) return;  // on the camera itself: no direction to face
  // Yaw about y, then pitch (positive x turns the forward axis down).
  float yaw = std::atan2(to.x, to.z) * kDegrees;
  float pitch = -std::atan2(to.y, flat) * kDegrees;
  transform().SetRotation(engine::Quaternion::Euler(pitch, yaw, 0));
}

void LookAtCamera::Start() {
  if (!lookAtCamera) lookAtCamera = engine::FirstActiveCamera();
  if (lookOnlyOnAwake) LookCam();
}

void LookAtCamera::Update() {
  if (!lookOnlyOnAwake) LookCam();
}

}  // namespace hunt
