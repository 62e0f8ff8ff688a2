#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/world.h"
#include "engine/render/live_list.h"

namespace engine {
namespace {

// Every camera leaves in OnDisable, which a world teardown (World::Reset too) calls first.
std::vector<Camera*>& LiveCameraList() {
  static std::vector<Camera*> live;
  return live;
}

// The whole tree, for while a build batch is open: its cameras are enabled and active but have
// not joined the live list yet.
Camera* FirstCameraInTree() {
  Camera* found = nullptr;
  ForEachObject(
      [&](GameObject& object) {
        if (found) return;
        for (auto* camera : object.GetComponents<Camera>()) {
          if (camera->enabled()) {
            found = camera;
            return;
          }
        }
      },
      false);
  return found;
}

// Where a camera comes in a depth-first walk: the sibling indices from its root down, then its
// place among its object's cameras counted below zero, so that it sorts before every camera of
// the object's children.
std::vector<int> TreeOrderKey(Camera* camera) {
  std::vector<int> key;
  auto own = camera->gameObject().GetComponents<Camera>();
  key.push_back(static_cast<int>(std::find(own.begin(), own.end(), camera) - own.end()));
  for (Transform* at = &camera->transform(); at; at = at->parent()) key.push_back(at->GetSiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

Camera::~Camera() { LeaveLive(); }

const std::vector<Camera*>& Camera::Live() { return LiveCameraList(); }

void Camera::OnEnable() { render_detail::JoinLiveList(LiveCameraList(), this, SlotOf); }

void Camera::OnDisable() { LeaveLive(); }

void Camera::LeaveLive() { render_detail::LeaveLiveList(LiveCameraList(), this, SlotOf); }

int& Camera::SlotOf(Camera* camera) { return camera->live_slot_; }

void Camera::Report(nlohmann::ordered_json& fields) const {
  fields["clearFlags"] = "SolidColor";
  static constexpr std::tuple kReported{
      Field{"backgroundColor", &Camera::backgroundColor}, Field{"fieldOfView", &Camera::fieldOfView},
      Field{"nearClipPlane", &Camera::nearClipPlane}, Field{"farClipPlane", &Camera::farClipPlane}};
  ReportFields(fields, *this, kReported);
}

Camera* FirstActiveCamera() {
  if (World::Get().building()) return FirstCameraInTree();
  const auto& live = Camera::Live();
  if (live.size() <= 1) return live.empty() ? nullptr : live.front();
  Camera* first = live.front();
  std::vector<int> first_key = TreeOrderKey(first);
  for (size_t i = 1; i < live.size(); ++i) {
    std::vector<int> key = TreeOrderKey(live[i]);
    if (key < first_key) first = live[i], first_key = std::move(key);
  }
  return first;
}

}  // namespace engine
