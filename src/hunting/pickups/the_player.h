#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}

namespace hunt {

class FPSInputController;

// The hunter's bird retrieval: the pick-up button is usable while the hunter's trigger zone
// touches any fallen bird's "Bird" trigger; picking up counts the bird with the director and
// removes it. Every zone touched is tracked, so leaving one bird keeps the others in reach.
class ThePlayer : public engine::Component {
 public:
  engine::Ref<engine::Collider> ColliderInRange;  // the bird picked next (the last one reached), null when none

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
  // Drops zones that are gone or switched off, then points ColliderInRange at the newest left
  // and lights the button while there is one.
  void Refresh();

  engine::Ref<FPSInputController> InputController;
  std::vector<engine::Ref<engine::Collider>> in_reach_;  // open "Bird" contacts, oldest first
};

}  // namespace hunt
