#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}

namespace hunt {

class FPSInputController;

// The hunter's bird retrieval: the pick-up button is usable while the hunter's trigger zone
// touches a fallen bird's "Bird" trigger; picking up counts the bird with the director and
// removes it.
class ThePlayer : public engine::Component {
 public:
  engine::Ref<engine::Collider> ColliderInRange;  // the bird touched, null when none

  // The first-person input's pick-up request (button click, or P on the keyboard). Without a bird
  // in range it still shows the message and counts a bird, as the keyboard scheme always did.
  void PickUp();

  // ColliderInRange.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SetButtonEnabled(bool enabled);

  engine::Ref<FPSInputController> InputController;
};

}  // namespace hunt
