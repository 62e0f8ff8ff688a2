/*
 * Flips a body's colliders and rigid bodies between animation and physics. Awake finds the main
 * capsule and body, and Start uses them to put everything in the animated state. ToggleRagdoll
 * sets all the parts it finds first and then gives the main ones the opposite setting.
 */
#include "hunting/animals/ragdoll_controller.h"

#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace hunt {

void RagdollController::Awake() {
  Self = &transform();
  m_Collider = GetComponent<engine::CapsuleCollider>();
  m_Rigidbody = GetComponent<engine::Rigidbody>();
}

// Relies on the main parts found in Awake; without them just the limbs would be switched.
void RagdollController::Start() { ToggleRagdoll(false); }

void RagdollController::ToggleRagdoll(bool toggle) {
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>()) {
    if (!collider->isTrigger) collider->SetEnabled(toggle);
  }
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) body->SetKinematic(!toggle);
  // The main parts go the other way from the limbs.
  if (m_Collider) m_Collider->SetEnabled(!toggle);
  // The main parts must be written after the loops, which may have reached them too and given them
  // the limbs' setting.
  if (m_Rigidbody) m_Rigidbody->SetKinematic(toggle);
  ragdoll_ = toggle;
}

void RagdollController::Report(nlohmann::ordered_json& fields) const {
  using engine::Computed;
  using engine::Field;
  using Me = RagdollController;
  static constexpr std::tuple kReported{
      Field{"Self", &Me::Self},
      Field{"m_Collider", &Me::m_Collider},
      Field{"m_Rigidbody", &Me::m_Rigidbody},
      Computed{"ragdoll", [](const Me& self) { return self.ragdoll_; }},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
