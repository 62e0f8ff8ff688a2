/*
 * Turns look and movement input into view angles and a motor direction, and lays short-lived
 * camera effects over the view. Aim changes the stored angles and Move shapes and forwards the
 * walk direction as they are called; Update then eases the effects and writes the rotations.
 * Recoil, roll and noise are added while the camera rotation is composed and do not enter
 * rotationX or rotationY, so the view returns to the player's aim as they fade. Since Update
 * overwrites both local rotations, turn the view through the angles, not the transforms.
 */
#include "packages/weapon_kit/fps_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "packages/weapon_kit/motor_link.h"

namespace weapon_kit {
namespace {

// Caps the share used by Ease: on a long frame, rate 8 and dt 0.25 give 2, cut to 1, so the value
// lands on its target instead of overshooting.
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Moves `value` toward `target` by the share `rate × dt` of the difference.
float Ease(float value, float target, float rate, float dt) { return value + (target - value) * Clamp01(rate * dt); }

// Held breath leaves a fifth of the noise.
constexpr float kHeldBreathNoise = 0.2f;

}  // namespace

void FPSController::Awake() {
  // The scene's heading is where the view starts.
  rotationX = transform().localRotation.EulerAngles().y;
  if (!CameraTransform) {
    if (auto* camera = gameObject().GetComponentInChildren<engine::Camera>(true)) {
      // A camera on this same object is passed over, since Update would write the camera's pitch
      // over the yaw it has just set on that transform.
      if (&camera->gameObject() != &gameObject()) CameraTransform = &camera->transform();
    }
  }
}

void FPSController::Aim(float horizontal, float vertical) {
  // One NaN would stay in the stored angles for good, as later input is added to them.
  if (!std::isfinite(horizontal) || !std::isfinite(vertical)) {
    engine::Debug::LogWarning("FPSController: look input that is not finite is ignored");
    return;
  }
  float yaw = horizontal * sensitivityX * sensitivityXMult;
  float pitch = vertical * sensitivityY * sensitivityYMult;
  float before = rotationY;
  rotationX = std::fmod(rotationX + yaw, 360.0f);
  rotationY = std::clamp(rotationY + pitch, minimumY, maximumY);
  // The pitch change is taken after clamping: at 65 degrees with a limit of 70, an input of 15
  // reports 5. Yaw is reported before wrapping, so passing 360 shows no jump.
  rotationDelta = {rotationY - before, yaw};
}

void FPSController::Move(engine::Vector3 direction) {
  if (!engine::Finite(direction)) {
    engine::Debug::LogWarning("FPSController: a move direction that is not finite is ignored");
    return;
  }
  moveInput = direction;
  float length = direction.Magnitude();
  engine::Vector3 shaped;
  // Squaring gives finer control at low input: length 0.5 becomes 0.25, while 2 is capped at 1.
  // The test also avoids dividing by zero.
  if (length > 0) {
    float shapedLength = std::min(1.0f, length);
    shaped = direction * (shapedLength * shapedLength / length);
  }
  move_direction_ = engine::Quaternion::Euler(0, transform().rotation().EulerAngles().y, 0) * shaped;
  if (auto* link = Link()) link->SetMoveDirection(move_direction_);
}

void FPSController::HideGun(bool hide) {
  if (GunViewCamera) GunViewCamera->SetActive(!hide);
}

engine::CharacterController* FPSController::Controller() const {
  return gameObject().GetComponentInParent<engine::CharacterController>();
}

MotorLink* FPSController::Link() const { return gameObject().GetComponentInParent<MotorLink>(); }

engine::Vector3 FPSController::MotorVelocity() const {
  auto* controller = Controller();
  return controller ? controller->velocity() : engine::Vector3{};
}

void FPSController::Update() {
  float dt = engine::Time::deltaTime();
  Recoil = Ease(Recoil, 0, RecoilRecovery, dt);
  CameraRollOffset = {Ease(CameraRollOffset.x, 0, RollRecovery, dt), Ease(CameraRollOffset.y, 0, RollRecovery, dt),
                      Ease(CameraRollOffset.z, 0, RollRecovery, dt)};
  Breath = Ease(Breath, std::clamp(BreathHoldTarget, 0.0f, 1.0f), BreathSpeed, dt);

  engine::Vector2 noise;
  if (Noise) {
    noise_time_ += dt;
    // With NoiseAmount 1.5, Breath 1 gives an amplitude of 1.5 degrees and Breath 0 gives 0.3.
    float amount = NoiseAmount * (kHeldBreathNoise + (1 - kHeldBreathNoise) * Breath);
    noise = {std::sin(noise_time_ * 1.7f) * amount, std::cos(noise_time_ * 1.1f) * amount * 0.5f};
  }

  transform().localRotation = engine::Quaternion::Euler(0, rotationX, 0);
  if (CameraTransform) {
    // Recoil carries the same sign as rotationY, so it kicks the way a positive pitch turns.
    CameraTransform->localRotation = engine::Quaternion::Euler(-rotationY - Recoil + noise.y + CameraRollOffset.x,
                                                               noise.x + CameraRollOffset.y, CameraRollOffset.z);
  }
}

void FPSController::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{
      engine::Field{"sensitivityXMult", &FPSController::sensitivityXMult},
      engine::Field{"sensitivityYMult", &FPSController::sensitivityYMult},
      engine::Field{"Recoil", &FPSController::Recoil},
      engine::Field{"CameraRollOffset", &FPSController::CameraRollOffset},
      engine::Field{"Noise", &FPSController::Noise},
      engine::Field{"BreathHoldTarget", &FPSController::BreathHoldTarget},
      engine::Field{"Breath", &FPSController::Breath},
      engine::Field{"rotationX", &FPSController::rotationX},
      engine::Field{"rotationY", &FPSController::rotationY},
  };
  engine::ReportFields(fields, *this, kReported);
  fields["moveDirection"] = engine::ReportValue(move_direction_);
}

}  // namespace weapon_kit
