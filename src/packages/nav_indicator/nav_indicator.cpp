#include "packages/nav_indicator/nav_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"

namespace nav_indicator {
namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180;

// Where `at` is seen on screen, in pixels; `visible` is false behind the camera or outside it.
engine::Vector2 Project(const engine::Camera& camera, engine::Vector3 at, bool& visible) {
  const engine::Transform& eye = camera.transform();
  engine::Vector3 local = eye.rotation().Inverse() * (at - eye.position());
  float width = static_cast<float>(engine::Screen::width());
  float height = static_cast<float>(engine::Screen::height());
  float half_tan = std::tan(camera.fieldOfView * kDegreesToRadians / 2);
  float aspect = width / height;
  // Behind the camera the direction is mirrored, so the edge arrow still points the right way.
  float depth = std::max(std::abs(local.z), 1e-4f);
  float nx = local.x / (depth * half_tan * aspect);
  float ny = local.y / (depth * half_tan);
  visible = local.z > 0 && std::abs(nx) <= 1 && std::abs(ny) <= 1;
  if (!visible) {
    // Pushed out along its direction from the centre onto the edge; straight behind points down.
    float reach = std::max(std::abs(nx), std::abs(ny));
    if (reach < 1e-6f) {
      nx = 0;
      ny = -1;
    } else {
      nx /= reach;
      ny /= reach;
    }
  }
  return {(nx + 1) / 2 * width, (ny + 1) / 2 * height};
}

std::vector<NavIndicator*>& EnabledIndicators() {
  static std::vector<NavIndicator*> enabled;
  return enabled;
}

}  // namespace

NavIndicator::~NavIndicator() { OnDisable(); }

const std::vector<NavIndicator*>& NavIndicator::Enabled() { return EnabledIndicators(); }

void NavIndicator::OnEnable() {
  auto& enabled = EnabledIndicators();
  if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
}

void NavIndicator::OnDisable() {
  auto& enabled = EnabledIndicators();
  enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

void NavIndicator::LateUpdate() {
  if (!on_) return;
  const engine::Camera* camera = engine::FirstActiveCamera();
  if (!camera) {
    on_screen_ = false;
    return;
  }
  screen_position_ = Project(*camera, transform().position(), on_screen_);
}

void NavIndicator::Report(nlohmann::ordered_json& fields) const {
  fields["indicatorOn"] = on_;
  fields["onScreen"] = on_screen_;
  fields["screenPosition"] = engine::ReportValue(screen_position_);
}

}  // namespace nav_indicator
