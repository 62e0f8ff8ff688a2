#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Animation;
class CharacterController;
}  // namespace engine

namespace hunt {

// A stand-alone wanderer: at random intervals it draws a point in a square around the world
// origin and either runs toward it or stands, turning smoothly, moving with its own
// CharacterController and falling under its own gravity.
class Enemy : public engine::Component {
 public:
  float GravityMult = 1;                     // scale of the fall acceleration
  float Slip = 10;                           // how fast the move direction follows the target direction
  engine::Ref<engine::Animation> animation;  // set by the scene, else the object's own
  float Speed = 3;
  float PatolDistance = 200;  // half-size of the square the targets are drawn in
  float AiDelayMax = 10;      // longest decision interval, seconds
  float AiDelayMin = 1;       // shortest decision interval, seconds
  engine::Vector3 targetPosition;
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  float DistanceToGround = 0.1f;  // ground probe length, plus 0.1

  // False without a collider; true when the controller's last move touched ground; otherwise a
  // ray straight down from the collider's centre, DistanceToGround + 0.1 long, hit something
  // other than the enemy itself.
  bool GroundChecking() const;

  // Every field above and the private ones (fallvelocity, moveDirection, state, timethink,
  // isGrounded).
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  static constexpr float kTurnRate = 5;
  static constexpr float kFade = 0.3f;
  static constexpr float kFallAcceleration = -90;

  void Decide();
  void Turn(float dt);

  float fallvelocity = 0;  // vertical speed factor; only grows while in the air
  engine::Vector3 moveDirection;
  int32_t state = 0;  // 0 run, 1 stand
  float timethink = 0;
  engine::Ref<engine::CharacterController> characterController;
  bool isGrounded = false;
};

}  // namespace hunt
