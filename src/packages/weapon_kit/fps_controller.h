#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine

namespace weapon_kit {

class MotorLink;

// The first-person view: turns the hunter (yaw, on this object) and the camera (pitch) by the look
// input, hands movement to the character motor, and adds the rifle's effects on the camera: a
// recoil that decays, a roll offset that eases back, aim noise while the scope is up (less while
// the breath is held), and the gun-view camera that shows the rifle model.
class FPSController : public engine::Component {
 public:
  // Scene references.
  engine::Ref<engine::Transform> CameraTransform;  // pitch turns it; default: first child camera
  engine::Ref<engine::GameObject> GunViewCamera;   // the rifle model's view, shown and hidden

  // Degrees per unit of look input; the multipliers are the rifle's (plain or zoomed view).
  float sensitivityX = 15;
  float sensitivityY = 15;
  float sensitivityXMult = 1;
  float sensitivityYMult = 1;
  float minimumY = -70;  // pitch limits, degrees
  float maximumY = 70;

  // Set by the rifle on a shot; degrees of upward kick, decayed toward 0 by RecoilRecovery per
  // second (a share of the value).
  float Recoil = 0;
  float RecoilRecovery = 8;
  // Euler degrees added to the camera, eased back toward zero (the bolt's roll).
  engine::Vector3 CameraRollOffset;
  float RollRecovery = 5;
  // Aim noise (on while zoomed), its amplitude in degrees, and the breath: BreathHoldTarget 1
  // breathes normally, 0 holds it; Breath eases toward the target and scales the noise.
  bool Noise = false;
  float NoiseAmount = 1.5f;
  float BreathHoldTarget = 1;
  float Breath = 1;
  float BreathSpeed = 3;

  // This frame's input, read by the rifle's tilt: look rotation change (x pitch, y yaw, degrees)
  // and the movement input (x sideways, z forward).
  engine::Vector2 rotationDelta;
  engine::Vector3 moveInput;
  // Pitch and yaw of the view without recoil, roll or noise.
  float rotationX = 0;  // yaw
  float rotationY = 0;  // pitch

  // Turns the view by the look input (scaled by the sensitivities and multipliers).
  void Aim(float horizontal, float vertical);
  // Keeps the direction, makes the length min(1, length)², turns it by the hunter's yaw and hands
  // it to the character motor.
  void Move(engine::Vector3 direction);
  // Shows or hides the gun-view camera (the rifle model).
  void HideGun(bool hide);
  // The hunter's character controller's velocity (zero without one).
  engine::Vector3 MotorVelocity() const;
  // The last direction handed to the motor.
  engine::Vector3 moveDirection() const { return move_direction_; }

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::CharacterController* Controller() const;
  MotorLink* Link() const;

  engine::Vector3 move_direction_;
  float noise_time_ = 0;
};

}  // namespace weapon_kit
