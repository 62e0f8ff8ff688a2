/*
 * Keeps a list of the bird colliders within the player's trigger and offers the newest for
 * pick-up. Trigger events edit the list, and Refresh then derives ColliderInRange and the pick
 * button's state from it, so every change to the list must be followed by Refresh.
 */
#include "hunting/pickups/the_player.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/physics/collider.h"
#include "hunting/input/fps_input_controller.h"
#include "hunting/the_game_manager.h"
#include "packages/touch_controls/touch_controls.h"

namespace hunt {
namespace {

constexpr const char* kBirdTag = "Bird";
constexpr const char* kRetrievedMessage = "Bird Retrieved!";

}  // namespace

void ThePlayer::Start() { InputController = GetComponent<FPSInputController>(); }

void ThePlayer::SetButtonEnabled(bool enabled) {
  FPSInputController* input = InputController.Get();
  engine::GameObject* button = input ? input->PickButtonGO.Get() : nullptr;
  if (!button) return;
  if (auto* control = button->GetComponent<touch_controls::TouchControl>()) control->SetEnabled(enabled);
}

void ThePlayer::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kBirdTag)) return;
  // Removing an earlier entry first keeps the list free of duplicates and makes a bird that enters
  // again the newest.
  std::erase(in_reach_, engine::Ref<engine::Collider>(&other));
  in_reach_.emplace_back(&other);
  Refresh();
}

void ThePlayer::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kBirdTag)) return;
  std::erase(in_reach_, engine::Ref<engine::Collider>(&other));
  Refresh();
}

void ThePlayer::Refresh() {
  // Drops birds that were destroyed or disabled while in reach, without relying on an exit event
  // for them.
  std::erase_if(in_reach_,
                [](const engine::Ref<engine::Collider>& zone) { return !zone || !zone->isActiveAndEnabled(); });
  ColliderInRange = in_reach_.empty() ? nullptr : in_reach_.back().Get();
  SetButtonEnabled(!in_reach_.empty());
}

void ThePlayer::PickUp() {
  if (TheGameManager* director = TheGameManager::Instance()) {
    director->DisplayMessage(kRetrievedMessage);
    director->UpdateCountsAndLevels();
  }
  if (!ColliderInRange) Refresh();
  engine::Collider* bird = ColliderInRange.Get();
  if (!bird) return;
  engine::Transform* parent = bird->transform().parent();
  // The object to hide sits two levels above the collider; with fewer levels nothing is hidden,
  // but the bird still leaves the list.
  engine::Transform* root = parent ? parent->parent() : nullptr;
  if (root) root->gameObject().SetActive(false);
  std::erase(in_reach_, engine::Ref<engine::Collider>(bird));
  // A bird still in reach beside it stays pickable.
  Refresh();
}

void ThePlayer::Report(nlohmann::ordered_json& fields) const {
  fields["ColliderInRange"] = engine::ReportValue(ColliderInRange);
}

}  // namespace hunt
