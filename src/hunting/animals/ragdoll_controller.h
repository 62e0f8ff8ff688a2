#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace hunt {

// Switches a body between animated and ragdoll. Animated: the main capsule collides and the main
// body is simulated, the limbs' colliders are off and their bodies kinematic. Ragdoll: the other
// way round. Trigger colliders are never touched, so a fallen bird's pick-up zone keeps working.
class RagdollController : public engine::Component {
 public:
  engine::Ref<engine::Transform> Self;
  engine::Ref<engine::CapsuleCollider> m_Collider;  // the main collider, used while animated
  engine::Ref<engine::Rigidbody> m_Rigidbody;       // the main body

  // True: ragdoll; false: animated (what the body starts as).
  void ToggleRagdoll(bool toggle);

  // Self, m_Collider, m_Rigidbody, ragdoll (the last switch).
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool ragdoll_ = false;
};

}  // namespace hunt
