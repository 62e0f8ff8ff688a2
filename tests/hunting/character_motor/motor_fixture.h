#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/physics_fixture.h"
#include "hunting/character_motor/ask_character_motor.h"

namespace hunt::motor_test {

using engine::GameObject;
using engine::Vector3;
using engine::physics_test::BuildScope;

// Writes down every message its object receives, with the physics step it came in.
class MessageLog : public engine::Component {
 public:
  struct Entry {
    std::string name;
    float time = 0;
    Vector3 position;
  };
  std::vector<Entry> entries;

  bool OnMessage(std::string_view name, const engine::MessageArg&) override {
    entries.push_back({std::string(name), engine::Time::time(), transform().position()});
    return true;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& entry : entries) names.push_back(entry.name);
    return names;
  }
};

// Moves its object by `velocity` every physics step, before the riders that were made after it.
class Mover : public engine::Component {
 public:
  Vector3 velocity;
  float yawPerSecond = 0;

 protected:
  void FixedUpdate() override {
    float dt = engine::Time::deltaTime();
    transform().localPosition += velocity * dt;
    if (yawPerSecond != 0) {
      transform().localRotation = engine::Quaternion::Euler(0, yawPerSecond * dt, 0) * transform().localRotation;
    }
  }
};

class MotorFixture : public engine::physics_test::PhysicsFixture {
 protected:
  // A hunter 2 high with radius 0.5 standing with its feet at `feet`, its messages logged.
  static ASKCharacterMotor* Hunter(Vector3 feet, bool with_log = true) {
    BuildScope build;
    auto* object = GameObject::Create("Hunter");
    object->transform().localPosition = feet;
    object->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
    if (with_log) object->AddComponent<MessageLog>();
    return object->AddComponent<ASKCharacterMotor>();
  }

  static MessageLog& Log(ASKCharacterMotor* motor) { return *motor->GetComponent<MessageLog>(); }

  // A kinematic box moving at `velocity`.
  static GameObject* Platform(Vector3 position, Vector3 size, Vector3 velocity) {
    BuildScope build;
    auto* object = GameObject::Create("Platform");
    object->transform().localPosition = position;
    object->AddComponent<engine::BoxCollider>()->size = size;
    object->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    object->AddComponent<Mover>()->velocity = velocity;
    return object;
  }

  static Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }

  // A hunter dropped onto a 60 degree ramp falling toward -z (long enough to reach the sliding
  // speed), stepped until it slides.
  ASKCharacterMotor* SlidingOnSteepRamp() {
    GameObject* ramp = Box("Ramp", {0, 0, 0}, {200, 1, 200});
    ramp->transform().localRotation = engine::Quaternion::Euler(-60, 0, 0);
    ASKCharacterMotor* motor = Hunter({0, 2, 0});
    Steps(1);  // off its first (groundless) standing
    for (int i = 0; i < 100 && !motor->IsSliding(); ++i) Steps(1);
    return motor;
  }

  // Steps until the motor stands on ground, at most `limit` steps.
  void Settle(ASKCharacterMotor* motor, int limit = 100) {
    for (int i = 0; i < limit && !(motor->grounded && motor->controller->isGrounded()); ++i) Steps(1);
  }
};

}  // namespace hunt::motor_test
